// The column chooser: filling the lists from a grid, moving columns, revert,
// apply, cancel and the selection message.
#include "vd/ui_common/CD_frmModifyListBox.h"

#include "interface_fixture.h"
#include "platform/grid/grid.h"
#include "tests/platform/grid/grid_test_support.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTest>

#include <memory>

using platform::grid::Grid;
using platform::ui::Form;
using vd::CD_frmModifyListBox;
using ::testing::ElementsAre;

namespace {

// The grid under test has eight columns. Type and Last Update start hidden, and Volume has its own
// width and position, so tests can tell a change of visibility from a change of layout.
class ColumnChooser : public InterfaceTest {
protected:
    void SetUp() override
    {
        InterfaceTest::SetUp();
        view->Load();
        for (const char* key : {"Symbol", "Last Update", "High", "Volume", "Alerts", "Change%", "Change", "Type"})
            market->AddColumn(QString::fromUtf8(key), QString::fromUtf8(key), 0, -1, 70);
        market->setColumnVisible("Type", false);
        market->setColumnVisible("Last Update", false);
        market->setColumnWidth("Volume", 95);
        market->setColumnOrder("Volume", 1);
    }
    void TearDown() override
    {
        // Several tests end with the chooser still open. It is a shared instance working on this
        // test's grid, so it is unloaded before the view goes.
        if (chooser().isLoaded())
            chooser().Unload();
        view.reset(); // before the main window that hosts it
        InterfaceTest::TearDown();
    }
    static CD_frmModifyListBox& chooser() { return CD_frmModifyListBox::instance(); }
    // The left list holds the hidden columns and the right list the shown ones; both keep the
    // column key in column 1.
    static std::vector<std::string> hidden() { return grid_test::columnTexts(chooser().lstLeft(), 1); }
    static std::vector<std::string> shown() { return grid_test::columnTexts(chooser().lstRight(), 1); }
    // Looks for the row by its key and selects it. A key that is not in the list leaves the
    // earlier selection standing, so the next move would take the wrong column.
    static void select(Grid& list, const char* key)
    {
        for (int row = 1; row <= list.Rows(); ++row)
            if (list.CellText(row, 1) == QString::fromUtf8(key))
                list.setSelectedRow(row);
    }
    static void click(const char* button)
    {
        QTest::mouseClick(chooser().findChild<QWidget*>(QString::fromUtf8(button)), Qt::LeftButton);
    }
    // One flag for each column in index order, so that two calls can be compared as a whole.
    std::vector<bool> visibility() const
    {
        std::vector<bool> shownFlags;
        for (int column = 1; column <= market->Columns(); ++column)
            shownFlags.push_back(market->ColumnVisible(column));
        return shownFlags;
    }

    // Must be declared before `market`, whose initialiser uses view.get(): members are initialised
    // in the order of their declaration.
    std::unique_ptr<Form> view = std::make_unique<Form>(QStringLiteral("VIEW_frmMarket"), Form::Placement::Hosted);
    Grid* market = new Grid(QStringLiteral("lstMarket"), view.get());
};

TEST_F(ColumnChooser, opens_with_hidden_columns_left_and_shown_right_in_key_order)
{
    // Invoke returns while the chooser is still open, so these tests need no timer. The view is
    // disabled meanwhile and enabled again once the chooser closes.
    chooser().Invoke(*market);
    EXPECT_TRUE(chooser().isVisible());
    EXPECT_FALSE(view->isEnabled());
    EXPECT_THAT(hidden(), ElementsAre("Last Update", "Type"));
    // Sorted by key, not by the grid's own order: Symbol was added first but comes fifth, and
    // "Change" stands before "Change%".
    EXPECT_THAT(shown(), ElementsAre("Alerts", "Change", "Change%", "High", "Symbol", "Volume"));
    EXPECT_EQ(chooser().lstRight().CellIcon(1, 1), 6);
    EXPECT_EQ(chooser().lstRight().CellTextFormat(1, 1), 0x40020);
    EXPECT_EQ(chooser().lstRight().ColumnWidth(1), chooser().lstRight().width());
}

TEST_F(ColumnChooser, include_exclude_and_double_click_move_the_selected_column_and_keep_the_order)
{
    chooser().Invoke(*market);
    select(chooser().lstRight(), "Change");
    click("lstRightToLeft");
    select(chooser().lstLeft(), "Type");
    click("lstLeftToRight");
    EXPECT_THAT(hidden(), ElementsAre("Change", "Last Update"));
    EXPECT_THAT(shown(), ElementsAre("Alerts", "Change%", "High", "Symbol", "Type", "Volume"));

    // A double-click selects the row under it and moves it.
    Grid& left = chooser().lstLeft();
    // The model counts rows from 0 and the grid from 1, so index 1 is the second row. The left
    // list holds Change and Last Update by now, so Last Update is the one that moves.
    const QPoint secondRow = left.view()->visualRect(left.view()->model()->index(1, 0)).center();
    QTest::mouseClick(left.view()->viewport(), Qt::LeftButton, {}, secondRow);
    QTest::mouseDClick(left.view()->viewport(), Qt::LeftButton, {}, secondRow);
    EXPECT_THAT(hidden(), ElementsAre("Change"));
    EXPECT_THAT(shown(), ElementsAre("Alerts", "Change%", "High", "Last Update", "Symbol", "Type", "Volume"));
}

TEST_F(ColumnChooser, moving_without_a_selection_asks_for_one_and_changes_nothing)
{
    // Shows the two hidden columns, which puts all eight on the right and leaves the left list
    // empty.
    for (const char* key : {"Type", "Last Update"})
        market->setColumnVisible(QString::fromUtf8(key), true);
    chooser().Invoke(*market);
    ModalScript script;
    // One answer for each of the two refused moves below.
    script.answerMessageBox(vd::CD_frmMsgbox::Ok).answerMessageBox(vd::CD_frmMsgbox::Ok);
    click("lstLeftToRight"); // the left list is empty
    // Row 0 stands for no selection, so this list has rows but none to move.
    chooser().lstRight().setSelectedRow(0);
    click("lstRightToLeft");
    ASSERT_EQ(script.shown().size(), 2u);
    for (const auto& box : script.shown()) {
        EXPECT_EQ(box.text, QString("Please select an item in the list before using this function."));
        EXPECT_EQ(box.title, QString("Selection Error"));
        EXPECT_EQ(box.type, 0);
    }
    EXPECT_TRUE(hidden().empty());
    EXPECT_EQ(shown().size(), 8u);
}

TEST_F(ColumnChooser, revert_shows_the_grid_as_it_is_again)
{
    chooser().Invoke(*market);
    // The moves below change the two lists but not the grid, so reverting can fill the lists from
    // the grid and must arrive at this same state.
    const auto left = hidden();
    const auto right = shown();
    select(chooser().lstRight(), "Symbol");
    click("lstRightToLeft");
    select(chooser().lstRight(), "High");
    click("lstRightToLeft");
    click("lblRevertToPrevious");
    EXPECT_EQ(hidden(), left);
    EXPECT_EQ(shown(), right);
}

TEST_F(ColumnChooser, apply_and_enter_change_only_the_visibility_of_the_columns)
{
    const int volumePosition = market->ColumnOrder("Volume");
    // Key_unknown stands for a click on the Apply label; the other round presses Enter.
    for (Qt::Key key : {Qt::Key_unknown, Qt::Key_Return}) {
        // The first round leaves Volume hidden and Type shown. Both are set back, or the second
        // round would not find them in the lists it selects from.
        market->setColumnVisible("Volume", true);
        market->setColumnVisible("Type", false);
        chooser().Invoke(*market);
        select(chooser().lstRight(), "Volume");
        click("lstRightToLeft");
        select(chooser().lstLeft(), "Type");
        click("lstLeftToRight");
        if (key == Qt::Key_unknown)
            click("lblApply");
        else
            QTest::keyClick(&chooser(), key);

        EXPECT_FALSE(chooser().isLoaded());
        EXPECT_TRUE(view->isEnabled());
        EXPECT_FALSE(market->ColumnVisible("Volume"));
        EXPECT_TRUE(market->ColumnVisible("Type"));
        // Last Update was not moved, so applying leaves it hidden.
        EXPECT_FALSE(market->ColumnVisible("Last Update"));
        // Width and position wait for the column to be shown again.
        EXPECT_EQ(market->ColumnWidth("Volume"), 95);
        EXPECT_EQ(market->ColumnOrder("Volume"), volumePosition);
    }
}

TEST_F(ColumnChooser, cancel_and_escape_leave_the_grid_as_it_was)
{
    const auto before = visibility();
    for (Qt::Key key : {Qt::Key_unknown, Qt::Key_Escape}) {
        chooser().Invoke(*market);
        select(chooser().lstRight(), "Symbol");
        click("lstRightToLeft");
        // Escape goes to the left list's view rather than to the window, so it has to work while a
        // list inside the chooser has the focus.
        if (key == Qt::Key_unknown)
            click("lblCancel");
        else
            QTest::keyClick(chooser().lstLeft().view(), key);
        EXPECT_FALSE(chooser().isLoaded());
        EXPECT_TRUE(view->isEnabled());
        // Symbol was already in the left list when the chooser closed, so equal flags show that a
        // move reaches the grid only on apply.
        EXPECT_EQ(visibility(), before);
    }
}

TEST_F(ColumnChooser, lists_a_column_by_its_key_not_its_header)
{
    Grid holdings(QStringLiteral("lstPV"));
    holdings.AddColumn("Symbol", "Symbol");
    // Key and header differ here, so the list shows which of the two it uses.
    holdings.AddColumn("PE", "P/E");
    chooser().Invoke(holdings);
    EXPECT_THAT(shown(), ElementsAre("PE", "Symbol"));
    // The grid is a local variable that is gone before TearDown runs, so the chooser must let go
    // of it here.
    chooser().Unload();
}

} // namespace
