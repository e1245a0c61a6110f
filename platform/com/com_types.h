// Basic types of our component object layer: result codes, GUIDs, Boolean
// and date values, with the sizes and meanings that our servers, plug-ins and
// the program agree on. Everything lives in namespace platform::com.
#pragma once

#include <QString>

#include <cstdint>

// Marks what our shared library offers to the program and the other
// libraries; everything else in it stays private to it (hidden), so that no
// library's inline code or templates can stand in for another's.
#define VD_COM_API __attribute__((visibility("default")))

namespace platform::com {

using HRESULT = std::int32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using DWORD = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using UINT = std::uint32_t;
using LCID = std::uint32_t;
using DISPID = std::int32_t;
using VARTYPE = std::uint16_t;

// A result is a failure when its top bit is set.
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }
constexpr HRESULT hresultFromCode(std::uint32_t code) { return static_cast<HRESULT>(code); }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = hresultFromCode(0x80004001);
constexpr HRESULT E_NOINTERFACE = hresultFromCode(0x80004002);
constexpr HRESULT E_POINTER = hresultFromCode(0x80004003);
constexpr HRESULT E_FAIL = hresultFromCode(0x80004005);
constexpr HRESULT E_UNEXPECTED = hresultFromCode(0x8000FFFF);
constexpr HRESULT E_OUTOFMEMORY = hresultFromCode(0x8007000E);
constexpr HRESULT E_INVALIDARG = hresultFromCode(0x80070057);
constexpr HRESULT DISP_E_UNKNOWNINTERFACE = hresultFromCode(0x80020001);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = hresultFromCode(0x80020003);
constexpr HRESULT DISP_E_PARAMNOTFOUND = hresultFromCode(0x80020004);
constexpr HRESULT DISP_E_TYPEMISMATCH = hresultFromCode(0x80020005);
constexpr HRESULT DISP_E_UNKNOWNNAME = hresultFromCode(0x80020006);
constexpr HRESULT DISP_E_NONAMEDARGS = hresultFromCode(0x80020007);
constexpr HRESULT DISP_E_BADVARTYPE = hresultFromCode(0x80020008);
constexpr HRESULT DISP_E_EXCEPTION = hresultFromCode(0x80020009);
constexpr HRESULT DISP_E_OVERFLOW = hresultFromCode(0x8002000A);
constexpr HRESULT DISP_E_BADPARAMCOUNT = hresultFromCode(0x8002000E);
constexpr HRESULT CLASS_E_NOAGGREGATION = hresultFromCode(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = hresultFromCode(0x80040111);
constexpr HRESULT REGDB_E_CLASSNOTREG = hresultFromCode(0x80040154);
constexpr HRESULT CONNECT_E_NOCONNECTION = hresultFromCode(0x80040200);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = hresultFromCode(0x80040202);
constexpr HRESULT CO_E_CLASSSTRING = hresultFromCode(0x800401F3);
constexpr HRESULT CO_E_DLLNOTFOUND = hresultFromCode(0x800401F8);
constexpr HRESULT CO_E_ERRORINDLL = hresultFromCode(0x800401F9);
constexpr HRESULT SELFREG_E_CLASS = hresultFromCode(0x80040201);

// Automation's Boolean: True is -1, False is 0. A type of its own, so that a
// member's result travels as a Boolean and not as a 16-bit number.
enum VARIANT_BOOL : std::int16_t {};
constexpr VARIANT_BOOL VARIANT_TRUE = VARIANT_BOOL(-1);
constexpr VARIANT_BOOL VARIANT_FALSE = VARIANT_BOOL(0);
constexpr VARIANT_BOOL toVariantBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

// Automation's date: days since 30 December 1899, the time of day in the
// fraction (the program's date helpers in vd/core/ole_date.h share the
// meaning). A type of its own for the same reason as VARIANT_BOOL; it reads
// and writes as a double.
struct DATE {
    double value;
    DATE() = default;
    constexpr DATE(double days) : value(days) {}
    constexpr operator double() const { return value; }
};

// A 128-bit identifier of a class or an interface.
struct GUID {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[8];

    friend constexpr bool operator==(const GUID& a, const GUID& b)
    {
        if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3)
            return false;
        for (int i = 0; i < 8; ++i)
            if (a.data4[i] != b.data4[i])
                return false;
        return true;
    }
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using REFGUID = const GUID&;

constexpr GUID GUID_NULL{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// The text form "{8BA2FE8E-8506-11D4-BFE2-CB5FED326646}": braces, upper-case
// hexadecimal digits.
VD_COM_API QString guidToString(REFGUID guid);
// Reads the text form, braces optional, either letter case. False (and
// *guid untouched) for anything else.
VD_COM_API bool guidFromString(const QString& text, GUID* guid);

} // namespace platform::com
