/*
 * Turns the stored file names of a backup into rows to choose from, and a chosen row back into a
 * target folder and the positions of its entries. restoreRows gathers related files into group
 * rows and gives the rest a row each through fileRow. The key and the group flag of a row link the
 * two halves: restoreFolder and restoreEntries both decide by them, so a key changed in one place
 * must be changed in the others.
 */
#include "vd/shell/restore_rules.h"

#include "vd/core/core_context.h"
#include "vd/core/name_tags.h"

#include <QSet>

namespace vd::shell {

namespace {
// The kinds of file row: the upper-cased extension, the description's prefix, the picture.
struct FileKind {
    const char* extension;
    const char* prefix;
    int image;
};
// Extensions are upper case because fileRow upper-cases the key before comparing. A kind added
// here also needs a folder in restoreFolder, or restoreEntries returns nothing for its rows.
constexpr FileKind kFileKinds[] = {
    {".VDU", "(URL GROUP) ", 7},
    {".VDC", "(CHART SET) ", 28},
    {".VDF", "(FILTER SET) ", 6},
    {".VDL", "(WATCH LIST) ", 35},
};

// Upper case, to match the upper-cased names that restoreRows looks up.
const QStringList kColumnFiles{QStringLiteral("LIST_0.VD_"), QStringLiteral("LIST_1.VD_"),
                               QStringLiteral("LIST_2.VD_")};
const QStringList kPortfolioFiles{QStringLiteral("PORTFOLIO.VDE"), QStringLiteral("PORTFOLIO.VDP"),
                                  QStringLiteral("PORTFOLIO.VDT")};

bool allPresent(const QStringList& wanted, const QSet<QString>& seen)
{
    for (const QString& name : wanted)
        if (!seen.contains(name))
            return false;
    return true;
}

RestoreRow groupRow(const char* description, int image, const char* key)
{
    // Filled by position: description, image, key, an empty name and the group flag. Reordering
    // the fields of RestoreRow would break this.
    return {QString::fromLatin1(description), image, QString::fromLatin1(key), QString(), true};
}

// Every entry whose stored name ends in one of the two spellings.
std::vector<qint64> entriesEndingIn(const QStringList& names, const QString& lower)
{
    std::vector<qint64> found;
    for (qint64 i = 0; i < names.size(); ++i)
        if (names[i].endsWith(lower) || names[i].endsWith(lower.toUpper()))
            found.push_back(i);
    return found;
}

// The first entry whose trimmed name is exactly the tagged name and extension.
std::vector<qint64> firstEntryNamed(const QStringList& names, const QString& name, const QString& extension)
{
    // The comparison is case-sensitive, and a later duplicate is ignored. The result holds one
    // position or none.
    const QString wanted = (modMain::tagName(name) + extension).trimmed();
    for (qint64 i = 0; i < names.size(); ++i)
        if (names[i].trimmed() == wanted)
            return {i};
    return {};
}
} // namespace

RestoreRow fileRow(const QString& storedName)
{
    RestoreRow row;
    // Too short to hold an extension: the whole name becomes the key and the other fields keep
    // their defaults.
    if (storedName.size() < 4) {
        row.key = storedName;
        return row;
    }
    // "ABC.vdu" gives key ".vdu" and name "ABC". The key keeps its stored case, which
    // restoreEntries relies on to find the entry again.
    row.key = storedName.right(4);
    row.name = storedName.left(storedName.size() - 4);
    for (const FileKind& kind : kFileKinds)
        if (row.key.toUpper() == QLatin1String(kind.extension)) {
            row.description = QString::fromLatin1(kind.prefix) + modMain::untagName(row.name);
            row.image = kind.image;
        }
    return row;
}

std::vector<RestoreRow> restoreRows(const QStringList& entryNames)
{
    std::vector<RestoreRow> rows;
    QSet<QString> groupFiles;
    bool priceData = false;
    bool information = false;
    for (const QString& name : entryNames) {
        const QString upper = name.toUpper();
        // Members of the two fixed sets get no row of their own. If one of the three is absent,
        // the group row is left out as well. The set counts names differing only in case once.
        if (kColumnFiles.contains(upper) || kPortfolioFiles.contains(upper))
            groupFiles.insert(upper);
        else if (upper.endsWith(QLatin1String("VDD")))
            priceData = true;
        else if (upper.endsWith(QLatin1String("VDI")))
            information = true;
        else
            rows.push_back(fileRow(name));
    }
    // Each group row goes in as the new first row.
    if (allPresent(kColumnFiles, groupFiles))
        rows.insert(rows.begin(), groupRow("Column Arrangement Info", 25, "LIST"));
    // Because each insertion goes to the front, the finished order is stock info, price data,
    // portfolio, column arrangement, then the single files in listing order.
    if (allPresent(kPortfolioFiles, groupFiles))
        rows.insert(rows.begin(), groupRow("All Portfolio Data", 34, "PORTFOLIO"));
    if (priceData)
        rows.insert(rows.begin(), groupRow("All Price Data", 53, "PRICEDATA"));
    if (information)
        rows.insert(rows.begin(), groupRow("All Stock Info Data", 33, "INFO"));
    return rows;
}

QString restoreFolder(const RestoreRow& row)
{
    const CoreContext& c = core();
    const QString key = row.key.trimmed().toUpper();
    // Group keys and extensions are looked up separately; an unknown key of either sort gives an
    // empty folder.
    if (row.group) {
        if (key == QLatin1String("PORTFOLIO"))
            return c.PortfolioPath;
        if (key == QLatin1String("LIST"))
            return c.SettingsPath;
        if (key == QLatin1String("PRICEDATA"))
            return c.PriceDataPath;
        if (key == QLatin1String("INFO"))
            return c.InfoPath;
        return {};
    }
    if (key == QLatin1String(".VDU"))
        return c.UrlPath;
    if (key == QLatin1String(".VDC"))
        return c.ChartSetPath;
    if (key == QLatin1String(".VDF"))
        return c.FilterSetPath;
    if (key == QLatin1String(".VDL"))
        return c.WatchListPath;
    return {};
}

std::vector<qint64> restoreEntries(const RestoreRow& row, const QStringList& entryNames)
{
    // A row without a folder has nowhere to go, so no entries are returned. This also stops
    // unknown group keys before the branches below.
    if (restoreFolder(row).isEmpty())
        return {};
    const QString key = row.key.trimmed().toUpper();
    if (row.group && key == QLatin1String("PRICEDATA"))
        return entriesEndingIn(entryNames, QStringLiteral(".vdd"));
    if (row.group && key == QLatin1String("INFO"))
        return entriesEndingIn(entryNames, QStringLiteral(".vdi"));
    if (row.group) {
        // PORTFOLIO and LIST are the only group keys that can get this far, so "not portfolio"
        // means LIST.
        const bool portfolio = key == QLatin1String("PORTFOLIO");
        std::vector<qint64> found;
        for (int i = 0; i < 3; ++i) {
            const QString name = portfolio ? QStringLiteral("Portfolio") : QStringLiteral("list_%1").arg(i);
            const QString extension = portfolio ? QStringList{".vde", ".vdp", ".vdt"}[i] : QStringLiteral(".vd_");
            // Positions follow the order of the names sought, not of the listing, and a missing
            // file is skipped, so fewer than three may come back.
            for (qint64 index : firstEntryNamed(entryNames, name, extension))
                found.push_back(index);
        }
        return found;
    }
    // Passes the row's own key and not the upper-cased copy, because firstEntryNamed compares case
    // exactly.
    return firstEntryNamed(entryNames, row.name.trimmed(), row.key.trimmed());
}

} // namespace vd::shell
