// Fatal errors: a fault inside a procedure of the main program ends the
// program through the fatal error reporter (modMain::ERROR_Global), which
// offers an e-mailed report. A procedure raises one with VD_FAIL (which
// records the source line) and reports it with vd::guarded(), which catches
// every exception of its body and hands module, procedure, line and
// description to the reporter. A file or folder that cannot be used is no
// fault of the program: it is an UnusablePlace, which the outermost
// handler tells in one box and the program goes on.
#pragma once

#include "vd/core/unusable_place.h"
#include "vd/core/user_action.h"

#include <QString>

#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace vd {

class FatalError : public std::runtime_error {
public:
    FatalError(QString module, QString procedure, int line, const QString& description)
        : std::runtime_error(description.toStdString())
        , m_module(std::move(module)), m_procedure(std::move(procedure)), m_line(line), m_description(description) {}
    FatalError(int line, const QString& description) : FatalError(QString(), QString(), line, description) {}

    const QString& module() const { return m_module; }
    const QString& procedure() const { return m_procedure; }
    int line() const { return m_line; }
    const QString& description() const { return m_description; }

private:
    QString m_module;
    QString m_procedure;
    int m_line;
    QString m_description;
};

// The reporter that ends the program. The program installs its own at start
// (the error report box); until then, and in tests that install none, the
// default writes the error to standard error and aborts.
using FatalReporter = void (*)(const QString& module, const QString& procedure, int line,
                               const QString& description);
void setFatalReporter(FatalReporter reporter);
FatalReporter fatalReporter();

// Hands an error to the installed reporter. The program's reporter does not
// return; a test reporter may, by throwing.
void reportFatal(const QString& module, const QString& procedure, int line, const QString& description);

// Runs `body`; any exception it lets out goes to the reporter under the given
// module and procedure (a FatalError keeps its own line and description). A
// place error is told when this is the outermost handler, else passed on;
// the outermost handler runs the body as one user's action, whose changes
// to memory a place error takes back before it is told (user_action.h).
template <typename Body>
auto guarded(const char* module, const char* procedure, Body&& body) -> decltype(body())
{
    const HandlerDepth depth;
    std::optional<UserAction> action;
    if (depth.outermost())
        action.emplace();
    try {
        return body();
    } catch (const UnusablePlace& place) {
        if (!depth.outermost())
            throw;
        tellUnusablePlace(action->takeBack(place));
    } catch (const FatalError& error) {
        reportFatal(QString::fromUtf8(module), QString::fromUtf8(procedure), error.line(), error.description());
    } catch (const std::exception& error) {
        reportFatal(QString::fromUtf8(module), QString::fromUtf8(procedure), 0, QString::fromUtf8(error.what()));
    }
    // A told place error, or a test reporter that came back: the body's
    // result is then a default value.
    if constexpr (!std::is_void_v<decltype(body())>)
        return decltype(body()){};
}

} // namespace vd

// Raises a fatal error at this source line.
#define VD_FAIL(description) throw ::vd::FatalError(__LINE__, (description))
