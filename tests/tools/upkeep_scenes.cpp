// Scenes of the symbol upkeep dialogs: the information manager over a small
// market, quick add for watch lists and for portfolios, and the rename.
#include "tests/tools/render_registry.h"

#include "platform/grid/grid.h"
#include "vd/core/core_context.h"
#include "vd/market_data_upkeep/CD_frmInformationManager.h"
#include "vd/market_data_upkeep/CD_frmQuickAdd.h"
#include "vd/market_data_upkeep/CD_frmRenameCompany.h"
#include "vd/market_data_upkeep/quick_add_choices.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

using namespace vd;

// A market's folders with a few stored symbols and watch lists, made once.
const QTemporaryDir& sceneMarket()
{
    // Both statics are built on the first call and last until the program exits, so the paths
    // stored in core() stay valid for later scenes. The folder is declared first because the
    // lambda below uses it.
    static const QTemporaryDir folder;
    static const bool filled = [] {
        // The three paths end in a slash because file names are appended to them directly, as in
        // "/Prices/" followed by "_ANZ.vdd".
        core().InfoPath = folder.path() + QStringLiteral("/Info/");
        core().PriceDataPath = folder.path() + QStringLiteral("/Prices/");
        core().WatchListPath = folder.path() + QStringLiteral("/Watch Lists/");
        for (const QString& path : {core().InfoPath, core().PriceDataPath, core().WatchListPath})
            QDir().mkpath(path);
        // Opening for writing is enough to create the file, and the temporary QFile closes it at
        // once, so every file made here is empty.
        auto touch = [](const QString& path) { (void)QFile(path).open(QIODevice::WriteOnly); };
        for (const char* symbol : {"ANZ", "BHP", "BOQ", "CBA", "NAB", "WBC", "WES", "WOW"})
            touch(core().PriceDataPath + QStringLiteral("_%1.vdd").arg(QLatin1String(symbol)));
        // The two symbol lists overlap only in part: ANZ, BHP, NAB and WOW have both files, BOQ,
        // CBA, WBC and WES just prices, Csl and TLS just information. Csl also brings in a name in
        // mixed case.
        for (const char* symbol : {"ANZ", "BHP", "Csl", "NAB", "TLS", "WOW"})
            touch(core().InfoPath + QStringLiteral("_%1.vdi").arg(QLatin1String(symbol)));
        for (const char* list : {"Banks", "Miners", "Resources %A1", "Retail"})
            touch(core().WatchListPath + QLatin1String(list) + QStringLiteral(".vdl"));
        return true;
    }();
    (void)filled;
    return folder;
}

} // namespace

VD_RENDERABLE("CD_frmInformationManager")
{
    sceneMarket();
    auto* form = new CD_frmInformationManager;
    form->Load();
    // Entered after Load, in lower case although the stored symbol it begins is BOQ. The field is
    // found by its object name, so renaming it would make findChild return null here.
    form->findChild<QLineEdit*>(QStringLiteral("txtInput"))->setText(QStringLiteral("bo"));
    return form;
}

VD_RENDERABLE("CD_frmQuickAdd-watch-lists")
{
    sceneMarket();
    auto* form = new CD_frmQuickAdd;
    form->Invoke(QStringLiteral("BHP"), quick_add::kAddToWatchList);
    // The row is selected after Invoke, once the dialog has been set up for this symbol and
    // choice.
    form->findChild<platform::grid::Grid*>(QStringLiteral("lstAddTo"))->setSelectedRow(2);
    return form;
}

VD_RENDERABLE("CD_frmQuickAdd-portfolios")
{
    auto* form = new CD_frmQuickAdd;
    CD_frmQuickAdd::PortfolioServices portfolios;
    // The names come from this function and not from files, so the scene does without sceneMarket.
    // The services have to be set before Invoke.
    portfolios.portfolioNames = [] {
        return QStringList{QStringLiteral("Super Fund"), QStringLiteral("Trading Account"),
                           QStringLiteral("Self Managed Super Fund Growth")};
    };
    // Returns no form, so this scene can never open a buy dialog.
    portfolios.openBuyDialog = [](std::int16_t, const QString&) -> platform::ui::Form* { return nullptr; };
    form->setPortfolioServices(portfolios);
    form->Invoke(QStringLiteral("BHP"), quick_add::kBuyIntoPortfolio);
    return form;
}

VD_RENDERABLE("CD_frmRenameCompany")
{
    auto* form = new CD_frmRenameCompany;
    form->Invoke(QStringLiteral("BHP"));
    // Both new values are entered after Invoke, so that nothing it puts into the fields can
    // replace them.
    form->findChild<QLineEdit*>(QStringLiteral("txtNewSymbol"))->setText(QStringLiteral("BHPG"));
    form->findChild<QLineEdit*>(QStringLiteral("txtNewName"))->setText(QStringLiteral("BHP Group Limited"));
    return form;
}
