// libFuzzer entry point of one target, chosen when it is built
// (VD_FUZZ_TARGET): every input runs through that target's reader in a
// scratch folder of its own, inside an application on the offscreen
// platform (the chart set is read into a window).
#include "tests/fuzz/fuzz_targets.h"

#include "platform/ui/form_instances.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives to the end of the process; see below for the forms it made.
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const vd_fuzz::FuzzTarget* target = [] {
        const vd_fuzz::FuzzTarget* found = vd_fuzz::findFuzzTarget(VD_FUZZ_TARGET);
        if (!found) {
            std::fprintf(stderr, "no fuzz target named %s\n", VD_FUZZ_TARGET);
            std::abort();
        }
        return found;
    }();
    static QTemporaryDir scratch;
    target->exercise(QByteArrayView(data, static_cast<qsizetype>(size)), scratch.path() + QStringLiteral("/work"));
    // No form a reader made outlives its input: left to the end of the
    // process, widgets would be destroyed after the state Qt keeps for them.
    platform::ui::destroyFormInstancesExcept(nullptr);
    return 0;
}
