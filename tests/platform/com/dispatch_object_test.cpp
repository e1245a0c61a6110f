/*
 * Drives a dispatch object the way late-bound callers do and checks what comes back. The fixture
 * tests use raw GetIDsOfNames, Invoke and QueryInterface and look at HRESULTs; the late-binding
 * test goes through callByName, where the same kinds of failure arrive as an AutomationError with
 * a number and a text. The calculator's own call counter shows whether a member's body ran.
 * Failure texts travel through error info that is kept per thread and emptied by reading, so a
 * test that sets one should also take it away.
 */
#include "tests/platform/com/calculator.h"

#include "platform/com/automation.h"
#include "platform/com/error_info.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <thread>

namespace dispatch_object_test {
using namespace platform::com;
using comtest::Calculator;
using comtest::ICalculator;

namespace {

// Each test gets a new calculator, so the call counter starts at 0 and the name at its default.
class DispatchObjectTest : public ::testing::Test {
protected:
    ComPtr<Calculator> calculator = makeObject<Calculator>();
    IDispatch* dispatch() { return static_cast<ICalculator*>(calculator.get()); }

    // Calls by DISPID with the arguments in their natural order.
    HRESULT invoke(DISPID id, WORD flags, std::vector<Variant> arguments, VARIANT* result,
                   EXCEPINFO* exception = nullptr, UINT* argumentError = nullptr)
    {
        // Invoke expects the last argument first, so the call Add("40", 2.0) is passed as {2.0,
        // "40"}. These are plain copies of the VARIANT structures; the strings in them still
        // belong to arguments, which outlives the call, so nothing is cleared here.
        std::vector<VARIANT> reversed;
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
            reversed.push_back(*it->get());
        // Automation requires a property put to name its new value with DISPID_PROPERTYPUT. Named
        // arguments come first in the array, and the reversed order puts the value, as the last
        // argument, at index 0.
        DISPID put = DISPID_PROPERTYPUT;
        const bool isPut = flags & DISPATCH_PROPERTYPUT;
        DISPPARAMS params{reversed.data(), isPut ? &put : nullptr, static_cast<UINT>(reversed.size()),
                          isPut ? 1u : 0u};
        return dispatch()->Invoke(id, GUID_NULL, 0, flags, &params, result, exception, argumentError);
    }
};

} // namespace

TEST_F(DispatchObjectTest, names_map_to_dispids_without_regard_to_case)
{
    for (const auto& [name, expected] : {std::pair{u"Add", 1}, {u"NAME", 2}, {u"twice", 5}}) {
        // The COM signature takes non-const text although it only reads the names, hence the cast
        // on a literal.
        auto* text = const_cast<OLECHAR*>(name);
        DISPID id = 0;
        EXPECT_EQ(dispatch()->GetIDsOfNames(GUID_NULL, &text, 1, 0, &id), S_OK);
        EXPECT_EQ(id, expected);
    }
    OLECHAR missing[] = u"Multiply";
    OLECHAR* names[] = {missing};
    // Starts at 0 so that DISPID_UNKNOWN afterwards proves the failing call wrote the id as well
    // as returning an error.
    DISPID id = 0;
    EXPECT_EQ(dispatch()->GetIDsOfNames(GUID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
}

TEST_F(DispatchObjectTest, arguments_are_converted_and_the_result_comes_back_typed)
{
    Variant sum;
    // Texts and doubles are converted to the 32-bit parameters.
    ASSERT_EQ(invoke(1, DISPATCH_METHOD, {Variant(QStringLiteral("40")), Variant(2.0)}, sum.out()), S_OK);
    // The result type follows from the LONG* parameter of Add, not from the text and the double
    // passed in.
    EXPECT_EQ(sum.type(), VT_I4);
    EXPECT_EQ(sum.toInt(), 42);

    Variant positive;
    // Callers that cannot tell a method call from a property read pass both flags, and a method
    // must still be found.
    ASSERT_EQ(invoke(4, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {Variant(LONG(5))}, positive.out()), S_OK);
    EXPECT_EQ(positive.type(), VT_BOOL);
    EXPECT_EQ(positive.get()->boolVal, VARIANT_TRUE);

    // A lambda member sees the object it was called on.
    Variant twice;
    ASSERT_EQ(invoke(5, DISPATCH_METHOD, {Variant(LONG(21))}, twice.out()), S_OK);
    EXPECT_EQ(twice.toInt(), 42);
    Variant calls;
    ASSERT_EQ(invoke(6, DISPATCH_PROPERTYGET, {}, calls.out()), S_OK);
    // Add and Twice have each counted one call; IsPositive and the read of Calls itself do not
    // count.
    EXPECT_EQ(calls.toInt(), 2);
}

TEST_F(DispatchObjectTest, properties_are_read_and_written_through_their_direction)
{
    Variant ignored;
    ASSERT_EQ(invoke(2, DISPATCH_PROPERTYPUT, {Variant(QStringLiteral("Renamed"))}, ignored.out()), S_OK);
    Variant name;
    ASSERT_EQ(invoke(2, DISPATCH_PROPERTYGET, {}, name.out()), S_OK);
    EXPECT_EQ(name.toString(), QStringLiteral("Renamed"));

    // Calls and properties: a put of a read-only property and an unknown
    // DISPID are both "member not found".
    EXPECT_EQ(invoke(6, DISPATCH_PROPERTYPUT, {Variant(LONG(1))}, ignored.out()), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(invoke(99, DISPATCH_METHOD, {}, ignored.out()), DISP_E_MEMBERNOTFOUND);
}

TEST_F(DispatchObjectTest, bad_calls_are_refused_before_the_member_runs)
{
    Variant result;
    EXPECT_EQ(invoke(1, DISPATCH_METHOD, {Variant(LONG(1))}, result.out()), DISP_E_BADPARAMCOUNT);
    // 99 can be no index in a call with two arguments, so the 0 checked below must have been
    // written by Invoke.
    UINT badArgument = 99;
    EXPECT_EQ(invoke(1, DISPATCH_METHOD, {Variant(LONG(1)), Variant(QStringLiteral("x"))}, result.out(), nullptr,
                     &badArgument),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(badArgument, 0u);  // the second argument comes first in rgvarg
    // IsPositive takes a 16-bit SHORT, whose largest value is 32767. A number that does not fit is
    // reported as overflow, apart from a text that is no number at all.
    EXPECT_EQ(invoke(4, DISPATCH_METHOD, {Variant(LONG(70000))}, result.out(), nullptr, &badArgument),
              DISP_E_OVERFLOW);
    Variant calls;
    ASSERT_EQ(invoke(6, DISPATCH_PROPERTYGET, {}, calls.out()), S_OK);
    // Both refused Add calls would have raised the counter had the body run, so 0 shows that the
    // checks come first.
    EXPECT_EQ(calls.toInt(), 0);
}

TEST_F(DispatchObjectTest, a_failing_member_is_reported_with_its_error_info)
{
    Variant result;
    EXCEPINFO exception{};
    // The member's own failure reaches the caller as DISP_E_EXCEPTION, with the details in the
    // EXCEPINFO.
    ASSERT_EQ(invoke(3, DISPATCH_METHOD, {Variant(1.0), Variant(0.0)}, result.out(), &exception), DISP_E_EXCEPTION);
    EXPECT_EQ(exception.scode, DISP_E_EXCEPTION);
    EXPECT_EQ(fromBstr(exception.bstrDescription), QStringLiteral("Division by zero"));
    EXPECT_EQ(fromBstr(exception.bstrSource), QStringLiteral("VdComTest.Calculator.1"));
    // The strings in a filled EXCEPINFO belong to the caller, so they are freed once they have
    // been read.
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrSource);
    // The error info was handed over, not left for the next caller.
    ComPtr<IErrorInfo> left;
    EXPECT_EQ(GetErrorInfo(0, left.out()), S_FALSE);

    // The class says it describes failures of its default interface only.
    auto support = calculator.as<ISupportErrorInfo>();
    ASSERT_TRUE(support);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(ICalculator::iid), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IDispatch::iid), S_FALSE);
}

TEST_F(DispatchObjectTest, query_interface_answers_every_listed_interface_with_one_identity)
{
    // COM compares objects by their IUnknown pointer, so every interface must lead to the same
    // one. ICalculator and ISupportErrorInfo are separate bases, and plain casts could give two
    // different addresses.
    auto unknownFromDispatch = ComPtr<IDispatch>(dispatch()).as<IUnknown>();
    auto unknownFromSupport = calculator.as<ISupportErrorInfo>().as<IUnknown>();
    EXPECT_EQ(unknownFromDispatch.get(), unknownFromSupport.get());
    EXPECT_TRUE(calculator.as<ICalculator>());
    // An interface the class does not list gives an empty pointer.
    EXPECT_FALSE(calculator.as<IStream>());
}

TEST(LateBinding, calls_by_name_and_tells_a_missing_member_from_other_failures)
{
    ComPtr<Calculator> calculator = makeObject<Calculator>();
    IDispatch* object = static_cast<ICalculator*>(calculator.get());
    EXPECT_EQ(callByName(object, QStringLiteral("add"), DISPATCH_METHOD, {Variant(LONG(2)), Variant(LONG(3))}).toInt(),
              5);
    callByName(object, QStringLiteral("Name"), DISPATCH_PROPERTYPUT, {Variant(QStringLiteral("Set"))});
    // Called without flags or arguments, callByName reads the property.
    EXPECT_EQ(callByName(object, QStringLiteral("Name")).toString(), QStringLiteral("Set"));

    // One row per kind of failure: the member to call, its arguments, and the number and text the
    // caller must see.
    struct Case {
        const char* name;
        QString member;
        std::vector<Variant> arguments;
        LONG number;
        QString description;
    };
    // Known HRESULTs turn into the classic runtime error numbers, for example E_INVALIDARG into 5
    // and a wrong argument count into 450. A member that supplies its own text, as Divide does,
    // keeps that text and DISP_E_EXCEPTION as its number.
    const Case cases[] = {
        {"missing member", QStringLiteral("mStartup"), {}, 438,
         QStringLiteral("Object doesn't support this property or method")},
        {"invalid argument", QStringLiteral("IsPositive"), {Variant(SHORT(0))}, 5,
         QStringLiteral("Invalid procedure call or argument")},
        {"own description", QStringLiteral("Divide"), {Variant(1.0), Variant(0.0)}, DISP_E_EXCEPTION,
         QStringLiteral("Division by zero")},
        {"wrong argument count", QStringLiteral("Add"), {}, 450,
         QStringLiteral("Wrong number of arguments or invalid property assignment")},
        {"type mismatch", QStringLiteral("Add"), {Variant(QStringLiteral("a")), Variant(LONG(1))}, 13,
         QStringLiteral("Type mismatch")},
    };
    for (const Case& c : cases) {
        try {
            // A call that does not throw runs on to the failure line below. That line does not end
            // the test, so the remaining rows are still tried, and the row's name tells which one
            // went wrong.
            callByName(object, c.member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, c.arguments);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const AutomationError& error) {
            EXPECT_EQ(error.number(), c.number) << c.name;
            EXPECT_EQ(error.description(), c.description) << c.name;
        }
    }
}

TEST(ErrorInfo, belongs_to_the_thread_that_set_it)
{
    reportError(QStringLiteral("Main thread's failure"), QStringLiteral("Test"));
    // Starts as true so that the test passes only if the other thread really ran and found
    // nothing. The join comes before the check, so the flag is written by then.
    bool otherThreadSawOne = true;
    std::thread([&] {
        ComPtr<IErrorInfo> info;
        otherThreadSawOne = GetErrorInfo(0, info.out()) == S_OK;
    }).join();
    EXPECT_FALSE(otherThreadSawOne);

    ComPtr<IErrorInfo> info;
    // The other thread's request has not used up this thread's error info. The first read here
    // takes it, and the second finds none.
    ASSERT_EQ(GetErrorInfo(0, info.out()), S_OK);
    EXPECT_EQ(readErrorInfo(info.get()).description, QStringLiteral("Main thread's failure"));
    EXPECT_EQ(GetErrorInfo(0, info.out()), S_FALSE);
}
} // namespace dispatch_object_test
