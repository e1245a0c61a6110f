// The data folder tree and the market list.
#include "vd/core/modMain.h"

#include "vd/core/core_context.h"
#include "vd/core/damaged_file.h"
#include "vd/core/fatal_error.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/installation_folders.h"
#include "vd/core/record_codec.h"
#include "vd/core/record_file.h"

#include "platform/ui/platform_message_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>


namespace vd::modMain {

namespace {
using namespace vd::folders;

// The fixed folders whose files are replaced whole; of the market folders,
// all but the incoming ones hold such files.
constexpr std::array<const char*, 3> kReplacedFileFolders = {kSettings, kHtml, kUrl};

constexpr int kMarketRecordLength = 182;

// Tells, once, a folder that its guard refused (a link, a file, another
// user's or writable by others): nothing is made below it, the program goes
// on without what it keeps there, and each feature that needs it says so
// again.
void tellWhenRefused(const vd::GuardedFolder& folder)
{
    if (!folder.isOpen())
        vd::damaged_file::reportUnusableFolder(
            folder, QStringLiteral("What Vendrel keeps in it cannot be read or saved in this run."));
}

// Opens the folder `path` through its guard level by level, making the
// missing levels (never writable by others, whatever the process's file
// mode mask: the folders the programs empty or stage into refuse one that
// is).
void openOrMakeFolder(const QString& path)
{
    tellWhenRefused(vd::GuardedFolder::open(vd::installationFolder(), path));
}

// Checks the folder `path`, which the work using it makes, through its
// guard when anything stands at its name.
void checkFolderWhenPresent(const QString& path)
{
    if (const QFileInfo standing(path); standing.isSymLink() || standing.exists())
        tellWhenRefused(vd::GuardedFolder::openExisting(vd::installationFolder(), path));
}

vd::MarketRecord readMarketRecord(const QByteArray& bytes)
{
    const vd::RecordReader record(bytes);
    return {record.textAt(0, vd::kMarketCodeWidth), record.textAt(vd::kMarketCodeWidth, 150), record.int16At(180)};
}
} // namespace

QStringList FolderStructure()
{
    QStringList folders;
    for (const char* folder : kMadeAtStart)
        folders << QString::fromLatin1(folder);
    return folders;
}

void CHECK_FolderStructure()
{
    vd::guarded("modMain", "CHECK_FolderStructure", [] {
        for (const char* folder : kMadeAtStart)
            openOrMakeFolder(pathOf(folder).chopped(1));
        for (const char* folder : kMadeByTheirWork)
            checkFolderWhenPresent(pathOf(folder).chopped(1));
    });
}

void Startup_Markets()
{
    vd::guarded("modMain", "Startup_Markets", [] {
        auto& core = vd::core();
        core.MarketList = {vd::MarketRecord{}};
        core.MarketsFile = pathOf(kMarkets) + QStringLiteral("Markets.vdm");

        QFile file;
        const bool listOpened = vd::openForUpdate(file, core.MarketsFile); // a missing list is created empty
        if (!listOpened)
            vd::damaged_file::reportUnopened(core.MarketsFile, errno,
                                             QStringLiteral("No market is listed in this run; the market \"%1\" "
                                                            "is used.")
                                                 .arg(defaultMarket()));
        const qint64 count = listOpened ? vd::recordCountRounded(core.MarketsFile, kMarketRecordLength) : 0;
        QStringList refused;
        for (qint64 number = 1; number <= count; ++number) {
            vd::MarketRecord market = readMarketRecord(vd::readRecord(file, number, kMarketRecordLength));
            // A code names a folder in every market folder: one that is not
            // a plain name would lead elsewhere, so its entry is left out.
            if (const QString why = marketCodeRefusal(market.Code); !why.isEmpty())
                refused << QStringLiteral("Entry %1, \"%2\": the code %3.").arg(number).arg(market.Code.trimmed(), why);
            else
                core.MarketList.append(market);
        }
        file.close();
        if (!refused.isEmpty())
            platform::ui::platformMessageBox(
                QStringLiteral("The market list %1 holds markets that cannot be used; they are left out:\n%2")
                    .arg(QDir::toNativeSeparators(core.MarketsFile), refused.join(QLatin1Char('\n'))),
                QStringLiteral("Refused Market"));

        // Without a list, the market used in its place has its folders.
        QStringList codes;
        for (qsizetype market = 1; market < core.MarketList.size(); ++market)
            codes << core.MarketList[market].Code.trimmed();
        if (!listOpened)
            codes << defaultMarket();
        for (const QString& code : codes)
            for (const MarketFolder& folder : kMarketFolders)
                openOrMakeFolder(marketPathOf(folder.perMarket, code, folder.below).chopped(1));
    });
}

QStringList ReplacedFileFolders()
{
    QStringList folders;
    for (const char* folder : kReplacedFileFolders)
        folders << pathOf(folder);
    const auto& markets = vd::core().MarketList;
    for (qsizetype market = 1; market < markets.size(); ++market) {
        const QString code = markets[market].Code.trimmed();
        for (const MarketFolder& folder : kMarketFolders)
            if (folder.perMarket != kIncoming)
                folders << marketPathOf(folder.perMarket, code, folder.below);
    }
    return folders;
}

} // namespace vd::modMain
