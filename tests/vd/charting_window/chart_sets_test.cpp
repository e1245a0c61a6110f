// Chart sets: the file a design is saved to, loading it back (also from
// damaged files), and the manager's rename and delete.
#include "vd/charting/ChartSetRecord.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "tests/support/golden.h"
#include "tests/support/modal_script.h"
#include "tests/support/program/planted_place.h"
#include "tests/support/program/planted_place_snapshot.h"
#include "tests/vd/charting_window/design_window.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/charting_window/CHARTING_frmManageChartSets.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting/charting_context.h"
#include "vd/charting_window/chart_sets.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace chart_sets_test {
using namespace vd;

namespace {

class ChartSets : public DesignWindow {
protected:
    void SetUp() override
    {
        DesignWindow::SetUp();
        QDir().mkpath(path("Data/Chart Sets/ASX"));
    }
    QString setFile(const QString& fileName) const { return "Data/Chart Sets/ASX/" + fileName; }
    bool exists(const QString& fileName) const { return QFile::exists(path(setFile(fileName))); }
    static ChartSetRecord record(std::int16_t style, std::int16_t colour, std::int16_t pane, const QString& text)
    {
        ChartSetRecord r{style, colour, pane, {}};
        r.ItemText.assign(text);
        return r;
    }
    void writeSet(const QString& fileName, const std::vector<ChartSetRecord>& records) const
    {
        writeFile(setFile(fileName), encodeChartSet(records));
    }
    void save(const QString& name) const
    {
        ModalScript script;
        script.typeName(name);
        modCharting::cChart_SaveFile();
    }
    void load(const QString& name) const
    {
        QString shown = name;
        modCharting::cChart_LoadFile(shown);
    }
    QStringList listed() const { return texts(CHARTING_frmManageChartSets::instance().savedCharts()); }
};

} // namespace

TEST_F(ChartSets, a_saved_design_is_written_byte_for_byte)
{
    window().Layout(3);
    addRow(0, QStringLiteral("ABC"), QStringLiteral("Price"), QString(), 22);
    addRow(0, QStringLiteral("XYZ"), QStringLiteral("MA"), QStringLiteral("20 days"), 12);
    addRow(3, QStringLiteral("ABC"), QStringLiteral("Volume"), QString(), 6);
    // An item text beyond 150 characters is cut.
    addRow(4, QStringLiteral("XYZ"), QStringLiteral("MA"), QString(160, QLatin1Char('x')), 13);
    addSlot(1, QStringLiteral("ABC"), QStringLiteral("Momentum"), QStringLiteral("1 days."));
    save(QStringLiteral("Quad/Set."));
    // The name's reserved characters are coded into the file name.
    ASSERT_TRUE(exists("Quad%FSet%L.vdc"));
    EXPECT_TRUE(matchesGolden(readFile(setFile("Quad%FSet%L.vdc")),
                              sourceTree() + "/tests/vd/charting_window/golden/quad_set.vdc"));
}

TEST_F(ChartSets, an_empty_design_is_refused_and_a_taken_name_is_not_overwritten)
{
    {
        ModalScript script;
        script.typeName(QStringLiteral("Nothing")).answerMessageBox(CD_frmMsgbox::Ok);
        modCharting::cChart_SaveFile();
        ASSERT_EQ(script.shown(platform::ui::ModalBox::MessageBox).size(), 1U);
        EXPECT_EQ(script.shown(platform::ui::ModalBox::MessageBox)[0].text,
                  "Cannot save a chart layout that contains no charts.");
        EXPECT_EQ(script.shown(platform::ui::ModalBox::MessageBox)[0].title, "Save Error");
    }
    EXPECT_FALSE(exists("Nothing.vdc"));
    addRow(0, QStringLiteral("ABC"), QStringLiteral("Price"));
    save(QStringLiteral("Mine"));
    const QByteArray first = readFile(setFile("Mine.vdc"));
    addRow(0, QStringLiteral("XYZ"), QStringLiteral("Price"));
    {
        // The same name with blanks around it is refused by the input box; the user then cancels.
        ModalScript script;
        script.typeName(QStringLiteral(" Mine ")).answerMessageBox(CD_frmMsgbox::Ok).cancelInputBox();
        modCharting::cChart_SaveFile();
    }
    EXPECT_EQ(readFile(setFile("Mine.vdc")), first);
}

TEST_F(ChartSets, loading_restores_the_layout_rows_colours_and_slots_and_draws_them)
{
    writeSet("Two.vdc", {record(1, 12, 0, "ABC - MA ()"), record(1, 6, 1, "XYZ - Volume ()"),
                         record(1, 9, 3, "ABC - Price ()"), record(1, 0, 5, "ABC - Momentum (1 days.)"),
                         record(1, 0, 5, "<Empty Slot>"), record(1, 0, 5, "<Empty Slot>"),
                         record(1, 0, 5, "<Empty Slot>")});
    // The design before: a drawn row and a drawn slot, both gone after the load.
    addRow(2, QStringLiteral("XYZ"), QStringLiteral("Price"));
    addSlot(2, QStringLiteral("XYZ"), QStringLiteral("Momentum"));
    window().ModeSwitch(true);
    ASSERT_TRUE(chartItems().OscillatorPanes.Used[2]);
    chart(0).setHeaderText(QStringLiteral("22/5/24: * XYZ - Price () $1.000 *"));
    load(QStringLiteral("Two"));
    EXPECT_EQ(chart(0).headerText(), ""); // the old read-out went with the old design
    EXPECT_EQ(ChartLayoutStyle(), 1);
    EXPECT_EQ(texts(designList(0)), QStringList{"ABC - MA ()"});
    EXPECT_EQ(designList(0).CellItemData(1, 3), 12);
    EXPECT_EQ(texts(designList(3)), QStringList{"ABC - Price ()"}); // kept beyond the layout's panes
    EXPECT_TRUE(texts(designList(2)).isEmpty());
    EXPECT_EQ(slotTexts(), (QStringList{"ABC - Momentum (1 days.)", "<Empty Slot>", "<Empty Slot>", "<Empty Slot>"}));
    // Everything was drawn anew; the old slot's pane, title and label are gone.
    for (int pane : {0, 1, 3})
        EXPECT_FALSE(designList(pane).CellText(1, 2).isEmpty()) << pane;
    EXPECT_EQ(window().OscBtmDgn().CellText(1, 2), "Added");
    EXPECT_FALSE(chartItems().OscillatorPanes.Used[2]);
    EXPECT_TRUE(chartItems().OscillatorPanes.Title[2].isEmpty());
    EXPECT_EQ(oscillator(2).labels().Count(), 0);
    EXPECT_EQ(chartItems().OscillatorPanes.UsedCount, 1);
}

TEST_F(ChartSets, an_oscillator_only_design_saves_four_slot_records_and_loads_again)
{
    window().Layout(4);
    addSlot(1, QStringLiteral("ABC"), QStringLiteral("Momentum"), QStringLiteral("1 days."));
    save(QStringLiteral("Osc"));
    const std::vector<ChartSetRecord> records = decodeChartSet(readFile(setFile("Osc.vdc")));
    ASSERT_EQ(records.size(), 4U);
    for (const ChartSetRecord& r : records) {
        EXPECT_EQ(r.Pane, 5);
        EXPECT_EQ(r.LayoutStyle, 4);
    }
    window().Layout(0);
    load(QStringLiteral("Osc"));
    EXPECT_EQ(ChartLayoutStyle(), 4);
    EXPECT_EQ(slotTexts()[1], "ABC - Momentum (1 days.)");
}

TEST_F(ChartSets, damaged_files_are_read_with_care)
{
    // A fifth slot record has no place: it is left out and named; slots
    // without a record stay free.
    writeSet("Odd.vdc", {record(4, 12, 0, "ABC - MA ()"), record(4, 0, 5, "ABC - Momentum (1 days.)"),
                         record(4, 0, 5, "<Empty Slot>"), record(4, 0, 5, "<Empty Slot>"),
                         record(4, 0, 5, "<Empty Slot>"), record(4, 0, 5, "XYZ - Momentum (1 days.)")});
    addSlot(3, QStringLiteral("XYZ"), QStringLiteral("Momentum"));
    writeSet("Short.vdc", {record(0, 0, 5, "ABC - Momentum (1 days.)")});
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok);
    load(QStringLiteral("Odd"));
    ASSERT_EQ(script.shown().size(), 1U);
    EXPECT_EQ(script.shown()[0].text, "The chart set 'Odd' holds more than four oscillator slots; these were left out: "
                                      "XYZ - Momentum (1 days.).");
    EXPECT_EQ(ChartLayoutStyle(), 4);
    EXPECT_EQ(texts(designList(0)), QStringList{"ABC - MA ()"});
    for (int pane = 1; pane < 5; ++pane)
        EXPECT_TRUE(texts(designList(pane)).isEmpty()) << pane;
    EXPECT_EQ(slotTexts(), (QStringList{"ABC - Momentum (1 days.)", "<Empty Slot>", "<Empty Slot>", "<Empty Slot>"}));
    load(QStringLiteral("Short"));
    EXPECT_EQ(slotTexts()[0], "ABC - Momentum (1 days.)");
    EXPECT_EQ(slotTexts()[3], "<Empty Slot>");

    // Missing, empty and unreadable files: a box naming the set, nothing changes.
    writeFile(setFile("Empty.vdc"), QByteArray());
    writeFile(setFile("Tiny.vdc"), QByteArray(70, 'x'));
    // Bytes that are no chart set: 12 records' worth of noise.
    QByteArray noise(12 * kChartSetRecordLength, '\0');
    std::uint32_t seed = 44;
    for (char& byte : noise) {
        seed = seed * 1664525U + 1013904223U;
        byte = static_cast<char>(seed >> 24);
    }
    writeFile(setFile("Random.vdc"), noise);
    // Printable noise reads as text, but names no pane.
    QByteArray printable(780, ' ');
    for (char& byte : printable) {
        seed = seed * 1664525U + 1013904223U;
        byte = static_cast<char>(0x20 + (seed >> 24) % 0x5F);
    }
    writeFile(setFile("Junk.vdc"), printable);
    // Well-formed records with a pane, a layout or a mixed layout that no save writes.
    const auto withSlots = [](std::vector<ChartSetRecord> records) {
        for (int slot = 0; slot < 4; ++slot)
            records.push_back(record(records.front().LayoutStyle, 0, 5, "<Empty Slot>"));
        return records;
    };
    writeSet("Pane99.vdc", withSlots({record(1, 12, 99, "ABC - MA ()")}));
    writeSet("PaneMinus3.vdc", withSlots({record(1, 12, -3, "ABC - MA ()")}));
    writeSet("Layout9.vdc", withSlots({record(9, 12, 0, "ABC - MA ()")}));
    writeSet("Mixed.vdc", {record(1, 12, 0, "ABC - MA ()"), record(2, 0, 5, "<Empty Slot>")});
    const QStringList before = texts(designList(0));
    const QStringList slotsBefore = slotTexts();
    for (const char* name : {"Gone", "Empty", "Tiny", "Random", "Junk", "Pane99", "PaneMinus3", "Layout9", "Mixed"}) {
        script.answerMessageBox(CD_frmMsgbox::Ok);
        load(QString::fromLatin1(name));
        const auto& shown = script.shown().back();
        EXPECT_EQ(shown.text, QStringLiteral("The chart set '%1' cannot be read.").arg(QLatin1String(name)));
        EXPECT_EQ(shown.title, "Error");
        EXPECT_EQ(shown.type, 0);
    }
    EXPECT_EQ(texts(designList(0)), before);
    EXPECT_EQ(slotTexts(), slotsBefore);
    EXPECT_EQ(ChartLayoutStyle(), 0); // as "Short" left it
}

// What stands where a set is kept as a user or another program left it: a
// folder, a fifo or a link to nowhere at a set's name, a link, a file or a
// folder others may write at the market's folder. Saving or loading tells
// it in one box naming it and why, waits on nothing, changes nothing there
// and leaves the design as it was.
TEST_F(ChartSets, a_set_that_cannot_be_used_is_one_box_naming_it_and_left_as_it_stands)
{
    addRow(0, QStringLiteral("ABC"), QStringLiteral("Price"), QString(), 22);
    const QStringList design = texts(designList(0));
    for (const Plant plant : {Plant::LinkToFolderOutside, Plant::FileAtFolderName, Plant::FolderOpenToOthers,
                              Plant::FolderAtFileName, Plant::Fifo, Plant::LinkToNowhere}) {
        for (const bool saving : {true, false}) {
            SCOPED_TRACE(testing::Message() << (saving ? "saving" : "loading") << " with a " << plant);
            QDir(path("Data/Chart Sets")).removeRecursively();
            QDir(path("outside")).removeRecursively();
            QDir().mkpath(path("Data/Chart Sets/ASX"));
            const QString place = path(plantsAFolder(plant) ? "Data/Chart Sets/ASX" : setFile("Mine.vdc"));
            ASSERT_FALSE(plantAt(place, plant, path("outside")));
            const QString before = standingAt(place);
            ModalScript script;
            if (saving)
                script.typeName(QStringLiteral("Mine"));
            script.answerMessageBox(CD_frmMsgbox::Ok);
            if (saving) {
                modCharting::cChart_SaveFile();
            } else {
                load(QStringLiteral("Mine"));
            }
            const auto boxes = script.shown(platform::ui::ModalBox::MessageBox);
            ASSERT_EQ(boxes.size(), 1U);
            if (saving || !plantsAFolder(plant)) {
                EXPECT_EQ(boxes[0].text,
                          toldOfPlace(place, plant, saving ? FileUse::Written : FileUse::Read)
                              + (saving ? " The chart set \"Mine\" was not saved." : " The chart set \"Mine\" was not opened."));
            }
            EXPECT_EQ(standingAt(place), before);
            EXPECT_EQ(standingAt(path("outside")), "a folder of mode 755 holding []");
            EXPECT_EQ(texts(designList(0)), design);
        }
    }
}

TEST_F(ChartSets, the_manager_lists_renames_and_deletes_sets_by_their_typed_names)
{
    addRow(0, QStringLiteral("ABC"), QStringLiteral("Price"));
    save(QStringLiteral("a/b.c"));
    save(QStringLiteral("Plain"));
    writeFile(setFile("notes.txt"), "x");
    writeFile(setFile("upper.VDC"), "x");
    CHARTING_frmManageChartSets& manager = CHARTING_frmManageChartSets::instance();
    ModalScript script;
    manager.Load();
    QStringList names = listed();
    names.sort();
    EXPECT_EQ(names, (QStringList{"Plain", "a/b.c"}));
    EXPECT_EQ(manager.savedCharts().CellIcon(1, 1), 52);
    // Cancelling the rename leaves the file, whatever its name holds.
    select(manager.savedCharts(), QStringLiteral("a/b.c"));
    script.cancelInputBox();
    manager.lblRename_Click();
    EXPECT_TRUE(exists("a%Fb%Lc.vdc"));
    select(manager.savedCharts(), QStringLiteral("a/b.c"));
    script.typeName(QStringLiteral("Renamed"));
    manager.lblRename_Click();
    EXPECT_FALSE(exists("a%Fb%Lc.vdc"));
    EXPECT_TRUE(exists("Renamed.vdc"));
    // Delete: nothing without a selection; asked first; No keeps, Yes deletes.
    manager.savedCharts().setSelectedRow(0);
    manager.lstSavedCharts_KeyUp(46);
    select(manager.savedCharts(), QStringLiteral("Plain"));
    script.answerMessageBox(CD_frmMsgbox::No).answerMessageBox(CD_frmMsgbox::Yes);
    manager.lstSavedCharts_KeyUp(46);
    EXPECT_TRUE(exists("Plain.vdc"));
    manager.lblDelete_Click();
    EXPECT_FALSE(exists("Plain.vdc"));
    EXPECT_EQ(listed(), QStringList{"Renamed"});
    const auto boxes = script.shown(platform::ui::ModalBox::MessageBox);
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_EQ(boxes[0].text, "Are you sure you want to delete 'Plain' ?");
    EXPECT_EQ(boxes[0].title, "Confirmation");
    EXPECT_EQ(boxes[0].type, 4);
    manager.lblOK_Click();
    EXPECT_FALSE(manager.isLoaded());
}

TEST(ChartSetRecordCodec, records_round_trip_and_a_short_file_counts_to_the_nearest_record)
{
    ChartSetRecord r{2, 14, 3, {}};
    r.ItemText.assign(QStringLiteral("ABC - MA (20)"));
    const QByteArray bytes = encodeChartSetRecord(r);
    ASSERT_EQ(bytes.size(), 156);
    EXPECT_EQ(bytes.left(6), QByteArray("\x02\x00\x0e\x00\x03\x00", 6));
    EXPECT_EQ(bytes.mid(6, 14), QByteArray("ABC - MA (20) "));
    EXPECT_EQ(decodeChartSetRecord(bytes, 0), r);
    // 156 + 78 bytes count as two records (1.5 rounds to 2), 156 + 77 as one.
    EXPECT_EQ(decodeChartSet(bytes + QByteArray(78, ' ')).size(), 2U);
    EXPECT_EQ(decodeChartSet(bytes + QByteArray(77, ' ')).size(), 1U);
    EXPECT_EQ(chartSetRecordCount(78), 0); // half a record rounds to the even 0
}

// A save makes the market's missing folders, never writable by other users
// however loose the umask is.
TEST_F(ChartSets, a_save_makes_its_folders_closed_to_other_users_under_any_umask)
{
    ASSERT_TRUE(QDir(path("Data/Chart Sets")).removeRecursively());
    addRow(0, QStringLiteral("ABC"), QStringLiteral("Price"));
    const mode_t umaskBefore = ::umask(0);
    save(QStringLiteral("Mine"));
    ::umask(umaskBefore);
    ASSERT_TRUE(exists("Mine.vdc"));
    for (const char* folder : {"Data/Chart Sets", "Data/Chart Sets/ASX"}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path(folder)).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 022, 0u) << folder;
    }
}
} // namespace chart_sets_test
