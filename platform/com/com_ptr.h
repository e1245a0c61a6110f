// A reference to an interface that releases it when it goes.
#pragma once

#include "platform/com/interfaces.h"

#include <utility>

namespace platform::com {

template <class Interface>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Adds a reference to `pointer`.
    explicit ComPtr(Interface* pointer) : m_pointer(pointer)
    {
        if (m_pointer)
            m_pointer->AddRef();
    }
    // Takes over a reference that the caller already holds.
    static ComPtr adopt(Interface* pointer)
    {
        ComPtr result;
        result.m_pointer = pointer;
        return result;
    }
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr& other) : ComPtr(other.m_pointer) {}
    ComPtr(ComPtr&& other) noexcept : m_pointer(std::exchange(other.m_pointer, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_pointer, other.m_pointer);
        return *this;
    }

    Interface* get() const { return m_pointer; }
    Interface* operator->() const { return m_pointer; }
    explicit operator bool() const { return m_pointer != nullptr; }
    void reset()
    {
        if (m_pointer)
            std::exchange(m_pointer, nullptr)->Release();
    }
    Interface* detach() { return std::exchange(m_pointer, nullptr); }
    // For out parameters: releases what it held and hands out the slot.
    Interface** out()
    {
        reset();
        return &m_pointer;
    }
    void** outVoid() { return reinterpret_cast<void**>(out()); }

    // Asks the object for another of its interfaces; null when it has none.
    template <class Other>
    ComPtr<Other> as() const
    {
        ComPtr<Other> other;
        if (m_pointer)
            m_pointer->QueryInterface(Other::iid, other.outVoid());
        return other;
    }

private:
    Interface* m_pointer = nullptr;
};

} // namespace platform::com
