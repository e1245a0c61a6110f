// Automation strings: UTF-16 text preceded by its length in bytes (32 bits)
// and followed by a zero character. A BSTR points at the first character, so
// it reads as a zero-terminated string, while its length may include zeros.
// A null BSTR is the empty string. Only these functions allocate and free
// them, so a string made by one library may be freed by another.
#pragma once

#include "platform/com/com_types.h"

#include <QByteArray>
#include <QString>

namespace platform::com {

using OLECHAR = char16_t;
using BSTR = OLECHAR*;

VD_COM_API BSTR SysAllocString(const OLECHAR* text);           // up to its zero; null gives null
VD_COM_API BSTR SysAllocStringLen(const OLECHAR* text, UINT length); // text null: zero-filled
// A string of `length` bytes (not characters): binary data in a BSTR.
VD_COM_API BSTR SysAllocStringByteLen(const char* bytes, UINT length);
VD_COM_API void SysFreeString(BSTR text);                       // null is allowed
VD_COM_API UINT SysStringLen(BSTR text);                        // characters; 0 for null
VD_COM_API UINT SysStringByteLen(BSTR text);                    // bytes; 0 for null

// Conversions for our own callers.
VD_COM_API BSTR toBstr(const QString& text);
VD_COM_API QString fromBstr(const OLECHAR* text);               // the whole length, zeros included

// Owns one BSTR and frees it.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(const QString& text) : m_text(toBstr(text)) {}
    ~Bstr() { SysFreeString(m_text); }
    Bstr(const Bstr& other) : m_text(other.m_text ? SysAllocStringLen(other.m_text, SysStringLen(other.m_text)) : nullptr) {}
    Bstr(Bstr&& other) noexcept : m_text(other.detach()) {}
    Bstr& operator=(Bstr other) noexcept
    {
        std::swap(m_text, other.m_text);
        return *this;
    }

    BSTR get() const { return m_text; }
    // For out parameters: frees what it held and hands out the slot.
    BSTR* out()
    {
        SysFreeString(m_text);
        m_text = nullptr;
        return &m_text;
    }
    BSTR detach()
    {
        BSTR text = m_text;
        m_text = nullptr;
        return text;
    }
    QString toString() const { return fromBstr(m_text); }

private:
    BSTR m_text = nullptr;
};

} // namespace platform::com
