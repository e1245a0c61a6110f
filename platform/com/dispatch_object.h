// IDispatch answered from a member table, so that a class declares each of
// its members once: name, DISPID and the member function (or a lambda) that
// does the work. Arguments arrive as VARIANTs and are converted to the
// function's parameter types; a last parameter that is a pointer to a value
// (BSTR*, LONG*, VARIANT_BOOL*, an interface**, ...) receives the result.
//
//   class Archive : public DispatchObject<Archive, IArchive, ISupportErrorInfo> {
//   public:
//       static const DispatchTable<Archive>& dispatchTable()
//       {
//           static const DispatchTable<Archive> table{
//               {u"Open", 1, method(&IArchive::Open)},
//               {u"Name", 3, propertyGet(&IArchive::get_Name)},
//               {u"Comment", 6, propertyGet(&IArchive::get_Comment)},
//               {u"Comment", 6, propertyPut(&IArchive::put_Comment)},
//           };
//           return table;
//       }
//       ...
//   };
//
// A lambda taking the object first works as well:
//   {u"mStartup", 1, method([](Module& m, BSTR* name) { ... return S_OK; })}
//
// A member that returns a failure makes Invoke fail with DISP_E_EXCEPTION,
// its EXCEPINFO holding the failure and the description and source of the
// thread's error info; an unknown DISPID (or a property without the asked
// direction) gives DISP_E_MEMBERNOTFOUND.
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"
#include "platform/com/object_base.h"
#include "platform/com/variant.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <vector>

namespace platform::com {

namespace dispatch_detail {

template <class T>
constexpr bool isInterfacePointer = std::is_pointer_v<T> && std::is_base_of_v<IUnknown, std::remove_pointer_t<T>>;

// A parameter receives the result when it points at a value and is neither
// a string (BSTR) nor an interface passed in.
template <class T>
constexpr bool isResultParameter = std::is_pointer_v<T> && !std::is_same_v<T, BSTR> && !isInterfacePointer<T>
    && !std::is_const_v<std::remove_pointer_t<T>>;

// Converts one argument to a parameter type and keeps what it needs alive
// for the call.
template <class T, class Enable = void>
struct InArgument;

// A value parameter: the argument converted to the parameter's kind and
// read from that kind's field of the VARIANT.
template <class T, VARTYPE Kind, auto Field>
struct ConvertedArgument {
    Variant converted;
    HRESULT load(const VARIANT& value) { return VariantChangeType(converted.get(), &value, 0, Kind); }
    T get() const { return converted.get()->*Field; }
};

template <> struct InArgument<SHORT> : ConvertedArgument<SHORT, VT_I2, &VARIANT::iVal> {};
template <> struct InArgument<LONG> : ConvertedArgument<LONG, VT_I4, &VARIANT::lVal> {};
template <> struct InArgument<double> : ConvertedArgument<double, VT_R8, &VARIANT::dblVal> {};
template <> struct InArgument<DATE> : ConvertedArgument<DATE, VT_DATE, &VARIANT::date> {};
template <> struct InArgument<VARIANT_BOOL> : ConvertedArgument<VARIANT_BOOL, VT_BOOL, &VARIANT::boolVal> {};
template <> struct InArgument<BYTE> : ConvertedArgument<BYTE, VT_UI1, &VARIANT::bVal> {};
template <> struct InArgument<BSTR> : ConvertedArgument<BSTR, VT_BSTR, &VARIANT::bstrVal> {};
template <> struct InArgument<const OLECHAR*> : ConvertedArgument<const OLECHAR*, VT_BSTR, &VARIANT::bstrVal> {};

// A VARIANT parameter gets the argument as passed (references resolved).
template <>
struct InArgument<VARIANT> {
    Variant copy;
    HRESULT load(const VARIANT& value) { return VariantCopyInd(copy.get(), &value); }
    VARIANT get() const { return *copy.get(); }
};

// An interface parameter: the object passed, asked for that interface.
template <class T>
struct InArgument<T, std::enable_if_t<isInterfacePointer<T>>> {
    using Interface = std::remove_pointer_t<T>;
    ComPtr<Interface> object;
    HRESULT load(const VARIANT& value)
    {
        Variant unknown;
        if (const HRESULT hr = VariantChangeType(unknown.get(), &value, 0, VT_UNKNOWN); FAILED(hr))
            return hr;
        if (!unknown.unknown())
            return S_OK;  // null is passed on as null
        return unknown.unknown()->QueryInterface(Interface::iid, object.outVoid()) == S_OK ? S_OK
                                                                                          : DISP_E_TYPEMISMATCH;
    }
    T get() const { return object.get(); }
};

// The result slot of a member and how it becomes the VARIANT result.
template <class T, class Enable = void>
struct ResultSlot;

// A value result: kept in the slot, then stored in that kind's field.
template <class T, VARTYPE Kind, auto Field>
struct ValueResult {
    T value{};
    T* pointer() { return &value; }
    void store(VARIANT* result)
    {
        result->vt = Kind;
        result->*Field = value;
    }
};

template <> struct ResultSlot<SHORT*> : ValueResult<SHORT, VT_I2, &VARIANT::iVal> {};
template <> struct ResultSlot<LONG*> : ValueResult<LONG, VT_I4, &VARIANT::lVal> {};
template <> struct ResultSlot<double*> : ValueResult<double, VT_R8, &VARIANT::dblVal> {};
template <> struct ResultSlot<DATE*> : ValueResult<DATE, VT_DATE, &VARIANT::date> {};
template <> struct ResultSlot<VARIANT_BOOL*> : ValueResult<VARIANT_BOOL, VT_BOOL, &VARIANT::boolVal> {};
template <> struct ResultSlot<BYTE*> : ValueResult<BYTE, VT_UI1, &VARIANT::bVal> {};

template <>
struct ResultSlot<BSTR*> {
    Bstr value;
    BSTR* pointer() { return value.out(); }
    void store(VARIANT* result)
    {
        result->vt = VT_BSTR;
        result->bstrVal = value.detach();
    }
};
template <>
struct ResultSlot<VARIANT*> {
    Variant value;
    VARIANT* pointer() { return value.get(); }
    void store(VARIANT* result)
    {
        *result = *value.get();  // handed over whole
        VariantInit(value.get());
    }
};
template <class T>
struct ResultSlot<T, std::enable_if_t<std::is_pointer_v<T> && isInterfacePointer<std::remove_pointer_t<T>>>> {
    using Interface = std::remove_pointer_t<std::remove_pointer_t<T>>;
    ComPtr<Interface> value;
    Interface** pointer() { return value.out(); }
    void store(VARIANT* result)
    {
        if constexpr (std::is_base_of_v<IDispatch, Interface>) {
            result->vt = VT_DISPATCH;
            result->pdispVal = value.detach();
        } else {
            result->vt = VT_UNKNOWN;
            result->punkVal = value.detach();
        }
    }
};

template <class... Ts>
struct TypeList {};

template <class T, class List>
struct Prepend;
template <class T, class... Ts>
struct Prepend<T, TypeList<Ts...>> {
    using type = TypeList<T, Ts...>;
};

// Splits a parameter list into the arguments and an optional result slot.
template <class... Params>
struct SplitParameters {
    using Arguments = TypeList<>;
    using Result = void;
};
template <class Last>
struct SplitParameters<Last> {
    using Arguments = std::conditional_t<isResultParameter<Last>, TypeList<>, TypeList<Last>>;
    using Result = std::conditional_t<isResultParameter<Last>, Last, void>;
};
template <class First, class Second, class... Rest>
struct SplitParameters<First, Second, Rest...> {
    using Tail = SplitParameters<Second, Rest...>;
    using Arguments = typename Prepend<First, typename Tail::Arguments>::type;
    using Result = typename Tail::Result;
    static_assert(!isResultParameter<First>, "only the last parameter may receive the result");
};

// The arguments of one call, in the caller's order (DISPPARAMS holds them
// reversed), references resolved.
class CallArguments {
public:
    CallArguments(const DISPPARAMS* params) : m_params(params) {}
    UINT count() const { return m_params ? m_params->cArgs : 0; }
    const VARIANT& at(UINT index) const
    {
        const VARIANT& value = m_params->rgvarg[m_params->cArgs - 1 - index];
        if (value.vt == (VT_BYREF | VT_VARIANT) && value.pvarVal)
            return *value.pvarVal;
        return value;
    }
    // The position in rgvarg that Invoke reports for a bad argument.
    UINT reportedPosition(UINT index) const { return m_params->cArgs - 1 - index; }

private:
    const DISPPARAMS* m_params;
};

struct CallOutcome {
    HRESULT result;
    UINT badArgument;  // valid when result is a conversion failure
    bool argumentFailed;
};

template <class Callable, class... Arguments, class Result, std::size_t... Index>
CallOutcome callConverted(Callable& callable, const CallArguments& args, VARIANT* result, TypeList<Arguments...>,
                          std::type_identity<Result>, std::index_sequence<Index...>)
{
    if (args.count() != sizeof...(Arguments))
        return {DISP_E_BADPARAMCOUNT, 0, false};
    std::tuple<InArgument<std::remove_cv_t<Arguments>>...> holders;
    CallOutcome outcome{S_OK, 0, false};
    auto loadOne = [&](auto& holder, UINT index) {
        if (outcome.result != S_OK)
            return;
        const HRESULT hr = holder.load(args.at(index));
        if (FAILED(hr))
            outcome = {hr == DISP_E_OVERFLOW ? DISP_E_OVERFLOW : DISP_E_TYPEMISMATCH, args.reportedPosition(index),
                       true};
    };
    (loadOne(std::get<Index>(holders), static_cast<UINT>(Index)), ...);
    static_cast<void>(loadOne);  // members without arguments load nothing
    if (FAILED(outcome.result))
        return outcome;
    if constexpr (std::is_void_v<Result>) {
        outcome.result = callable(std::get<Index>(holders).get()...);
    } else {
        ResultSlot<Result> slot;
        outcome.result = callable(std::get<Index>(holders).get()..., slot.pointer());
        if (SUCCEEDED(outcome.result) && result)
            slot.store(result);
    }
    return outcome;
}

// What a table entry calls: the object, the arguments and the result.
template <class Object>
using Thunk = std::function<CallOutcome(Object&, const CallArguments&, VARIANT*)>;

// The object type and the parameters of a member function pointer, or of a
// lambda whose first parameter is the object.
template <class Function>
struct CallableTraits : CallableTraits<decltype(&Function::operator())> {};
template <class Class, class... Params>
struct CallableTraits<HRESULT (Class::*)(Params...)> {
    using Self = Class;
    using Split = SplitParameters<Params...>;
    static constexpr bool isMember = true;
};
template <class Lambda, class Self_, class... Params>
struct CallableTraits<HRESULT (Lambda::*)(Self_&, Params...) const> {
    using Self = Self_;
    using Split = SplitParameters<Params...>;
    static constexpr bool isMember = false;
};

template <class List>
struct ArgumentCount;
template <class... Ts>
struct ArgumentCount<TypeList<Ts...>> : std::integral_constant<std::size_t, sizeof...(Ts)> {};

template <class Function>
struct Binding {
    Function function;
    WORD kind;

    template <class Object>
    Thunk<Object> thunk() const
    {
        using Traits = CallableTraits<Function>;
        using Self = typename Traits::Self;
        using Split = typename Traits::Split;
        Function f = function;
        return [f](Object& object, const CallArguments& args, VARIANT* result) {
            auto bound = [&](auto... values) -> HRESULT {
                if constexpr (Traits::isMember)
                    return (static_cast<Self&>(object).*f)(values...);
                else
                    return f(static_cast<Self&>(object), values...);
            };
            return callConverted(bound, args, result, typename Split::Arguments{},
                                 std::type_identity<typename Split::Result>{},
                                 std::make_index_sequence<ArgumentCount<typename Split::Arguments>::value>{});
        };
    }
};

} // namespace dispatch_detail

// A member function or a lambda called as a method, a property read or a
// property write.
template <class Function>
dispatch_detail::Binding<Function> method(Function function)
{
    return {function, DISPATCH_METHOD};
}
template <class Function>
dispatch_detail::Binding<Function> propertyGet(Function function)
{
    return {function, DISPATCH_PROPERTYGET};
}
template <class Function>
dispatch_detail::Binding<Function> propertyPut(Function function)
{
    return {function, DISPATCH_PROPERTYPUT};
}

template <class Object>
class DispatchTable {
public:
    struct Entry {
        QString name;
        DISPID id;
        WORD kind;
        dispatch_detail::Thunk<Object> call;

        template <class Function>
        Entry(const char16_t* memberName, DISPID memberId, dispatch_detail::Binding<Function> binding)
            : name(QString::fromUtf16(memberName)), id(memberId), kind(binding.kind),
              call(binding.template thunk<Object>())
        {
        }
    };

    DispatchTable(std::initializer_list<Entry> entries) : m_entries(entries) {}

    // DISPID_UNKNOWN when no member has that name (letter case ignored).
    DISPID idOf(const QString& name) const
    {
        for (const Entry& entry : m_entries)
            if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
                return entry.id;
        return DISPID_UNKNOWN;
    }
    // The entry that answers a call of these kinds, or null.
    const Entry* find(DISPID id, WORD flags) const
    {
        const bool put = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
        for (const Entry& entry : m_entries) {
            if (entry.id != id)
                continue;
            if (put ? entry.kind == DISPATCH_PROPERTYPUT : (entry.kind & flags) != 0)
                return &entry;
        }
        return nullptr;
    }

private:
    std::vector<Entry> m_entries;
};

// Fills an EXCEPINFO from a failure and the thread's error info (which is
// taken), for a member that failed with `failure`.
VD_COM_API void fillExceptionFromErrorInfo(HRESULT failure, EXCEPINFO* exception);

// Answers IDispatch (and ISupportErrorInfo for the default interface, when
// listed) for `Derived`, whose static dispatchTable() lists the members.
template <class Derived, class DefaultInterface, class... OtherInterfaces>
class DispatchObject : public ObjectBase<DefaultInterface, OtherInterfaces...> {
public:
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override
    {
        if (info)
            *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(REFIID, OLECHAR** names, UINT count, LCID, DISPID* ids) override
    {
        if (!names || !ids)
            return E_POINTER;
        HRESULT result = S_OK;
        for (UINT i = 0; i < count; ++i) {
            // Only member names are known; named parameters are not.
            ids[i] = i == 0 ? Derived::dispatchTable().idOf(QString::fromUtf16(names[0])) : DISPID_UNKNOWN;
            if (ids[i] == DISPID_UNKNOWN)
                result = DISP_E_UNKNOWNNAME;
        }
        return result;
    }
    HRESULT Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override
    {
        const auto* entry = Derived::dispatchTable().find(member, flags);
        if (!entry)
            return DISP_E_MEMBERNOTFOUND;
        if (result)
            VariantInit(result);
        const bool put = entry->kind == DISPATCH_PROPERTYPUT;
        const UINT namedArguments = params ? params->cNamedArgs : 0;
        if (put ? namedArguments != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT : namedArguments != 0)
            return put ? DISP_E_PARAMNOTFOUND : DISP_E_NONAMEDARGS;
        // A stale description must not be attached to this call's failure.
        SetErrorInfo(0, nullptr);
        const auto outcome = entry->call(static_cast<Derived&>(*this), dispatch_detail::CallArguments(params), result);
        if (outcome.argumentFailed) {
            if (argumentError)
                *argumentError = outcome.badArgument;
            return outcome.result;
        }
        if (outcome.result == DISP_E_BADPARAMCOUNT)
            return outcome.result;
        if (FAILED(outcome.result)) {
            if (!exception)
                return outcome.result;
            fillExceptionFromErrorInfo(outcome.result, exception);
            return DISP_E_EXCEPTION;
        }
        return S_OK;
    }
    // Overrides ISupportErrorInfo's member when the class lists it.
    HRESULT InterfaceSupportsErrorInfo(REFIID iid) { return iid == DefaultInterface::iid ? S_OK : S_FALSE; }
};

} // namespace platform::com
