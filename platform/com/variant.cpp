/*
 * Implements the automation value type: byte arrays, the VARIANT functions that copy, clear and
 * convert, and the Variant class that wraps them. A conversion first follows any reference to a
 * borrowed value, then builds an independent result, and only then clears the target and stores
 * the result there. A failure therefore leaves the target unchanged, and source and target may be
 * the same VARIANT. Conversions between number kinds, and from text to numbers, pass through a
 * double.
 */
#include "platform/com/variant.h"

#include "platform/com/interfaces.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace platform::com {

// ---- byte arrays ----------------------------------------------------------

SAFEARRAY* SafeArrayCreateVector(VARTYPE kind, LONG lowerBound, ULONG count)
{
    // Bytes are the one element kind supported, which is why the rest of the code can take an
    // element count as a byte count.
    if (kind != VT_UI1)
        return nullptr;
    auto* array = new (std::nothrow) SAFEARRAY{};
    if (!array)
        return nullptr;
    array->cDims = 1;
    array->cbElements = 1;
    array->rgsabound[0] = {count, lowerBound};
    // An empty array still gets one byte, because calloc may return null for a size of zero and
    // that would look like a lack of memory. The contents start as zeros.
    array->pvData = std::calloc(count ? count : 1, 1);
    if (!array->pvData) {
        delete array;
        return nullptr;
    }
    return array;
}

HRESULT SafeArrayDestroy(SAFEARRAY* array)
{
    if (!array)
        return S_OK;
    std::free(array->pvData);
    delete array;
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy)
{
    if (!copy)
        return E_POINTER;
    *copy = nullptr;
    if (!array)
        return S_OK;
    SAFEARRAY* result = SafeArrayCreateVector(VT_UI1, array->rgsabound[0].lLbound, array->rgsabound[0].cElements);
    if (!result)
        return E_OUTOFMEMORY;
    // The copy was created with the same element count, and an element is one byte, so the count
    // is also the size to copy.
    std::memcpy(result->pvData, array->pvData, array->rgsabound[0].cElements);
    *copy = result;
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound)
{
    if (!array || !bound || dimension != 1)
        return E_INVALIDARG;
    *bound = array->rgsabound[0].lLbound;
    return S_OK;
}

// The upper bound is inclusive: lower bound 0 with 5 elements gives 4, and an empty array gives
// one less than its lower bound, here -1.
HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound)
{
    if (!array || !bound || dimension != 1)
        return E_INVALIDARG;
    *bound = array->rgsabound[0].lLbound + static_cast<LONG>(array->rgsabound[0].cElements) - 1;
    return S_OK;
}

// ---- VARIANT --------------------------------------------------------------

void VariantInit(VARIANT* value)
{
    std::memset(value, 0, sizeof *value);
    value->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* value)
{
    if (!value)
        return E_POINTER;
    switch (value->vt) {
    case VT_BSTR:
        SysFreeString(value->bstrVal);
        break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        // Both object kinds are released through punkVal, which works for a pointer stored as
        // pdispVal because IDispatch derives from IUnknown alone.
        if (value->punkVal)
            value->punkVal->Release();
        break;
    case VT_ARRAY | VT_UI1:
        SafeArrayDestroy(value->parray);
        break;
    default:
        break;  // values and references own nothing
    }
    // Resetting to VT_EMPTY makes a second clear harmless, as there is nothing left to free or
    // release.
    VariantInit(value);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source)
{
    if (!target || !source)
        return E_POINTER;
    if (target == source)
        return S_OK;
    // Starts as a plain copy of the fields; the cases below replace what must be owned separately.
    // Numbers need nothing more, and a VT_BYREF value still points at the same storage afterwards.
    VARIANT copy = *source;
    switch (source->vt) {
    case VT_BSTR:
        if (source->bstrVal) {
            copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
            if (!copy.bstrVal)
                return E_OUTOFMEMORY;
        }
        break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        if (copy.punkVal)
            copy.punkVal->AddRef();
        break;
    case VT_ARRAY | VT_UI1:
        if (const HRESULT hr = SafeArrayCopy(source->parray, &copy.parray); FAILED(hr))
            return hr;
        break;
    default:
        break;
    }
    // The target is cleared last, so a failed copy leaves it intact and a source that lives inside
    // something the target owned is read in time.
    VariantClear(target);
    *target = copy;
    return S_OK;
}

namespace {

// The value a reference points at, as a VARIANT that borrows it.
HRESULT dereference(const VARIANT& source, VARIANT* borrowed)
{
    // The result shares pointers with the source and takes no reference of its own, so it must not
    // be cleared.
    if (!(source.vt & VT_BYREF)) {
        *borrowed = source;
        return S_OK;
    }
    if (!source.byref)
        return E_INVALIDARG;
    const VARTYPE kind = source.vt & ~VT_BYREF;
    VariantInit(borrowed);
    borrowed->vt = kind;
    switch (kind) {
    case VT_I2: borrowed->iVal = *source.piVal; break;
    case VT_I4: borrowed->lVal = *source.plVal; break;
    case VT_R8: borrowed->dblVal = *source.pdblVal; break;
    case VT_DATE: borrowed->date = *source.pdate; break;
    case VT_BOOL: borrowed->boolVal = *source.pboolVal; break;
    case VT_BSTR: borrowed->bstrVal = *source.pbstrVal; break;
    case VT_DISPATCH: borrowed->pdispVal = *source.ppdispVal; break;
    case VT_UNKNOWN: borrowed->punkVal = *source.ppunkVal; break;
    case VT_UI1: borrowed->bVal = *static_cast<const BYTE*>(source.byref); break;
    // The inner VARIANT may itself be a reference, so this repeats until a plain value is found;
    // the caller then sees that value's kind, not VT_VARIANT.
    case VT_VARIANT: return dereference(*source.pvarVal, borrowed);
    default: return DISP_E_BADVARTYPE;
    }
    return S_OK;
}

// VT_EMPTY counts as a number and reads as 0 in numberOf.
bool isNumberKind(VARTYPE kind)
{
    return kind == VT_EMPTY || kind == VT_I2 || kind == VT_I4 || kind == VT_R8 || kind == VT_DATE || kind == VT_BOOL
        || kind == VT_UI1;
}

double numberOf(const VARIANT& value)
{
    switch (value.vt) {
    case VT_I2: return value.iVal;
    case VT_I4: return value.lVal;
    case VT_R8: return value.dblVal;
    case VT_DATE: return value.date;
    // True is -1 as a number, so converting it to VT_I2 or VT_I4 gives -1, not 1.
    case VT_BOOL: return value.boolVal ? -1.0 : 0.0;
    case VT_UI1: return value.bVal;
    default: return 0.0;
    }
}

// Text to a number: decimal notation with "." (whatever the user's locale),
// or the words True and False.
bool numberFromText(const QString& text, double* number)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        *number = -1.0;
        return true;
    }
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        *number = 0.0;
        return true;
    }
    bool ok = false;
    *number = trimmed.toDouble(&ok);
    return ok && std::isfinite(*number);
}

QString textOf(const VARIANT& value)
{
    switch (value.vt) {
    case VT_EMPTY: return QString();
    case VT_I2: return QString::number(value.iVal);
    case VT_I4: return QString::number(value.lVal);
    case VT_UI1: return QString::number(value.bVal);
    case VT_BOOL: return value.boolVal ? QStringLiteral("True") : QStringLiteral("False");
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is written as 0.3.
    case VT_R8: return QString::number(value.dblVal, 'g', 15);
    default: return QString();
    }
}

// Integers are rounded half to even, as the automation conversions do.
template <class Integer>
HRESULT toInteger(double number, Integer* result)
{
    // With the default rounding mode, 2.5 becomes 2 and 3.5 becomes 4.
    const double rounded = std::nearbyint(number);
    // The range is tested after rounding: for a SHORT, 32767.4 fits but 32767.5 rounds to 32768
    // and overflows. Writing the test as a negation makes NaN fail too, since its comparisons are
    // false.
    if (!(rounded >= std::numeric_limits<Integer>::min() && rounded <= std::numeric_limits<Integer>::max()))
        return DISP_E_OVERFLOW;
    *result = static_cast<Integer>(rounded);
    return S_OK;
}

HRESULT numberTo(double number, VARTYPE kind, VARIANT* result)
{
    VariantInit(result);
    result->vt = kind;
    switch (kind) {
    case VT_I2: return toInteger(number, &result->iVal);
    case VT_I4: return toInteger(number, &result->lVal);
    case VT_UI1: return toInteger(number, &result->bVal);
    case VT_R8: result->dblVal = number; return S_OK;
    case VT_DATE: result->date = number; return S_OK;
    case VT_BOOL: result->boolVal = toVariantBool(number != 0.0); return S_OK;
    default: result->vt = VT_EMPTY; return DISP_E_TYPEMISMATCH;
    }
}

HRESULT convert(const VARIANT& source, VARTYPE kind, VARIANT* result)
{
    VariantInit(result);
    // Comes first because equal kinds need no conversion; it is also the one way a byte array gets
    // through.
    if (source.vt == kind)
        return VariantCopy(result, &source);
    if (kind == VT_EMPTY)
        return S_OK;
    const bool objectSource = source.vt == VT_DISPATCH || source.vt == VT_UNKNOWN;
    if (objectSource && (kind == VT_DISPATCH || kind == VT_UNKNOWN)) {
        result->vt = kind;
        if (!source.punkVal)
            return S_OK;
        const IID& wanted = kind == VT_DISPATCH ? IDispatch::iid : IUnknown::iid;
        // On success QueryInterface has added a reference, which the result now owns.
        const HRESULT hr = source.punkVal->QueryInterface(wanted, reinterpret_cast<void**>(&result->punkVal));
        if (FAILED(hr)) {
            VariantInit(result);
            return DISP_E_TYPEMISMATCH;
        }
        return S_OK;
    }
    // Dates are left out here and go on to numberTo, which answers DISP_E_TYPEMISMATCH for
    // VT_BSTR.
    if (kind == VT_BSTR && isNumberKind(source.vt) && source.vt != VT_DATE) {
        result->vt = VT_BSTR;
        result->bstrVal = toBstr(textOf(source));
        return result->bstrVal ? S_OK : E_OUTOFMEMORY;
    }
    if (isNumberKind(source.vt))
        return numberTo(numberOf(source), kind, result);
    if (source.vt == VT_BSTR) {
        double number = 0.0;
        if (!numberFromText(fromBstr(source.bstrVal), &number))
            return DISP_E_TYPEMISMATCH;
        // Text follows the number rules from here on: "2.5" to VT_I4 gives 2, and "True" gives -1.
        return numberTo(number, kind, result);
    }
    return DISP_E_TYPEMISMATCH;
}

} // namespace

HRESULT VariantCopyInd(VARIANT* target, const VARIANT* source)
{
    if (!target || !source)
        return E_POINTER;
    VARIANT borrowed;
    if (const HRESULT hr = dereference(*source, &borrowed); FAILED(hr))
        return hr;
    VARIANT copy;
    VariantInit(&copy);
    if (const HRESULT hr = VariantCopy(&copy, &borrowed); FAILED(hr))
        return hr;
    // The copy is complete by now, so the source may be the target itself or a reference to it.
    VariantClear(target);
    *target = copy;
    return S_OK;
}

HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, WORD, VARTYPE kind)
{
    if (!target || !source)
        return E_POINTER;
    VARIANT borrowed;
    if (const HRESULT hr = dereference(*source, &borrowed); FAILED(hr))
        return hr;
    VARIANT converted;
    // A failed conversion leaves nothing owned in the local result, so returning without a clear
    // leaks nothing.
    if (const HRESULT hr = convert(borrowed, kind, &converted); FAILED(hr))
        return hr;
    VariantClear(target);
    *target = converted;
    return S_OK;
}

// ---- Variant --------------------------------------------------------------

Variant::Variant(SHORT value) : Variant()
{
    m_value.vt = VT_I2;
    m_value.iVal = value;
}

Variant::Variant(LONG value) : Variant()
{
    m_value.vt = VT_I4;
    m_value.lVal = value;
}

Variant::Variant(double value) : Variant()
{
    m_value.vt = VT_R8;
    m_value.dblVal = value;
}

Variant::Variant(DATE value) : Variant()
{
    m_value.vt = VT_DATE;
    m_value.date = value;
}

Variant::Variant(VARIANT_BOOL value) : Variant()
{
    m_value.vt = VT_BOOL;
    m_value.boolVal = value;
}

Variant::Variant(bool value) : Variant(toVariantBool(value)) {}
Variant::Variant(const QString& value) : Variant()
{
    m_value.vt = VT_BSTR;
    m_value.bstrVal = toBstr(value);
}

Variant::Variant(const char16_t* value) : Variant(QString::fromUtf16(value)) {}

Variant::Variant(IDispatch* value) : Variant()
{
    m_value.vt = VT_DISPATCH;
    m_value.pdispVal = value;
    // Takes a reference of its own; the caller keeps the one it had.
    if (value)
        value->AddRef();
}

Variant::Variant(IUnknown* value) : Variant()
{
    m_value.vt = VT_UNKNOWN;
    m_value.punkVal = value;
    if (value)
        value->AddRef();
}

Variant Variant::fromBytes(const QByteArray& bytes)
{
    Variant result;
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    // When the array cannot be allocated the caller gets an empty Variant, not a byte array of
    // length zero.
    if (!array)
        return result;
    std::memcpy(array->pvData, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    result.m_value.vt = VT_ARRAY | VT_UI1;
    result.m_value.parray = array;
    return result;
}

// Takes over the contents without copying or adding a reference. The source is reset to VT_EMPTY
// so that the two do not both free them.
Variant Variant::adopt(VARIANT* value)
{
    Variant result;
    result.m_value = *value;
    VariantInit(value);
    return result;
}

Variant::Variant(const Variant& other) : Variant() { VariantCopy(&m_value, &other.m_value); }

Variant::Variant(Variant&& other) noexcept : Variant() { std::swap(m_value, other.m_value); }

// The parameter is already a copy or a moved value, so a swap is enough, self-assignment included;
// the old value leaves with the parameter.
Variant& Variant::operator=(Variant other) noexcept
{
    std::swap(m_value, other.m_value);
    return *this;
}

namespace {

// Converts into a temporary, lets `read` extract the result, then clears the temporary. What
// `read` returns must therefore not point into it. On failure the result is a default value (0,
// false or empty text), which only `ok` tells apart from a real one.
template <class Read>
auto convertedValue(const VARIANT& value, VARTYPE kind, bool* ok, Read read) -> decltype(read(value))
{
    VARIANT converted;
    VariantInit(&converted);
    const bool worked = SUCCEEDED(VariantChangeType(&converted, &value, 0, kind));
    if (ok)
        *ok = worked;
    if (!worked)
        return decltype(read(value)){};
    auto result = read(converted);
    VariantClear(&converted);
    return result;
}

} // namespace

QString Variant::toString(bool* ok) const
{
    return convertedValue(m_value, VT_BSTR, ok, [](const VARIANT& v) { return fromBstr(v.bstrVal); });
}

LONG Variant::toInt(bool* ok) const
{
    return convertedValue(m_value, VT_I4, ok, [](const VARIANT& v) { return v.lVal; });
}

double Variant::toDouble(bool* ok) const
{
    return convertedValue(m_value, VT_R8, ok, [](const VARIANT& v) { return v.dblVal; });
}

// Numbers are compared with zero unrounded, so 0.5 is true here although toInt gives 0.
bool Variant::toBool(bool* ok) const
{
    return convertedValue(m_value, VT_BOOL, ok, [](const VARIANT& v) { return v.boolVal != VARIANT_FALSE; });
}

// Takes only a byte array held directly: nothing is converted and no reference is followed. An
// empty array sets `ok` to true, unlike a value of another kind.
QByteArray Variant::toBytes(bool* ok) const
{
    const bool isBytes = m_value.vt == (VT_ARRAY | VT_UI1) && m_value.parray;
    if (ok)
        *ok = isBytes;
    if (!isBytes)
        return {};
    return QByteArray(static_cast<const char*>(m_value.parray->pvData),
                      static_cast<qsizetype>(m_value.parray->rgsabound[0].cElements));
}

// The pointer is lent without an added reference; a caller that keeps it beyond this Variant's
// hold on the object must add one.
IDispatch* Variant::dispatch() const { return m_value.vt == VT_DISPATCH ? m_value.pdispVal : nullptr; }

IUnknown* Variant::unknown() const
{
    return m_value.vt == VT_DISPATCH || m_value.vt == VT_UNKNOWN ? m_value.punkVal : nullptr;
}

} // namespace platform::com
