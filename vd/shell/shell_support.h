// Small helpers the shell's forms share: the one instance of an interface
// form by name, and running a step whose errors are to be ignored.
#pragma once

#include "platform/ui/form_instances.h"

#include <QString>

namespace vd::shell {

// The program's one form `name`, made and loaded on first use.
template <class FormClass>
FormClass& loadedForm(const QString& name)
{
    FormClass& form = platform::ui::formInstanceOf<FormClass>(name);
    form.Load();
    return form;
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
