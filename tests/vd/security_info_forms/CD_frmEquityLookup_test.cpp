/*
 * Drives the symbol search window as a user would, from a form with a text box to the symbol
 * written back into that box. Each test stores information and price files, opens the lookup from
 * a caller form, searches, and then applies or quits. The caller's name matters, because it
 * decides which forms get the input back when the lookup closes. Caller forms are gathered in the
 * fixture and released after the lookup.
 */
#include "vd/security_info_forms/CD_frmEquityLookup.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "tests/vd/market_data_upkeep/upkeep_folders.h"

#include <QLineEdit>
#include <QPointer>
#include <QSet>

#include <gtest/gtest.h>

namespace CD_frmEquityLookup_test {
using namespace vd;

namespace {

class EquityLookup : public UpkeepWindows {
protected:
    // The lookup goes first because it writes into a box that a caller form owns. The pointers are
    // guarded, so a window that has already been deleted is passed over.
    void TearDown() override
    {
        if (lookup)
            lookup->Unload();
        for (auto& form : callers) {
            if (form)
                form->Unload();
            delete form;
        }
        UpkeepWindows::TearDown();
    }

    // A loaded form of that name with a symbol box, opening the search.
    CD_frmEquityLookup& openFrom(const QString& formName)
    {
        auto* form = new platform::ui::Form(formName, platform::ui::Form::Placement::Window);
        callers.append(form);
        // The starting text lets a test tell a box that was left alone from one that was
        // overwritten with an empty symbol.
        box = new QLineEdit(QStringLiteral("typed"), form);
        form->Load();
        lookup = CD_frmEquityLookup::Invoke_Lookup(*box);
        return *lookup;
    }
    void search(const QString& text)
    {
        lookup->txtInput->setText(text);
        lookup->lblLookup_Click();
    }
    QStringList symbols() { return columnTexts(*lookup->lstResults, 4); }

    QList<QPointer<platform::ui::Form>> callers;
    QLineEdit* box = nullptr;
    QPointer<CD_frmEquityLookup> lookup;
};

} // namespace

TEST_F(EquityLookup, results_show_their_marks_and_price_only_symbols_last)
{
    storeInfo(QStringLiteral("BHP"), QStringLiteral("BHP Billiton"));
    storeInfo(QStringLiteral("NAB"), QStringLiteral("National Australia Bank"));
    // BHP has both kinds of file and BHPO only prices, so the first search meets a symbol from
    // each source.
    storePrices(QStringLiteral("BHP"));
    storePrices(QStringLiteral("BHPO"));
    openFrom(QStringLiteral("CD_frmStockInfoWizard"));
    EXPECT_EQ(lookup->lstResults->Columns(), 5);
    EXPECT_EQ(lookup->lstResults->ColumnWidth(1), 22);

    search(QStringLiteral("bhp"));
    EXPECT_EQ(symbols(), (QStringList{"BHP", "BHPO"}));
    EXPECT_EQ(columnTexts(*lookup->lstResults, 5), (QStringList{"BHP Billiton", ""}));
    // The three icon columns stand for symbol, name and note. A column where nothing was found
    // shows 23: BHP matches in symbol and name, BHPO in the symbol alone, and neither has a
    // matching note.
    EXPECT_EQ(columnIcons(*lookup->lstResults, 1), (std::vector<int>{49, 49}));
    EXPECT_EQ(columnIcons(*lookup->lstResults, 2), (std::vector<int>{50, 23}));
    EXPECT_EQ(columnIcons(*lookup->lstResults, 3), (std::vector<int>{23, 23}));

    // Each search starts afresh; an empty text searches nothing.
    search(QStringLiteral("austral"));
    EXPECT_EQ(symbols(), (QStringList{"NAB"}));
    search(QString());
    // The rows of the search before stay in the grid, because an empty text does not even clear
    // it.
    EXPECT_EQ(symbols(), (QStringList{"NAB"}));
    search(QStringLiteral(" ")); // a blank is in every padded field
    const QStringList all = symbols();
    // BHPO is missing because it has no information file, and the symbol taken from its price file
    // name holds no blank.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()), (QSet<QString>{"BHP", "NAB"}));
}

TEST_F(EquityLookup, apply_takes_the_selected_row_or_the_first_and_writes_after_unloading)
{
    storeInfo(QStringLiteral("ANZ"), QStringLiteral("ANZ Banking"));
    storeInfo(QStringLiteral("ANZPA"), QStringLiteral("ANZ Preference"));
    openFrom(QStringLiteral("VIEW_frmCharting"));
    search(QStringLiteral("anz"));
    ASSERT_EQ(symbols().size(), 2);
    const QString second = symbols().at(1);
    // Grid rows count from 1, so row 2 is the entry at position 1 of the list.
    lookup->lstResults->setSelectedRow(2);
    lookup->lblApply_Click();
    EXPECT_EQ(box->text(), second);
    EXPECT_FALSE(lookup->isLoaded());

    openFrom(QStringLiteral("VIEW_frmCharting"));
    search(QStringLiteral("anz"));
    const QString first = symbols().at(0);
    // No row was selected in this new window, so the first one is taken.
    lookup->lblApply_Click();
    EXPECT_EQ(box->text(), first);

    openFrom(QStringLiteral("VIEW_frmCharting"));
    lookup->lblApply_Click();
    EXPECT_EQ(box->text(), QString()); // no rows: the empty symbol

    openFrom(QStringLiteral("VIEW_frmCharting"));
    lookup->lblQuit_Click();
    // Quitting leaves the box as it was, whereas applying without rows has just emptied one.
    EXPECT_EQ(box->text(), QStringLiteral("typed"));
}

TEST_F(EquityLookup, closing_gives_the_input_back_to_the_buy_dialog_alone_or_to_every_form)
{
    struct Case { const char* caller; bool callerOnly; };
    // The watch list editor is treated like the buy dialog: it alone gets the input back. Any form
    // outside that rule, here the add issue dialog, leads to every form being enabled, which the
    // tray shows.
    for (const Case& c : {Case{"PORTFOLIO_frmBuy", true}, Case{"MARKET_frmEditWatchList", true},
                          Case{"PORTFOLIO_frmAddIssue", false}}) {
        openFrom(QString::fromLatin1(c.caller));
        platform::ui::Form& caller = *callers.last();
        EXPECT_FALSE(caller.isEnabled()) << c.caller;
        EXPECT_TRUE(lookup->isEnabled());
        lookup->lblQuit_Click();
        EXPECT_TRUE(caller.isEnabled()) << c.caller;
        EXPECT_EQ(tray().isEnabled(), !c.callerOnly) << c.caller;
        // Unloaded here so that the next pass starts without this caller among the loaded forms.
        caller.Unload();
    }
}
} // namespace CD_frmEquityLookup_test
