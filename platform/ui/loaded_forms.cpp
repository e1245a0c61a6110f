/*
 * Keeps plain pointers to forms without owning them, in one shared list made on first use;
 * removing a form that is not listed changes nothing.
 */
#include "platform/ui/loaded_forms.h"

#include "platform/ui/form.h"

namespace platform::ui {

Form* LoadedForms::find(const QString& name) const
{
    for (Form* form : m_forms) {
        if (form->Name() == name)
            return form;
    }
    return nullptr;
}

void LoadedForms::append(Form* form)
{
    m_forms.append(form);
}

void LoadedForms::remove(Form* form)
{
    m_forms.removeOne(form);
}

LoadedForms& loadedForms()
{
    static LoadedForms list;
    return list;
}

} // namespace platform::ui
