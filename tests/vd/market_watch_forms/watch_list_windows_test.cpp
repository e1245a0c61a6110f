// The watch-list editor and manager, driven through their controls with the
// message and name boxes scripted.
#include "vd/market_watch_forms/MARKET_frmEditWatchList.h"
#include "vd/market_watch_forms/MARKET_frmManageWatchLists.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/loaded_forms.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/vd/market_watch_forms/market_watch_windows.h"
#include "vd/core/window_hooks.h"
#include "vd/security_info_forms/CD_frmEquityLookup.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gmock/gmock.h>

namespace watch_list_windows_test {
using namespace vd;
using platform::grid::Grid;
using platform::ui::ModalBox;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

QStringList symbols(int count)
{
    QStringList list;
    // Counts from 1 and pads to three digits, so symbols(100) runs from S001 to S100.
    for (int k = 1; k <= count; ++k)
        list.append(QStringLiteral("S%1").arg(k, 3, 10, QLatin1Char('0')));
    return list;
}

class WatchListWindows : public MarketWatchWindows {
protected:
    void TearDown() override
    {
        // The pointer is null once the editor has been destroyed, so only an editor that a test
        // left open is unloaded here, before the base takes its own windows down.
        if (m_editor)
            m_editor->Unload();
        if (MARKET_frmManageWatchLists::instance().isLoaded())
            MARKET_frmManageWatchLists::instance().Unload();
        MarketWatchWindows::TearDown();
    }

    MARKET_frmEditWatchList& edit(const QString& name)
    {
        // Only the latest editor is tracked. A second call in the same test would leave the first
        // editor for the test itself to unload.
        m_editor = MARKET_frmEditWatchList::Edit_WatchList(name);
        return *m_editor;
    }
    MARKET_frmEditWatchList& editor() { return *m_editor; }
    bool editorOpen() const { return !m_editor.isNull(); }
    Grid& equities() { return control<Grid>(editor(), QStringLiteral("lstEquities")); }
    QLineEdit& symbolBox() { return control<QLineEdit>(editor(), QStringLiteral("txtSymbol")); }
    void type(const QString& text)
    {
        symbolBox().clear();
        // Real key events go through the box's own key handling, one character at a time, which
        // setting the text directly would bypass.
        QTest::keyClicks(&symbolBox(), text);
    }

    static MARKET_frmManageWatchLists& manager() { return MARKET_frmManageWatchLists::instance(); }
    static Grid& savedLists() { return control<Grid>(manager(), QStringLiteral("lstSavedLists")); }
    static void select(Grid& grid, const QString& text)
    {
        // Grid rows count from 1 and the text list from 0. A text that is not found gives -1 + 1 =
        // 0, the row number that means no selection.
        const int row = int(columnTexts(grid, 1).indexOf(text)) + 1;
        // A failed assertion leaves only this helper; the calling test carries on with its next
        // line.
        ASSERT_GT(row, 0) << text.toStdString();
        grid.setSelectedRow(row);
    }

private:
    QPointer<MARKET_frmEditWatchList> m_editor;
};

} // namespace

// --- The editor ----------------------------------------------------------------

TEST_F(WatchListWindows, a_full_list_refuses_add_until_a_row_is_removed)
{
    writeWatchList("Full.vdl", symbols(100));
    edit(QStringLiteral("Full"));
    EXPECT_EQ(equities().Rows(), 100);
    EXPECT_EQ(columnIcons(equities(), 1), std::vector<int>(100, platform::grid::icons::kListItem));

    ModalScript script;
    // Answers are used up in the order the boxes appear: Ok for the refused add, then Yes for the
    // deletion. The second add must succeed without a box.
    script.answerMessageBox(CD_frmMsgbox::Ok).answerMessageBox(CD_frmMsgbox::Yes);
    type(QStringLiteral("NEW"));
    click(editor(), QStringLiteral("lblAdd"));
    // Row 1 holds S001. Removing it leaves 99 rows, so the next add fits and lands in row 100.
    equities().setSelectedRow(1);
    click(editor(), QStringLiteral("lblDelete"));
    // NEW is not typed again, because the refused add left it in the symbol box.
    click(editor(), QStringLiteral("lblAdd"));
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].text, "You cannot have more than 100 entries in a Watch List.");
    EXPECT_EQ(script.shown()[0].title, "Error");
    EXPECT_EQ(script.shown()[1].text, "Are you sure you want to delete 'S001' ?");
    EXPECT_EQ(script.shown()[1].title, "Confirmation");
    EXPECT_EQ(script.shown()[1].type, CD_frmMsgbox::YesNo);
    EXPECT_EQ(equities().Rows(), 100);
    EXPECT_EQ(equities().CellText(100, 1), "NEW");
    EXPECT_EQ(symbolBox().text(), "");
    click(editor(), QStringLiteral("lblOK"));
    // The file follows the grid order: mid(1) drops S001, leaving S002 to S100, and NEW comes
    // last, again 100 entries.
    EXPECT_EQ(readWatchList("Full.vdl"), symbols(100).mid(1) << QStringLiteral("NEW"));
    // The closed editor is destroyed by a deferred delete, which waits for the event loop. Sending
    // those events now lets the tracked pointer turn null before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editorOpen());
}

TEST_F(WatchListWindows, the_symbol_box_upper_cases_and_enter_adds_unless_listed_or_empty)
{
    writeWatchList("Banks.vdl", {"NAB"});
    edit(QStringLiteral("Banks"));
    type(QStringLiteral("bhp"));
    EXPECT_EQ(symbolBox().text(), "BHP");
    // Enter in the symbol box takes the same path as the Add label and puts the symbol after the
    // existing rows.
    QTest::keyClick(&symbolBox(), Qt::Key_Return);
    EXPECT_EQ(columnTexts(equities(), 1), (QStringList{"NAB", "BHP"}));

    ModalScript script;
    // One answer is enough for the two attempts below, since only the duplicate may raise a box.
    // The lower-case nab also shows that the comparison sees the upper-cased text.
    script.answerMessageBox(CD_frmMsgbox::Ok);
    type(QStringLiteral("nab"));
    QTest::keyClick(&symbolBox(), Qt::Key_Return);
    EXPECT_EQ(symbolBox().text(), "NAB"); // the box keeps a refused symbol
    symbolBox().clear();
    click(editor(), QStringLiteral("lblAdd")); // an empty box adds nothing and says nothing
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, "The symbol you have selected is already in the current watch list.");
    EXPECT_EQ(script.shown()[0].title, "Add Error");
    EXPECT_EQ(columnTexts(equities(), 1), (QStringList{"NAB", "BHP"}));
}

TEST_F(WatchListWindows, escape_closes_without_saving_and_hands_the_input_back_to_the_manager)
{
    writeWatchList("Banks.vdl", {"NAB"});
    // The manager has to be open before the editor, so that there is a form to take the input away
    // from and give it back to.
    manager().Show();
    edit(QStringLiteral("Banks"));
    EXPECT_TRUE(editor().isEnabled());
    EXPECT_FALSE(manager().isEnabled());
    type(QStringLiteral("CBA"));
    // The added row exists only in the editor's grid. The file still holds NAB alone afterwards,
    // so adding does not write; the list is saved by OK.
    click(editor(), QStringLiteral("lblAdd"));
    QTest::keyClick(&editor(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(readWatchList("Banks.vdl"), QStringList{"NAB"});
    EXPECT_TRUE(manager().isEnabled());
    // The tray form stays disabled because the manager is still open; only the form directly
    // beneath the editor gets the input back.
    EXPECT_FALSE(tray().isEnabled());
}

TEST_F(WatchListWindows, the_delete_key_asks_only_with_a_selected_row)
{
    writeWatchList("Banks.vdl", {"NAB", "CBA"});
    edit(QStringLiteral("Banks"));
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::No);
    // Row 0 clears the selection, as the first real row is 1. The key must then leave the scripted
    // No unused for the second attempt.
    equities().setSelectedRow(0);
    emit equities().KeyUp(platform::ui::kKeyDelete, 0);
    EXPECT_THAT(script.shown(), IsEmpty());
    equities().setSelectedRow(2);
    emit equities().KeyUp(platform::ui::kKeyDelete, 0);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, "Are you sure you want to delete 'CBA' ?");
    EXPECT_EQ(equities().Rows(), 2); // answered No
}

TEST_F(WatchListWindows, delete_without_a_selection_explains_and_removing_every_row_leaves_an_empty_file)
{
    writeWatchList("Tech%L stocks.vdl", {"CSL", "XRO"});
    // The editor is opened by the shown name, with a dot, and finds the file whose name has %L in
    // that place. listName() returns the file-name form.
    edit(QStringLiteral("Tech. stocks"));
    EXPECT_EQ(editor().listName(), "Tech%L stocks");
    EXPECT_EQ(columnTexts(equities(), 1), (QStringList{"CSL", "XRO"}));
    ModalScript script;
    // The first answer closes the explanation, and the other two confirm one removal each.
    script.answerMessageBox(CD_frmMsgbox::Ok).answerMessageBox(CD_frmMsgbox::Yes).answerMessageBox(CD_frmMsgbox::Yes);
    equities().setSelectedRow(0);
    click(editor(), QStringLiteral("lblDelete"));
    EXPECT_EQ(script.shown().at(0).text, "Please select the equity that you would like to remove from the list.");
    EXPECT_EQ(script.shown().at(0).title, "Remove Error");
    for (int k = 0; k < 2; ++k) {
        // Row 1 is right both times: once CSL is gone, XRO moves up from row 2.
        equities().setSelectedRow(1);
        click(editor(), QStringLiteral("lblDelete"));
    }
    click(editor(), QStringLiteral("lblOK"));
    // Saving an empty list keeps its file. Existence is asserted first, as a missing file would
    // also report size 0.
    ASSERT_TRUE(QFile::exists(watchListFile("Tech%L stocks.vdl")));
    EXPECT_EQ(QFile(watchListFile("Tech%L stocks.vdl")).size(), 0);
}

TEST_F(WatchListWindows, the_symbol_search_takes_the_input_and_gives_it_back_to_the_editor)
{
    // The search lies above the editor, which opens it through the hook that
    // the shell installs.
    windowHooks().lookupSymbol = [](QLineEdit& box) { CD_frmEquityLookup::Invoke_Lookup(box); };
    edit(QStringLiteral("New"));
    // Text is typed first so that the empty result of the search visibly replaces it; an untouched
    // box would be empty anyway.
    type(QStringLiteral("AB"));
    click(editor(), QStringLiteral("lblSearch"));
    // The hook returns nothing, so the search window is looked up by name among the loaded forms.
    // The cast gives null if it is not there or is of another type.
    auto* lookup = qobject_cast<CD_frmEquityLookup*>(
        platform::ui::loadedForms().find(QStringLiteral("CD_frmEquityLookup")));
    ASSERT_NE(lookup, nullptr);
    EXPECT_TRUE(lookup->isEnabled());
    EXPECT_FALSE(editor().isEnabled());
    lookup->lblApply_Click(); // no results: the empty symbol
    EXPECT_EQ(symbolBox().text(), "");
    EXPECT_TRUE(editor().isEnabled());
    // The editor is still open, so the tray form must not be enabled along with it.
    EXPECT_FALSE(tray().isEnabled());
    EXPECT_EQ(control<QLabel>(editor(), QStringLiteral("lblSearch")).toolTip(), "symbol lookup");
}

// --- The manager ---------------------------------------------------------------

TEST_F(WatchListWindows, an_empty_folder_gives_an_empty_list_and_edit_and_remove_say_nothing_is_selected)
{
    ModalScript script;
    // Three clicks follow but only two boxes: edit and remove explain themselves, while rename
    // without a selection stays silent.
    script.answerMessageBox(CD_frmMsgbox::Ok).answerMessageBox(CD_frmMsgbox::Ok);
    manager().Show();
    EXPECT_EQ(savedLists().Rows(), 0);
    EXPECT_TRUE(manager().isEnabled());
    EXPECT_FALSE(tray().isEnabled());
    click(manager(), QStringLiteral("lblEditList"));
    click(manager(), QStringLiteral("lblRemove"));
    click(manager(), QStringLiteral("lblRename")); // nothing to rename: no box
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].text, "Please select the WatchList you wish to edit.");
    EXPECT_EQ(script.shown()[0].title, "Edit Error");
    EXPECT_EQ(script.shown()[1].text, "Please select the Watch List that you wish to delete from the list.");
    EXPECT_EQ(script.shown()[1].title, "Remove Error");
}

TEST_F(WatchListWindows, add_creates_an_empty_list_file_in_file_name_form_and_shows_its_name)
{
    writeWatchList("Old.VDL", {"BHP"});
    writeFile("Data/Watch Lists/ASX/readme.txt", "");
    manager().Show();
    EXPECT_EQ(savedLists().Rows(), 0); // a capitals extension is not listed
    ModalScript script;
    // The typed dot is stored as %L in the file name and turned back into a dot for the grid, so
    // both forms are checked below.
    script.typeName(QStringLiteral("Tech. stocks"));
    click(manager(), QStringLiteral("lblAdd"));
    EXPECT_EQ(script.shown().at(0).type, 4);
    ASSERT_TRUE(QFile::exists(watchListFile("Tech%L stocks.vdl")));
    EXPECT_EQ(QFile(watchListFile("Tech%L stocks.vdl")).size(), 0);
    EXPECT_EQ(columnTexts(savedLists(), 1), QStringList{"Tech. stocks"});
    EXPECT_EQ(columnIcons(savedLists(), 1), std::vector<int>{platform::grid::icons::kWatchList});
}

TEST_F(WatchListWindows, a_cancelled_rename_changes_nothing_even_for_a_name_with_a_reserved_character)
{
    writeWatchList("Tech%L stocks.vdl", {"CSL"});
    writeWatchList("Banks.vdl", {"NAB"});
    manager().Show();
    ModalScript script;
    // The three rename clicks use these in order: cancel for Tech. stocks, cancel for Banks, then
    // the new name for Banks.
    script.cancelInputBox().cancelInputBox().typeName(QStringLiteral("Big banks"));
    select(savedLists(), QStringLiteral("Tech. stocks"));
    click(manager(), QStringLiteral("lblRename"));
    select(savedLists(), QStringLiteral("Banks"));
    click(manager(), QStringLiteral("lblRename"));
    EXPECT_EQ(script.shown().at(0).type, 5);
    // The box offers the shown name as the old text, not the file-name form with %L.
    EXPECT_EQ(script.shown().at(0).details.value("oldText").toString(), "Tech. stocks");
    EXPECT_EQ(readWatchList("Tech%L stocks.vdl"), QStringList{"CSL"});
    EXPECT_EQ(readWatchList("Banks.vdl"), QStringList{"NAB"});

    // Banks is still selected after the cancelled rename, so this click renames it without another
    // selection.
    click(manager(), QStringLiteral("lblRename"));
    EXPECT_FALSE(QFile::exists(watchListFile("Banks.vdl")));
    EXPECT_EQ(readWatchList("Big banks.vdl"), QStringList{"NAB"});
    QStringList shown = columnTexts(savedLists(), 1);
    // Sorted before comparing, so the test does not depend on where the renamed list lands in the
    // grid.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"Big banks", "Tech. stocks"}));
}

TEST_F(WatchListWindows, removing_a_list_with_a_reserved_character_deletes_its_file_after_confirmation)
{
    writeWatchList("Tech%L stocks.vdl", {"CSL"});
    manager().Show();
    ModalScript script;
    // The No answers the Remove label and the Yes answers the Delete key, so both ways of removing
    // a list must ask first.
    script.answerMessageBox(CD_frmMsgbox::No).answerMessageBox(CD_frmMsgbox::Yes);
    select(savedLists(), QStringLiteral("Tech. stocks"));
    click(manager(), QStringLiteral("lblRemove"));
    EXPECT_TRUE(QFile::exists(watchListFile("Tech%L stocks.vdl")));
    // The row is still selected after the refusal, and this time the confirmed deletion removes
    // the file and the row.
    emit savedLists().KeyUp(platform::ui::kKeyDelete, 0);
    EXPECT_EQ(script.shown().at(0).text, "Are you sure you wish to delete 'Tech. stocks'?");
    EXPECT_EQ(script.shown().at(0).title, "Remove Confirmation");
    EXPECT_FALSE(QFile::exists(watchListFile("Tech%L stocks.vdl")));
    EXPECT_EQ(savedLists().Rows(), 0);
    // The Delete key without a selected row does nothing.
    emit savedLists().KeyUp(platform::ui::kKeyDelete, 0);
    EXPECT_EQ(script.shown().size(), 2u);
}

TEST_F(WatchListWindows, a_double_click_opens_the_editor_and_enter_closes_the_manager_enabling_every_form)
{
    writeWatchList("Banks.vdl", {"NAB"});
    manager().Show();
    select(savedLists(), QStringLiteral("Banks"));
    emit savedLists().DblClick(1, 1);
    // This editor was opened by the manager and not through edit(), so m_editor does not track it.
    // It is taken as the last of the loaded forms, and the test has to unload it itself.
    auto* opened = qobject_cast<MARKET_frmEditWatchList*>(platform::ui::loadedForms().all().last());
    ASSERT_TRUE(opened != nullptr);
    EXPECT_EQ(opened->listName(), "Banks");
    opened->Unload();
    // Lets the deferred delete of the unloaded editor run before the manager's state is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(manager().isEnabled());

    QTest::keyClick(&manager(), Qt::Key_Return);
    EXPECT_FALSE(manager().isLoaded());
    // Closing the manager enables the tray form too, whereas closing an editor above an open
    // manager leaves it disabled.
    EXPECT_TRUE(tray().isEnabled());
}
} // namespace watch_list_windows_test
