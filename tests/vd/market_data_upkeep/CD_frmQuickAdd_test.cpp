// The quick-add dialog: adding to a watch list up to its limit, and handing a
// chosen portfolio to the buy dialog.
#include "vd/market_data_upkeep/CD_frmQuickAdd.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/vd/market_data_upkeep/upkeep_folders.h"
#include "vd/core/core_context.h"
#include "vd/market_data_upkeep/quick_add_choices.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QTest>

#include <gmock/gmock.h>

namespace CD_frmQuickAdd_test {
using namespace vd;
using platform::ui::ModalBox;
using ::testing::ElementsAre;
namespace icons = platform::grid::icons;

namespace {

using Message = std::pair<QString, QString>;

// Runs the quick-add dialog in its two modes, adding a symbol to a watch list and buying it into a
// portfolio. A test writes the lists or supplies the portfolios, calls Invoke with symbol and
// mode, chooses a row and confirms by click, Enter or double click. Outcomes are read from the
// watch list files or from the recorded purchase. Prompts for a missing selection are answered and
// read through a ModalScript, while refusals of an add arrive in the inherited messages. The
// dialog is a shared instance, so whether it is still loaded matters at each step.
class QuickAdd : public UpkeepWindows {
protected:
    static CD_frmQuickAdd& dialog() { return CD_frmQuickAdd::instance(); }
    platform::grid::Grid& list() { return control<platform::grid::Grid>(dialog(), QStringLiteral("lstAddTo")); }
    void chooseRow(const QString& text)
    {
        // A missing text gives -1 from indexOf and so row 0, which the check below rejects; the
        // first row gives 0 and becomes 1.
        const int row = int(columnTexts(list(), 1).indexOf(text)) + 1;
        ASSERT_GT(row, 0) << text.toStdString();
        list().setSelectedRow(row);
    }
    static QStringList symbols(int count)
    {
        QStringList list;
        // Pads the number with zeros to three digits: 1 gives S001 and 100 gives S100. The entries
        // are all different and none equals the symbols the tests add.
        for (int k = 1; k <= count; ++k)
            list.append(QStringLiteral("S%1").arg(k, 3, 10, QLatin1Char('0')));
        return list;
    }
};

} // namespace

TEST_F(QuickAdd, a_watch_list_takes_its_hundredth_entry_and_refuses_the_next)
{
    // The two sides of the limit: 99 entries take one more and reach 100, while 100 entries take
    // none.
    writeWatchList("Ninety nine.vdl", symbols(99));
    writeWatchList("Full.vdl", symbols(100));
    const QByteArray full = readFile("Data/Watch Lists/ASX/Full.vdl");

    dialog().Invoke(QStringLiteral("BHP"), quick_add::kAddToWatchList);
    EXPECT_TRUE(dialog().isEnabled());
    EXPECT_FALSE(tray().isEnabled());
    chooseRow(QStringLiteral("Full"));
    QTest::keyClick(&list(), Qt::Key_Return);
    EXPECT_EQ(messages, (std::vector<Message>{{"You cannot have more than 100 entries in a Watch List.", "Error"}}));
    EXPECT_EQ(readFile("Data/Watch Lists/ASX/Full.vdl"), full);
    EXPECT_TRUE(dialog().isVisible()); // another list may be chosen

    chooseRow(QStringLiteral("Ninety nine"));
    click(dialog(), QStringLiteral("lblOK"));
    // The new symbol goes to the end, and the 99 entries before it keep their order.
    EXPECT_EQ(readWatchList("Ninety nine.vdl"), symbols(99) << QStringLiteral("BHP"));
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_TRUE(tray().isEnabled());
}

TEST_F(QuickAdd, offers_the_watch_lists_by_stored_name_and_refuses_a_symbol_already_listed)
{
    writeWatchList("Banks.vdl", {"NAB"});
    writeWatchList("Resources %A1.vdl", {}); // "Resources #1" in file-name form
    // Left out of the offer because of its extension in capitals; notes.txt is left out as well.
    writeWatchList("Old.VDL", {});
    writeFile("Data/Watch Lists/ASX/notes.txt", "");

    dialog().Invoke(QStringLiteral("NAB"), quick_add::kAddToWatchList);
    EXPECT_EQ(list().ColumnKey(1), "Main");
    QStringList offered = columnTexts(list(), 1);
    // Sorted here because the test does not fix the order in which the dialog offers the lists.
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"Banks", "Resources %A1"}));
    EXPECT_THAT(columnIcons(list(), 1), ElementsAre(icons::kWatchList, icons::kWatchList));

    {
        ModalScript script;
        script.answerMessageBox(CD_frmMsgbox::Ok);
        // No row is selected after opening, so OK prompts for a choice and the dialog stays open.
        click(dialog(), QStringLiteral("lblOK"));
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown().front().text, "Please select the watch list to which you wish to add 'NAB'.");
        EXPECT_EQ(script.shown().front().title, "Selection Error");
    }

    chooseRow(QStringLiteral("Banks"));
    click(dialog(), QStringLiteral("lblOK"));
    EXPECT_EQ(messages, (std::vector<Message>{{"'NAB' already exists in the selected watch list.", "Add Error"}}));
    EXPECT_TRUE(dialog().isVisible());

    // A double click on a row acts as OK.
    chooseRow(QStringLiteral("Resources %A1"));
    const int row = list().SelectedRow();
    // The signal is sent directly with row and column, which avoids working out a mouse position
    // inside the grid.
    emit list().DblClick(row, 1);
    EXPECT_EQ(readWatchList("Resources %A1.vdl"), QStringList{"NAB"});
    EXPECT_FALSE(dialog().isLoaded());
}

TEST_F(QuickAdd, lists_the_portfolios_of_the_market)
{
    for (const char* name : {"Super Fund", "Trading"}) {
        PortfolioEntry portfolio;
        portfolio.Name.assign(QString::fromLatin1(name));
        portfolios().PortfolioList.push_back(portfolio);
    }
    // A separate object, because setPortfolioServices changes the shared instance in another test
    // and this one needs the default services.
    CD_frmQuickAdd fresh; // with the engine's own services
    fresh.Load();
    fresh.UPDATE_Portfolios();
    // The names are already in the grid, so the shared list is emptied before the check and stays
    // clean even if the check fails.
    portfolios().reset();
    EXPECT_EQ(columnTexts(control<platform::grid::Grid>(fresh, QStringLiteral("lstAddTo")), 1),
              (QStringList{"Super Fund", "Trading"}));
}

TEST_F(QuickAdd, a_chosen_portfolio_goes_to_the_buy_dialog_which_alone_takes_input)
{
    platform::ui::Form buyDialog(QStringLiteral("PORTFOLIO_frmBuy"), platform::ui::Form::Placement::Window);
    std::vector<std::pair<int, QString>> bought;
    CD_frmQuickAdd::PortfolioServices engine;
    engine.portfolioNames = [] {
        // Blanks behind the first name and in front of the second show that the dialog trims names
        // before listing them.
        return QStringList{QStringLiteral("Super Fund                    "), QStringLiteral("  Trading"),
                           QStringLiteral("Kids")};
    };
    engine.openBuyDialog = [&](std::int16_t portfolio, const QString& symbol) -> platform::ui::Form* {
        bought.emplace_back(portfolio, symbol);
        buyDialog.Show();
        // Returning the form tells the dialog which window is to receive the input.
        return &buyDialog;
    };
    // Set before Invoke, which fills the list from these services.
    dialog().setPortfolioServices(engine);

    // Escape quits: every form takes input again, nothing is bought.
    dialog().Invoke(QStringLiteral(" BHP "), quick_add::kBuyIntoPortfolio);
    EXPECT_EQ(columnTexts(list(), 1), (QStringList{"Super Fund", "Trading", "Kids"}));
    EXPECT_THAT(columnIcons(list(), 1), ElementsAre(icons::kPortfolio, icons::kPortfolio, icons::kPortfolio));
    QTest::keyClick(&dialog(), Qt::Key_Escape);
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_TRUE(tray().isEnabled());
    EXPECT_TRUE(bought.empty());

    dialog().Invoke(QStringLiteral(" BHP "), quick_add::kBuyIntoPortfolio);
    {
        ModalScript script;
        script.answerMessageBox(CD_frmMsgbox::Ok);
        click(dialog(), QStringLiteral("lblOK"));
        ASSERT_EQ(script.shown().size(), 1u);
        // The prompt quotes the symbol as it was passed, blanks included, while the purchase below
        // receives it trimmed.
        EXPECT_EQ(script.shown().front().text, "Please select the portfolio to which you wish to add ' BHP '.");
    }
    list().setSelectedRow(2);
    click(dialog(), QStringLiteral("lblOK"));
    // Row 2 is Trading, and the portfolio number handed over is 2, so portfolios count from 1 like
    // the rows.
    EXPECT_EQ(bought, (std::vector<std::pair<int, QString>>{{2, "BHP"}}));
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_TRUE(buyDialog.isEnabled());
    // Closing after a purchase does not release the other forms as Escape did; the input passes to
    // the buy dialog alone.
    EXPECT_FALSE(tray().isEnabled());
    buyDialog.Unload();
}
} // namespace CD_frmQuickAdd_test
