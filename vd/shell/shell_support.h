// Small helpers the shell's forms share: the one instance of an interface
// form by name, and running a step whose errors are to be ignored.
#pragma once

#include "platform/ui/form_instances.h"

#include <QString>

#include <memory>

namespace vd::shell {

// Registers how the form `name` is made, unless something registered it already.
template <class FormClass>
void registerFormOnce(const QString& name)
{
    if (!platform::ui::hasFormFactory(name))
        platform::ui::registerFormFactory(name, [] { return std::make_unique<FormClass>(); });
}

// The program's one form `name`, made and loaded on first use.
template <class FormClass>
FormClass& loadedForm(const QString& name)
{
    registerFormOnce<FormClass>(name);
    auto& form = static_cast<FormClass&>(*platform::ui::formInstance(name));
    form.Load();
    return form;
}

// The form when it has been made, else null.
template <class FormClass>
FormClass* existingForm(const QString& name)
{
    return qobject_cast<FormClass*>(platform::ui::existingFormInstance(name));
}

// Runs a step whose errors are ignored (timers, browser buttons, placement steps).
template <class Step>
void ignoringErrors(Step&& step)
{
    try {
        step();
    } catch (...) {
    }
}

} // namespace vd::shell
