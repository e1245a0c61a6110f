#include "platform/ui/form_instances.h"

#include "platform/ui/form.h"
#include "platform/ui/loaded_forms.h"

#include <QCoreApplication>

#include <map>
#include <stdexcept>

namespace platform::ui {
namespace {

struct FormInstances {
    std::map<QString, FormFactory> factories;
    std::map<QString, std::unique_ptr<Form>> instances;
};

FormInstances& context()
{
    // The forms leave the loaded-forms list when destroyed, so that list is
    // made first and therefore outlives the forms kept here.
    loadedForms();
    static FormInstances instances;
    return instances;
}

// Widgets must go while the application that made them still exists; left to
// the end of the process they would be destroyed after it, on freed state.
void destroyInstancesOfEndingApplication()
{
    auto instances = std::move(context().instances);
    context().instances.clear();
    instances.clear();
}

// Post routines run newest first. The routine is made the newest again with
// every new form, so the forms also go before what the libraries they use
// clean up in routines of their own (the web engine's pages and profiles,
// set up while a form with a browser is made).
void destroyWithTheApplication()
{
    if (!QCoreApplication::instance())
        return;
    qRemovePostRoutine(destroyInstancesOfEndingApplication);
    qAddPostRoutine(destroyInstancesOfEndingApplication);
}

// A hosted form is also a child of the main window, and a window deletes its
// children when it goes (at the end of the program, before the application
// does). The instance then is gone already: the list forgets it instead of
// deleting it a second time.
void forgetWhenDestroyedElsewhere(const QString& name, Form* form)
{
    QObject::connect(form, &QObject::destroyed, [name, form] {
        auto& instances = context().instances;
        const auto it = instances.find(name);
        if (it != instances.end() && it->second.get() == form) {
            static_cast<void>(it->second.release());
            instances.erase(it);
        }
    });
}

} // namespace

void registerFormFactory(const QString& name, FormFactory factory)
{
    context().factories[name] = std::move(factory);
}

bool hasFormFactory(const QString& name)
{
    return context().factories.count(name) != 0;
}

Form* formInstance(const QString& name)
{
    auto& ctx = context();
    if (const auto it = ctx.instances.find(name); it != ctx.instances.end())
        return it->second.get();
    const auto factory = ctx.factories.find(name);
    if (factory == ctx.factories.end())
        throw std::invalid_argument("No form is known by the name " + name.toStdString());
    std::unique_ptr<Form> form = factory->second();
    if (!form || form->Name() != name)
        throw std::logic_error("The factory of " + name.toStdString() + " made another form");
    destroyWithTheApplication();
    forgetWhenDestroyedElsewhere(name, form.get());
    return ctx.instances.emplace(name, std::move(form)).first->second.get();
}

Form* existingFormInstance(const QString& name)
{
    auto& ctx = context();
    const auto it = ctx.instances.find(name);
    return it == ctx.instances.end() ? nullptr : it->second.get();
}

void resetFormInstances()
{
    auto& ctx = context();
    // Forms may refer to one another while they go: take them out of the map first.
    auto instances = std::move(ctx.instances);
    ctx.instances.clear();
    instances.clear();
    ctx.factories.clear();
}

void destroyFormInstancesExcept(const Form* spared)
{
    auto& ctx = context();
    std::map<QString, std::unique_ptr<Form>> going;
    for (auto it = ctx.instances.begin(); it != ctx.instances.end();) {
        if (it->second.get() == spared) {
            ++it;
            continue;
        }
        going.insert(ctx.instances.extract(it++));
    }
    going.clear();
}

} // namespace platform::ui
