// Late binding, as the program's plug-in host and the libraries' users call
// objects: create an object by ProgID and call its members by name. A
// failure is thrown as an AutomationError with the run-time error number
// that the program tests: 438 when the object has no such member, 429 when
// the class cannot be created, 5 for an invalid argument, and for a member
// that failed with its own description that description.
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/com/interfaces.h"
#include "platform/com/variant.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <vector>

namespace platform::com {

// Run-time error numbers.
constexpr LONG errInvalidProcedureCall = 5;
constexpr LONG errOverflow = 6;
constexpr LONG errOutOfMemory = 7;
constexpr LONG errTypeMismatch = 13;
constexpr LONG errObjectNotSet = 91;
constexpr LONG errCannotCreateObject = 429;
constexpr LONG errNoAutomationInterface = 430;
constexpr LONG errActionNotSupported = 445;
constexpr LONG errNamedArgumentsNotSupported = 446;
constexpr LONG errMemberNotSupported = 438;
constexpr LONG errNamedArgumentNotFound = 448;
constexpr LONG errWrongArgumentCount = 450;

class VD_COM_API AutomationError : public std::exception {
public:
    AutomationError(LONG number, const QString& description, HRESULT hresult, const QString& source = QString());

    LONG number() const { return m_number; }
    const QString& description() const { return m_description; }
    // The failure as the object reported it.
    HRESULT hresult() const { return m_hresult; }
    const QString& source() const { return m_source; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    LONG m_number;
    QString m_description;
    HRESULT m_hresult;
    QString m_source;
    QByteArray m_what;
};

// The run-time error of a failed call: its number and, unless the object
// described the failure, the standard text of that number.
VD_COM_API AutomationError automationError(HRESULT failure, const EXCEPINFO* exception = nullptr);
// "Object doesn't support this property or method" and the others; empty
// for a number without a standard text.
VD_COM_API QString automationErrorText(LONG number);

// Creates an object of the class that the ProgID names.
VD_COM_API ComPtr<IDispatch> createObject(const QString& progId);
// Calls a member by name (letter case ignored): a method or property read
// by default; DISPATCH_PROPERTYPUT writes the one argument given.
VD_COM_API Variant callByName(IDispatch* object, const QString& member,
                              WORD kind = DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                              const std::vector<Variant>& arguments = {});

} // namespace platform::com
