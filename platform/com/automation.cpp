/*
 * Calls objects by name and turns failed calls into exceptions. createObject resolves a ProgID
 * through the class registry and asks the new object for IDispatch; callByName maps a member name
 * to its dispatch id and then invokes that id. The error functions take the number from a table
 * and the standard text from a switch, so what a caller catches carries both the run-time number
 * and the HRESULT.
 */
#include "platform/com/automation.h"

#include "platform/com/class_registry.h"

namespace platform::com {

namespace {

struct ErrorMapping {
    HRESULT failure;
    LONG number;
};

// Failures that the run time reports under an error number of its own.
constexpr ErrorMapping kErrorNumbers[] = {
    {E_INVALIDARG, errInvalidProcedureCall},
    {DISP_E_OVERFLOW, errOverflow},
    {E_OUTOFMEMORY, errOutOfMemory},
    {DISP_E_TYPEMISMATCH, errTypeMismatch},
    {E_POINTER, errObjectNotSet},
    {REGDB_E_CLASSNOTREG, errCannotCreateObject},
    {CO_E_CLASSSTRING, errCannotCreateObject},
    {CO_E_DLLNOTFOUND, errCannotCreateObject},
    {CO_E_ERRORINDLL, errCannotCreateObject},
    {CLASS_E_CLASSNOTAVAILABLE, errCannotCreateObject},
    {E_NOINTERFACE, errNoAutomationInterface},
    {E_NOTIMPL, errActionNotSupported},
    {DISP_E_NONAMEDARGS, errNamedArgumentsNotSupported},
    {DISP_E_UNKNOWNNAME, errMemberNotSupported},
    {DISP_E_MEMBERNOTFOUND, errMemberNotSupported},
    {DISP_E_PARAMNOTFOUND, errNamedArgumentNotFound},
    {DISP_E_BADPARAMCOUNT, errWrongArgumentCount},
};

// Several failures share a number: REGDB_E_CLASSNOTREG and CO_E_DLLNOTFOUND both give 429. The
// HRESULT therefore cannot be recovered from the number, and AutomationError carries it
// separately.
LONG errorNumberOf(HRESULT failure)
{
    for (const ErrorMapping& mapping : kErrorNumbers)
        if (mapping.failure == failure)
            return mapping.number;
    return failure;  // any other failure is reported as it is
}

// The caller of Invoke owns these strings. Clearing the record afterwards lets it be passed here
// again, because SysFreeString accepts null.
void freeException(EXCEPINFO& exception)
{
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    exception = EXCEPINFO{};
}

} // namespace

// The message is stored as UTF-8 because what() returns a pointer into it. The number is inserted
// before the description is appended, so a %1 inside the description stays as it is.
AutomationError::AutomationError(LONG number, const QString& description, HRESULT hresult, const QString& source)
    : m_number(number), m_description(description), m_hresult(hresult), m_source(source),
      m_what((QStringLiteral("Run-time error %1: ").arg(number) + description).toUtf8())
{
}

QString automationErrorText(LONG number)
{
    switch (number) {
    case errInvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
    case errOverflow: return QStringLiteral("Overflow");
    case errOutOfMemory: return QStringLiteral("Out of memory");
    case errTypeMismatch: return QStringLiteral("Type mismatch");
    case errObjectNotSet: return QStringLiteral("Object variable or With block variable not set");
    case errCannotCreateObject: return QStringLiteral("ActiveX component can't create object");
    case errNoAutomationInterface:
        return QStringLiteral("Class does not support Automation or does not support expected interface");
    case errActionNotSupported: return QStringLiteral("Object doesn't support this action");
    case errNamedArgumentsNotSupported: return QStringLiteral("Object doesn't support named arguments");
    case errMemberNotSupported: return QStringLiteral("Object doesn't support this property or method");
    case errNamedArgumentNotFound: return QStringLiteral("Named argument not found");
    case errWrongArgumentCount: return QStringLiteral("Wrong number of arguments or invalid property assignment");
    default: return QString();
    }
}

AutomationError automationError(HRESULT failure, const EXCEPINFO* exception)
{
    if (failure == DISP_E_EXCEPTION && exception) {
        if (exception->pfnDeferredFillIn) {
            // The server fills in the details only when asked.
            EXCEPINFO filled = *exception;
            filled.pfnDeferredFillIn(&filled);
            return automationError(failure, &filled);
        }
        // A nonzero wCode is the object's own error number, and the HRESULT stays
        // DISP_E_EXCEPTION. With wCode 0 the scode supplies both: E_INVALIDARG there gives number
        // 5 and HRESULT E_INVALIDARG.
        const HRESULT reported = exception->wCode ? failure : exception->scode;
        const LONG number = exception->wCode ? exception->wCode : errorNumberOf(exception->scode);
        QString description = fromBstr(exception->bstrDescription);
        // The object's own description wins, then the standard text of the number, then a generic
        // one, so the description is not left empty.
        if (description.isEmpty())
            description = automationErrorText(number);
        if (description.isEmpty())
            description = QStringLiteral("Automation error");
        return AutomationError(number, description, reported, fromBstr(exception->bstrSource));
    }
    const LONG number = errorNumberOf(failure);
    QString description = automationErrorText(number);
    if (description.isEmpty())
        description = QStringLiteral("Automation error");
    return AutomationError(number, description, failure);
}

ComPtr<IDispatch> createObject(const QString& progId)
{
    CLSID clsid{};
    HRESULT hr = CLSIDFromProgID(progId, &clsid);
    ComPtr<IDispatch> object;
    // Runs only with a CLSID that was found; otherwise hr keeps the lookup failure for the checks
    // below.
    if (SUCCEEDED(hr))
        hr = CoCreateInstance(clsid, nullptr, IDispatch::iid, object.outVoid());
    if (FAILED(hr)) {
        // A class that answers no dispatch interface cannot be late-bound.
        if (hr == E_NOINTERFACE)
            throw automationError(E_NOINTERFACE);
        if (hr == E_OUTOFMEMORY)
            throw automationError(E_OUTOFMEMORY);
        // Other failures become 429 but keep their HRESULT: an unregistered ProgID arrives as 429
        // with CO_E_CLASSSTRING.
        throw AutomationError(errCannotCreateObject, automationErrorText(errCannotCreateObject), hr);
    }
    return object;
}

Variant callByName(IDispatch* object, const QString& member, WORD kind, const std::vector<Variant>& arguments)
{
    if (!object)
        throw automationError(E_POINTER);
    // GetIDsOfNames takes a pointer to non-const characters, so it gets a copy and the caller's
    // string stays unchanged.
    QString name = member;
    auto* names = reinterpret_cast<OLECHAR*>(name.data());
    DISPID id = DISPID_UNKNOWN;
    if (const HRESULT hr = object->GetIDsOfNames(GUID_NULL, &names, 1, 0, &id); FAILED(hr))
        throw automationError(hr);

    // The arguments last first, borrowed from the caller's Variants.
    std::vector<VARIANT> reversed;
    reversed.reserve(arguments.size());
    // These are shallow copies of the VARIANT structures, which nothing here clears; the caller's
    // arguments must keep their contents until Invoke returns.
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
        reversed.push_back(*it->get());
    // A property write must pass the new value as an argument named DISPID_PROPERTYPUT. Named
    // arguments come first in the array, and the reversal puts the last argument there: (index,
    // value) becomes (value, index), so the one name belongs to the value.
    DISPID putId = DISPID_PROPERTYPUT;
    const bool put = kind & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    DISPPARAMS params{reversed.data(), put ? &putId : nullptr, static_cast<UINT>(reversed.size()), put ? 1u : 0u};

    Variant result;
    EXCEPINFO exception{};
    UINT argumentError = 0;
    const HRESULT hr = object->Invoke(id, GUID_NULL, 0, kind, &params, result.out(), &exception, &argumentError);
    if (FAILED(hr)) {
        // The error copies the texts out of the record, so it must be built before the record is
        // freed.
        AutomationError error = automationError(hr, &exception);
        freeException(exception);
        throw error;
    }
    return result;
}

} // namespace platform::com
