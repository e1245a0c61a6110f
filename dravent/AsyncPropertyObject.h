// The property object that the events of clsAsyncTransfer carry: `Value`
// (the default member), `Target`, `PropertyName`, `BytesRead` and `BytesMax`
// of one read. Reading `Value` of a failed read raises the read's error.
#pragma once

#include "dravent/AsyncProperty.h"

#include "platform/com/dispatch_object.h"

namespace dravent {

class AsyncPropertyObject final
    : public platform::com::DispatchObject<AsyncPropertyObject, platform::com::IDispatch,
                                           platform::com::ISupportErrorInfo> {
public:
    explicit AsyncPropertyObject(AsyncPropertyPtr property);

    static const platform::com::DispatchTable<AsyncPropertyObject>& dispatchTable();

private:
    platform::com::HRESULT get_Value(platform::com::VARIANT* value);

    AsyncPropertyPtr m_property;
};

} // namespace dravent
