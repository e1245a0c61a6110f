// The sample module's library: one class, registered as a COM class and
// listed in the program's module list under "VendrelSample\clsSampleModule".
#include "modules/module_list.h"
#include "modules/sample/clsSampleModule.h"

#include "platform/com/server.h"

namespace {

const QString kProject = QStringLiteral("VendrelSample");
const QString kClass = QStringLiteral("clsSampleModule");

const platform::com::ServerDefinition& sampleServer()
{
    using namespace platform::com;
    static const ServerDefinition server{
        {
            {{clsSampleModule::clsid, kProject + QLatin1Char('.') + kClass, QString(),
              QStringLiteral("Sample Module Class")},
             createInstance<clsSampleModule>},
        },
        [](const QString&) { return vd_plugins::addToModuleList(kProject, kClass); },
        [] { return vd_plugins::removeFromModuleList(kProject, kClass); },
    };
    return server;
}

} // namespace

VD_COM_SERVER_EXPORTS(sampleServer)
