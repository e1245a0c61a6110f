// The market view: its grid filled from the market list and updated for one
// symbol, sorting, the double-click and mouse-up actions, the layout, and
// saving the displayed symbols as a watch list.
#include "vd/market_watch_forms/VIEW_frmMarket.h"

#include "platform/grid/cell_formats.h"
#include "platform/grid/grid.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/loaded_forms.h"
#include "platform/ui/twips.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/vd/market_watch_forms/market_watch_windows.h"
#include "vd/core/window_hooks.h"
#include "vd/market_watch/market_rows.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch_forms/modMarketWatch_grids.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/CD_frmProcessing.h"
#include "vd/ui_common/CD_frmWorking.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <gmock/gmock.h>

namespace VIEW_frmMarket_test {
using namespace vd;
using namespace vd::market_rows;
using platform::grid::Grid;
using platform::ui::ModalBox;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Runs the real view with its outward calls replaced by ones that append a line to calls, so a
// test can compare which actions ran, with which symbol and in what order. The view and the
// exception window are shared instances that a test may leave loaded, which is why TearDown
// unloads them.
class MarketView : public MarketWatchWindows {
protected:
    void SetUp() override
    {
        MarketWatchWindows::SetUp();
        // The wizard and the toolbar lie above the view, which reaches them
        // through the shell's hooks.
        WindowHooks& hooks = windowHooks();
        // The text holds the section number and gains " refreshing" if either refresh flag is set,
        // so an unexpected refresh fails the comparison too.
        hooks.openStockInformation = [this](const StockInformationRequest& request) {
            calls << QStringLiteral("wizard %1 at %2").arg(request.symbol).arg(request.section)
                         + (request.refreshedGrid || request.refreshedForm ? QStringLiteral(" refreshing") : QString());
        };
        hooks.showLookupText = [this](const QString& text) { calls << "toolbar " + text; };
        VIEW_frmMarket::Services services;
        services.openAlerts = [this](const QString& symbol) { calls << "alerts " + symbol; };
        services.openInfo = [this](const QString& symbol) { calls << "info " + symbol; };
        services.openColumnChooser = [this](Grid& grid) { calls << "columns " + grid.Name(); };
        // The factory keeps its own copy of services, because the local one is gone when the view
        // is made after SetUp. The callbacks point at this fixture, so each test registers a
        // factory anew.
        platform::ui::registerFormFactory(QStringLiteral("VIEW_frmMarket"),
                                          [services] { return std::make_unique<VIEW_frmMarket>(services); });
    }
    void TearDown() override
    {
        // The view goes before the base clears the sector list, the column tables and the market
        // list it was filled from. A test may end without a view, hence the check for null.
        if (VIEW_frmMarket* view = VIEW_frmMarket::existing())
            view->Unload();
        if (CD_frmExceptionHandler::instance().isLoaded())
            CD_frmExceptionHandler::instance().Unload();
        MarketWatchWindows::TearDown();
    }

    static VIEW_frmMarket& view() { return VIEW_frmMarket::instance(); }
    static Grid& grid() { return view().lstMarket(); }
    static QLabel& status() { return control<QLabel>(view(), QStringLiteral("lblCurrentWatchListStatus")); }
    static QStringList exceptionMessages()
    {
        return columnTexts(CD_frmExceptionHandler::instance().lstExceptions(), 1);
    }
    // Fills the grid with rows of these symbols, closes and changes.
    void fill(const std::vector<MarketListEntry>& entries)
    {
        // Replaces the whole market list and shows it through the program's own display call, so a
        // second fill in one test starts from the new entries alone.
        marketWatch().marketList = entries;
        modMarketWatch::Filter_DisplayCurrent();
    }
    static CompanyInfoRecord info(const QString& symbol)
    {
        CompanyInfoRecord record;
        record.Symbol.assign(symbol);
        record.Name.assign(symbol + QStringLiteral(" Limited"));
        return record;
    }

    QStringList calls;
};

int twips(int pixels) { return platform::ui::pixelsToTwips(pixels); }

} // namespace

TEST_F(MarketView, loads_fifteen_columns_in_order_with_icon_headers_for_alerts_and_notes)
{
    QStringList keys;
    for (int column = 1; column <= grid().Columns(); ++column)
        keys << grid().ColumnKey(column);
    EXPECT_EQ(keys, (QStringList{"Symbol", "Last Update", "High", "Low", "Open", "Price", "Change", "Change%",
                                 "Volume", "Alerts", "Notes", "Name", "Type", "Sector", "Sub Sector"}));
    EXPECT_EQ(grid().ColumnHeader(kPrice), "Price");
    EXPECT_EQ(grid().ColumnHeader(kAlerts), "");
    EXPECT_EQ(grid().ColumnHeader(kNotes), "");
    EXPECT_EQ(control<QLabel>(view(), QStringLiteral("picColumnControl")).toolTip(), "column arrangement");
    EXPECT_TRUE(grid().imageList() != nullptr);
    // The recorded name shows that the column button hands the view's own grid to the chooser.
    click(view(), QStringLiteral("picColumnControl"));
    EXPECT_EQ(calls, QStringList{"columns lstMarket"});
}

TEST_F(MarketView, a_full_fill_shows_the_entries_with_data_and_counts_the_rest_as_excluded)
{
    storeRecord(info("BHP"));
    // AMP, ANZ and WES are marked excluded and XYZ has neither a close nor a change, which makes 4
    // excluded and 6 shown. WBC also closes at 0 but keeps its row, because its change is 0.5.
    // Only XYZ leaves a message, as an exclusion by the mark is no data error.
    fill({entry("BHP", 5.5f, 0.25f), entry("CBA", 30, -0.1f), entry("AMP", 2, 0.1f, -1), entry("NAB", 25, 0),
          entry("XYZ", 0, 0), entry("ANZ", 22, 0.2f, -1), entry("WBC", 0, 0.5f), entry("WES", 40, 1, -1),
          entry("WOW", 20, -0.3f), entry("TLS", 4, 0.01f)});
    EXPECT_EQ(columnTexts(grid(), kSymbol), (QStringList{"BHP", "CBA", "NAB", "WBC", "WOW", "TLS"}));
    EXPECT_EQ(exceptionMessages(),
              QStringList{"[DATA ERROR - EXCLUDED] No data for XYZ found or data is corrupt."});
    EXPECT_EQ(status().text(), "Filter Result : 6 of 10 stocks displayed (4 excluded) ");
    // The caption ends 240 twips left of the column-chooser button.
    const auto& strip = control<QWidget>(view(), QStringLiteral("picStatus"));
    const auto& button = control<QLabel>(view(), QStringLiteral("picColumnControl"));
    EXPECT_EQ(twips(status().x() + status().width()), twips(strip.width()) - twips(button.width()) - 240);
    // The busy window has gone and the grid paints again.
    EXPECT_FALSE(CD_frmWorking::instance().isLoaded());
    EXPECT_TRUE(grid().Redraw());

    // Cells of the first two rows.
    EXPECT_EQ(columnIcons(grid(), kSymbol), (std::vector<int>{4, 5, 3, 4, 5, 4}));
    EXPECT_EQ(grid().CellValue(1, kLastUpdate), QVariant(kTue7));
    EXPECT_EQ(grid().CellText(1, kPrice), "$5.500");
    // A negative amount is shown in parentheses, and red is used for both the change and its
    // percentage; the risen BHP in row 1 stays black.
    EXPECT_EQ(grid().CellText(2, kChange), "($0.100)");
    EXPECT_EQ(grid().CellForeColor(2, kChange), QColor(Qt::red));
    EXPECT_EQ(grid().CellForeColor(2, kChangePercent), QColor(Qt::red));
    EXPECT_EQ(grid().CellForeColor(1, kChange), QColor(Qt::black));
    EXPECT_EQ(grid().CellText(4, kChangePercent), "0.00"); // close 0 with a change
    EXPECT_EQ(grid().CellValue(1, kVolume).toInt(), 1000);
    EXPECT_EQ(grid().CellText(1, kName), "BHP Limited");
    EXPECT_EQ(grid().CellText(2, kName), ""); // no information file
    // CBA has no information record, yet its type is filled in, while its name stays empty.
    EXPECT_EQ(grid().CellText(2, kType), "Ordinary Share");
}

TEST_F(MarketView, company_names_of_usual_length_show_whole_in_the_first_width_of_the_name_column)
{
    CompanyInfoRecord bank = info("CBA");
    bank.Name.assign(QStringLiteral("Commonwealth Bank of Australia"));
    CompanyInfoRecord timber = info("BWT");
    timber.Name.assign(QStringLiteral("Bramblewood Timber Holdings"));
    storeRecord(bank);
    storeRecord(timber);
    fill({entry("CBA", 30, 0.1f), entry("BWT", 2, 0.1f)});
    // Nothing resizes the column after the view loads, so the measured text is held against its
    // first width. Equal widths still count as whole.
    for (int row = 1; row <= 2; ++row)
        EXPECT_LE(grid().EvaluateTextWidth(row, kName), grid().ColumnWidth(kName)) << grid().CellText(row, kName).toStdString();
}

TEST_F(MarketView, last_update_dates_of_two_digit_days_show_whole_in_the_first_width_of_their_column)
{
    std::vector<MarketListEntry> entries;
    // The entries ZB to ZM carry one date for each month, so the longest month name of each locale
    // is covered. The 28th has two digits and exists in February too.
    for (int month = 1; month <= 12; ++month) {
        MarketListEntry dated = entry(QStringLiteral("Z%1").arg(QChar(u'A' + month)), 2, 0.1f);
        dated.Price.Date = toOleDate(QDate(2026, month, 28));
        entries.push_back(dated);
    }
    // Short date formats with a month's name ("28 May 2026") as well as digits.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedKingdom),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const platform::grid::LocaleCellFormats formats(locale);
        // The grid is given a pointer to a local object, so the former formats must be put back
        // before this pass ends.
        const platform::grid::CellFormats* previous = platform::grid::setCellFormats(&formats);
        fill(entries);
        // The loop below reads rows 1 to 12, so the test stops here if they are not all there.
        ASSERT_EQ(grid().Rows(), 12);
        for (int row = 1; row <= 12; ++row)
            EXPECT_LE(grid().EvaluateTextWidth(row, kLastUpdate), grid().ColumnWidth(kLastUpdate))
                << grid().CellText(row, kLastUpdate).toStdString();
        // Unloading makes the next locale start with a newly loaded view, whose name and date
        // columns have their first width again.
        view().Unload();
        platform::grid::setCellFormats(previous);
    }
}

TEST_F(MarketView, an_empty_market_list_gives_an_empty_grid_and_a_caption_of_noughts)
{
    // The first fill gives the second one a row to remove; an empty list on a new grid would prove
    // nothing about clearing.
    fill({entry("BHP", 5.5f, 0.25f)});
    fill({});
    EXPECT_EQ(grid().Rows(), 0);
    EXPECT_EQ(status().text(), "Filter Result : 0 of 0 stocks displayed (0 excluded) ");
    EXPECT_FALSE(CD_frmExceptionHandler::instance().isLoaded());
}

TEST_F(MarketView, an_update_rewrites_only_the_first_row_of_the_symbol_and_clears_a_sector_no_longer_stored)
{
    CompanyInfoRecord bhp = info("BHP");
    bhp.Sector = 1;
    bhp.SubSector = 1;
    storeRecord(bhp);
    // BHP stands in rows 1 and 3 with the same values, so a later difference between the two rows
    // comes from the update alone.
    fill({entry("BHP", 5, 0.1f), entry("NAB", 25, 0), entry("BHP", 5, 0.1f)});
    EXPECT_EQ(columnTexts(grid(), kSector), (QStringList{"Materials", "", "Materials"}));
    EXPECT_EQ(columnTexts(grid(), kSubSector), (QStringList{"Mining", "", "Mining"}));

    // The new price and record go to the files only and the market list is left alone, so the
    // values expected below must have been read again by the update.
    storePrice("BHP", 6, -0.5f);
    // SubSector stays 1 while Sector becomes 0: without a sector the sub-sector cell has to be
    // cleared as well.
    bhp.Sector = 0;
    bhp.AlertActive = -1;
    storeRecord(bhp);
    const QString captionBefore = status().text();
    // The blanks around the symbol are ignored in finding its row.
    modMarketWatch::SMARTUPDATE_MarketList(QStringLiteral(" BHP "));
    EXPECT_EQ(columnTexts(grid(), kPrice), (QStringList{"$6.000", "$25.000", "$5.000"}));
    EXPECT_EQ(columnIcons(grid(), kSymbol), (std::vector<int>{kFallenIcon, kUnchangedIcon, kRisenIcon}));
    EXPECT_EQ(columnTexts(grid(), kSector), (QStringList{"", "", "Materials"}));
    EXPECT_EQ(columnTexts(grid(), kSubSector), (QStringList{"", "", "Mining"}));
    EXPECT_EQ(columnIcons(grid(), kAlerts), (std::vector<int>{kAlertHeldIcon, kEmptyMarkerIcon, kEmptyMarkerIcon}));
    EXPECT_EQ(status().text(), captionBefore);

    // Letter case counts, and an unknown symbol changes nothing.
    for (const char* symbol : {"bhp", "CBA"}) {
        // Stores a price of 9 for the symbol, so an update that matched a wrong row would show
        // $9.000 there.
        storePrice(QString::fromLatin1(symbol), 9, 1);
        modMarketWatch::SMARTUPDATE_MarketList(QString::fromLatin1(symbol));
        EXPECT_EQ(columnTexts(grid(), kPrice), (QStringList{"$6.000", "$25.000", "$5.000"})) << symbol;
    }
}

TEST_F(MarketView, header_clicks_sort_ascending_first_and_reverse_on_the_same_column)
{
    // The names are stored for the click on the name column. Compared with case, "bhp Limited"
    // would come last; without case it comes first.
    for (const char* symbol : {"NAB", "bhp", "CBA"})
        storeRecord(info(QString::fromLatin1(symbol)));
    fill({entry("NAB", 25, 0), entry("bhp", 5, 0.1f), entry("CBA", 30, -0.1f)});
    const struct {
        int column;
        QStringList symbols;
    } clicks[] = {
        {kPrice, {"bhp", "NAB", "CBA"}},
        {kPrice, {"CBA", "NAB", "bhp"}},
        {kPrice, {"bhp", "NAB", "CBA"}},
        {kName, {"bhp", "CBA", "NAB"}}, // another column starts ascending, as text without case
        {kChange, {"CBA", "NAB", "bhp"}},
    };
    // The clicks build on one another, as the direction depends on the column clicked before. The
    // cases must therefore stay in this order: the third price click is ascending again because
    // two came before it.
    for (const auto& c : clicks) {
        emit grid().ColumnClick(c.column);
        EXPECT_EQ(columnTexts(grid(), kSymbol), c.symbols) << c.column;
    }
    EXPECT_EQ(view().sortColumn(), kChange);
    EXPECT_TRUE(view().sortAscending());
}

TEST_F(MarketView, the_alerts_column_sorts_by_icon)
{
    // The three rows cover the three states of the alerts cell: HLD has an active alert, DEF has
    // alerts defined but none active, and NON has no information record.
    CompanyInfoRecord held = info("HLD");
    held.AlertActive = -1;
    CompanyInfoRecord defined = info("DEF");
    defined.HasAlerts = -1;
    storeRecord(held);
    storeRecord(defined);
    fill({entry("HLD", 1, 0), entry("NON", 1, 0), entry("DEF", 1, 0)});
    emit grid().ColumnClick(kAlerts);
    // The order is that of the icons, with defined before held and the empty marker last; it
    // happens to be alphabetical here, and the second click reverses it.
    EXPECT_EQ(columnTexts(grid(), kSymbol), (QStringList{"DEF", "HLD", "NON"}));
    emit grid().ColumnClick(kAlerts);
    EXPECT_EQ(columnTexts(grid(), kSymbol), (QStringList{"NON", "HLD", "DEF"}));
}

TEST_F(MarketView, a_double_click_acts_on_the_row_by_column_and_only_with_a_selection)
{
    CompanyInfoRecord defined = info("DEF");
    defined.HasAlerts = -1;
    storeRecord(defined);
    fill({entry("NON", 1, 0), entry("DEF", 1, 0)});
    // No row is selected yet, so the double-click does nothing although it names a valid row.
    emit grid().DblClick(1, kAlerts);
    EXPECT_THAT(calls, IsEmpty());

    // The selection only allows the action. Row 1 stays selected throughout, yet the clicks on row
    // 2 act on DEF, the row the signal carries.
    grid().setSelectedRow(1);
    emit grid().DblClick(1, kAlerts);
    emit grid().DblClick(2, kAlerts);
    emit grid().DblClick(2, kNotes);
    emit grid().DblClick(1, kName);
    emit grid().DblClick(2, kSymbol);
    // In the alerts column a symbol without alerts opens the wizard at section 4, and one with
    // alerts opens the alerts window. The notes column opens the wizard at section 5, and the name
    // and symbol columns open the information window.
    EXPECT_EQ(calls, (QStringList{"wizard NON at 4", "alerts DEF", "wizard DEF at 5", "info NON", "info DEF"}));
}

TEST_F(MarketView, mouse_up_copies_the_selected_symbol_into_the_toolbar_and_nothing_without_a_selection)
{
    fill({entry("NAB", 25, 0), entry("BHP", 5, 0.1f)});
    emit grid().MouseUp(1, 0, 0, 0);
    EXPECT_THAT(calls, IsEmpty());
    // The same signal with the same arguments did nothing before, so the symbol comes from the
    // selected row and not from the mouse position.
    grid().setSelectedRow(2);
    emit grid().MouseUp(1, 0, 0, 0);
    EXPECT_EQ(calls, QStringList{"toolbar BHP"});
}

TEST_F(MarketView, the_program_writes_the_toolbar_symbol_box)
{
    // The toolbar lies above the market view: the shell hands it the text
    // through the hook, for which a box stands in here. The view is the one
    // the program registers, with the program's own services.
    QLineEdit toolbarBox;
    windowHooks().showLookupText = [&toolbarBox](const QString& text) { toolbarBox.setText(text); };
    // Replaces the factory that SetUp registered, so it has to run before fill makes the view.
    VIEW_frmMarket::registerForm();
    fill({entry("NAB", 25, 0), entry("BHP", 5, 0.1f)});
    grid().setSelectedRow(2);
    emit grid().MouseUp(1, 0, 0, 0);
    // The hook refers to the local box, so it is cleared before the box goes out of scope.
    windowHooks().showLookupText = nullptr;
    EXPECT_EQ(toolbarBox.text(), "BHP");
}

TEST_F(MarketView, layout_keeps_margins_of_240_twips_and_places_the_strip_controls)
{
    auto& strip = control<QWidget>(view(), QStringLiteral("picStatus"));
    // The strip keeps the height it is given, and the 480 twips set here enter the grid's position
    // below.
    strip.resize(strip.width(), platform::ui::twipsToPixels(480));
    view().Move(0, 0, 9000, 6000);
    // The status label is placed by the width it has before the layout sets it.
    const int statusWidthBefore = twips(status().width());
    view().Layout();
    // The width is 9000 less two margins of 240, which is 8520. The grid starts at 240 + 480 + 240
    // = 960 and takes 6000 - 960 - 240 = 4800 in height.
    EXPECT_EQ(strip.geometry(), platform::ui::twipsToPixels(240, 240, 8520, 480));
    EXPECT_EQ(grid().geometry(), platform::ui::twipsToPixels(240, 960, 8520, 4800));
    const auto& name = control<QLabel>(view(), QStringLiteral("lblCurrentWatchList"));
    const auto& button = control<QLabel>(view(), QStringLiteral("picColumnControl"));
    EXPECT_EQ(twips(name.x()), 240);
    // The name label takes half the strip less one margin, 4260 - 240 = 4020 twips.
    EXPECT_EQ(twips(name.width()), 8520 / 2 - 240);
    EXPECT_EQ(twips(button.x()), 8520 - twips(button.width()) - 30);
    EXPECT_EQ(twips(button.y()), 30);
    EXPECT_EQ(twips(status().width()), twips(name.width()) - twips(button.width()));
    EXPECT_EQ(twips(status().x()), 8520 - statusWidthBefore - 240 - twips(button.width()));
    // Both panes are framed on the form's surface, just outside their left edges.
    const QImage surface = view().drawingSurface();
    // A pixel that is not transparent two pixels left of each pane, at half its height, shows that
    // the frame was drawn there.
    EXPECT_NE(qAlpha(surface.pixel(strip.x() - 2, strip.y() + strip.height() / 2)), 0);
    EXPECT_NE(qAlpha(surface.pixel(grid().x() - 2, grid().y() + grid().height() / 2)), 0);

    // A window smaller than its margins leaves the grid without size instead of failing.
    view().Move(0, 0, 300, 600);
    view().Layout();
    // The sums turn negative here, 300 - 480 for the width and 600 - 1200 for the height, and are
    // held at 0.
    EXPECT_EQ(grid().width(), 0);
    EXPECT_EQ(grid().height(), 0);
}

TEST_F(MarketView, saving_the_displayed_symbols_refuses_an_empty_grid_and_more_than_a_hundred_rows)
{
    ModalScript script;
    // One answer is queued for each of the two refusals.
    script.answerMessageBox(CD_frmMsgbox::Ok).answerMessageBox(CD_frmMsgbox::Ok);
    // No fill has run yet, so the grid has no rows.
    modMarketWatch::WATCHLIST_SAVECURRENTEQUITIESASLIST();
    std::vector<MarketListEntry> entries;
    // 101 rows are one more than a watch list may hold.
    for (int k = 0; k < 101; ++k)
        entries.push_back(entry(QStringLiteral("S%1").arg(k, 3, 10, QLatin1Char('0')), 1, 0));
    fill(entries);
    modMarketWatch::WATCHLIST_SAVECURRENTEQUITIESASLIST();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].text, "Cannot create watchlist: There are no equities to add to it.");
    EXPECT_EQ(script.shown()[0].title, "WatchList Create Error");
    EXPECT_EQ(script.shown()[1].text, "You cannot have more than 100 entries in a Watch List.");
    EXPECT_EQ(script.shown()[1].title, "Error");
    // Both refusals come before anything is written, so the folder has no files, not even an empty
    // one.
    EXPECT_THAT(QDir(path("Data/Watch Lists/ASX")).entryList(QDir::Files), IsEmpty());
}

TEST_F(MarketView, saving_the_displayed_symbols_writes_a_hundred_rows_in_the_grids_order)
{
    std::vector<MarketListEntry> entries;
    QStringList sorted;
    for (int k = 0; k < 100; ++k) {
        const QString symbol = QStringLiteral("S%1").arg(k, 3, 10, QLatin1Char('0'));
        // The closes fall from 100 to 1 as the symbols rise, so sorting by price reverses the
        // order of the market list. The saved list can then match only if it was taken from the
        // grid's rows.
        entries.push_back(entry(symbol, float(100 - k), 0));
        sorted.prepend(symbol);
    }
    fill(entries);
    emit grid().ColumnClick(kPrice); // ascending prices: the last symbol first
    ModalScript script;
    // Both answers are queued ahead: the typed name serves the first save and the cancel the
    // second.
    script.typeName(QStringLiteral("Top. 100")).cancelInputBox();
    modMarketWatch::WATCHLIST_SAVECURRENTEQUITIESASLIST();
    EXPECT_EQ(script.shown().at(0).type, 4);
    EXPECT_EQ(script.shown().at(0).details.value("maxLength").toInt(), 30);
    // The dot of the typed name is stored as %L in the file name.
    EXPECT_EQ(readWatchList("Top%L 100.vdl"), sorted);

    // A cancelled name box saves nothing.
    modMarketWatch::WATCHLIST_SAVECURRENTEQUITIESASLIST();
    EXPECT_EQ(QDir(path("Data/Watch Lists/ASX")).entryList(QDir::Files), QStringList{"Top%L 100.vdl"});
}

TEST_F(MarketView, reading_a_list_shows_the_progress_window_and_unloads_it)
{
    // Only BHP has a price file; RIO still gets an entry, so the list has two.
    storePrice("BHP", 5, 0.1f);
    writeWatchList("Miners.vdl", {"BHP", "RIO"});
    modMarketWatch::READ_WatchList(QStringLiteral("Miners"));
    ASSERT_EQ(marketWatch().marketList.size(), 2u);
    EXPECT_FLOAT_EQ(marketWatch().marketList[0].Price.Close, 5);
    EXPECT_FALSE(CD_frmProcessing::instance().isLoaded());
    // The tray form has to be usable again once the progress window has gone.
    EXPECT_TRUE(tray().isEnabled());
}

TEST_F(MarketView, a_watch_list_name_holding_tags_is_shown_as_typed)
{
    view().showWatchListName(QStringLiteral("<b>Miners</b>"));
    // The format is what matters here: text() returns the tags in any case, but a label left to
    // detect rich text would show the name in bold without them.
    for (const char* name : {"lblCurrentWatchList", "lblCurrentWatchListStatus"})
        EXPECT_EQ(control<QLabel>(view(), QString::fromLatin1(name)).textFormat(), Qt::PlainText) << name;
    EXPECT_EQ(control<QLabel>(view(), QStringLiteral("lblCurrentWatchList")).text(), QStringLiteral("<b>Miners</b>"));
}
} // namespace VIEW_frmMarket_test
