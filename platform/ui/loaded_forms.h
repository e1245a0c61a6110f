// The list of loaded forms, in load order: index 0 is the form loaded first.
// Loading a form appends it; unloading (or destroying) a form removes it, and
// the forms loaded after it move down one index.
#pragma once

#include <QList>
#include <QString>

namespace platform::ui {

class Form;

class LoadedForms {
public:
    int count() const { return static_cast<int>(m_forms.size()); }
    Form* at(int index) const { return m_forms.at(index); }
    // The first loaded form of that name, or null.
    Form* find(const QString& name) const;
    QList<Form*> all() const { return m_forms; }

private:
    friend class Form;
    void append(Form* form);
    void remove(Form* form);

    QList<Form*> m_forms;
};

LoadedForms& loadedForms();

} // namespace platform::ui
