// A small class for the tests of the component object layer: a dual
// interface whose members are declared once in a dispatch table. Built into
// the test server library and, for the in-process tests, into the test
// program itself.
#pragma once

#include "platform/com/dispatch_object.h"

namespace comtest {

using namespace platform::com;

// The server test spells the same identifier out as registry text, so the two must be changed
// together.
constexpr CLSID CalculatorClsid{0x5D1C0A11, 0x2B7E, 0x4C3A, {0x9A, 0x10, 0x3E, 0x55, 0x61, 0x0B, 0xC4, 0x01}};

// The order of the virtual members fixes their vtable slots. The server library and the test
// program are built separately from this header, so both must be rebuilt after any change to it.
struct ICalculator : IDispatch {
    static constexpr IID iid{0x5D1C0A12, 0x2B7E, 0x4C3A, {0x9A, 0x10, 0x3E, 0x55, 0x61, 0x0B, 0xC4, 0x01}};
    using Base = IDispatch;

    virtual HRESULT Add(LONG a, LONG b, LONG* sum) = 0;
    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT put_Name(BSTR name) = 0;
    virtual HRESULT Divide(double a, double b, double* quotient) = 0;
    virtual HRESULT IsPositive(SHORT value, VARIANT_BOOL* positive) = 0;

protected:
    // Protected and not virtual, so nobody can delete an object through the interface; its
    // lifetime is ruled by reference counting.
    ~ICalculator() = default;
};

class Calculator final : public DispatchObject<Calculator, ICalculator, ISupportErrorInfo> {
public:
    // Ties names and DISPIDs to members for late-bound calls. "Name" appears twice with DISPID 2,
    // and the call's flags choose between reading and writing.
    static const DispatchTable<Calculator>& dispatchTable()
    {
        // Built once on first use and shared by all calculators, which is why the lambda members
        // receive their object as an argument.
        static const DispatchTable<Calculator> table{
            {u"Add", 1, method(&ICalculator::Add)},
            {u"Name", 2, propertyGet(&ICalculator::get_Name)},
            {u"Name", 2, propertyPut(&ICalculator::put_Name)},
            {u"Divide", 3, method(&ICalculator::Divide)},
            {u"IsPositive", 4, method(&ICalculator::IsPositive)},
            {u"Twice", 5, method([](Calculator& self, LONG value, LONG* result) {
                 // Add and Twice are the members that raise the counter. Reading Calls, like the
                 // other members, leaves it alone, so Add followed by Twice reads as 2.
                 ++self.m_calls;
                 *result = value * 2;
                 return S_OK;
             })},
            {u"Calls", 6, propertyGet([](Calculator& self, LONG* calls) {
                 *calls = self.m_calls;
                 return S_OK;
             })},
        };
        return table;
    }

    HRESULT Add(LONG a, LONG b, LONG* sum) override
    {
        ++m_calls;
        *sum = a + b;
        return S_OK;
    }
    // By COM convention the caller owns the returned string and frees it.
    HRESULT get_Name(BSTR* name) override
    {
        *name = toBstr(m_name);
        return S_OK;
    }
    HRESULT put_Name(BSTR name) override
    {
        m_name = fromBstr(name);
        return S_OK;
    }
    HRESULT Divide(double a, double b, double* quotient) override
    {
        // Fails with a text of its own, and the quotient is left unwritten. A negative zero
        // compares equal to 0.0 and is refused as well.
        if (b == 0.0)
            return reportError(QStringLiteral("Division by zero"), QStringLiteral("VdComTest.Calculator.1"),
                               ICalculator::iid);
        *quotient = a / b;
        return S_OK;
    }
    HRESULT IsPositive(SHORT value, VARIANT_BOOL* positive) override
    {
        // Fails with a bare HRESULT and no text, the counterpart to Divide: a late-bound caller
        // then gets the standard message for the code.
        if (value == 0)
            return E_INVALIDARG;
        *positive = toVariantBool(value > 0);
        return S_OK;
    }

private:
    QString m_name = QStringLiteral("Calculator");
    LONG m_calls = 0;
};

} // namespace comtest
