// The information manager: its list of stored symbols, adding through the
// wizard, the incremental search, the removals and the buttons' messages.
#include "vd/market_data_upkeep/CD_frmInformationManager.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/ui/loaded_forms.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/vd/market_data_upkeep/upkeep_folders.h"
#include "vd/core/core_context.h"
#include "vd/core/window_hooks.h"
#include "vd/security_info_forms/CD_frmStockInfoWizard.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/CD_frmWorking.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <gmock/gmock.h>

namespace CD_frmInformationManager_test {
using namespace vd;
using platform::ui::ModalBox;
using ::testing::ElementsAre;
namespace icons = platform::grid::icons;

namespace {

// Drives the information manager's window through its controls, as a user would, and checks the
// list, the files on disk and the boxes shown. Each test stores its price and information files
// before it opens the manager, so the rows come from disk. Answers to message boxes are queued in
// a ModalScript before the click or key that raises the box. The wizard and the split adjustment
// return at once and stay open, so the test goes on to drive them and then looks at the manager
// again. The column constants come from the manager itself, so icon and text checks follow its
// layout.
constexpr int kData = CD_frmInformationManager::kDataColumn;
constexpr int kInfo = CD_frmInformationManager::kInfoColumn;
constexpr int kSymbol = CD_frmInformationManager::kSymbolColumn;

// The manager is one shared instance, so each test ends by closing it with Escape, lblOK or
// Unload; otherwise its rows and its hold on the input would reach the next test.
class InformationManager : public UpkeepWindows {
protected:
    void SetUp() override
    {
        // The base runs first, so nothing in its set-up can replace the hook assigned below.
        UpkeepWindows::SetUp();
        // The wizard lies above the manager, which opens it through the
        // hook; the shell fills it the same way.
        windowHooks().openStockInformation = [](const StockInformationRequest& request) {
            // The wizard takes a flag in front of the grid and another in front of the form. Both
            // flags come from null tests, so a request without a grid passes false together with
            // its null pointer.
            CD_frmStockInfoWizard::Invoke(request.symbol, request.section, request.refreshedGrid != nullptr,
                                          request.refreshedGrid, request.refreshedForm != nullptr,
                                          request.refreshedForm);
        };
    }
    CD_frmInformationManager& open()
    {
        manager().Show();
        return manager();
    }
    static CD_frmInformationManager& manager() { return CD_frmInformationManager::instance(); }
    platform::grid::Grid& list() { return control<platform::grid::Grid>(manager(), QStringLiteral("lstSymbols")); }
    QLineEdit& input() { return control<QLineEdit>(manager(), QStringLiteral("txtInput")); }
    // This one-argument form hides the inherited click, which is why calls that name another form
    // have to be written UpkeepWindows::click.
    void click(const QString& name) { UpkeepWindows::click(manager(), name); }
    void selectSymbol(const QString& symbol)
    {
        // indexOf counts from 0 and gives -1 for a missing text, while grid rows count from 1.
        // With ANZ and BHP listed, BHP has index 1 and becomes row 2; an unknown symbol becomes 0
        // and fails the check below. The match respects case, so "Cba" has to be spelled as it is
        // stored.
        const int row = int(columnTexts(list(), kSymbol).indexOf(symbol)) + 1;
        ASSERT_GT(row, 0) << symbol.toStdString();
        list().setSelectedRow(row);
    }
    // Types `text` into the symbol box and releases Enter there.
    void typeAndEnter(const QString& text)
    {
        // Without the clear, the keys would be added to what an earlier call left in the box.
        input().clear();
        QTest::keyClicks(&input(), text);
        QTest::keyClick(&input(), Qt::Key_Return);
    }
    // Reduces the script's record to text and title, in the order shown. Other kinds of modal box
    // are filtered out, and the buttons offered are not compared.
    static std::vector<std::pair<QString, QString>> boxes(const ModalScript& script)
    {
        std::vector<std::pair<QString, QString>> shown;
        for (const auto& box : script.shown(ModalBox::MessageBox))
            shown.emplace_back(box.text, box.title);
        return shown;
    }
};

using Box = std::pair<QString, QString>;

} // namespace

TEST_F(InformationManager, lists_every_stored_symbol_with_its_marks_sorted_without_regard_to_case)
{
    // Four symbols cover the cases: nab has both files, BHP and ANZ only prices, Cba only
    // information. They are stored out of order, so the order of the list has to come from the
    // manager.
    storeInfo("nab");
    storePrices("nab");
    storePrices("BHP");
    storeInfo("Cba");
    storePrices("ANZ");
    // Neither of these makes a row, as WBC is missing from the expected list: one has its
    // extension in capitals, the other is a text file in the information folder.
    writeFile("Data/Price Data/ASX/_WBC.VDD", "");
    writeFile("Data/Info/ASX/_WBC.txt", "");

    open();
    EXPECT_TRUE(manager().isVisible());
    EXPECT_EQ(list().ColumnKey(kData), "Data");
    EXPECT_EQ(list().ColumnWidth(kData), 22);
    EXPECT_EQ(list().ColumnKey(kInfo), "Info");
    EXPECT_EQ(list().ColumnWidth(kInfo), 22);
    EXPECT_EQ(list().ColumnKey(kSymbol), "Main");
    EXPECT_EQ(list().ColumnWidth(kSymbol), 155);
    EXPECT_EQ(columnTexts(list(), kSymbol), (QStringList{"ANZ", "BHP", "Cba", "nab"}));
    // The icons run parallel to the rows ANZ, BHP, Cba, nab. Cba is the one without prices, so the
    // third entry is the empty square.
    EXPECT_THAT(columnIcons(list(), kData),
                ElementsAre(icons::kPriceData, icons::kPriceData, icons::kEmptySquare, icons::kPriceData));
    EXPECT_THAT(columnIcons(list(), kInfo),
                ElementsAre(icons::kEmptySquare, icons::kEmptySquare, icons::kInformation, icons::kInformation));
    // The busy window has gone and handed the input back to the manager alone.
    EXPECT_FALSE(CD_frmWorking::instance().isLoaded());
    EXPECT_TRUE(manager().isEnabled());
    EXPECT_FALSE(tray().isEnabled());

    // Escape closes it and every form takes input again.
    QTest::keyClick(&list(), Qt::Key_Escape);
    EXPECT_FALSE(manager().isLoaded());
    EXPECT_TRUE(tray().isEnabled());
}

TEST_F(InformationManager, a_symbol_is_added_through_the_wizard_only_when_it_is_valid)
{
    storePrices("BHP");
    open();
    ModalScript script;
    // Too short, too long, and (for a file name) unsafe or blank within its length.
    const QStringList refusedTexts{"AB", "ABCDEFG", "AB/C", "A..B", " AB "};
    for (const QString& typed : refusedTexts) {
        // Queued before the keys are sent, because the box opens while the Enter key is still
        // being handled.
        script.answerMessageBox(CD_frmMsgbox::Ok);
        typeAndEnter(typed);
    }
    const Box refused{"Valid symbols have between 3 and 6 letters.", "Symbol Error"};
    // Five texts give five identical boxes. "AB" has 2 characters and "ABCDEFG" 7; the other three
    // have 4 characters, within the length limits, and are refused for what they contain.
    EXPECT_THAT(boxes(script), ElementsAre(refused, refused, refused, refused, refused));
    // A refused text leaves no information file behind.
    EXPECT_EQ(QDir(core().InfoPath).entryList(QDir::Files), QStringList());

    // Typed in lower case, shown and added in upper case; the list is rebuilt
    // when the wizard is finished and shows the new symbol's information mark.
    input().clear();
    QTest::keyClicks(&input(), QStringLiteral("xyz"));
    EXPECT_EQ(input().text(), "XYZ");
    click(QStringLiteral("lblAdd"));
    // The click returns with the wizard still open, so the test can inspect it and finish it by
    // hand. A null here ends the test before the pointer is used.
    ASSERT_NE(CD_frmStockInfoWizard::current(), nullptr);
    EXPECT_EQ(CD_frmStockInfoWizard::current()->symbol(), "XYZ");
    EXPECT_FALSE(manager().isEnabled());
    CD_frmStockInfoWizard::current()->lblFinish_Click();
    // trimmed() keeps the comparison independent of blanks around the stored symbol.
    EXPECT_EQ(readInfo("XYZ").Symbol.trimmed(), "XYZ");
    // XYZ has an information file and no prices; either kind of file is enough for a row.
    EXPECT_EQ(columnTexts(list(), kSymbol), (QStringList{"BHP", "XYZ"}));
    EXPECT_THAT(columnIcons(list(), kInfo), ElementsAre(icons::kEmptySquare, icons::kInformation));
    EXPECT_TRUE(manager().isEnabled());

    // Enter in the list opens the wizard for the selected symbol.
    selectSymbol("BHP");
    // The key goes to the view inside the grid, the widget that holds the rows.
    QTest::keyClick(list().view(), Qt::Key_Return);
    ASSERT_NE(CD_frmStockInfoWizard::current(), nullptr);
    CD_frmStockInfoWizard::current()->lblFinish_Click();
    EXPECT_TRUE(hasInfo("BHP"));
    EXPECT_THAT(columnIcons(list(), kInfo), ElementsAre(icons::kInformation, icons::kInformation));
    manager().Unload();
}

TEST_F(InformationManager, removing_one_kind_of_file_keeps_the_row_while_the_other_kind_is_stored)
{
    storeInfo("BHP", "BHP Group");
    storePrices("BHP");
    storePrices("NAB");
    open();
    ModalScript script;

    // No keeps everything.
    selectSymbol("BHP");
    script.answerMessageBox(CD_frmMsgbox::No);
    click(QStringLiteral("lblRemoveData"));
    EXPECT_TRUE(hasPrices("BHP"));
    // Row 1 is BHP, since the list is sorted and NAB follows it.
    EXPECT_EQ(list().CellIcon(1, kData), icons::kPriceData);

    // The price data goes; the row stays with its information mark.
    script.answerMessageBox(CD_frmMsgbox::Yes);
    click(QStringLiteral("lblRemoveData"));
    EXPECT_FALSE(hasPrices("BHP"));
    EXPECT_TRUE(hasInfo("BHP"));
    EXPECT_EQ(columnTexts(list(), kSymbol), (QStringList{"BHP", "NAB"}));
    EXPECT_EQ(list().CellIcon(1, kData), icons::kEmptySquare);
    EXPECT_EQ(list().CellIcon(1, kInfo), icons::kInformation);

    // Its information goes too: nothing is left, so the row goes.
    selectSymbol("BHP");
    script.answerMessageBox(CD_frmMsgbox::Yes);
    click(QStringLiteral("lblRemoveInfo"));
    EXPECT_FALSE(hasInfo("BHP"));
    EXPECT_EQ(columnTexts(list(), kSymbol), QStringList{"NAB"});

    // NAB has no information: removing its price data removes the row.
    selectSymbol("NAB");
    script.answerMessageBox(CD_frmMsgbox::Yes);
    click(QStringLiteral("lblRemoveData"));
    EXPECT_FALSE(hasPrices("NAB"));
    EXPECT_EQ(list().Rows(), 0);

    // The same price data question appears twice because the first was answered No and the second
    // Yes. Four clicks give exactly four boxes, so a removal shows no further message when it
    // succeeds.
    EXPECT_THAT(boxes(script),
                ElementsAre(Box{"Are you sure you wish to remove Price Data for 'BHP'.", "Confirm Price Data Removal"},
                            Box{"Are you sure you wish to remove Price Data for 'BHP'.", "Confirm Price Data Removal"},
                            Box{"Are you sure you wish to remove Symbol Information for 'BHP'.",
                                "Confirm Information Removal"},
                            Box{"Are you sure you wish to remove Price Data for 'NAB'.", "Confirm Price Data Removal"}));
    manager().Unload();
}

TEST_F(InformationManager, typing_selects_the_first_symbol_that_starts_with_the_text)
{
    // The rows are ANZ 1, BHP 2, BOQ 3 and CBA 4, so "B" fits two neighbours and "BO" only the
    // second of them.
    for (const char* symbol : {"ANZ", "BHP", "BOQ", "CBA"})
        storePrices(QString::fromLatin1(symbol));
    open();
    // Row 0 means that nothing is selected, which is the state after opening.
    EXPECT_EQ(list().SelectedRow(), 0);

    QTest::keyClicks(&input(), QStringLiteral("b"));
    // Selecting a row normally writes its symbol into the box, as the end of this test shows. The
    // search must not do that: with "BHP" in the box, the next key could not make "BO".
    EXPECT_EQ(input().text(), "B"); // the box keeps what was typed
    EXPECT_EQ(list().SelectedRow(), 2);
    QTest::keyClicks(&input(), QStringLiteral("o"));
    EXPECT_EQ(input().text(), "BO");
    EXPECT_EQ(list().SelectedRow(), 3);
    // A prefix that no symbol has keeps the selection.
    QTest::keyClicks(&input(), QStringLiteral("x"));
    EXPECT_EQ(list().SelectedRow(), 3);

    // Selecting a row puts its symbol into the box.
    list().setSelectedRow(4);
    EXPECT_EQ(input().text(), "CBA");
    manager().Unload();
}

TEST_F(InformationManager, buttons_without_a_usable_selection_say_why)
{
    storeInfo("XYZ");
    open();
    ModalScript script;
    // Five answers serve six clicks, because the first button shows no box.
    for (int k = 0; k < 5; ++k)
        script.answerMessageBox(CD_frmMsgbox::Ok);

    click(QStringLiteral("lblStockInfo")); // no message: nothing happens
    click(QStringLiteral("lblRemoveData"));
    click(QStringLiteral("lblRemoveInfo"));
    click(QStringLiteral("lblRenameCompany"));
    click(QStringLiteral("lblSplitAdjustment"));
    selectSymbol("XYZ");
    // XYZ is stored with information only, so the selection is accepted and the missing prices are
    // what stops the split.
    click(QStringLiteral("lblSplitAdjustment"));

    EXPECT_THAT(
        boxes(script),
        ElementsAre(Box{"Please select a symbol.", "Remove Error"},
                    Box{"You have to select the symbol that you wish to remove Symbol Information for.", "Remove Error"},
                    Box{"Please select a company symbol to rename.", "Rename Company Error"},
                    Box{"Please select a stock before attempting a split adjustment.", "Error"},
                    Box{"No price data found for XYZ.", "Data Error"}));
    EXPECT_TRUE(hasInfo("XYZ"));
    click(QStringLiteral("lblOK"));
    EXPECT_FALSE(manager().isLoaded());
}

TEST_F(InformationManager, split_opens_the_adjustment_for_the_selected_symbol_and_takes_input_back_after)
{
    storePrices("BHP");
    open();
    selectSymbol("BHP");
    click(QStringLiteral("lblSplitAdjustment"));

    // The form is looked up by name among the loaded forms. The QPointer turns null if the form is
    // deleted, so it can still be tested after the cancel.
    QPointer<platform::ui::Form> split = platform::ui::loadedForms().find(QStringLiteral("CD_frmSplitAdjustment"));
    ASSERT_NE(split, nullptr);
    EXPECT_TRUE(split->isVisible());
    EXPECT_EQ(control<QLabel>(*split, QStringLiteral("lblSymbol")).text(), "BHP");
    EXPECT_FALSE(manager().isEnabled());

    UpkeepWindows::click(*split, QStringLiteral("lblCancel"));
    // Closing may delete the form or just unload it, and either will do. The null test comes first
    // because isLoaded needs a living object.
    EXPECT_TRUE(split.isNull() || !split->isLoaded());
    EXPECT_TRUE(manager().isEnabled());
    click(QStringLiteral("lblOK"));
}
} // namespace CD_frmInformationManager_test
