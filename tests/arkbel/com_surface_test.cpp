// The server library as its clients see it: registration, the members by
// slot and by name, the collection and its enumerator, the error texts with
// their sources, and the lifetimes of the objects.
#include "platform/com/automation.h"
#include "platform/com/class_registry.h"
#include "platform/com/error_info.h"
#include "platform/com/memory_stream.h"
#include "platform/com/server_library.h"
#include "platform/registry/registry.h"
#include "tests/arkbel/arkbel_server_support.h"
#include "tests/support/classes_root_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>

#include <functional>
#include <optional>

namespace com_surface_test {
using namespace platform::com;
using namespace ARKBELLib;
namespace reg = platform::registry;

namespace {

// A failing getter is recorded as a test failure but does not stop the caller, which goes on with
// whatever the string holds.
std::string nameOf(IFile* file)
{
    Bstr name;
    EXPECT_EQ(file->get_Name(name.out()), S_OK);
    return name.toString().toStdString();
}

} // namespace

// SetUp has already registered the library, so the keys are read first and the library is
// unregistered at the end. For Archive, the loop expects Arkbel.Archive.1 to lead to the CLSID,
// Arkbel.Archive to name Arkbel.Archive.1 as its current version, and the CLSID key to lead back
// to both names.
TEST_F(ArkbelServer, registration_writes_the_keys_of_the_three_classes_and_unregistration_removes_them)
{
    const QString library = QString::fromUtf8(ARKBEL_SERVER_PATH);
    struct Class {
        const char* name;
        CLSID clsid;
    };
    for (const Class& c : {Class{"Archive", CLSID_Archive}, Class{"Files", CLSID_Files}, Class{"File", CLSID_File}}) {
        const QString name = QString::fromLatin1(c.name);
        const QString key = QStringLiteral("CLSID\\") + guidToString(c.clsid);
        const QString progId = QStringLiteral("Arkbel.") + name + QStringLiteral(".1");
        const QString description = name + QStringLiteral(" Class");
        SCOPED_TRACE(c.name);
        EXPECT_EQ(classesText(progId), description);
        EXPECT_EQ(classesText(progId + QStringLiteral("\\CLSID")), guidToString(c.clsid));
        EXPECT_EQ(classesText(QStringLiteral("Arkbel.") + name), description);
        EXPECT_EQ(classesText(QStringLiteral("Arkbel.") + name + QStringLiteral("\\CurVer")), progId);
        EXPECT_EQ(classesText(key), description);
        EXPECT_EQ(classesText(key + QStringLiteral("\\ProgID")), progId);
        EXPECT_EQ(classesText(key + QStringLiteral("\\VersionIndependentProgID")), QStringLiteral("Arkbel.") + name);
        // Compared as text, so a registration that stored another spelling of the same path would
        // fail here.
        EXPECT_EQ(classesText(key + QStringLiteral("\\InprocServer32")), library);
        EXPECT_EQ(classesText(key + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel")),
                  QStringLiteral("Apartment"));
        EXPECT_EQ(classesText(key + QStringLiteral("\\TypeLib")), QStringLiteral("{8BA2FE81-8506-11D4-BFE2-CB5FED326646}"));
    }
    const auto unregisterServer = reinterpret_cast<DllUnregisterServerFunction>(dlsym(m_library, "DllUnregisterServer"));
    ASSERT_EQ(unregisterServer(), S_OK);
    // Two samples stand for the removed keys: the versioned name of one class and the CLSID key of
    // another.
    EXPECT_FALSE(classesText(QStringLiteral("Arkbel.Archive.1")).has_value());
    EXPECT_FALSE(classesText(QStringLiteral("CLSID\\") + guidToString(CLSID_File)).has_value());
}

TEST_F(ArkbelServer, members_answer_by_name_with_their_dispids)
{
    struct Member {
        const char* name;
        DISPID id;
    };
    // Late-binding clients find members by these names, and early-bound ones may have the numbers
    // compiled in, so neither can change freely. By the rules of automation, 0 marks the default
    // member and -4 the enumerator that a For Each loop asks for.
    const std::vector<std::pair<IID, std::vector<Member>>> interfaces = {
        {IArchive::iid, {{"Open", 1}, {"Create", 2}, {"Name", 3}, {"Files", 4}, {"Close", 5}, {"Comment", 6}, {"ReadOnly", 7}}},
        {IFiles::iid, {{"Item", 0}, {"Add", 1}, {"Count", 2}, {"Remove", 3}, {"_NewEnum", -4}, {"AddFileByName", 6}}},
        {IFile::iid, {{"Name", 1}, {"Extract", 2}, {"Directory", 3}, {"CompressedSize", 4}, {"UncompressedSize", 5},
                      {"Level", 6}, {"IsDirectory", 7}, {"Crc32", 8}, {"Comment", 9}, {"FullPath", 10}, {"Index", 11},
                      {"ExtractToString", 12}, {"ExtractToStream", 13}, {"ModificationDate", 14}}},
    };
    // Not opened on a file: the archive hands out its collection while closed, and names resolve
    // without an archive on disk.
    const auto archive = newArchive();
    for (const auto& [iid, members] : interfaces) {
        ComPtr<IDispatch> object;
        if (iid == IArchive::iid)
            object = archive.as<IDispatch>();
        else if (iid == IFiles::iid)
            object = filesOf(archive).as<IDispatch>();
        else
            object = newFile().as<IDispatch>();
        for (const Member& member : members) {
            // GetIDsOfNames takes pointers to non-const characters, so the name needs a writable
            // copy that lives through the call.
            std::u16string name = QString::fromLatin1(member.name).toStdU16String();
            OLECHAR* names[] = {name.data()};
            // 99 is not among the expected ids, so an output the call left alone cannot pass.
            DISPID id = 99;
            EXPECT_EQ(object->GetIDsOfNames(GUID_NULL, names, 1, 0, &id), S_OK) << member.name;
            EXPECT_EQ(id, member.id) << member.name;
        }
    }
}

// Goes through IDispatch by name alone, as a script would: two files are packed, the archive is
// closed and reopened with the same object, and the extracted folder has to equal the source
// folder.
TEST_F(ArkbelServer, a_backup_and_a_restore_by_late_binding)
{
    write("data/Portfolio.vdp", "portfolio");
    write("data/_BHP.vdd", sampleBytes(100000, 3));
    // Extract does not make its target folder; a missing one is answered with "Invalid path", as
    // the test of the error texts expects.
    QDir().mkpath(QString::fromStdString(at("restored")));

    ComPtr<IDispatch> archive = createObject(QStringLiteral("Arkbel.Archive"));
    callByName(archive.get(), QStringLiteral("Create"), DISPATCH_METHOD, {Variant(QString::fromStdString(at("b.zip")))});
    // Fetched once and used again after Close and Open: the collection belongs to the archive
    // object, not to the file it has open at the moment.
    Variant files = callByName(archive.get(), QStringLiteral("Files"));
    for (const char* name : {"data/Portfolio.vdp", "data/_BHP.vdd"})
        callByName(files.dispatch(), QStringLiteral("AddFileByName"), DISPATCH_METHOD,
                   {Variant(QString::fromStdString(at(name))), Variant(SHORT{0}), Variant(false), Variant(false)});
    callByName(archive.get(), QStringLiteral("Close"));

    callByName(archive.get(), QStringLiteral("Open"), DISPATCH_METHOD, {Variant(QString::fromStdString(at("b.zip")))});
    EXPECT_EQ(callByName(files.dispatch(), QStringLiteral("Count")).toInt(), 2);
    for (LONG i = 0; i < 2; ++i) {
        Variant entry = callByName(files.dispatch(), QStringLiteral("Item"), DISPATCH_PROPERTYGET, {Variant(i)});
        // For data/Portfolio.vdp, Extract has to return restored/Portfolio.vdp below the test's
        // folder. The comparison of the trees at the end needs both files directly in "restored",
        // as they are in "data".
        callByName(entry.dispatch(), QStringLiteral("FullPath"), DISPATCH_PROPERTYPUT, {Variant(false)});
        const Variant written = callByName(entry.dispatch(), QStringLiteral("Extract"), DISPATCH_METHOD,
                                           {Variant(QString::fromStdString(at("restored")))});
        EXPECT_EQ(written.toString().toStdString(),
                  at("restored/") + callByName(entry.dispatch(), QStringLiteral("Name")).toString().toStdString());
    }
    callByName(archive.get(), QStringLiteral("Close"));
    EXPECT_EQ(tree("restored"), tree("data"));
}

// A closed archive has an empty collection rather than a failing one: the count is 0, Remove
// succeeds without effect, and adding answers S_FALSE. Once one file is in, 0 is the one valid
// index, so both -1 and 1 are refused.
TEST_F(ArkbelServer, collection_indexes_and_the_closed_archive)
{
    const auto archive = newArchive();
    const auto files = filesOf(archive);
    // Starts at -1 so that a getter which leaves its output alone is not taken for an empty
    // collection.
    LONG count = -1;
    EXPECT_EQ(files->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(files->get_Count(nullptr), E_INVALIDARG);
    ComPtr<IFile> file;
    EXPECT_EQ(files->get_Item(0, file.out()), E_INVALIDARG);
    EXPECT_EQ(files->Remove(0), S_OK); // closed: nothing to do
    write("a.txt", "a");
    // Drops error info that the refused calls above may have left, so that failure() below sees
    // what AddFileByName sets and nothing older.
    SetErrorInfo(0, nullptr);
    // The file exists, so the closed archive is the reason. S_FALSE is a success code: a client
    // that tests with FAILED does not notice that nothing was added.
    EXPECT_EQ(files->AddFileByName(text(at("a.txt")), 1, VARIANT_FALSE, VARIANT_FALSE), S_FALSE);
    EXPECT_EQ(failure(S_FALSE), (ComFailure{S_FALSE, {}, {}, GUID_NULL})); // no error info

    ASSERT_EQ(archive->Create(text(at("a.zip"))), S_OK);
    ASSERT_EQ(files->AddFileByName(text(at("a.txt")), 1, VARIANT_FALSE, VARIANT_FALSE), S_OK);
    EXPECT_EQ(files->get_Item(1, file.out()), E_INVALIDARG);
    EXPECT_EQ(files->Remove(-1), E_INVALIDARG);
    EXPECT_EQ(files->Remove(1), E_INVALIDARG);
    EXPECT_EQ(files->RemoveFromList(1), E_INVALIDARG);
    ComPtr<IFile> again;
    ASSERT_EQ(files->get_Item(0, file.out()), S_OK);
    ASSERT_EQ(files->get_Item(0, again.out()), S_OK);
    EXPECT_EQ(file.get(), again.get()); // the same object, so settings stay with the entry
    EXPECT_EQ(file->put_FullPath(VARIANT_TRUE), S_OK);
    VARIANT_BOOL fullPath = VARIANT_FALSE;
    EXPECT_EQ(again->get_FullPath(&fullPath), S_OK);
    EXPECT_EQ(fullPath, VARIANT_TRUE);
}

// Reads the collection as a For Each loop does, one element per Next until S_FALSE, and then tries
// the limits of the same enumerator, which by then stands at the end.
TEST_F(ArkbelServer, enumerator_visits_the_entries_in_order_and_ends_with_s_false)
{
    write("three.zip", RawZip{"", {RawEntry::stored("a", "1"), RawEntry::stored("b", "2"), RawEntry::stored("c", "3")}}.build());
    const auto archive = newArchive();
    ASSERT_EQ(archive->Open(text(at("three.zip"))), S_OK);
    const auto files = filesOf(archive);
    ComPtr<IUnknown> unknown;
    ASSERT_EQ(files->get__NewEnum(unknown.out()), S_OK);
    const auto enumerator = unknown.as<IEnumVARIANT>();
    ASSERT_TRUE(enumerator);

    std::vector<std::string> names;
    for (;;) {
        // A new Variant for each round, so that the value of the round before cannot be mistaken
        // for this one's.
        Variant value;
        // 7 is neither of the two expected counts, so it shows when Next does not write the
        // number.
        ULONG fetched = 7;
        const HRESULT hr = enumerator->Next(1, value.out(), &fetched);
        if (hr == S_FALSE) {
            EXPECT_EQ(value.type(), VT_EMPTY);
            EXPECT_EQ(fetched, 0u);
            break;
        }
        ASSERT_EQ(hr, S_OK);
        ASSERT_EQ(value.type(), VT_DISPATCH);
        EXPECT_EQ(fetched, 1u);
        // The temporary pointers live until the end of the whole expression, which keeps the raw
        // pointer from get() valid while nameOf runs.
        names.push_back(nameOf(ComPtr<IDispatch>(value.dispatch()).as<IFile>().get()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));

    Variant value;
    EXPECT_EQ(enumerator->Next(2, value.out(), nullptr), E_INVALIDARG);
    // With three entries, Reset goes to position 0, Skip(5) to 1 and the first Skip(1) to 2. The
    // last one arrives at 3, the end, and reports that as E_INVALIDARG.
    EXPECT_EQ(enumerator->Reset(), S_OK);
    EXPECT_EQ(enumerator->Skip(5), S_OK); // one entry, whatever the count
    EXPECT_EQ(enumerator->Skip(1), S_OK);
    EXPECT_EQ(enumerator->Skip(1), E_INVALIDARG); // reaches the end
    ComPtr<IEnumVARIANT> copy;
    EXPECT_EQ(enumerator->Clone(copy.out()), E_NOTIMPL);
}

// Runs a table of failing calls on one archive object and compares text, source and GUID of each
// error. The cases depend on their order, because each starts from the archive its predecessors
// left open: none at first, then new.zip, full.zip and mixed.zip, until the last case closes it.
// Moving or removing a case can change what the later ones test.
TEST_F(ArkbelServer, every_error_text_comes_with_the_class_that_reports_it)
{
    write("a.txt", "a");
    write("not.zip", "no archive");
    // Entry 1 of mixed.zip needs a folder of this name, which cannot be made in the test's folder
    // while a plain file has it.
    write("blocker", "a file where a folder should go");
    ASSERT_EQ(::mkfifo(at("fifo.zip").c_str(), 0444), 0);
    // Makes a folder with the name of a file: extracting entry 2, taken.txt, into "out" then finds
    // its place occupied.
    QDir().mkpath(QString::fromStdString(at("out/taken.txt")));
    RawEntry method12 = RawEntry::stored("m.txt", "m");
    method12.method = 12;
    RawEntry badCrc = RawEntry::deflated("bad.txt", "data");
    // Flipping one bit makes the recorded checksum differ from that of the data, which stays
    // intact, so the damage shows in the CRC check.
    badCrc.crc32 ^= 1;
    // The cases address these entries by position: 0 is the folder, 1 the blocked file, 2
    // taken.txt, 3 the one with the changed method and 4 the one with the wrong checksum.
    write("mixed.zip", RawZip{"", {RawEntry::stored("docs/", ""), RawEntry::stored("blocker/x.txt", "x"),
                                   RawEntry::stored("taken.txt", "t"), method12, badCrc}}.build());
    RawZip full;
    // 65535 is the highest number the 16-bit entry count of a plain zip file can hold, so one more
    // entry has to be refused. The entries are empty and named "0" to "65534".
    for (int i = 0; i < 65535; ++i)
        full.entries.push_back(RawEntry::stored(std::to_string(i), ""));
    write("full.zip", full.build());

    const auto archive = newArchive();
    const auto files = filesOf(archive);
    // Looks the entry up when it is called, so the same index means a different entry after
    // another archive has been opened.
    auto entry = [&](LONG index) {
        ComPtr<IFile> file;
        EXPECT_EQ(files->get_Item(index, file.out()), S_OK);
        return file;
    };
    // Makes a new File for every call, because one that was added belongs to its archive and
    // answers later calls of put_Name and put_Level with S_FALSE.
    auto addFile = [&](const std::string& name, SHORT level) {
        const auto file = newFile();
        EXPECT_EQ(file->put_Name(text(name)), S_OK);
        EXPECT_EQ(file->put_Level(level), S_OK);
        return files->Add(file.get());
    };
    const std::string archiveSource = "Arkbel.Archive.1", filesSource = "Arkbel.Files.1", fileSource = "Arkbel.File.1";
    // Receives the output of the extracting cases. They hold it by reference and run in the loop
    // below, so it has to outlive the table.
    Bstr result;
    struct Case {
        const char* what;
        // Runs in the loop, not while the table is built, so calls that prepare a case happen just
        // before the one that has to fail.
        std::function<HRESULT()> call;
        std::string description;
        std::string source;
        // The interface named in the error info. Failures of the same method differ here:
        // Files::Add gives IFiles::iid for a file it cannot open, but GUID_NULL when the archive
        // is full.
        GUID guid = GUID_NULL;
    };
    const std::vector<Case> cases = {
        {"open a missing file", [&] { return archive->Open(text(at("missing.zip"))); }, "No such file or directory", archiveSource},
        {"open a file that is no archive", [&] { return archive->Open(text(at("not.zip"))); }, "Invalid zip file", archiveSource},
        // Refused at once, never waited on for a writer.
        {"open a fifo", [&] { return archive->Open(text(at("fifo.zip"))); }, "Invalid argument", archiveSource},
        {"add without an open archive", [&] { return addFile(at("a.txt"), 1); }, "No valid zipfile", filesSource},
        {"add by a name that matches nothing", [&] {
             // Without an open archive the call would fail for that reason, before the pattern
             // matters; the cases up to full.zip work on this one.
             EXPECT_EQ(archive->Create(text(at("new.zip"))), S_OK);
             return files->AddFileByName(text(at("none.*")), 1, VARIANT_FALSE, VARIANT_FALSE);
         }, "Could not find file " + at("none.*"), filesSource},
        {"add a missing file", [&] { return addFile(at("none.txt"), 1); }, "Can't open file", filesSource, IFiles::iid},
        {"add at level 10", [&] { return addFile(at("a.txt"), 10); }, "Error occured during compressing", filesSource, IFiles::iid},
        {"add an entry of another archive", [&] {
             // The object passed to Add is an entry this same collection already holds, not a free
             // File.
             EXPECT_EQ(addFile(at("a.txt"), 1), S_OK);
             return files->Add(entry(0).get());
         }, "No ziparchive opened", filesSource, IFiles::iid},
        {"add to a full archive", [&] {
             // Opened while new.zip is still open: Open has to succeed without a Close in between.
             EXPECT_EQ(archive->Open(text(at("full.zip"))), S_OK);
             return addFile(at("a.txt"), 1);
         }, "Max. number of files reached in zipfile", filesSource},
        {"extract to a missing folder", [&] {
             // The remaining cases take their entries from this archive.
             EXPECT_EQ(archive->Open(text(at("mixed.zip"))), S_OK);
             return entry(2)->Extract(text(at("missing")), result.out());
         }, "Invalid path", fileSource},
        {"extract where a file blocks the folder", [&] { return entry(1)->Extract(text(root().toStdString()), result.out()); },
         "Can't create directory", fileSource},
        {"extract over a folder", [&] { return entry(2)->Extract(text(at("out")), result.out()); },
         "Unable to create the file", fileSource},
        {"extract an unknown method", [&] { return entry(3)->ExtractToString(result.out()); },
         "Can't find the file in the ziparchive", fileSource},
        {"extract damaged data", [&] { return entry(4)->ExtractToString(result.out()); },
         "Error occured during extract", fileSource},
        {"a folder to a string", [&] { return entry(0)->ExtractToString(result.out()); },
         "Can't extract directory to string", fileSource},
        {"a folder to a stream", [&] {
             ComPtr<MemoryStream> stream = makeObject<MemoryStream>();
             return entry(0)->ExtractToStream(stream.get());
         }, "Can't extract directory to stream", fileSource},
        {"extract after closing", [&] {
             // The entry is fetched before Close and stays a usable object after it. "out" still
             // has the folder taken.txt in the way, yet the expected text is the one about the
             // closed archive, so that check has to come first.
             const auto kept = entry(2);
             EXPECT_EQ(archive->Close(), S_OK);
             return kept->Extract(text(at("out")), result.out());
         }, "No ziparchive opened", fileSource},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HRESULT hr = c.call();
        // The result code is the same in all cases; text, source and GUID tell them apart.
        // failure() also takes the error info off the thread, so no case sees that of the one
        // before.
        EXPECT_EQ(failure(hr), (ComFailure{DISP_E_EXCEPTION, c.description, c.source, c.guid}));
    }
}

namespace {
// While it lives, no file of this process grows past `bytes`: a write past
// it fails with EFBIG, as a write onto a full file system fails.
class FileSizeLimit {
public:
    // The signal is ignored before the limit is set: by default SIGXFSZ ends the process at a
    // write past the limit, and the write would not get to return EFBIG.
    explicit FileSizeLimit(rlim_t bytes) : m_signal(::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // Lowers the soft limit and keeps the hard one, since an unprivileged process could not
        // raise a hard limit again in the destructor.
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse: with the handler restored first, a write past the limit could
    // still end the process.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        ::signal(SIGXFSZ, m_signal);
    }
    // A copy would put back limit and handler when it is destroyed, while the first object still
    // counts on them.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    sighandler_t m_signal;
};
} // namespace

// A write the system refuses fails with the library's own text, and the
// system's errno comes with it, so that a client can name the real cause
// (a full disk): for the archive being written as for a file extracted. A
// failure of the library's own carries none.
TEST_F(ArkbelServer, a_write_the_system_refuses_carries_its_errno_beside_the_text)
{
    // 200000 bytes are about three times the limit of 65536 set below. The files are written
    // before that limit applies, as the big ones would run into it themselves.
    const std::string bytes = sampleBytes(200000, 3);
    write("big.txt", bytes);
    write("big.zip", RawZip{"", {RawEntry::stored("big.txt", bytes)}}.build());
    write("not.zip", "no archive");
    QDir().mkpath(QString::fromStdString(at("out")));
    const auto archive = newArchive();
    const auto files = filesOf(archive);
    // Returns the text together with the system's errno, which is 0 when the system had no part in
    // the failure. The lambda has the name of the function it calls, so the call inside has to be
    // qualified.
    const auto takeFailure = [](HRESULT result) {
        EXPECT_EQ(result, DISP_E_EXCEPTION);
        const Failure failure = platform::com::takeFailure(result);
        return std::make_pair(failure.description.toStdString(), failure.systemError);
    };
    {
        // Covers this block alone; the checks after it run with the old limit again.
        const FileSizeLimit limit(64 * 1024);
        ASSERT_EQ(archive->Create(text(at("new.zip"))), S_OK);
        EXPECT_EQ(takeFailure(files->AddFileByName(text(at("big.txt")), 0, VARIANT_FALSE, VARIANT_FALSE)),
                  std::make_pair(std::string("Error occured during compressing"), EFBIG));
        ASSERT_EQ(archive->Open(text(at("big.zip"))), S_OK);
        ComPtr<IFile> entry;
        ASSERT_EQ(files->get_Item(0, entry.out()), S_OK);
        Bstr written;
        EXPECT_EQ(takeFailure(entry->Extract(text(at("out")), written.out())),
                  std::make_pair(std::string("Unable to create the file"), EFBIG));
    }
    // A refused write must leave nothing behind in the target folder. Hidden files are listed too,
    // so a temporary file with a leading dot would also be found.
    EXPECT_EQ(QDir(QString::fromStdString(at("out"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
    // Besides the missing errno, this shows that EFBIG from the failures above does not stick to a
    // later one.
    EXPECT_EQ(takeFailure(archive->Open(text(at("not.zip")))), std::make_pair(std::string("Invalid zip file"), 0));
}

// Follows Name and ReadOnly through the states of one archive object: a failed Open sets no name,
// a successful one sets both, and Close resets ReadOnly alone.
TEST_F(ArkbelServer, open_failures_and_the_read_only_attribute)
{
    const auto archive = newArchive();
    Bstr name;
    EXPECT_EQ(archive->Open(text(at("missing.zip"))), DISP_E_EXCEPTION);
    EXPECT_EQ(archive->get_Name(name.out()), S_OK);
    EXPECT_EQ(name.toString(), QString());

    write("ro.zip", RawZip{"", {RawEntry::stored("a.txt", "abc")}}.build());
    ASSERT_EQ(::chmod(at("ro.zip").c_str(), 0444), 0);
    VARIANT_BOOL readOnly = VARIANT_FALSE;
    ASSERT_EQ(archive->Open(text(at("ro.zip"))), S_OK);
    EXPECT_EQ(archive->get_ReadOnly(&readOnly), S_OK);
    EXPECT_EQ(readOnly, VARIANT_TRUE);
    EXPECT_EQ(archive->get_Name(name.out()), S_OK);
    EXPECT_EQ(name.toString().toStdString(), at("ro.zip"));
    EXPECT_EQ(archive->Close(), S_OK);
    EXPECT_EQ(archive->get_ReadOnly(&readOnly), S_OK);
    EXPECT_EQ(readOnly, VARIANT_FALSE);
    EXPECT_EQ(archive->get_Name(name.out()), S_OK);
    EXPECT_EQ(name.toString().toStdString(), at("ro.zip")); // Close leaves the name
}

// A File has two states. While free it has index -1 and accepts its settings; once added, its
// index is its position, and put_Level, put_Name and put_Comment answer S_FALSE and change
// nothing. The modification date can still be set then.
TEST_F(ArkbelServer, an_entry_in_an_archive_keeps_its_name_comment_and_level)
{
    write("a.txt", "a");
    const auto archive = newArchive();
    ASSERT_EQ(archive->Create(text(at("a.zip"))), S_OK);
    const auto file = newFile();
    ASSERT_EQ(file->put_Name(text(at("a.txt"))), S_OK);
    ASSERT_EQ(file->put_Comment(text("note")), S_OK);
    // Both start at 0, which is neither the default level 1 nor the index -1 of a free entry, so a
    // getter that writes nothing is noticed.
    SHORT level = 0, index = 0;
    EXPECT_EQ(file->get_Level(&level), S_OK);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(file->get_Index(&index), S_OK);
    EXPECT_EQ(index, -1);
    ASSERT_EQ(filesOf(archive)->Add(file.get()), S_OK);

    // Cleared so that the check below proves the three refusals leave no error info of their own.
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(file->put_Level(9), S_FALSE);
    EXPECT_EQ(file->put_Name(text("b.txt")), S_FALSE);
    EXPECT_EQ(file->put_Comment(text("other")), S_FALSE);
    EXPECT_EQ(failure(S_FALSE), (ComFailure{S_FALSE, {}, {}, GUID_NULL}));
    Bstr comment;
    EXPECT_EQ(file->get_Comment(comment.out()), S_OK);
    EXPECT_EQ(comment.toString(), QStringLiteral("note"));
    // put_Name was given the full path of the file to read; after Add the name is that of the
    // entry, without the folder.
    EXPECT_EQ(nameOf(file.get()), "a.txt");
    EXPECT_EQ(file->get_Index(&index), S_OK);
    EXPECT_EQ(index, 0);

    DATE date = 0;
    // A DATE counts days, so .5 is noon, a time that the two-second steps of a zip file's time
    // field hold exactly.
    EXPECT_EQ(file->put_ModificationDate(DATE(38053.5)), S_OK);
    EXPECT_EQ(file->get_ModificationDate(&date), S_OK);
    EXPECT_DOUBLE_EQ(date, 38053.5);
    // Read while the archive is still open for writing: an added entry can be extracted without a
    // Close and a new Open.
    ComPtr<MemoryStream> stream = makeObject<MemoryStream>();
    EXPECT_EQ(file->ExtractToStream(stream.get()), S_OK);
    EXPECT_EQ(stream->bytes(), QByteArray("a"));
}

// Keeps one entry beyond the life of its archive and asks DllCanUnloadNow along the way: it
// answers S_FALSE as long as an object of the library is alive, here even a single entry cut off
// from its archive.
TEST_F(ArkbelServer, objects_live_while_referenced_and_releasing_the_archive_writes_it_back)
{
    const auto canUnloadNow = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(m_library, "DllCanUnloadNow"));
    write("a.txt", "a");
    // Declared outside the block so that it outlives the archive and the collection.
    ComPtr<IFile> kept;
    {
        auto archive = newArchive();
        ASSERT_EQ(archive->Create(text(at("a.zip"))), S_OK);
        ASSERT_EQ(filesOf(archive)->AddFileByName(text(at("a.txt")), 6, VARIANT_FALSE, VARIANT_FALSE), S_OK);
        ASSERT_EQ(filesOf(archive)->get_Item(0, kept.out()), S_OK);
        EXPECT_EQ(canUnloadNow(), S_FALSE);
        const auto support = archive.as<ISupportErrorInfo>();
        ASSERT_TRUE(support);
        // The archive answers for its own interface and not for that of its collection, so a
        // client has to ask the object whose member it called.
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(IArchive::iid), S_OK);
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(IFiles::iid), S_FALSE);
    } // released without Close
    SHORT index = 0;
    EXPECT_EQ(kept->get_Index(&index), S_OK);
    // The entry was at position 0; -1 shows that it was detached when its archive went away.
    EXPECT_EQ(index, -1);
    EXPECT_EQ(canUnloadNow(), S_FALSE); // the entry is still alive
    kept.reset();
    // The collections from filesOf were temporaries and ended with their statements, so the entry
    // was the last object.
    EXPECT_EQ(canUnloadNow(), S_OK);

    std::string output;
    // A program outside the library checks the file: although Close was not called, releasing the
    // archive has to leave a complete zip on disk. The output of unzip is shown on failure.
    EXPECT_EQ(run("unzip -t a.zip", &output), 0) << output;
}

// A program registers the library of its own folder once, and takes the
// class back from another copy that registered it.
TEST_F(ZipTest, registering_for_a_class_writes_only_when_it_names_another_file)
{
    using namespace platform::com;
    // Based on ZipTest and not on ArkbelServer, whose SetUp would already have registered the
    // original library.
    const QString original = QStringLiteral(ARKBEL_SERVER_PATH);
    const QString copy = path(QStringLiteral("copy/Arkbel.so"));
    QDir().mkpath(path(QStringLiteral("copy")));
    ASSERT_TRUE(QFile::copy(original, copy));
    const QString progId = QStringLiteral("Arkbel.Archive.1");

    // S_OK means that the registration was written, S_FALSE that the class already names this
    // file; the second call with the same path therefore has nothing to do.
    EXPECT_EQ(registerServerLibraryFor(progId, copy), S_OK);
    EXPECT_EQ(registerServerLibraryFor(progId, copy), S_FALSE);
    // Canonical paths are compared, so the check asks for the same file and not for the same
    // spelling.
    EXPECT_EQ(QFileInfo(serverLibraryOf(ARKBELLib::CLSID_Archive)).canonicalFilePath(),
              QFileInfo(copy).canonicalFilePath());
    // The class is registered at this point, but for the copy, so the call has to write again.
    EXPECT_EQ(registerServerLibraryFor(progId, original), S_OK);
    EXPECT_EQ(QFileInfo(serverLibraryOf(ARKBELLib::CLSID_Archive)).canonicalFilePath(),
              QFileInfo(original).canonicalFilePath());
    // The folder "missing" was not created, so there is no library to load.
    EXPECT_EQ(registerServerLibraryFor(progId, path(QStringLiteral("missing/Arkbel.so"))), CO_E_DLLNOTFOUND);
}
} // namespace com_surface_test
