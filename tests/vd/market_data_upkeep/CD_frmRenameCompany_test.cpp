// The rename dialog opened from the information manager: its check, the
// question before taking over another symbol's files, the holdings, and
// what the manager shows afterwards.
#include "vd/market_data_upkeep/CD_frmRenameCompany.h"

#include "platform/grid/grid.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/vd/market_data_upkeep/upkeep_folders.h"
#include "vd/core/core_context.h"
#include "vd/market_data_upkeep/CD_frmInformationManager.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <gmock/gmock.h>

namespace CD_frmRenameCompany_test {
using namespace vd;
using platform::ui::ModalBox;
using ::testing::ElementsAre;

namespace {

// Drives the rename from the real information manager and checks the result on disk as well as on
// screen. Each test stores files for a few symbols, opens the dialog through the manager's button,
// types, and confirms or escapes. It then reads back the folders, the watch lists and the enabled
// state of the windows. Manager and dialog are reached through instance(), so tests close the
// dialog and end by unloading the manager. Boxes that a click will raise are scripted before that
// click.
class RenameCompany : public UpkeepWindows {
protected:
    static CD_frmInformationManager& manager() { return CD_frmInformationManager::instance(); }
    static CD_frmRenameCompany& dialog() { return CD_frmRenameCompany::instance(); }
    platform::grid::Grid& list() { return control<platform::grid::Grid>(manager(), QStringLiteral("lstSymbols")); }

    // Opens the manager and, for `symbol`, the rename dialog through its button.
    void openRenameFor(const QString& symbol)
    {
        // The manager is shown after the test has stored its files, so that its list has the
        // symbol to select.
        manager().Show();
        // Grid rows count from 1 here. The first listed symbol has index 0 and becomes row 1,
        // while a missing symbol gives -1 + 1 = 0, which the next check rejects.
        const int row = int(columnTexts(list(), CD_frmInformationManager::kSymbolColumn).indexOf(symbol)) + 1;
        ASSERT_GT(row, 0);
        list().setSelectedRow(row);
        click(manager(), QStringLiteral("lblRenameCompany"));
        // A failed ASSERT in a helper leaves only the helper, so the calling test would still run
        // on after a dialog that did not open.
        ASSERT_TRUE(dialog().isVisible());
    }
    // Sets both fields exactly as given, outer blanks included, so tests can show what the dialog
    // trims. Leaving out newName empties the name field.
    void type(const QString& newSymbol, const QString& newName = QString())
    {
        control<QLineEdit>(dialog(), QStringLiteral("txtNewSymbol")).setText(newSymbol);
        control<QLineEdit>(dialog(), QStringLiteral("txtNewName")).setText(newName);
    }
    // Returns the complete sorted folder content. Comparing against it proves that the old file is
    // gone as well as that the new one exists.
    QStringList filesIn(const QString& folder) const { return QDir(folder).entryList(QDir::Files, QDir::Name); }
};

} // namespace

TEST_F(RenameCompany, renames_abc_to_xyz_everywhere_and_hands_the_input_back_to_the_manager)
{
    storeInfo("ABC", "Old Name");
    storePrices("ABC");
    storePrices("NAB");
    // The symbol is listed twice to show that each occurrence is renamed, not just the first.
    writeWatchList("Mine.vdl", {"ABC", "ABC"});
    // ABCD begins with ABC but is another symbol, so it must survive. A rename by plain prefix
    // would turn it into XYZD.
    writeChartSet("Mine.vdc", {"ABC - MA (20 days)", "ABCD - Price ()", "<Empty Slot>"});
    openRenameFor("ABC");
    // While the dialog is open it alone takes input; the manager that opened it and the tray are
    // both disabled.
    EXPECT_TRUE(dialog().isEnabled());
    EXPECT_FALSE(manager().isEnabled());
    EXPECT_FALSE(tray().isEnabled());

    type("XYZ", "  New Name  ");
    // Return pressed inside the name field must confirm just as a click on lblOK does.
    QTest::keyClick(&control<QLineEdit>(dialog(), QStringLiteral("txtNewName")), Qt::Key_Return);

    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_EQ(filesIn(core().InfoPath), QStringList{"_XYZ.vdi"});
    // NAB belongs to no part of the rename and has to stay beside the moved file.
    EXPECT_EQ(filesIn(core().PriceDataPath), (QStringList{"_NAB.vdd", "_XYZ.vdd"}));
    EXPECT_EQ(readInfo("XYZ").Name.trimmed(), "New Name");
    EXPECT_EQ(readWatchList("Mine.vdl"), (QStringList{"XYZ", "XYZ"}));
    EXPECT_EQ(readChartSet("Mine.vdc"), (QStringList{"XYZ - MA (20 days)", "ABCD - Price ()", "<Empty Slot>"}));
    // The manager shows the new symbol and alone takes input again.
    EXPECT_EQ(columnTexts(list(), CD_frmInformationManager::kSymbolColumn), (QStringList{"NAB", "XYZ"}));
    EXPECT_TRUE(manager().isEnabled());
    // Closing the dialog hands input back one step only, to the manager. The tray stays disabled
    // until the manager itself is unloaded.
    EXPECT_FALSE(tray().isEnabled());
    manager().Unload();
    EXPECT_TRUE(tray().isEnabled());
}

TEST_F(RenameCompany, an_invalid_new_symbol_is_reported_and_changes_nothing)
{
    storeInfo("ABC", "Old Name");
    writeWatchList("Mine.vdl", {"ABC"});
    openRenameFor("ABC");
    const QString message = "[RENAME COMPANY ERROR] Invalid symbol (must be between 3 and 6 characters).";
    // AB is too short at 2 characters and ABCDEFG too long at 7. "../X" has 4 and "X Y Z" has 5,
    // so these two fit the length and are refused for their characters, yet the message is the
    // same.
    for (const QString& typed : {QStringLiteral("AB"), QStringLiteral("ABCDEFG"), QStringLiteral("../X"),
                                 QStringLiteral("X Y Z")}) {
        // A new script for each input keeps the message checked below from being one left by an
        // earlier round.
        ModalScript script;
        script.closeExceptionList();
        type(typed, QStringLiteral("Other"));
        click(dialog(), QStringLiteral("lblOK"));
        EXPECT_EQ(script.lastExceptionList(), QStringList{message}) << typed.toStdString();
        // The dialog has to stay open, because the next round types over the refused symbol.
        EXPECT_TRUE(dialog().isVisible());
    }
    EXPECT_EQ(filesIn(core().InfoPath), QStringList{"_ABC.vdi"});
    EXPECT_EQ(readInfo("ABC").Name.trimmed(), "Old Name");
    EXPECT_EQ(readWatchList("Mine.vdl"), QStringList{"ABC"});

    // Escape leaves without a change.
    QTest::keyClick(&dialog(), Qt::Key_Escape);
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_EQ(filesIn(core().InfoPath), QStringList{"_ABC.vdi"});
    EXPECT_TRUE(manager().isEnabled());
    manager().Unload();
}

TEST_F(RenameCompany, taking_over_a_symbol_that_has_files_is_asked_first)
{
    storeInfo("ABC", "Old");
    storePrices("ABC");
    // XYZ has information but no prices. One of the two files is enough to bring up the question.
    storeInfo("XYZ", "Kept");
    writeWatchList("Mine.vdl", {"ABC"});
    openRenameFor("ABC");
    type("XYZ", "New");
    const QString question = "'XYZ' already has price data or information. Do you wish to replace it with that of 'ABC'?";

    {
        ModalScript script;
        script.answerMessageBox(CD_frmMsgbox::No);
        click(dialog(), QStringLiteral("lblOK"));
        // Stops the test here if no box appeared, since front() on an empty list is undefined.
        ASSERT_EQ(script.shown(ModalBox::MessageBox).size(), 1u);
        EXPECT_EQ(script.shown().front().text, question);
        EXPECT_EQ(script.shown().front().title, "Confirm Rename");
        EXPECT_EQ(script.shown().front().type, CD_frmMsgbox::YesNo);
    }
    EXPECT_TRUE(dialog().isVisible());
    // After No, both symbols keep their own records and the watch list still names ABC.
    EXPECT_EQ(readInfo("XYZ").Name.trimmed(), "Kept");
    EXPECT_EQ(readInfo("ABC").Name.trimmed(), "Old");
    EXPECT_TRUE(hasPrices("ABC"));
    EXPECT_EQ(readWatchList("Mine.vdl"), QStringList{"ABC"});

    {
        // The fields still hold XYZ and New from before, so a second click on OK asks again
        // without retyping.
        ModalScript script;
        script.answerMessageBox(CD_frmMsgbox::Yes);
        click(dialog(), QStringLiteral("lblOK"));
    }
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_EQ(readInfo("XYZ").Name.trimmed(), "New");
    EXPECT_FALSE(hasInfo("ABC"));
    // XYZ had no price file before, so this one can only have come from ABC.
    EXPECT_TRUE(hasPrices("XYZ"));
    EXPECT_EQ(readWatchList("Mine.vdl"), QStringList{"XYZ"});
    manager().Unload();
}

TEST_F(RenameCompany, holdings_are_renamed_and_the_portfolio_view_redisplayed_only_for_the_current_portfolio)
{
    storePrices("ABC");
    storePrices("DEF");
    // Records what the dialog asks of the portfolio side. The callbacks below write to it by
    // reference, so it is declared ahead of them.
    struct Calls {
        std::vector<std::pair<QString, QString>> renamed;
        QStringList displayed;
    } calls;
    // Builds a set of callbacks whose renameHoldings reports whether the current portfolio holds
    // the symbol. currentHolds is captured by value because the parameter is gone by the time the
    // dialog calls back.
    auto portfolioEngine = [&calls](bool currentHolds) {
        CD_frmRenameCompany::PortfolioServices services;
        services.renameHoldings = [&calls, currentHolds](const QString& oldSymbol, const QString& newSymbol) {
            calls.renamed.emplace_back(oldSymbol, newSymbol);
            return currentHolds;
        };
        // An empty list means no objection, so the rename goes ahead.
        services.renameRefusals = [](const QString&, const QString&) { return QStringList(); };
        services.currentPortfolioName = [] { return QStringLiteral("Super Fund"); };
        services.displayPortfolio = [&calls](const QString& name) { calls.displayed.append(name); };
        return services;
    };

    dialog().setPortfolioServices(portfolioEngine(false));
    openRenameFor("ABC");
    // The blanks are dropped but the lower case is kept: the engine receives "abc1".
    type(" abc1 ");
    click(dialog(), QStringLiteral("lblOK"));
    dialog().setPortfolioServices(portfolioEngine(true));
    // DEF has only a price file, which is enough for the manager to list it.
    openRenameFor("DEF");
    type("GHI");
    click(dialog(), QStringLiteral("lblOK"));

    EXPECT_THAT(calls.renamed, ElementsAre(std::pair<QString, QString>{"ABC", "abc1"},
                                           std::pair<QString, QString>{"DEF", "GHI"}));
    // Two renames but one redisplay: the first reported false and the second true.
    EXPECT_EQ(calls.displayed, QStringList{"Super Fund"});
    EXPECT_TRUE(manager().isEnabled());
    EXPECT_FALSE(tray().isEnabled());
    manager().Unload();
}

// A rename that the portfolio engine refuses (two holdings of a portfolio
// would become one past what a holding holds) is told in one box before
// anything is renamed or asked: the files, the holdings and the watch lists
// stay, and the dialog stays open for another symbol.
TEST_F(RenameCompany, a_rename_the_holdings_refuse_is_one_box_and_renames_nothing)
{
    storeInfo("ABC", "Old");
    storePrices("ABC");
    storeInfo("XYZ", "Kept");
    writeWatchList("Mine.vdl", {"ABC"});
    int renames = 0;
    CD_frmRenameCompany::PortfolioServices services;
    // Counts calls, so the test can show that a refusal stops the rename before the holdings are
    // touched.
    services.renameHoldings = [&renames](const QString&, const QString&) {
        ++renames;
        return false;
    };
    services.renameRefusals = [](const QString& oldSymbol, const QString& newSymbol) {
        // Builds the reason from the symbols it is given, so the expected text below also shows
        // that " XYZ " arrives trimmed.
        return QStringList{"\"Trades\": " + oldSymbol + " and " + newSymbol + " together would hold too much."};
    };
    services.currentPortfolioName = [] { return QString(); };
    services.displayPortfolio = [](const QString&) {};
    dialog().setPortfolioServices(services);
    openRenameFor("ABC");
    type(" XYZ ", "New");
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok);
    click(dialog(), QStringLiteral("lblOK"));

    // XYZ already has information, which would normally raise the replace question. Exactly one
    // box shows that the refusal comes first and ends the attempt.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().front().title, "Rename Company Error");
    EXPECT_EQ(script.shown().front().type, CD_frmMsgbox::OkOnly);
    EXPECT_EQ(script.shown().front().text,
              "'ABC' cannot be renamed 'XYZ': in a portfolio that holds both, the two holdings would become one "
              "holding past what a holding can hold:\n\"Trades\": ABC and XYZ together would hold too much.\n\n"
              "Nothing was renamed.");
    EXPECT_EQ(renames, 0);
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(readInfo("ABC").Name.trimmed(), "Old");
    EXPECT_EQ(readInfo("XYZ").Name.trimmed(), "Kept");
    EXPECT_TRUE(hasPrices("ABC"));
    // XYZ started without prices, so a price file here would mean that ABC's had been moved.
    EXPECT_FALSE(hasPrices("XYZ"));
    EXPECT_EQ(readWatchList("Mine.vdl"), QStringList{"ABC"});
    // The refusal left the dialog open, so it is closed before the manager beneath it.
    QTest::keyClick(&dialog(), Qt::Key_Escape);
    manager().Unload();
}
} // namespace CD_frmRenameCompany_test
