#include "tests/tools/render_registry.h"

#include <map>

namespace vd_tools {
namespace {
std::map<QString, RenderFactory>& factories()
{
    static std::map<QString, RenderFactory> table;
    return table;
}
} // namespace

bool registerRenderable(const QString& name, RenderFactory factory)
{
    return factories().emplace(name, std::move(factory)).second;
}

QStringList renderableNames()
{
    QStringList names;
    for (const auto& [name, factory] : factories())
        names << name;
    return names;
}

QWidget* createRenderable(const QString& name)
{
    const auto it = factories().find(name);
    return it == factories().end() ? nullptr : it->second();
}

} // namespace vd_tools
