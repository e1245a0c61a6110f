// Filter sets: the records of FilterSets.vdf, saved from and loaded into the
// filter list, renamed and deleted; and the stored names a new set's name is
// checked against.
#include "vd/market_watch/filter_sets.h"

#include "tests/support/modal_script.h"
#include "tests/support/program/file_step_hook.h"
#include "tests/vd/market_watch/watch_list_folder.h"
#include "vd/core/core_context.h"
#include "vd/core/seams_context.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch/modMarketWatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <tuple>

#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

namespace filter_sets_test {
using namespace vd;
using namespace vd::modMarketWatch;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Points the filter set folder of the shared core context at the test's own data folder. Sets are
// made by filling the shared filter list and saving it under a name, and checked by loading them
// back or by comparing the file's bytes.
class FilterSets : public WatchListFolder {
protected:
    void SetUp() override
    {
        WatchListFolder::SetUp();
        core().FilterSetPath = path("Data/Filter Sets/ASX/");
        QDir().mkpath(core().FilterSetPath);
    }

    QString file() const { return path("Data/Filter Sets/ASX/FilterSets.vdf"); }
    bool fileExists() const { return QFile::exists(file()); }
    qint64 fileSize() const { return QFileInfo(file()).size(); }

    // Makes the filter list hold conditions "X1 () > 1" to "Xn () > n".
    static void setConditions(int n, const QString& prefix = QStringLiteral("X"))
    {
        // Cleared first, since adding appends to what is there. With n of 0 the list is left
        // empty, which is how an empty set gets saved.
        Filter_CLEAR();
        for (int i = 1; i <= n; ++i)
            Filter_ADD(QStringLiteral("%1%2 ()").arg(prefix).arg(i), QStringLiteral(">"), QString::number(i));
    }
    // Replaces the filter list as a side effect: save("A", 3, "Y") leaves Y1 to Y3 both in the
    // list and in the file.
    static void save(const QString& name, int conditions, const QString& prefix = QStringLiteral("X"))
    {
        setConditions(conditions, prefix);
        FILTERSET_Save(name);
    }
    // The conditions after loading `name` into a list that held "OLD () = 0".
    static QStringList loaded(const QString& name)
    {
        // The old condition tells two results apart: a set without conditions gives an empty list,
        // while a name that is not found leaves "OLD () = 0" standing.
        Filter_CLEAR();
        Filter_ADD(QStringLiteral("OLD ()"), QStringLiteral("="), QStringLiteral("0"));
        FILTERSET_Load(name);
        return filterRowTexts();
    }
};

} // namespace

TEST_F(FilterSets, a_record_has_the_stored_layout_byte_for_byte)
{
    Filter_ADD("MA (21 days)", ">=", "2.5");
    Filter_ADD("Price ()", "<", "RSI (14 days)");
    FILTERSET_Save("Breakouts");

    // A record is a 30-byte name and 20 slots of 202 bytes (100 + 2 + 100): 30 + 20 * 202 = 4070.
    // The buffer starts as zero bytes because unused slots are stored as zeros, not blanks; this
    // also supplies the high byte of each operator.
    QByteArray expected(4070, '\0');
    // Used text fields are filled up with blanks to their width, so replacing never changes the
    // buffer's length.
    auto put = [&](int offset, const QByteArray& text, int width) {
        expected.replace(offset, width, text.leftJustified(width, ' '));
    };
    put(0, "Breakouts", 30);
    put(30, "MA (21 days)", 100);
    expected[130] = 3; // ">=", 16-bit little-endian
    put(132, "2.5", 100);
    // The second slot starts at 30 + 202 = 232, its operator at 332 and its second operand at 334.
    put(232, "Price ()", 100);
    expected[332] = 4;
    put(334, "RSI (14 days)", 100);
    EXPECT_EQ(readFile("Data/Filter Sets/ASX/FilterSets.vdf"), expected);
}

TEST_F(FilterSets, save_load_rename_and_delete_follow_the_names)
{
    // Names are compared in two ways. Saving ignores trailing blanks but not leading ones, so " A"
    // is stored beside "A"; loading, renaming and deleting ignore both. Where two stored names
    // come out equal, the first record is the one loaded, while deleting takes them all.
    const struct Case {
        const char* what;
        std::function<void()> act;
        qint64 records;              // records in the file afterwards (-1: no file)
        const char* loadName;        // loaded afterwards
        std::vector<QString> result; // the conditions it gives
    } cases[] = {
        {"saving over a name overwrites in place",
         [] { save("A", 2); save("B", 1); save("A", 3, "Y"); }, 2, "A", {"Y1 () > 1", "Y2 () > 2", "Y3 () > 3"}},
        {"3 conditions over 5 leave the other slots empty",
         [] { save("A", 5); save("A", 3); }, 1, "A", {"X1 () > 1", "X2 () > 2", "X3 () > 3"}},
        {"an empty list saves a set that loads empty", [] { save("A", 0); }, 1, "A", {}},
        {"trailing blanks name the same set", [] { save("A", 1); save("A  ", 2, "Y"); }, 1, "A ",
         {"Y1 () > 1", "Y2 () > 2"}},
        {"leading blanks make another set on save", [] { save("A", 1); save(" A", 2, "Y"); }, 2, "A", {"X1 () > 1"}},
        {"but name the same set elsewhere", [] { save(" A", 2, "Y"); save("A", 1); }, 2, " A ",
         {"Y1 () > 1", "Y2 () > 2"}},
        {"a name is cut to 30 characters", [] { save(QString(35, 'n'), 1); }, 1, "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",
         {"X1 () > 1"}},
        {"deleting a name removes each of its sets",
         [] { save("A", 1); save("B", 2); FILTERSET_Rename("B", "A"); save("C", 1, "Z"); FILTERSET_Delete(" A "); },
         1, "C", {"Z1 () > 1"}},
        {"deleting the only set leaves no file", [] { save("A", 1); FILTERSET_Delete("A"); }, -1, nullptr, {}},
        {"deleting an absent name keeps the sets", [] { save("A", 1); FILTERSET_Delete("B"); }, 1, "A",
         {"X1 () > 1"}},
        {"renaming to a taken name leaves two, the first loads",
         [] { save("A", 1); save("B", 2, "Y"); FILTERSET_Rename(" B", "A"); }, 2, "A", {"X1 () > 1"}},
        {"a renamed set loads under its new name", [] { save("A", 1); FILTERSET_Rename("A ", "  New "); }, 1, "New",
         {"X1 () > 1"}},
        {"an absent name loads nothing", [] { save("A", 1); }, 1, "B", {"OLD () = 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a file, so the record count comes from its own steps alone.
        QFile::remove(file());
        c.act();
        if (c.records < 0) {
            EXPECT_FALSE(fileExists());
            // Nothing is left to load, and loadName is null in this case.
            continue;
        }
        EXPECT_EQ(fileSize(), c.records * 4070);
        EXPECT_THAT(loaded(QString::fromLatin1(c.loadName)), ::testing::ElementsAreArray(c.result));
        // The current name is kept exactly as passed, blanks included, and is set even when no
        // such set exists.
        EXPECT_EQ(marketWatch().currentFilterSet, QString::fromLatin1(c.loadName));
    }
}

TEST_F(FilterSets, a_slot_of_blanks_loads_while_a_slot_of_zero_bytes_ends_the_set)
{
    save("S", 4);
    QByteArray bytes = readFile("Data/Filter Sets/ASX/FilterSets.vdf");
    // Slots count from 0 here, so slot 1 begins at byte 232 and slot 2 at 434. Just the first
    // operand is overwritten; the operators and second operands keep their values.
    bytes.replace(30 + 202 * 1, 100, QByteArray(100, ' '));  // slot 1: blanks
    bytes.replace(30 + 202 * 2, 100, QByteArray(100, '\0')); // slot 2: zero bytes
    writeFile("Data/Filter Sets/ASX/FilterSets.vdf", bytes);

    marketWatch().marketList.assign(2, MarketListEntry{});
    marketWatch().marketList[1].Excluded = -1;
    marketWatch().filterList[1].Applied = -1;
    FILTERSET_Load("S");
    // The blank operand trims to nothing, which leaves " > 2". The fourth condition is intact in
    // the file but lies behind the zero slot, so it is not loaded.
    EXPECT_THAT(filterRowTexts(), ElementsAre("X1 () > 1", " > 2"));
    // The flag was -1 before the load; the conditions that replace the list arrive unapplied.
    EXPECT_EQ(marketWatch().filterList[1].Applied, 0);
    EXPECT_EQ(marketWatch().marketList[1].Excluded, -1) << "loading leaves the exclusions";
}

TEST_F(FilterSets, read_returns_the_records_after_a_blank_element_and_every_operation_leaves_a_file)
{
    // The array starts with a named element, to show that a read finding no sets does not touch
    // it.
    std::vector<FilterSetRecord> sets(1);
    sets[0].Name.assign(QStringLiteral("kept"));
    EXPECT_EQ(FILTERSET_Read(sets), 0);
    EXPECT_EQ(sets[0].Name.trimmed(), "kept") << "no set leaves the array as it was";
    EXPECT_TRUE(fileExists()) << "opening creates the file empty";
    EXPECT_EQ(fileSize(), 0);

    save("One", 1);
    save("Two", 2);
    save("Three", 3);
    ASSERT_EQ(FILTERSET_Read(sets), 3);
    // Three records and the blank element 0 make four, so set k is at index k.
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_TRUE(sets[0].Name.isUnassigned());
    EXPECT_EQ(sets[3].Name.text(), QString("Three").leftJustified(30));
    // Slots within a record count from 0: "Three" fills slots 0 to 2, and slot 3 is the first
    // unused one.
    EXPECT_EQ(sets[3].Slots[2].Operator, 2);
    EXPECT_TRUE(sets[3].Slots[3].Operand1.isUnassigned());
    EXPECT_THAT(filterSetNames(), ElementsAre("One", "Two", "Three"));

    // A damaged file with a partial last record: counted when at least half of it is there.
    writeFile("Data/Filter Sets/ASX/FilterSets.vdf", readFile("Data/Filter Sets/ASX/FilterSets.vdf").left(4070 * 2 + 2100));
    // Half a record is 2035 bytes, so a tail of 2100 counts as a third set. Its name reads whole
    // because it lies in the first 30 bytes.
    EXPECT_THAT(filterSetNames(), ElementsAre("One", "Two", "Three"));
    // A tail of 10 bytes is below the half, so two sets remain.
    writeFile("Data/Filter Sets/ASX/FilterSets.vdf", readFile("Data/Filter Sets/ASX/FilterSets.vdf").left(4070 * 2 + 10));
    EXPECT_THAT(filterSetNames(), ElementsAre("One", "Two"));
    save("Four", 1);
    EXPECT_EQ(fileSize(), 3 * 4070) << "the new set replaces the partial record";
    EXPECT_THAT(filterSetNames(), ElementsAre("One", "Two", "Four"));
}

TEST_F(FilterSets, every_change_replaces_the_file_whole_never_writing_it_in_place)
{
    save("A", 2);
    save("B", 1);
    const QByteArray before = readFile("Data/Filter Sets/ASX/FilterSets.vdf");
    const QString link = path("old-copy.vdf");
    // The order matters: each change works on what the one before left. A and B become A, B, C,
    // then A, D, C, and at last D, C.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"save over a set", [] { save("A", 3); }},
        {"save a new set", [] { save("C", 1); }},
        {"rename", [] { FILTERSET_Rename("B", "D"); }},
        {"delete", [] { FILTERSET_Delete("A"); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const QByteArray current = readFile("Data/Filter Sets/ASX/FilterSets.vdf");
        // Creating a hard link fails when the name exists, so the one from the previous round goes
        // first.
        QFile::remove(link);
        // A second name for the file as it is: writing in place would change it too.
        ASSERT_EQ(::link(QFile::encodeName(file()).constData(), QFile::encodeName(link).constData()), 0);
        change();
        QFile copy(link);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        // The link still leads to the old file's data. Its bytes stay the same when the change
        // puts a new file under the name.
        EXPECT_EQ(copy.readAll(), current);
        // Shows that the change did take effect, without which the check on the link would prove
        // nothing.
        EXPECT_NE(readFile("Data/Filter Sets/ASX/FilterSets.vdf"), current);
    }
    EXPECT_NE(before, readFile("Data/Filter Sets/ASX/FilterSets.vdf"));
}

// The sets are counted with a 16-bit number: a file with more is damaged. It
// is set aside unread and reported; the designer goes on with no sets.
TEST_F(FilterSets, a_file_past_a_16_bit_count_of_sets_is_set_aside_and_reported)
{
    // 32,768 is one more than a signed 16-bit number holds. 70,000 would wrap to 4,464, a
    // plausible count, so the limit has to be tested before the count is narrowed.
    for (const qint64 count : {32'768, 70'000}) {
        SCOPED_TRACE(count);
        save(QStringLiteral("First"), 1);
        QFile grown(file());
        ASSERT_TRUE(grown.resize(count * kFilterSetRecordLength)); // zero records past the first
        ModalScript script;
        // The answer is set up before the read, because the read itself shows the message box.
        script.answerMessageBox(1);
        std::vector<FilterSetRecord> sets;
        EXPECT_EQ(FILTERSET_Read(sets), 0);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(script.shown()[0].text.contains(file())) << script.shown()[0].text.toStdString();
        const QStringList aside = QDir(path("Data/Filter Sets/ASX")).entryList({"FilterSets.vdf.damaged-*"}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        // The file set aside has its full length, so nothing was cut off when it was moved.
        EXPECT_EQ(QFileInfo(path("Data/Filter Sets/ASX/" + aside[0])).size(), count * kFilterSetRecordLength);
        // None of the old records are left under the original name, and the name list below is
        // empty without a second message box.
        EXPECT_EQ(fileSize(), 0);
        EXPECT_THAT(filterSetNames(), IsEmpty());
        // Removed so that the next count again finds exactly one file set aside.
        QFile::remove(path("Data/Filter Sets/ASX/" + aside[0]));
    }
}

// A file holding the most sets a 16-bit count reaches: the names a new set's
// name is checked against list them all, a new set is refused with a message
// and the file is left as it was (its reader would set a file of one more
// aside).
TEST_F(FilterSets, at_the_16_bit_count_of_sets_a_new_set_is_refused_and_the_file_kept)
{
    save(QStringLiteral("First"), 1);
    QFile full(file());
    ASSERT_TRUE(full.resize(qint64{32'767} * kFilterSetRecordLength)); // zero records past the first
    // Besides size and modification time this takes the metadata change time, which also moves
    // when a file is rewritten with equal bytes or replaced by another.
    const auto identity = [this] {
        const QFileInfo info(file());
        return std::tuple(info.size(), info.lastModified(), info.fileTime(QFileDevice::FileMetadataChangeTime));
    };
    const auto before = identity();

    ModalScript script;
    script.answerMessageBox(1);
    const QStringList names = filterSetNames();
    // The zero records count as sets too, so the list holds 32,767 names although a single one was
    // ever saved.
    EXPECT_EQ(names.size(), 32'767);
    EXPECT_FALSE(names.contains(QStringLiteral("One more")));
    setConditions(2);
    // The refusal is reported to the caller as false, in addition to the message box.
    EXPECT_FALSE(FILTERSET_Save(QStringLiteral("One more")));
    // The boxes are returned by value: keep them while one of them is read.
    const auto boxes = script.shown(platform::ui::ModalBox::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    const auto& box = boxes[0];
    EXPECT_EQ(box.title, "File Full");
    EXPECT_TRUE(box.text.contains(file()) && box.text.contains("32767 filter sets")) << box.text.toStdString();
    EXPECT_EQ(identity(), before);
    // A full file is still a valid one, so it must not be treated as damaged.
    EXPECT_TRUE(QDir(path("Data/Filter Sets/ASX")).entryList({"*.damaged-*"}, QDir::Files).isEmpty());
}

// A change writes the stored sets back byte for byte but for the change
// itself: the sets it keeps as they were, a short last set that is counted
// zero-filled to its whole length, and a short tail that is not counted
// dropped.
TEST_F(FilterSets, a_change_keeps_every_other_set_byte_for_byte)
{
    constexpr int L = kFilterSetRecordLength;
    // Read again after each save, so it ends up holding all five sets. Set k has k conditions with
    // its own prefix, which makes every record's bytes different and a mix-up visible.
    QByteArray sets;
    for (int k = 1; k <= 5; ++k) {
        save(QStringLiteral("S%1").arg(k), k, QStringLiteral("P%1_").arg(k));
        sets = readFile("Data/Filter Sets/ASX/FilterSets.vdf");
    }
    // k counts from 1: set(3) is the 4070 bytes from offset 8140.
    const auto set = [&](int k) { return sets.mid((k - 1) * L, L); };
    const auto renamed = [&](int k, const QByteArray& name) { return set(k).replace(0, 30, name.leftJustified(30)); };
    // 4060 bytes are well over half a record, so this set counts. S5 uses 5 of its 20 slots, so
    // the bytes cut off were zeros and the filled-up record equals the original.
    const QByteArray shortSet = set(5).left(L - 10); // counted, comes back zero-filled
    const QByteArray shortTail = set(5).left(10);    // not counted
    const QByteArray zeroFilled = shortSet + QByteArray(10, '\0');
    // Takes the record that a real save over S3 produces, then puts the five sets back. The case
    // using it therefore checks the record's place and its neighbours, while the layout test
    // covers its content.
    const QByteArray saved = [&] {
        setConditions(1, QStringLiteral("N"));
        FILTERSET_Save(QStringLiteral("S3"));
        const QByteArray after = readFile("Data/Filter Sets/ASX/FilterSets.vdf").mid(2 * L, L);
        writeFile("Data/Filter Sets/ASX/FilterSets.vdf", sets);
        return after;
    }();
    // Deleting S2 takes both of its copies, in positions 2 and 4. Deleting drops an uncounted tail
    // of 10 bytes, while renaming and saving over an existing set write it back unchanged.
    const struct Case {
        const char* what;
        QByteArray stored;
        std::function<void()> change;
        QByteArray expected;
    } cases[] = {
        {"deleting sets in the middle", set(1) + set(2) + set(3) + set(2) + set(4) + shortSet,
         [] { FILTERSET_Delete("S2"); }, set(1) + set(3) + set(4) + zeroFilled},
        {"deleting the first and the short last set", set(1) + set(2) + shortSet, [] { FILTERSET_Delete("S5"); },
         set(1) + set(2)},
        {"deleting before a short tail", set(1) + set(2) + set(3) + shortTail, [] { FILTERSET_Delete("S1"); },
         set(2) + set(3)},
        {"renaming the short last set", set(1) + shortSet, [] { FILTERSET_Rename("S5", "Five"); },
         set(1) + zeroFilled.left(L).replace(0, 30, QByteArray("Five").leftJustified(30))},
        {"renaming keeps the tail", set(1) + set(2) + shortTail, [] { FILTERSET_Rename("S1", "One"); },
         renamed(1, "One") + set(2) + shortTail},
        {"saving over a set in the middle", set(1) + set(2) + set(3) + set(4) + shortTail,
         [] { setConditions(1, QStringLiteral("N")); FILTERSET_Save(QStringLiteral("S3")); },
         set(1) + set(2) + saved + set(4) + shortTail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole file is laid down again, so no case depends on the one before.
        writeFile("Data/Filter Sets/ASX/FilterSets.vdf", c.stored);
        c.change();
        EXPECT_EQ(readFile("Data/Filter Sets/ASX/FilterSets.vdf"), c.expected);
    }
}

// A change killed before any one of its file steps leaves the old sets or
// the new ones, whole.
TEST_F(FilterSets, a_change_killed_at_each_file_step_leaves_the_old_sets_or_the_new)
{
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"delete", [] { FILTERSET_Delete("B"); }},
        {"rename", [] { FILTERSET_Rename("B", "D"); }},
        {"save over", [] { save("B", 3, "Y"); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // Has to give the same bytes each time, since the results of later rounds are compared
        // with the bytes read after the first call.
        const auto start = [this] {
            QFile::remove(file());
            save("A", 1);
            save("B", 2);
            save("C", 1);
        };
        start();
        const QByteArray oldBytes = readFile("Data/Filter Sets/ASX/FilterSets.vdf");
        int steps = 0;
        // Installed after the start state is built, so the steps counted are those of the change
        // alone. The change still runs to its end here, which yields the new bytes for comparison.
        seams().Files = testing_steps::beforeEachStep([&steps] { ++steps; });
        change();
        seams().Files = FileSteps::real();
        const QByteArray newBytes = readFile("Data/Filter Sets/ASX/FilterSets.vdf");
        ASSERT_GE(steps, 3); // the new file's flush, its rename, the folder's flush
        bool seenOld = false, seenNew = false;
        // Killing before step 1 leaves the file untouched; killing before the last step comes
        // after the rename. The rounds in between cover each point where the change can stop.
        for (int killAt = 1; killAt <= steps; ++killAt) {
            SCOPED_TRACE(killAt);
            start();
            // The change runs and dies in a child process, so this process survives to read what
            // was left on disk.
            EXPECT_TRUE(testing_steps::killedBeforeStepInChild(killAt, change));
            const QByteArray stored = readFile("Data/Filter Sets/ASX/FilterSets.vdf");
            ASSERT_TRUE(stored == oldBytes || stored == newBytes) << stored.size() << " bytes";
            (stored == oldBytes ? seenOld : seenNew) = true;
        }
        // Both outcomes must turn up, which proves the kill points lie on either side of the
        // moment when the new file takes the name.
        EXPECT_TRUE(seenOld);
        EXPECT_TRUE(seenNew);
    }
}
} // namespace filter_sets_test
