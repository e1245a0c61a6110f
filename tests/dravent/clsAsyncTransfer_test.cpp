// The library "Dravent" as its callers use it: registered, created by ProgID,
// called by name, its events received by an advised sink on the caller's
// thread while the caller pumps its event loop.
#include "dravent/dravent_interfaces.h"
#include "dravent/enumDownloadFileTypes.h"
#include "dravent/transfer_error.h"

#include "platform/com/automation.h"
#include "platform/com/class_registry.h"
#include "platform/com/connection_point.h"
#include "platform/registry/registry.h"

#include "tests/support/local_http_server.h"
#include "tests/dravent/served_files.h"
#include "tests/support/classes_root_text.h"
#include "tests/support/printers.h"
#include "tests/support/temp_installation_folder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace clsAsyncTransfer_test {
using namespace platform::com;
using dravent::DIID_clsAsyncTransferEvents;
using dravent::DISPID_FileReadComplete;
using dravent::DISPID_FileReadProgress;
namespace reg = platform::registry;

namespace {

// Made absolute because registration records the library's full path, which one test compares with
// this text.
const QString libraryPath = QFileInfo(QStringLiteral(DRAVENT_LIBRARY_PATH)).absoluteFilePath();
const QString progId = QStringLiteral("Dravent.clsAsyncTransfer");

// One event as the sink received it; the property object is kept past the event.
struct ReceivedEvent {
    DISPID id;
    QString key;
    LONG type;
    // The kind as it was delivered, before the reference is followed, so that a test can see how
    // the property object was passed.
    VARTYPE propertyKind;
    ComPtr<IDispatch> property;
    // The text that the caller gave to DownloadFile, handed back with each event of that download.
    QString data;
};

// The events of one transfer object, as an advised sink receives them.
class EventLog {
public:
    // The sink captures `this`, so a log must stay where it was built for as long as it is
    // connected. It has to be made before the first download starts, or early events are missed.
    explicit EventLog(IDispatch* transfer)
    {
        connection = connectEvents(transfer, DIID_clsAsyncTransferEvents,
                                   [this](DISPID id, const std::vector<Variant>& arguments) { receive(id, arguments); });
    }

    // Waiting is what lets events arrive, as it runs the event loop of this thread. `count` covers
    // the whole life of the log: after one finished download, the next is awaited with 2. Gives
    // false after 30 seconds.
    bool waitForCompletions(int count) const
    {
        return QTest::qWaitFor([&] { return completions() >= count; }, 30000);
    }
    // Failed downloads are counted too, as they also end with a FileReadComplete event.
    int completions() const
    {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [](const ReceivedEvent& e) { return e.id == DISPID_FileReadComplete; }));
    }
    // Finds the first completion with this key and kind, or gives nullptr. The pointer leads into
    // `events`, so it holds only until the next event is added. The key has to be given without
    // outer spaces, as the library reports it trimmed.
    const ReceivedEvent* completionOf(const QString& key, LONG type) const
    {
        for (const ReceivedEvent& event : events) {
            if (event.id == DISPID_FileReadComplete && event.key == key && event.type == type)
                return &event;
        }
        return nullptr;
    }

    EventConnection connection;
    std::vector<ReceivedEvent> events;

private:
    void receive(DISPID id, const std::vector<Variant>& arguments)
    {
        // The arguments are key, kind, property object and data, in this order. With another
        // number of them the test fails here and the event is not recorded.
        ASSERT_EQ(arguments.size(), 4u);
        Variant property;
        // The object arrives as VT_BYREF, a reference to the sender's variable. VariantCopyInd
        // follows it and makes a plain value that no longer depends on that variable.
        VariantCopyInd(property.get(), arguments[2].get());
        events.push_back({id, arguments[0].toString(), arguments[1].toInt(), arguments[2].type(),
                          ComPtr<IDispatch>(property.dispatch()), arguments[3].toString()});
    }
};

// Reads a property by its name, as a late-bound caller would. A getter that fails raises
// AutomationError, which errorOfReading() relies on.
Variant get(const ComPtr<IDispatch>& object, const QString& member)
{
    return callByName(object.get(), member, DISPATCH_PROPERTYGET);
}

// There are three outcomes: true when the download started, false when it was refused (blank key,
// or the same key and kind still pending), and an AutomationError when it could not start. Errors
// found after the start show up only in the completed property.
bool downloadFile(const ComPtr<IDispatch>& transfer, const QString& key, const QString& path, LONG type,
                  const QString& data)
{
    return callByName(transfer.get(), QStringLiteral("DownloadFile"), DISPATCH_METHOD,
                      {Variant(key), Variant(path), Variant(type), Variant(data)})
        .toBool();
}

// The automation error that reading the member raises; nullopt when none.
std::optional<AutomationError> errorOfReading(const ComPtr<IDispatch>& object, const QString& member)
{
    // Only AutomationError is taken as an answer; any other exception leaves this function and
    // fails the test.
    try {
        get(object, member);
        return std::nullopt;
    } catch (const AutomationError& error) {
        return error;
    }
}

} // namespace

// Loads and registers the library anew for each test, while one file server runs for the whole
// suite. Objects are then created by ProgID, which works only because SetUp() has registered the
// class.
class TransferLibrary : public TempInstallationFolder {
protected:
    static void SetUpTestSuite() { s_files = std::make_unique<ServedFiles>(); }
    static void TearDownTestSuite() { s_files.reset(); }

    void SetUp() override
    {
        TempInstallationFolder::SetUp();
        // A fatal failure in SetUp() skips the test body, so without a server no test goes on to
        // wait for downloads.
        ASSERT_TRUE(s_files->isServing()) << "python3's http.server did not start";
        // RTLD_NOW makes a missing symbol fail here and not in the middle of a test. RTLD_LOCAL
        // keeps the library's symbols to itself, so they are reached through this handle.
        m_library = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_library, nullptr) << dlerror();
        ASSERT_EQ(exported<DllRegisterServerFunction>("DllRegisterServer")(), S_OK);
    }
    void TearDown() override
    {
        // TearDown() also runs when SetUp() stopped early, and then there may be no handle to
        // close.
        if (m_library)
            dlclose(m_library);
        TempInstallationFolder::TearDown();
    }

    // `Function` must be the exact pointer type of the exported function: dlsym() gives an untyped
    // address, and nothing compares it with the type asked for.
    template <class Function>
    Function exported(const char* name) const
    {
        return reinterpret_cast<Function>(dlsym(m_library, name));
    }
    static QString url(const QString& file) { return s_files->url(file); }

    static inline std::unique_ptr<ServedFiles> s_files;
    // Stands in for the folder where downloads put their files; its files() shows what they have
    // left behind.
    RedirectedTempFolder temp;

private:
    void* m_library = nullptr;
};

TEST_F(TransferLibrary, registers_its_class_and_type_library_and_unregisters_them)
{
    const QString classKey = QStringLiteral("CLSID\\{99E6ABBB-1174-11D3-839F-000086203521}");
    EXPECT_EQ(classesText(progId + "\\CLSID"), "{99E6ABBB-1174-11D3-839F-000086203521}");
    EXPECT_EQ(classesText(classKey + "\\InprocServer32"), libraryPath);
    EXPECT_EQ(classesText(classKey + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(classesText(classKey + "\\TypeLib"), "{99E6ABB5-1174-11D3-839F-000086203521}");

    // Unregistering in the test disturbs nothing later, as TearDown() only closes the library and
    // the next SetUp() registers it again.
    ASSERT_EQ(exported<DllUnregisterServerFunction>("DllUnregisterServer")(), S_OK);
    EXPECT_EQ(classesText(progId + "\\CLSID"), std::nullopt);
    EXPECT_EQ(classesText(classKey + "\\InprocServer32"), std::nullopt);
}

TEST_F(TransferLibrary, downloads_started_by_name_report_to_the_callers_sink)
{
    ComPtr<IDispatch> transfer = createObject(progId);
    EventLog log(transfer.get());
    ASSERT_TRUE(log.connection.isConnected());

    // The spaces around the key are cut off, so the next call clashes with this one and the
    // completion is found under "UpdateList".
    EXPECT_TRUE(downloadFile(transfer, " UpdateList ", url("updates.php"), dravent::dftFile, "UpdateList"));
    // Key and kind are both pending, so the call is refused with false. The first download goes on
    // untouched: its data below is still "UpdateList" and not "again".
    EXPECT_FALSE(downloadFile(transfer, "UpdateList", url("updates.php"), dravent::dftFile, "again"));
    EXPECT_FALSE(downloadFile(transfer, "   ", url("updates.php"), dravent::dftFile, ""));
    EXPECT_TRUE(downloadFile(transfer, "Big", url("big.bin"), dravent::dftByteArray, "Bytes"));
    EXPECT_TRUE(downloadFile(transfer, "Logo", url("picture.png"), dravent::dftPicture, ""));
    // Five calls, but only three downloads: the two refused ones send no completion.
    ASSERT_TRUE(log.waitForCompletions(3));

    ASSERT_FALSE(log.events.empty());
    const ReceivedEvent& first = log.events.front();
    EXPECT_EQ(first.id, DISPID_FileReadProgress);
    EXPECT_EQ(first.propertyKind, VT_BYREF | VT_DISPATCH);  // the property object goes by reference

    const ReceivedEvent* list = log.completionOf("UpdateList", dravent::dftFile);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->data, "UpdateList");
    EXPECT_EQ(get(list->property, "Target").toString(), url("updates.php"));
    // The name joins the key and the number of the kind with a bar; dftFile is 1.
    EXPECT_EQ(get(list->property, "PropertyName").toString(), "UpdateList|1");
    EXPECT_EQ(get(list->property, "BytesRead").toInt(), ServedFiles::updateList().size());
    EXPECT_EQ(get(list->property, "BytesMax").toInt(), ServedFiles::updateList().size());
    // For dftFile, Value is the path of the file that holds the download. The other kinds give the
    // contents themselves, as bytes or as a picture object.
    EXPECT_EQ(readWholeFile(get(list->property, "Value").toString()), ServedFiles::updateList());

    const ReceivedEvent* big = log.completionOf("Big", dravent::dftByteArray);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->data, "Bytes");
    // Compared inside EXPECT_TRUE, a mismatch reports just "false" and does not print the whole
    // body.
    EXPECT_TRUE(get(big->property, "Value").toBytes() == s_files->big());

    const ReceivedEvent* logo = log.completionOf("Logo", dravent::dftPicture);
    ASSERT_NE(logo, nullptr);
    const Variant picture = get(logo->property, "Value");
    ASSERT_EQ(picture.type(), VT_DISPATCH);
    ComPtr<IDispatch> pictureObject(picture.dispatch());
    EXPECT_EQ(get(pictureObject, "Width").toInt(), 7);
    EXPECT_EQ(get(pictureObject, "Height").toInt(), 5);
}

TEST_F(TransferLibrary, Value_of_a_failed_read_raises_the_reads_error)
{
    ComPtr<IDispatch> transfer = createObject(progId);
    EventLog log(transfer.get());
    // The top-level domain "invalid" is reserved and never resolves. The call still gives true, as
    // the name is looked up only after the download has started.
    ASSERT_TRUE(downloadFile(transfer, "UpdateList", "http://updates.vendrel.invalid/updates.php", dravent::dftFile, ""));
    ASSERT_TRUE(downloadFile(transfer, "_P_missing.html", url("_P_missing.html"), dravent::dftFile, "Zip"));
    ASSERT_TRUE(log.waitForCompletions(2));

    const std::optional<AutomationError> unresolved =
        errorOfReading(log.completionOf("UpdateList", dravent::dftFile)->property, "Value");
    ASSERT_TRUE(unresolved.has_value());
    EXPECT_EQ(unresolved->number(), dravent::errors::nameNotResolved);
    EXPECT_FALSE(unresolved->description().isEmpty());

    const std::optional<AutomationError> missing =
        errorOfReading(log.completionOf("_P_missing.html", dravent::dftFile)->property, "Value");
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->number(), dravent::errors::resourceNotFound);
    // Both downloads were of the file kind, yet neither failure leaves a file behind.
    EXPECT_EQ(temp.files(), QStringList());
}

TEST_F(TransferLibrary, a_download_that_cannot_start_fails_the_call_and_may_be_tried_again)
{
    ComPtr<IDispatch> transfer = createObject(progId);
    EventLog log(transfer.get());
    try {
        // A scheme that is not supported is noticed before anything starts, so the call itself
        // raises the error and no completion follows.
        downloadFile(transfer, "UpdateList", "ftp://127.0.0.1/updates.php", dravent::dftFile, "");
        ADD_FAILURE() << "the download started";
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.hresult(), dravent::errors::invalidUrl);
        EXPECT_EQ(error.source(), progId);
    }
    // The same key and kind are accepted at once: the failed start has not left them marked as
    // pending.
    EXPECT_TRUE(downloadFile(transfer, "UpdateList", url("updates.php"), dravent::dftFile, ""));
    ASSERT_TRUE(log.waitForCompletions(1));
}

TEST_F(TransferLibrary, the_newest_object_of_a_thread_receives_the_events_and_is_kept_alive)
{
    ComPtr<IDispatch> older = createObject(progId);
    EventLog olderLog(older.get());
    ComPtr<IDispatch> newer = createObject(progId);
    EventLog newerLog(newer.get());

    // Started through the older object, but reported to the sink of the newer one.
    ASSERT_TRUE(downloadFile(older, "UpdateList", url("updates.php"), dravent::dftByteArray, "through the older"));
    ASSERT_TRUE(newerLog.waitForCompletions(1));
    EXPECT_EQ(newerLog.events.back().data, "through the older");
    EXPECT_TRUE(olderLog.events.empty());
    // Both objects share one control: the key and kind are pending for both.
    ASSERT_TRUE(downloadFile(older, "Again", url("updates.php"), dravent::dftByteArray, ""));
    // The key was started through the other object and is refused here all the same. No event loop
    // has run between the two calls, so the first cannot have completed yet.
    EXPECT_FALSE(downloadFile(newer, "Again", url("updates.php"), dravent::dftByteArray, ""));
    ASSERT_TRUE(newerLog.waitForCompletions(2));

    // Released by the caller, the newest object lives on in its thread's host.
    olderLog.connection.disconnect();
    newerLog.connection.disconnect();
    older.reset();
    newer.reset();
    // S_FALSE means that the library still has a living object, although the caller has given up
    // both of its references.
    EXPECT_EQ(exported<DllCanUnloadNowFunction>("DllCanUnloadNow")(), S_FALSE);
}

TEST_F(TransferLibrary, quitting_the_application_cancels_unfinished_downloads_and_removes_their_files)
{
    // A server that takes the connection and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    ComPtr<IDispatch> transfer = createObject(progId);
    EventLog log(transfer.get());
    ASSERT_TRUE(downloadFile(transfer, "Stalled", QStringLiteral("http://127.0.0.1:%1/x").arg(silent.serverPort()),
                             dravent::dftFile, ""));
    // The file is there as soon as DownloadFile returns, before the server has answered, so there
    // is something for the quit to remove.
    EXPECT_EQ(temp.files().size(), 1);
    // Waits until the connection has reached the server, so that the quit meets a download that is
    // really under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.hasPendingConnections(); }, 60000));

    // quit() has no effect before exec() runs, so it is queued to be the work of the loop started
    // on the next line.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_EQ(temp.files(), QStringList());
    // The sink is still connected, so this shows that a cancelled download ends without a
    // completion event.
    EXPECT_EQ(log.completions(), 0);
}

// A caller that knows how large a download may be sets SizeLimit before it
// starts it: a body that never ends is cut there and leaves no file, while
// downloads started after the limit is set back to 0 take the library's own.
TEST_F(TransferLibrary, SizeLimit_cuts_the_downloads_started_under_it_and_leaves_no_file)
{
    constexpr LONG limit = 100000;
    ComPtr<IDispatch> transfer = createObject(progId);
    EventLog log(transfer.get());
    const auto setSizeLimit = [&](LONG bytes) {
        callByName(transfer.get(), "SizeLimit", DISPATCH_PROPERTYPUT, {Variant(bytes)});
    };
    setSizeLimit(limit);
    EXPECT_EQ(get(transfer, "SizeLimit").toInt(), limit);
    ASSERT_TRUE(downloadFile(transfer, "Endless", url("endless/updates.php"), dravent::dftFile, ""));
    // The limit is taken when a download starts. Setting it back while "Endless" is still running
    // does not free that one from its 100000 bytes.
    setSizeLimit(0);
    // The endless read ends at its limit before the next starts, as the
    // downloader takes the list before any patch.
    ASSERT_TRUE(log.waitForCompletions(1));
    ASSERT_TRUE(downloadFile(transfer, "Big", url("big.bin"), dravent::dftFile, ""));
    // A negative limit is refused with an error; "Big", already started, goes on unharmed.
    EXPECT_THROW(setSizeLimit(-1), AutomationError);
    ASSERT_TRUE(log.waitForCompletions(2));

    const ComPtr<IDispatch>& endless = log.completionOf("Endless", dravent::dftFile)->property;
    const std::optional<AutomationError> cut = errorOfReading(endless, "Value");
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->number(), dravent::errors::downloadFailure);
    // The count may stop below the limit but must never pass it.
    EXPECT_LE(get(endless, "BytesRead").toInt(), limit);
    const QString big = get(log.completionOf("Big", dravent::dftFile)->property, "Value").toString();
    EXPECT_TRUE(readWholeFile(big) == s_files->big());
    // Just one file is left, that of "Big"; the one begun for "Endless" went when the read was
    // cut.
    EXPECT_EQ(temp.files(), QStringList{QFileInfo(big).fileName()});
}
} // namespace clsAsyncTransfer_test
