// Scenes of the symbol search (results found in the symbol, the name and
// the note, and a symbol known only by its price file) and of the stock
// information wizard at each section and with each detail panel.
#include "tests/tools/render_registry.h"

#include "platform/grid/grid.h"

#include "vd/core/core_context.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_data/PriceHistory.h"
#include "vd/market_data/modSectors.h"
#include "vd/market_data/modStockData.h"
#include "vd/security_info_forms/CD_frmEquityLookup.h"
#include "vd/security_info_forms/CD_frmStockInfoWizard.h"
#include "vd/security_info/alert_slots.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

using namespace vd;

// WriteOnly truncates, so writing to the same path again replaces the file. If the file cannot be
// opened, nothing is written and the caller is not told.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A market folder of a few symbols, made once for the tool's run.
void sceneMarket()
{
    // Only the folder is made once. The paths are set and the files written again on each call, so
    // it does not matter where an earlier scene left the shared core() paths pointing.
    static QTemporaryDir root;
    core().InfoPath = root.path() + QStringLiteral("/Info/");
    core().PriceDataPath = root.path() + QStringLiteral("/Price/");
    QDir().mkpath(core().InfoPath);
    QDir().mkpath(core().PriceDataPath);
    // BHP and BHPCA carry the searched text in both symbol and name, NAB in its note alone.
    const char* const symbols[][3] = {
        {"BHP", "BHP Billiton Limited", "Results in August"},
        {"BHPCA", "BHP Call Warrant", ""},
        {"NAB", "National Australia Bank", "Watch the BHP exposure"},
    };
    for (const auto& s : symbols) {
        CompanyInfoRecord record;
        record.Symbol.assign(QString::fromLatin1(s[0]));
        record.Name.assign(QString::fromLatin1(s[1]));
        record.Note.assign(QString::fromLatin1(s[2]));
        writeFile(core().InfoPath + QStringLiteral("_%1.vdi").arg(QString::fromLatin1(s[0])),
                  encodeCompanyInfoRecord(record));
    }
    // BHPO gets a price file but no .vdi record, so it has no name or note to be found by.
    writeFile(core().PriceDataPath + QStringLiteral("_BHPO.vdd"), QByteArray(48, '\0'));
}

// BHP with a stored record (name, type, sector, fundamentals, two alerts,
// a note) and a week of prices with a gap.
void wizardMarket()
{
    sceneMarket();
    SectorListEntry materials;
    materials.Name = QStringLiteral("Materials");
    materials.SubSectors << QStringLiteral("Metals & Mining") << QStringLiteral("Chemicals");
    // The blank entry comes first so that Materials lands at index 1, the value given to
    // record.Sector below.
    SectorList() = SectorListType{SectorListEntry{}, materials};

    CompanyInfoRecord record;
    record.Symbol.assign(QStringLiteral("BHP"));
    record.Name.assign(QStringLiteral("BHP Billiton Limited"));
    record.Sector = 1;
    record.SubSector = 1;
    record.MarketCall = 120;
    record.EPS = 152.4f;
    record.DividendYield = 3.2f;
    record.FrankedPercent = 1;
    record.Note.assign(QStringLiteral("Results in August. Watch the iron ore price."));
    alert_slots::fill(record.Alerts[0], QStringLiteral("Price ()"), 5, QStringLiteral("38.50"));
    alert_slots::fill(record.Alerts[1], QStringLiteral("RSI (14)"), 2, QStringLiteral("70"));
    modStockData::Write_Info(record.Symbol.trimmed(), record);

    PriceHistory history;
    // A close of 0 marks a day without a price. The dates run from Monday 4 to Friday 8 March
    // 2024, so the gap falls on Wednesday 6, and 41.2 belongs to Thursday 7 with open 40.9, high
    // 41.6 and low 40.7.
    const float closes[] = {40.1f, 40.6f, 0, 41.2f, 40.9f};
    OleDate date = toOleDate(QDate(2024, 3, 4));
    for (float close : closes) {
        PriceRecord bar = close == 0 ? placeholderRecord(date) : PriceRecord{};
        if (close != 0) {
            bar.Symbol.assign(QStringLiteral("BHP"));
            bar.Date = date;
            bar.Close = close;
            bar.Open = close - 0.3f;
            bar.High = close + 0.4f;
            bar.Low = close - 0.5f;
            bar.Volume = 5400000;
        }
        history.append(bar);
        // The date moves on for the gap as well, so the bars after it keep their right days.
        date += 1;
    }
    modStockData::writePriceHistory(QStringLiteral("BHP"), history);
}

// BHP's data is written before Invoke, which is handed only the symbol. The scenes below use
// section 0 for the menu, 1 basic, 2 detailed, 3 manual data, 4 alerts and 5 notes.
CD_frmStockInfoWizard* wizardAt(int section)
{
    wizardMarket();
    return CD_frmStockInfoWizard::Invoke(QStringLiteral("BHP"), section, false, nullptr, false, nullptr);
}

// The wizard on its detailed section with the panel of a pair of types.
CD_frmStockInfoWizard* wizardWithPanel(int primary, int secondary)
{
    CD_frmStockInfoWizard* wizard = wizardAt(1);
    wizard->cmbPrimaryType->setCurrentIndex(primary);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so it is emitted by hand
    // to run whatever is connected to it.
    emit wizard->cmbPrimaryType->activated(primary);
    // Set after the primary type's handlers have run, in case they change this list; an index the
    // list does not have would leave nothing selected.
    wizard->cmbSecondaryType->setCurrentIndex(secondary);
    // Switching last means the detailed section opens with both types already chosen.
    wizard->CONTENT_SwitchTo(2);
    return wizard;
}

} // namespace

// Each scene needs a source line of its own, because VD_RENDERABLE builds its function and
// variable names from __LINE__ and two on one line would clash.
VD_RENDERABLE("CD_frmStockInfoWizard-menu") { return wizardAt(0); }
VD_RENDERABLE("CD_frmStockInfoWizard-basic") { return wizardAt(1); }
VD_RENDERABLE("CD_frmStockInfoWizard-detailed") { return wizardAt(2); }
VD_RENDERABLE("CD_frmStockInfoWizard-manualdata")
{
    CD_frmStockInfoWizard* wizard = wizardAt(3);
    wizard->lstStockData->setSelectedRow(4);
    return wizard;
}
VD_RENDERABLE("CD_frmStockInfoWizard-alerts") { return wizardAt(4); }
VD_RENDERABLE("CD_frmStockInfoWizard-notes") { return wizardAt(5); }
// The first argument picks the primary type: 0 shares, 1 options, 2 warrants, 3 rights, 4 index, 5
// managed fund. The second picks the secondary type within it.
VD_RENDERABLE("CD_frmStockInfoWizard-panel-SharesOrdPrefDef") { return wizardWithPanel(0, 0); }
VD_RENDERABLE("CD_frmStockInfoWizard-panel-SharesContribution") { return wizardWithPanel(0, 2); }
VD_RENDERABLE("CD_frmStockInfoWizard-panel-OptionsEquity") { return wizardWithPanel(1, 0); }
VD_RENDERABLE("CD_frmStockInfoWizard-panel-OptionsIndex") { return wizardWithPanel(1, 1); }
VD_RENDERABLE("CD_frmStockInfoWizard-panel-WarrantsEquity") { return wizardWithPanel(2, 0); }
VD_RENDERABLE("CD_frmStockInfoWizard-panel-WarrantsIndex") { return wizardWithPanel(2, 1); }
VD_RENDERABLE("CD_frmStockInfoWizard-panel-WarrantsInstalment") { return wizardWithPanel(2, 2); }
VD_RENDERABLE("CD_frmStockInfoWizard-panel-WarrantsEndowment") { return wizardWithPanel(2, 3); }
VD_RENDERABLE("CD_frmStockInfoWizard-panel-Rights") { return wizardWithPanel(3, 0); }
// The -1 leaves the secondary box with no current item.
VD_RENDERABLE("CD_frmStockInfoWizard-panel-Index") { return wizardWithPanel(4, -1); }
VD_RENDERABLE("CD_frmStockInfoWizard-panel-ManagedFund") { return wizardWithPanel(5, -1); }

VD_RENDERABLE("CD_frmEquityLookup")
{
    sceneMarket();
    // The lookup is handed a reference to this box and lives on after the function returns, so the
    // box must not be an ordinary local.
    static QLineEdit target;
    auto* lookup = CD_frmEquityLookup::Invoke_Lookup(target);
    lookup->txtInput->setText(QStringLiteral("bhp"));
    // Calls the click handler directly, after the text is set and before a result row is selected.
    // The text is lower case while the stored symbols are upper case, so the scene relies on a
    // search that ignores case.
    lookup->lblLookup_Click();
    lookup->lstResults->setSelectedRow(2);
    return lookup;
}
