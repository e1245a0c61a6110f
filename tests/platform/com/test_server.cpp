// The server library of the tests: the calculator class, registered under
// "VdComTest.Calculator.1" and "VdComTest.Calculator".
#include "tests/platform/com/calculator.h"

#include "platform/com/server.h"

namespace {

const platform::com::ServerDefinition& testServer()
{
    using namespace platform::com;
    static const ServerDefinition server{{
        {{comtest::CalculatorClsid, QStringLiteral("VdComTest.Calculator.1"), QStringLiteral("VdComTest.Calculator"),
          QStringLiteral("Calculator Class")},
         createInstance<comtest::Calculator>},
    }};
    return server;
}

} // namespace

VD_COM_SERVER_EXPORTS(testServer)
