// Texts the program parses without owning them: the registry store's file
// (which a user may edit by hand) and the update list the server sends.
#include "tests/fuzz/exercise_outside_texts.h"

#include "tests/fuzz/fuzz_check.h"

#include "platform/registry/registry_file_format.h"
#include "updater/pullwick/update_list.h"

namespace vd_fuzz {

// A file that reads back is written again and must then read back to the
// same text: what the store saves, it can load.
void exerciseRegistryFile(QByteArrayView input, const QString&)
{
    using namespace platform::registry::detail;
    QString error;
    const auto tree = readRegistryFile(input.toByteArray(), &error);
    if (!tree) {
        VD_FUZZ_CHECK(!error.isEmpty());
        return;
    }
    const QByteArray written = writeRegistryFile(*tree);
    const auto again = readRegistryFile(written, &error);
    VD_FUZZ_CHECK(again.has_value());
    VD_FUZZ_CHECK(writeRegistryFile(*again) == written);
}

// Every update offered names a patch file that stays in the update folder.
void exerciseUpdateList(QByteArrayView input, const QString&)
{
    const auto entries = pullwick::parseUpdateList(QString::fromUtf8(input), {QStringLiteral("marked.pmu")});
    for (const auto& entry : entries) {
        VD_FUZZ_CHECK(pullwick::isPlainPatchName(pullwick::patchNameOf(entry.FileName)));
        VD_FUZZ_CHECK(entry.Selection >= 1 && entry.Selection <= 3);
    }
}

} // namespace vd_fuzz
