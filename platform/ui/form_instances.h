// The program's one instance of each form that other parts of the program
// reach by name (the views, the toolbars, the quick-reference pane, the tray
// form). A form's own subsystem registers how to make it; the instance is
// made on first use and lives until the program resets the instances.
//
// This keeps the lower layers (the form helpers, which load and place the
// views) free of the subsystems above them that build those views.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace platform::ui {

class Form;

using FormFactory = std::function<std::unique_ptr<Form>()>;

// Registers (or replaces) how the form `name` is made.
void registerFormFactory(const QString& name, FormFactory factory);
bool hasFormFactory(const QString& name);
// The instance of the form `name`, made on first use (not loaded). Throws
// std::invalid_argument when no factory is registered for the name.
Form* formInstance(const QString& name);
// The instance when it has been made, else null.
Form* existingFormInstance(const QString& name);
// Destroys every instance made so far and forgets every factory.
void resetFormInstances();
// Destroys every instance made so far but `spared` (none when null) and
// keeps the factories, so that the next use makes each form afresh. A
// handler of `spared` may call it: that form lives on.
void destroyFormInstancesExcept(const Form* spared);

// Registers (or replaces) how the form `name` of class FormClass is made:
// by its default constructor.
template <class FormClass>
void registerFormClass(const QString& name)
{
    registerFormFactory(name, [] { return std::make_unique<FormClass>(); });
}

// Registers how the form `name` of class FormClass is made, unless something
// registered it already (a test may have put a stand-in there).
template <class FormClass>
void registerFormOnce(const QString& name)
{
    if (!hasFormFactory(name))
        registerFormClass<FormClass>(name);
}

// The one instance of the form `name` of class FormClass, made (not loaded)
// on first use.
template <class FormClass>
FormClass& formInstanceOf(const QString& name)
{
    registerFormOnce<FormClass>(name);
    return static_cast<FormClass&>(*formInstance(name));
}

// The instance of the form `name` when it has been made and is a FormClass
// (not a stand-in of another class), else null.
template <class FormClass>
FormClass* existingFormOf(const QString& name)
{
    return qobject_cast<FormClass*>(existingFormInstance(name));
}

} // namespace platform::ui
