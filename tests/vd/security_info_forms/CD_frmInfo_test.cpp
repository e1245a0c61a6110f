// The quick information window with the information rows the program draws
// into it.
#include "vd/ui_common/CD_frmInfo.h"

#include "tests/vd/ui_common/interface_fixture.h"
#include "platform/grid/grid.h"
#include "platform/ui/loaded_forms.h"
#include "tests/support/printers.h"
#include "vd/core/core_context.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/ui_common/modFonts.h"
#include "vd/security_info_forms/modListView_info.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace CD_frmInfo_test {
using namespace vd;
using ::testing::ElementsAre;

namespace {

// Sets up what the window and its rows read from outside: the locale, the fonts and the two data
// folders in the core context. The core context and the locale are shared by the whole process, so
// TearDown puts both back before the base fixture ends.
class InformationWindow : public InterfaceTest {
protected:
    void SetUp() override
    {
        InterfaceTest::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
        modFonts::Startup_fonts();
        core().reset();
        // The closing slash is needed because file names are appended to this path directly, as
        // storeInfo does.
        core().InfoPath = m_folder.path() + "/Info/";
        core().PriceDataPath = m_folder.path() + "/Prices/";
        QDir().mkpath(core().InfoPath);
        QDir().mkpath(core().PriceDataPath);
    }
    void TearDown() override
    {
        core().reset();
        RegionalSettings::unpin();
        InterfaceTest::TearDown();
    }

    // Sets only symbol and name. The types keep the record's starting values, which the rows show
    // as an ordinary share.
    void storeInfo(const QString& symbol, const QString& name)
    {
        CompanyInfoRecord info;
        info.Symbol.assign(symbol);
        info.Name.assign(name);
        QFile file(core().InfoPath + "_" + symbol + ".vdi");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(encodeCompanyInfoRecord(info));
    }

private:
    QTemporaryDir m_folder;
};

// Reads the first column from top to bottom. Rows count from 1, so the loop includes the last row
// number.
std::vector<std::string> cellTexts(const platform::grid::Grid& grid)
{
    std::vector<std::string> texts;
    for (int row = 1; row <= grid.Rows(); ++row)
        texts.push_back(grid.CellText(row, 1).toStdString());
    return texts;
}

// The window is searched by object name because the test has no direct access to its grid. The
// result is dereferenced unchecked, so renaming the grid would crash these tests instead of
// failing them.
platform::grid::Grid& listOf(CD_frmInfo& window)
{
    return *window.findChild<platform::grid::Grid*>(QStringLiteral("lstInfo"));
}

} // namespace

TEST_F(InformationWindow, shows_the_trimmed_symbols_rows_and_is_the_only_enabled_form)
{
    storeInfo("BHP", "BHP Group");
    platform::ui::Form view(QStringLiteral("VIEW_frmMarket"), platform::ui::Form::Placement::Hosted);
    view.Load();
    // The function that fills the rows is handed in, so the window itself does not need to know
    // how they are made.
    QPointer<CD_frmInfo> window = CD_frmInfo::Invoke("  BHP  ", &modListView::LISTVIEW_PopulateWithInfo);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->symbol(), "BHP");
    EXPECT_TRUE(window->isVisible());
    // The window is not modal for Qt. It is the only one to take input because the other forms are
    // disabled, and they have to be enabled again when it closes.
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    EXPECT_FALSE(view.isEnabled());
    EXPECT_TRUE(window->isEnabled());

    platform::grid::Grid& list = listOf(*window);
    EXPECT_EQ(list.Columns(), 1);
    EXPECT_EQ(list.ColumnKey(1), "Main");
    EXPECT_THAT(cellTexts(list),
                ElementsAre("Information (BHP)", "", "Name:", "BHP Group", "Type:", "Ordinary Share"));
    EXPECT_EQ(list.CellBackColor(1, 1), QColor(238, 232, 170));
    EXPECT_EQ(list.CellFont(1, 1), modFonts::Font_Arial9Bold());
    EXPECT_EQ(list.CellFont(3, 1), modFonts::Font_Arial8Bold());
    EXPECT_EQ(list.CellTextFormat(4, 1), platform::grid::kTextRight);
    EXPECT_EQ(list.ColumnWidth(1), list.width());

    QTest::keyClick(window, Qt::Key_Escape);
    // Without a running event loop a deferred deletion waits. Sending those events by hand deletes
    // the window now, which clears the guarded pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(view.isEnabled());
    view.Unload();
}

TEST_F(InformationWindow, enter_and_ok_close_it_too)
{
    QPointer<CD_frmInfo> window = CD_frmInfo::Invoke("NAB", &modListView::LISTVIEW_PopulateWithInfo);
    ASSERT_TRUE(window);
    // NAB has no information file, so the rows are a hint naming the symbol.
    EXPECT_THAT(cellTexts(listOf(*window)), ElementsAre("No Information Available", "Please use the",
                                                        "'Stock Information Wizard'", "to add data for NAB"));
    EXPECT_EQ(listOf(*window).CellFont(2, 1), modFonts::Font_Arial10());
    // The key goes to the grid and not to the window, so this also shows that the child does not
    // swallow it.
    QTest::keyClick(&listOf(*window), Qt::Key_Return);
    // The window may already be deleted or still wait for it. Both count as closed, hence the test
    // of the pointer first.
    EXPECT_FALSE(window && window->isLoaded());

    window = CD_frmInfo::Invoke("NAB", &modListView::LISTVIEW_PopulateWithInfo);
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("lblOK")), Qt::LeftButton);
    EXPECT_FALSE(window && window->isLoaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(InformationWindow, filling_a_grid_twice_leaves_only_the_second_rows)
{
    storeInfo("CBA", "Commonwealth Bank");
    platform::grid::Grid grid(QStringLiteral("lstInfo"));
    grid.AddColumn(QStringLiteral("Main"), QStringLiteral("Main"));
    // WBC has no file, so this first fill leaves the hint rows. If the second fill appended
    // instead of clearing, they would stand before the rows of CBA.
    modListView::LISTVIEW_PopulateWithInfo("WBC", grid);
    modListView::LISTVIEW_PopulateWithInfo("CBA", grid);
    EXPECT_THAT(cellTexts(grid),
                ElementsAre("Information (CBA)", "", "Name:", "Commonwealth Bank", "Type:", "Ordinary Share"));
    // Clearing must take the rows only: the caller's column stays, and drawing is switched on when
    // the fill is done.
    EXPECT_EQ(grid.Columns(), 1);
    EXPECT_TRUE(grid.Redraw());
}
} // namespace CD_frmInfo_test
