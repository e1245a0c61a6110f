// Automation values: VARIANT with the kinds our programs pass (empty, 16- and
// 32-bit integers, doubles, strings, Booleans, dates, object references and
// byte arrays), the functions that initialise, copy, clear and convert them,
// and `Variant`, a value type that owns one.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/com_types.h"

#include <QByteArray>
#include <QString>

namespace platform::com {

struct IUnknown;
struct IDispatch;

// Kinds.
constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_NULL = 1;
constexpr VARTYPE VT_I2 = 2;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R8 = 5;
constexpr VARTYPE VT_DATE = 7;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_DISPATCH = 9;
constexpr VARTYPE VT_ERROR = 10;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_VARIANT = 12;
constexpr VARTYPE VT_UNKNOWN = 13;
constexpr VARTYPE VT_UI1 = 17;
constexpr VARTYPE VT_ARRAY = 0x2000;  // flag: a SAFEARRAY of the kind
constexpr VARTYPE VT_BYREF = 0x4000;  // flag: a pointer to a value of the kind

// A one-dimensional array; we make only arrays of bytes (VT_UI1).
struct SAFEARRAYBOUND {
    ULONG cElements;
    LONG lLbound;
};
struct SAFEARRAY {
    USHORT cDims;
    USHORT fFeatures;
    ULONG cbElements;
    ULONG cLocks;
    void* pvData;
    SAFEARRAYBOUND rgsabound[1];
};

// Only VT_UI1 arrays are made; any other kind gives null.
VD_COM_API SAFEARRAY* SafeArrayCreateVector(VARTYPE kind, LONG lowerBound, ULONG count);
VD_COM_API HRESULT SafeArrayDestroy(SAFEARRAY* array);
VD_COM_API HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy);
VD_COM_API HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound);
VD_COM_API HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound);

struct VARIANT {
    VARTYPE vt;
    WORD reserved1;
    WORD reserved2;
    WORD reserved3;
    union {
        SHORT iVal;
        LONG lVal;
        double dblVal;
        DATE date;
        BSTR bstrVal;
        VARIANT_BOOL boolVal;
        BYTE bVal;
        HRESULT scode;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        SHORT* piVal;
        LONG* plVal;
        double* pdblVal;
        DATE* pdate;
        BSTR* pbstrVal;
        VARIANT_BOOL* pboolVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        VARIANT* pvarVal;
        void* byref;
    };
};
using VARIANTARG = VARIANT;

VD_COM_API void VariantInit(VARIANT* value);
// Frees what the value owns (string, array, object reference) and empties it.
VD_COM_API HRESULT VariantClear(VARIANT* value);
// A deep copy: strings and arrays copied, object references added.
VD_COM_API HRESULT VariantCopy(VARIANT* target, const VARIANT* source);
// Like VariantCopy, but a reference (VT_BYREF) is replaced by a copy of the
// value it points at.
VD_COM_API HRESULT VariantCopyInd(VARIANT* target, const VARIANT* source);
// Converts between empty, numbers, Booleans, dates and strings, and between
// the two kinds of object reference. Numbers that do not fit give
// DISP_E_OVERFLOW, anything else that cannot be converted
// DISP_E_TYPEMISMATCH. `target` may be `source`.
VD_COM_API HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, WORD flags, VARTYPE kind);

// Owns one VARIANT.
class VD_COM_API Variant {
public:
    Variant() { VariantInit(&m_value); }
    Variant(SHORT value);
    Variant(LONG value);
    Variant(double value);
    Variant(DATE value);
    Variant(VARIANT_BOOL value);
    Variant(bool value);
    Variant(const QString& value);
    Variant(const char16_t* value);
    Variant(IDispatch* value);  // adds a reference
    Variant(IUnknown* value);   // adds a reference
    static Variant fromBytes(const QByteArray& bytes);
    // Takes over a raw VARIANT (which is left empty).
    static Variant adopt(VARIANT* value);
    ~Variant() { VariantClear(&m_value); }
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(Variant other) noexcept;

    VARTYPE type() const { return m_value.vt; }
    bool isEmpty() const { return m_value.vt == VT_EMPTY; }
    const VARIANT* get() const { return &m_value; }
    VARIANT* get() { return &m_value; }
    // For out parameters: clears the value and hands out the slot.
    VARIANT* out()
    {
        VariantClear(&m_value);
        return &m_value;
    }

    // Converted values; `ok` (when given) tells whether the conversion worked.
    QString toString(bool* ok = nullptr) const;
    LONG toInt(bool* ok = nullptr) const;
    double toDouble(bool* ok = nullptr) const;
    bool toBool(bool* ok = nullptr) const;
    QByteArray toBytes(bool* ok = nullptr) const;
    // The object reference (no reference added), or null.
    IDispatch* dispatch() const;
    IUnknown* unknown() const;

private:
    VARIANT m_value;
};

} // namespace platform::com
