// Small helpers the shell's forms share: the one instance of an interface
// form by name, and the look of the text boxes on the toolbars.
#pragma once

#include "platform/ui/form_instances.h"
#include "platform/ui/skin_style.h"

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

// The style sheet rules of the toolbar text box `name`: black on white
// within a thin dark line, which turns into a wider line of the skin's
// highlight blue while the box has the keyboard focus. A style sheet draws
// the box's frame, so the program's style cannot mark its focus there.
inline QString toolbarTextBoxRules(const QString& name)
{
    const QString box = QStringLiteral("QLineEdit#") + name;
    const QString highlight = platform::ui::skin::colour(platform::ui::skin::Colour::SkyBlue).name();
    return box + QStringLiteral(" { background: white; color: black; border: 1px solid #4a5d7e; }") + box
        + QStringLiteral(":focus { border: %1px solid %2; }").arg(platform::ui::skin::kFocusMarkWidth).arg(highlight);
}

} // namespace vd::shell
