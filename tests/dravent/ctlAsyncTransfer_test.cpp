// The transfer control against a real HTTP server on the loopback interface.
#include "dravent/ctlAsyncTransfer.h"
#include "dravent/enumDownloadFileTypes.h"

#include "tests/support/local_http_server.h"
#include "tests/dravent/served_files.h"
#include "tests/dravent/transfer_recorder.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QUrl>

#include <memory>

namespace ctlAsyncTransfer_test {
using namespace dravent;

namespace {

// Refers to a static local to updateList(), which is built on first call, so this is valid
// whatever order the globals of the separate source files are initialised in.
const QByteArray& updateList = ServedFiles::updateList();

// The code that the call throws as a TransferError, or 0.
template <typename Call>
ErrorCode errorOfCall(Call call)
{
    // Only a TransferError becomes a code. Another exception passes on to GoogleTest and fails the
    // test instead of looking like a result.
    try {
        call();
        return 0;
    } catch (const TransferError& error) {
        return error.code();
    }
}

// Value() is where a failed read raises its error, so it is called for that effect alone and its
// result dropped. A read that succeeded gives 0.
ErrorCode errorOfValue(const AsyncProperty& property)
{
    return errorOfCall([&] { property.Value(); });
}

} // namespace

// Runs each test with a fresh control, recorder and temporary folder against one server shared by
// the suite. Members are destroyed in reverse order, so the control is gone before temp restores
// TMPDIR and deletes its folder; keep temp declared first.
class AsyncTransfer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_files = std::make_unique<ServedFiles>(); }
    static void TearDownTestSuite() { s_files.reset(); }

    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, which matters because url()
        // goes through the server pointer, and that is null when the files could not be written.
        ASSERT_TRUE(s_files->isServing()) << "python3's http.server did not start";
        control = std::make_unique<ctlAsyncTransfer>();
        // The recorder connects on construction, so it must exist before a test starts its first
        // download.
        events = std::make_unique<TransferRecorder>(*control);
    }

    static QString url(const QString& file) { return s_files->url(file); }
    static QString servedPath(const QString& file) { return s_files->path(file); }

    static inline std::unique_ptr<ServedFiles> s_files;

    // Every test reads into a temporary folder of its own, so it can see what
    // the reads leave behind.
    RedirectedTempFolder temp;
    std::unique_ptr<ctlAsyncTransfer> control;
    std::unique_ptr<TransferRecorder> events;
};

TEST_F(AsyncTransfer, refuses_blank_keys_kinds_outside_1_to_5_and_a_key_and_kind_still_pending)
{
    // The second key is blank only after trimming, and 0 and 6 lie just outside the valid kinds,
    // where dftFile is 1 and dftByteArray is 5.
    const struct {
        const char* key;
        int type;
    } refused[] = {{"", dftFile}, {"   ", dftFile}, {"Key", 0}, {"Key", 6}, {"Key", -1}};
    for (const auto& attempt : refused)
        EXPECT_FALSE(control->DownloadFile(attempt.key, url("updates.php"), attempt.type, "x")) << attempt.key << attempt.type;

    EXPECT_TRUE(control->DownloadFile("UpdateList", url("updates.php"), dftFile, "first"));
    // Trimmed, this key equals the one just accepted and the kind is the same, so it is refused.
    // The next call differs in kind alone and is accepted.
    EXPECT_FALSE(control->DownloadFile(" UpdateList ", url("updates.php"), dftFile, "second"));
    EXPECT_TRUE(control->DownloadFile("UpdateList", url("updates.php"), dftByteArray, "third"));
    ASSERT_TRUE(events->waitForCompletions(2));

    // Once complete, the same key and kind may be read again.
    EXPECT_TRUE(control->DownloadFile("UpdateList", url("updates.php"), dftFile, "again"));
    // The recorder's list is not cleared, so the count is a running total: the two earlier
    // completions plus this one.
    ASSERT_TRUE(events->waitForCompletions(3));
    // Leaves time for a completion of the refused "second" read to show itself before the list is
    // compared.
    events->settle();

    QStringList completed;
    for (const TransferEvent& event : events->completions)
        completed << QStringLiteral("%1 %2 %3").arg(event.key).arg(event.type).arg(event.data);
    // Reads that run together may finish in either order, so the texts are sorted before
    // comparing.
    completed.sort();
    EXPECT_EQ(completed, (QStringList{"UpdateList 1 again", "UpdateList 1 first", "UpdateList 5 third"}));
}

TEST_F(AsyncTransfer, events_carry_the_trimmed_key_the_kind_the_byte_counts_and_the_callers_data)
{
    ASSERT_TRUE(control->DownloadFile("  UpdateList  ", url("updates.php"), dftFile, "UpdateList"));
    // A key holding "|" still comes back whole.
    ASSERT_TRUE(control->DownloadFile("a|b", url("updates.php"), dftByteArray, "piped"));
    ASSERT_TRUE(events->waitForCompletions(2));
    events->settle();
    ASSERT_EQ(events->completions.size(), 2);

    const QList<TransferEvent> progress = events->progressOf("UpdateList", dftFile);
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(progress.isEmpty());
    qint64 lastBytesRead = 0;
    for (const TransferEvent& event : progress) {
        EXPECT_EQ(event.data, "UpdateList");
        // The property name is the trimmed key, a bar and the kind, so dftFile gives the suffix 1.
        EXPECT_EQ(event.property->PropertyName(), "UpdateList|1");
        EXPECT_EQ(event.property->Target(), url("updates.php"));
        EXPECT_EQ(event.property->BytesMax(), updateList.size());
        // Counts may repeat but not fall, and the last one must reach the full size: 46 bytes a
        // line times 2000 lines, or 92000.
        EXPECT_GE(event.property->BytesRead(), lastBytesRead);
        lastBytesRead = event.property->BytesRead();
    }
    EXPECT_EQ(lastBytesRead, updateList.size());

    const TransferEvent* complete = events->completionOf("UpdateList", dftFile);
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->data, "UpdateList");
    EXPECT_EQ(complete->property->PropertyName(), "UpdateList|1");
    EXPECT_EQ(complete->property->BytesRead(), updateList.size());
    EXPECT_EQ(complete->property->BytesMax(), updateList.size());

    // By the same pattern this property would be named "a|b|5". Splitting that at the first bar
    // would give the key "a", and this lookup would find nothing.
    const TransferEvent* piped = events->completionOf("a|b", dftByteArray);
    ASSERT_NE(piped, nullptr);
    EXPECT_EQ(piped->data, "piped");
    EXPECT_EQ(piped->property->Value().toByteArray(), updateList);
}

TEST_F(AsyncTransfer, several_downloads_run_at_once_and_arrive_byte_for_byte)
{
    ASSERT_TRUE(control->DownloadFile("Big", url("big.bin"), dftFile, ""));
    ASSERT_TRUE(control->DownloadFile("Big", url("big.bin"), dftByteArray, ""));
    ASSERT_TRUE(control->DownloadFile("Small", url("updates.php"), dftFile, ""));
    // A file URL and, in the next call, a bare path are accepted as targets alongside HTTP
    // addresses.
    ASSERT_TRUE(control->DownloadFile("Local", QUrl::fromLocalFile(servedPath("big.bin")).toString(), dftByteArray, ""));
    ASSERT_TRUE(control->DownloadFile("Path", servedPath("updates.php"), dftByteArray, ""));
    ASSERT_TRUE(events->waitForCompletions(5));

    // For dftFile the value is the path of the downloaded file; for dftByteArray it is the
    // contents themselves.
    const QString bigFile = events->completionOf("Big", dftFile)->property->Value().toString();
    const QString smallFile = events->completionOf("Small", dftFile)->property->Value().toString();
    EXPECT_EQ(QFileInfo(bigFile).absolutePath(), QFileInfo(temp.path()).absoluteFilePath());
    EXPECT_NE(bigFile, smallFile);
    // Compared inside EXPECT_TRUE so that a mismatch does not print two arrays of 2 MB each.
    EXPECT_TRUE(readWholeFile(bigFile) == s_files->big()) << "the 2 MB file differs";
    EXPECT_EQ(readWholeFile(smallFile), updateList);
    EXPECT_TRUE(events->completionOf("Big", dftByteArray)->property->Value().toByteArray() == s_files->big());
    EXPECT_TRUE(events->completionOf("Local", dftByteArray)->property->Value().toByteArray() == s_files->big());
    EXPECT_EQ(events->completionOf("Path", dftByteArray)->property->Value().toByteArray(), updateList);

    // The downloaded files are the caller's: they stay until it moves them.
    control.reset();
    EXPECT_TRUE(QFile::exists(bigFile));
    EXPECT_TRUE(QFile::exists(smallFile));
}

TEST_F(AsyncTransfer, pictures_of_every_picture_kind_are_decoded)
{
    // The three reads share key and address; they can be pending together because the kind
    // differs.
    for (int type : {dftPicture, dftPicture16, dftPicture32})
        ASSERT_TRUE(control->DownloadFile("Logo", url("picture.png"), type, ""));
    ASSERT_TRUE(events->waitForCompletions(3));
    for (const TransferEvent& event : events->completions) {
        const QVariant value = event.property->Value();
        // Checked before the size, since value<QImage>() on a variant of an unrelated type would
        // just give a null image and hide the reason.
        ASSERT_EQ(value.typeId(), QMetaType::QImage) << event.type;
        EXPECT_EQ(value.value<QImage>().size(), QSize(7, 5)) << event.type;
    }
}

TEST_F(AsyncTransfer, a_failed_read_completes_once_and_raises_its_error_when_Value_is_read)
{
    // Each of these reads starts normally and fails later. The .invalid domain is reserved and
    // does not resolve, and the text file arrives intact but fails when decoded as a picture.
    const struct {
        const char* key;
        QString target;
        int type;
        ErrorCode error;
    } failures[] = {
        {"UnknownHost", "http://no-such-host.invalid/updates.php", dftFile, errors::nameNotResolved},
        {"NotFound", url("_P_missing.html"), dftFile, errors::resourceNotFound},
        {"Refused", QStringLiteral("http://127.0.0.1:%1/updates.php").arg(unusedLoopbackPort()), dftFile,
         errors::cannotConnect},
        {"MissingLocalFile", QUrl::fromLocalFile(servedPath("missing.bin")).toString(), dftByteArray,
         errors::resourceNotFound},
        {"NotAPicture", url("text.txt"), dftPicture, errors::invalidPicture},
    };
    for (const auto& failure : failures)
        ASSERT_TRUE(control->DownloadFile(failure.key, failure.target, failure.type, "data"));
    ASSERT_TRUE(events->waitForCompletions(std::size(failures)));
    // Waiting on after the fifth completion lets a second one for the same read arrive, which the
    // exact count below would catch.
    events->settle();
    EXPECT_EQ(events->completions.size(), std::size(failures));

    for (const auto& failure : failures) {
        const TransferEvent* complete = events->completionOf(failure.key, failure.type);
        ASSERT_NE(complete, nullptr) << failure.key;
        EXPECT_EQ(complete->data, "data");
        EXPECT_EQ(complete->property->Target(), failure.target);
        EXPECT_EQ(errorOfValue(*complete->property), failure.error)
            << failure.key << " raised 0x" << std::hex << errorOfValue(*complete->property);
    }
    // A failed file read is not a file: nothing is left behind.
    EXPECT_EQ(temp.files(), QStringList());
}

TEST_F(AsyncTransfer, a_read_that_cannot_start_raises_and_leaves_its_key_and_kind_free)
{
    // Unlike the failures in the previous test, these raise from DownloadFile itself: an empty
    // target, a text that is no address, an unsupported scheme and an address without a host.
    for (const QString target : {"", "not an address", "ftp://127.0.0.1/updates.php", "http:///updates.php"}) {
        EXPECT_EQ(errorOfCall([&] { control->DownloadFile("UpdateList", target, dftFile, ""); }), errors::invalidUrl)
            << target.toStdString();
    }
    // The folder does not exist, so the temporary file cannot be created and the call raises
    // before a read begins.
    RedirectedTempFolder::pointAt(temp.path() + "/missing");
    EXPECT_EQ(errorOfCall([&] { control->DownloadFile("UpdateList", url("updates.php"), dftFile, ""); }),
              errors::writeFault);
    RedirectedTempFolder::pointAt(temp.path());

    // Same key and kind as the five failed attempts, so it would be refused if one of them had
    // stayed registered as pending.
    EXPECT_TRUE(control->DownloadFile("UpdateList", url("updates.php"), dftFile, ""));
    ASSERT_TRUE(events->waitForCompletions(1));
    events->settle();
    EXPECT_EQ(events->completions.size(), 1);
    EXPECT_EQ(readWholeFile(events->completions[0].property->Value().toString()), updateList);
}

TEST_F(AsyncTransfer, reads_unfinished_when_the_control_goes_leave_no_file_and_raise_no_event)
{
    ASSERT_TRUE(control->DownloadFile("Big", url("big.bin"), dftFile, ""));
    // The temporary file is there as soon as DownloadFile returns. The event loop has not run yet,
    // so no completion can have been recorded before the control is destroyed.
    EXPECT_EQ(temp.files().size(), 1);
    control.reset();
    // The recorder outlives the control here and can still be asked, as it keeps only its own
    // lists.
    events->settle();
    EXPECT_EQ(temp.files(), QStringList());
    EXPECT_TRUE(events->completions.isEmpty());
}

// Hostile servers: a body that never ends is cut at the size limit, one that
// trickles in at the overall time limit though it is never silent for long;
// neither leaves its temporary file behind.
TEST_F(AsyncTransfer, an_endless_or_trickling_body_fails_at_its_limit_and_leaves_no_file)
{
    // The limits are set before the downloads start and stay set until the wait is over.
    qputenv("DRAVENT_SIZE_LIMIT", "1000000");
    qputenv("DRAVENT_TRANSFER_TIME_LIMIT", "1");
    ASSERT_TRUE(control->DownloadFile("Endless", url("endless/_P_1.html"), dftFile, ""));
    ASSERT_TRUE(control->DownloadFile("Trickle", url("trickle/_P_2.html"), dftFile, ""));
    // Neither body ends by itself and the usual time limit is an hour, so
    // completing within a minute shows the set limits cut them.
    const bool completed = events->waitForCompletions(2, 60000);
    // Removed before the assertion below, which leaves the test on failure and would otherwise
    // pass the small limits on to later tests.
    qunsetenv("DRAVENT_SIZE_LIMIT");
    qunsetenv("DRAVENT_TRANSFER_TIME_LIMIT");
    ASSERT_TRUE(completed);
    events->settle();
    const TransferEvent* endless = events->completionOf("Endless", dftFile);
    const TransferEvent* trickle = events->completionOf("Trickle", dftFile);
    ASSERT_NE(endless, nullptr);
    ASSERT_NE(trickle, nullptr);
    // The two different codes show which limit ended which read.
    EXPECT_EQ(errorOfValue(*endless->property), errors::downloadFailure);
    EXPECT_LE(endless->property->BytesRead(), 1000000);
    EXPECT_EQ(errorOfValue(*trickle->property), errors::timeout);
    EXPECT_EQ(temp.files(), QStringList());
}

// A process killed mid-read leaves its temporary file; the next control
// removes such files once they are older than any transfer may last, and
// nothing else: not a fresh file, not a live read's file, not another name.
TEST_F(AsyncTransfer, a_new_control_removes_the_files_that_killed_reads_left_and_nothing_else)
{
    // Twice the usual limit of one hour, so no transfer could still own a file this old.
    const QDateTime twoHoursAgo = QDateTime::currentDateTime().addSecs(-2 * 3600);
    const auto place = [&](const QString& name, const QDateTime& changed) {
        QFile file(temp.path() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("partial");
        // Flushed before the time is set, because a later write of buffered data would move the
        // modification time to now.
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
    };
    place("DraventAb12Cd.tmp", twoHoursAgo);
    // Has the same form of name as the file above, so only its age keeps it.
    place("DraventEf34Gh.tmp", QDateTime::currentDateTime());
    // These are old enough to go, so only their names keep them: another prefix, no middle part,
    // an extra ending, and a hyphen in the middle part.
    for (const char* other : {"Other.tmp", "Dravent.tmp", "DraventAb12Cd.tmp.keep", "DraventAb-2Cd.tmp"})
        place(other, twoHoursAgo);
    ASSERT_TRUE(control->DownloadFile("Trickle", url("trickle/_P_1.html"), dftFile, ""));
    const QStringList before = temp.files();
    // Two files with matching names, four with other names and the live read's own make seven.
    ASSERT_EQ(before.size(), 7);

    // Constructing the control is what removes old files; the fixture's control was built before
    // these were placed.
    ctlAsyncTransfer next;
    QStringList expected = before;
    expected.removeOne("DraventAb12Cd.tmp");
    EXPECT_EQ(temp.files(), expected);
}
} // namespace ctlAsyncTransfer_test
