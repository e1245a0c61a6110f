// One store shared by several programs at once.
#include "platform/registry/registry.h"

#include "tests/platform/registry/registry_test_support.h"
#include "tests/support/printers.h"
#include "tests/support/temp_installation_folder.h"

#include <QSet>

using namespace registry_test;

using RegistryProcesses = TempInstallationFolder;

namespace {
const QString Shared = QStringLiteral("SOFTWARE\\Pemrick\\Vendrel\\Shared");
}

TEST_F(RegistryProcesses, a_read_sees_what_another_process_wrote_since)
{
    ASSERT_EQ(setText(Shared, "Mine", "1"), ERROR_SUCCESS); // this process has the store loaded
    // The last argument is a count: the helper writes Theirs0 and Theirs1, each holding its own
    // number as text.
    runHelper({"write", Shared, "Theirs", "2"});

    // Creation order holds across processes, so the value written here first stays in front.
    EXPECT_EQ(valueNames(Shared), (QStringList{"Mine", "Theirs0", "Theirs1"}));
    EXPECT_EQ(textFromValueBytes(valueData(Shared, "Theirs1")), "1");
}

TEST_F(RegistryProcesses, two_processes_writing_at_the_same_time_lose_nothing)
{
    QProcess first, second;
    // Both writers are started before either is waited for, so that their saves can overlap.
    startHelper(first, {"write", Shared, "First", "500"});
    startHelper(second, {"write", Shared, "Second", "500"});
    for (QProcess* writer : {&first, &second}) {
        // The limit is five minutes, in milliseconds.
        ASSERT_TRUE(writer->waitForFinished(300000));
        EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardError().toStdString();
    }

    // A third process reads them all, and so does this one.
    const QString dump = runHelper({"dump"});
    QSet<QString> written;
    for (const QString& line : dump.split('\n'))
        if (line.startsWith("First") || line.startsWith("Second"))
            written.insert(line.section('|', 0, 0));
    // Each writer adds 500 names. If one saved over the other's changes from an outdated copy,
    // names would be missing and the set would hold fewer than 1000.
    EXPECT_EQ(written.size(), 1000);
    EXPECT_EQ(valueNames(Shared).size(), 1000);
    EXPECT_EQ(textFromValueBytes(valueData(Shared, "Second499")), "499");
}
