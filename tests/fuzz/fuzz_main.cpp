// libFuzzer entry point of one target, chosen when it is built
// (VD_FUZZ_TARGET): every input runs through that target's reader in a
// scratch folder of its own.
#include "tests/fuzz/fuzz_targets.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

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
    return 0;
}
