#include "tests/tools/render_registry.h"

#include "platform/ui/form_instances.h"
#include "platform/ui/main_window.h"

#include <QLabel>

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

QWidget* mainViewPicture(int width, int height, const std::function<QWidget&()>& prepare)
{
    QPixmap shot;
    {
        platform::ui::MainWindow window;
        window.setGeometry(0, 0, width, height);
        QWidget& view = prepare();
        view.show();
        shot = view.grab();
        platform::ui::resetFormInstances();
    }
    auto* picture = new QLabel;
    picture->setPixmap(shot);
    picture->resize(shot.size());
    return picture;
}

} // namespace vd_tools
