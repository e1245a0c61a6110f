// The library's one class and its four exports.
#include "dravent/clsAsyncTransfer.h"

#include "platform/com/server.h"

namespace {

const platform::com::ServerDefinition& draventServer()
{
    using namespace platform::com;
    // Built once, on the first call. "Apartment" makes COM run an object's calls on one
    // single-threaded apartment's thread, which the per-thread host relies on to find its control.
    static const ServerDefinition server{{
        {{dravent::CLSID_clsAsyncTransfer, dravent::clsAsyncTransfer::progId, QString(),
          QStringLiteral("clsAsyncTransfer"), QStringLiteral("Apartment"), dravent::LIBID_Dravent},
         createInstance<dravent::clsAsyncTransfer>},
    }};
    return server;
}

} // namespace

VD_COM_SERVER_EXPORTS(draventServer)
