// The favourites of modBrowser: heading files in Data/URL/ and the web
// view's favourites grid.
#include "vd/html_views/modBrowser.h"

#include "platform/grid/grid.h"
#include "platform/ui/form_instances.h"
#include "vd/core/core_context.h"
#include "vd/core/damaged_file.h"
#include "vd/core/fatal_error.h"
#include "vd/core/file_set.h"
#include "vd/core/file_steps.h"
#include "vd/core/modFileManip.h"
#include "vd/core/modMain.h"
#include "vd/core/name_tags.h"
#include "vd/core/record_file.h"
#include "vd/core/record_limit.h"
#include "vd/core/seams_context.h"
#include "vd/core/unusable_place.h"
#include "vd/core/user_action.h"
#include "vd/html_views/VIEW_frmWeb.h"
#include "vd/html_views/favourite_entry.h"
#include "vd/html_views/favourites_grid_rules.h"
#include "vd/html_views/html_views_context.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <cerrno>

namespace vd::modBrowser {
namespace {

using html_views::FavouriteEntry;
using html_views::FavouriteHeading;
using html_views::isHeadingRow;
using html_views::kHeadingIndent;
using html_views::kLinkIndent;

constexpr const char* kModule = "modBrowser";
constexpr int kHeadingWidth = 30;


constexpr int kCollapsedIcon = 1;
constexpr int kLinkIcon = 7;
const QString kExtension = QStringLiteral(".vdu");
const QString kMarkerName = QStringLiteral("Favourites.commit");

QList<FavouriteHeading>& favourites() { return htmlViews().Favourites; }

QString padded(const QString& text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QStringList folderFiles()
{
    QStringList names;
    const int count = modFileManip::FilesToArray(core().UrlPath, false, false, names);
    return names.mid(0, count);
}

// The folder's files are replaced as one set: every file of the folder is
// a member, so a save both writes the headings and removes what else the
// folder held, all or nothing.
FileSet favouritesFileSet(const QStringList& names)
{
    return FileSet(core().UrlPath, names, kMarkerName, FileSet::Members::WholeFolder);
}

QByteArray headingBytes(const QList<FavouriteEntry>& links)
{
    QByteArray bytes;
    for (const FavouriteEntry& link : links)
        bytes += html_views::encodeFavourite(link);
    return bytes;
}

const QString kNotSaved = QStringLiteral("The favourites were not saved.");

// Finishes a save that a kill or a failure interrupted, or discards it; a
// folder that does not let it raises a place error that says `notDone`.
void settleInterruptedSave(const QString& notDone)
{
    if (!damaged_file::settleSettingAsideMarker(favouritesFileSet({}), core().UrlPath + kMarkerName))
        failWritingIn(core().UrlPath, errno, notDone);
}

// The rows the headings of the list take in the favourites grid.
qint64 favouriteRows()
{
    qint64 rows = 0;
    for (const FavouriteHeading& heading : favourites())
        rows += html_views::headingRows(heading.Links.size());
    return rows;
}

// The folder's files after the save: each heading's file with its links,
// every other file removed but those the last load left out. Two headings
// with one file name keep the last.
void replaceFolder()
{
    settleInterruptedSave(kNotSaved);
    // The grid could not show the saved favourites again: nothing is saved.
    if (const qint64 rows = favouriteRows(); rows > html_views::kMostFavouriteRows) {
        html_views::reportFavouritesFull(rows);
        return;
    }
    QStringList names;
    QHash<QString, qsizetype> placeOfName;
    std::vector<std::optional<QByteArray>> contents;
    for (const FavouriteHeading& heading : favourites()) {
        const QString name = heading.Name.trimmed() + kExtension;
        // A heading's file is read only up to the most records a record
        // file gives its reader: a heading with more is not saved at all.
        if (!record_limit::fits(core().UrlPath + name, static_cast<qint64>(heading.Links.size()), kMostRecords,
                                QStringLiteral("links")))
            return;
        if (const auto at = placeOfName.constFind(name); at != placeOfName.cend()) {
            contents[static_cast<std::size_t>(*at)] = headingBytes(heading.Links);
            continue;
        }
        placeOfName.insert(name, names.size());
        names << name;
        contents.emplace_back(headingBytes(heading.Links));
    }
    const QStringList& refused = htmlViews().RefusedFavouriteFiles;
    const QSet<QString> kept(refused.cbegin(), refused.cend());
    for (const QString& name : folderFiles()) {
        if (!placeOfName.contains(name) && !kept.contains(name)) {
            names << name;
            contents.emplace_back(std::nullopt);
        }
    }
    // A set committed but not wholly moved into place is saved: the next
    // load finishes the moves.
    if (favouritesFileSet(names).replace(contents) == FileSet::Outcome::NotReplaced)
        failWritingIn(core().UrlPath, errno, kNotSaved);
}

void addHeadingRow(platform::grid::Grid& grid, int row, const QString& name)
{
    grid.CellDetails(row, 1, name.trimmed(), platform::grid::kTextSingleLineWordEllipsis, kCollapsedIcon,
                     QColor(191, 191, 191), QColor(), nullptr, kHeadingIndent);
}

void addLinkRow(platform::grid::Grid& grid, int row, const FavouriteEntry& link)
{
    grid.CellDetails(row, 1, link.Name.trimmed(), platform::grid::kTextSingleLineWordEllipsis, kLinkIcon, QColor(),
                     QColor(), nullptr, kLinkIndent);
    grid.setCellText(row, 2, link.URL.trimmed());
    grid.setRowVisible(row, false);
}

// Tells the user, with one message box, which heading files the grid could
// not hold and that they are kept.
void reportRefusedHeadings(const QStringList& files)
{
    CD_frmMsgbox::VD_Msgbox(
        QStringLiteral("The favourites list holds at most %1 rows, headings and links together. These heading files "
                       "in %2 would take it past that: %3. They are not shown and are kept as they are.")
            .arg(html_views::kMostFavouriteRows)
            .arg(core().UrlPath, files.join(QStringLiteral(", "))),
        0, QStringLiteral("Favourites Full"));
}

} // namespace

QString headingFileName(const QString& headingName)
{
    return modMain::tagName(headingName).left(kHeadingWidth).trimmed() + kExtension;
}

platform::grid::Grid& favouritesGrid()
{
    if (platform::grid::Grid* grid = htmlViews().FavouritesGrid)
        return *grid;
    return VIEW_frmWeb::instance().lstURLs();
}

platform::grid::Grid* loadedFavouritesGrid()
{
    if (platform::grid::Grid* grid = htmlViews().FavouritesGrid)
        return grid;
    auto* web = platform::ui::existingFormOf<VIEW_frmWeb>(QStringLiteral("VIEW_frmWeb"));
    return web != nullptr && web->isLoaded() ? &web->lstURLs() : nullptr;
}

platform::grid::Grid& favouritesGridToChange()
{
    platform::grid::Grid& grid = favouritesGrid();
    keepForActionBy(&grid, [&grid] {
        return [&grid, rows = grid.copyOfRows()]() mutable { grid.putRowsBack(std::move(rows)); };
    });
    return grid;
}

void URL_Generate_ArrayFromList()
{
    guarded(kModule, "URL_Generate_ArrayFromList", [] {
        auto& list = favourites();
        list.clear();
        platform::grid::Grid& grid = favouritesGrid();
        for (int row = 1; row <= grid.Rows(); ++row) {
            if (isHeadingRow(grid, row))
                list.push_back({padded(modMain::tagName(grid.CellText(row, 1)), kHeadingWidth), {}});
        }
        int heading = -1;
        for (int row = 1; row <= grid.Rows(); ++row) {
            if (isHeadingRow(grid, row)) {
                ++heading;
            } else if (heading >= 0) {
                list[heading].Links.push_back(
                    {padded(modMain::tagName(grid.CellText(row, 1)), html_views::kFavouriteNameWidth),
                     padded(grid.CellText(row, 2), html_views::kFavouriteUrlWidth)});
            }
        }
    });
}

void URL_Save()
{
    guarded(kModule, "URL_Save", [] {
        // Favourites never loaded into the grid are not saved from it: an
        // empty grid would delete them all.
        if (loadedFavouritesGrid() == nullptr)
            return;
        URL_Generate_ArrayFromList();
        replaceFolder();
    });
}

namespace {
// Loads the favourites; a heading file that cannot be read is told once a
// run, or every time when `atUsersAction`.
void loadFavourites(bool atUsersAction)
{
    guarded(kModule, "URL_Load", [atUsersAction] {
        settleInterruptedSave(QStringLiteral("The favourites were not read."));
        auto& list = favourites();
        list.clear();
        QStringList full;
        QStringList unread;
        qint64 rows = 0;
        for (const QString& name : folderFiles()) {
            if (!name.endsWith(kExtension, Qt::CaseSensitive))
                continue;
            // A heading whose links the grid cannot hold beside those before it is left out, unread.
            const qint64 headingRows =
                html_views::headingRows(recordCount(core().UrlPath + name, html_views::kFavouriteRecordLength));
            if (rows + headingRows > html_views::kMostFavouriteRows) {
                full << name;
                continue;
            }
            rows += headingRows;
            FavouriteHeading heading{modMain::untagName(name.chopped(kExtension.size())).left(kHeadingWidth), {}};
            std::optional<QList<FavouriteEntry>> links;
            try {
                links = html_views::readFavouriteFile(core().UrlPath + name);
            } catch (const UnusablePlace& place) {
                // Told, left out and kept as it is by the saves: the other
                // headings are still read.
                if (atUsersAction)
                    tellUnusablePlace(place);
                else
                    tellUnusablePlaceOnce(place);
                unread << name;
                continue;
            }
            for (FavouriteEntry link : links.value_or(QList<FavouriteEntry>())) {
                link.Name = modMain::untagName(link.Name).left(html_views::kFavouriteNameWidth);
                heading.Links.push_back(link);
            }
            list.push_back(heading);
        }
        htmlViews().RefusedFavouriteFiles = full + unread;
        if (!full.isEmpty())
            reportRefusedHeadings(full);
        URL_List_Update();
    });
}
} // namespace

void URL_Load() { loadFavourites(false); }

void URL_Reload() { loadFavourites(true); }

void URL_List_Update()
{
    guarded(kModule, "URL_List_Update", [] {
        platform::grid::Grid& grid = favouritesGrid();
        grid.Clear(true);
        grid.AddColumn(QStringLiteral("Main"));
        grid.AddColumn(QStringLiteral("URL"));
        grid.setColumnVisible(QStringLiteral("URL"), false);
        grid.setColumnWidth(QStringLiteral("Main"), grid.width());
        const platform::grid::Grid::RowBatch batch(grid);
        int row = 0;
        for (const FavouriteHeading& heading : favourites()) {
            addHeadingRow(grid, ++row, heading.Name);
            for (const FavouriteEntry& link : heading.Links)
                addLinkRow(grid, ++row, link);
        }
    });
}

void URL_Remove(int row)
{
    guarded(kModule, "URL_Remove", [&] {
        platform::grid::Grid& grid = favouritesGrid();
        if (grid.SelectedRow() == 0 || row < 1 || row > grid.Rows())
            return;
        const QString text = grid.CellText(row, 1);
        constexpr int kYes = 6;
        if (isHeadingRow(grid, row)) {
            if (CD_frmMsgbox::VD_Msgbox(QStringLiteral("Are you sure you want to delete '") + text
                                            + QStringLiteral("' and all its links?"),
                                        4, QStringLiteral("Delete Heading"))
                != kYes)
                return;
            modMain::DELETE_File(core().UrlPath + headingFileName(text));
            // The heading stays deleted after a power cut.
            if (!seams().Files.syncFolder(core().UrlPath))
                failWritingIn(core().UrlPath, errno,
                              QStringLiteral("The deletion of the heading \"%1\" may not last.").arg(text.trimmed()));
            URL_Reload();
        } else {
            if (CD_frmMsgbox::VD_Msgbox(QStringLiteral("Are you sure you want to delete the link '") + text
                                            + QStringLiteral("'?"),
                                        4, QStringLiteral("Delete Link"))
                != kYes)
                return;
            favouritesGridToChange().RemoveRow(row);
            URL_Save();
            URL_Reload();
        }
    });
}

} // namespace vd::modBrowser
