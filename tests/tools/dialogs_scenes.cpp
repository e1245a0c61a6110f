// Scenes of the name input box (each purpose), the date picker and the
// symbol information window.
#include "tests/tools/render_registry.h"

#include "vd/core/core_context.h"
#include "vd/core/ole_date.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/ui_common/modFonts.h"
#include "vd/ui_common/CD_frmDatePicker.h"
#include "vd/security_info_forms/modListView_info.h"
#include "vd/ui_common/CD_frmInfo.h"
#include "vd/ui_common/CD_frmInput.h"
#include "vd/ui_common/input_box_checks.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace vd;

// The scenes differ in just the purpose and the starting text; an empty text pictures the box
// before anything is typed. The box has no parent, so whoever receives it owns it.
QWidget* inputBox(std::int16_t kind, const QString& text)
{
    auto* box = new CD_frmInput;
    box->prepare(kind, 30, text, {});
    return box;
}

} // namespace

VD_RENDERABLE("CD_frmInput-renameportfolio") { return inputBox(kRenamePortfolio, QStringLiteral("Retirement Fund")); }
VD_RENDERABLE("CD_frmInput-addwatchlist") { return inputBox(kAddWatchList, QString()); }
VD_RENDERABLE("CD_frmInput-renamewatchlist") { return inputBox(kRenameWatchList, QStringLiteral("Banks")); }
VD_RENDERABLE("CD_frmInput-addfilter") { return inputBox(kAddFilterSet, QStringLiteral("Breakouts")); }
VD_RENDERABLE("CD_frmInput-renamefilter") { return inputBox(kRenameFilterSet, QStringLiteral("Breakouts")); }
VD_RENDERABLE("CD_frmInput-addchartset") { return inputBox(kAddChartSet, QString()); }
VD_RENDERABLE("CD_frmInput-renamechartset") { return inputBox(kRenameChartSet, QStringLiteral("Daily with MACD")); }

VD_RENDERABLE("CD_frmDatePicker")
{
    auto* picker = new CD_frmDatePicker;
    picker->Load();
    picker->prepare(0, 0, 0, QDate(2024, 3, 6), 0, 0);
    return picker;
}

// A symbol without stored information: the hint rows.
VD_RENDERABLE("CD_frmInfo-no-information")
{
    // The fonts are started before the window is built and filled.
    modFonts::Startup_fonts();
    return CD_frmInfo::Invoke(QStringLiteral("NAB"), &modListView::LISTVIEW_PopulateWithInfo);
}

// A share with its fundamentals, stored in a folder of the tool's own.
VD_RENDERABLE("CD_frmInfo-share")
{
    // Static, because QTemporaryDir deletes its folder when destroyed, and a plain local would do
    // so on return while core().InfoPath still named it.
    static QTemporaryDir folder;
    modFonts::Startup_fonts();
    // The closing slash is needed because file names are appended to this path as they are.
    core().InfoPath = folder.path() + QStringLiteral("/");
    CompanyInfoRecord info;
    info.Symbol.assign(QStringLiteral("BHP"));
    info.Name.assign(QStringLiteral("BHP Group Limited"));
    info.Underlying.assign(QString());
    info.EPS = 250.5f;
    info.EPSGrowthRate = 12;
    info.DebtToEquity = 35.5f;
    info.SharesOnIssue = 5062000000.0;
    // The record holds the date as an OLE day number, counted from 30 December 1899: 28 March 2024
    // is day 45379.
    info.DividendDate = toOleDate(QDate(2024, 3, 28));
    info.DividendPerShare = 72.5f;
    info.DividendYield = 5.25f;
    info.FrankedPercent = 1;
    // The name is built from an underscore, the symbol and the extension, so its middle part must
    // stay the same as the symbol passed to Invoke. If the file cannot be opened, nothing is
    // written and the window is still invoked.
    QFile file(core().InfoPath + QStringLiteral("_BHP.vdi"));
    if (file.open(QIODevice::WriteOnly))
        file.write(encodeCompanyInfoRecord(info));
    // Closing here flushes the buffered record to disk before Invoke runs; left to the destructor,
    // that would happen after it.
    file.close();
    return CD_frmInfo::Invoke(QStringLiteral("BHP"), &modListView::LISTVIEW_PopulateWithInfo);
}
