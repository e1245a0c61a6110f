// The favourites of modBrowser: heading files in Data/URL/ and the web
// view's favourites grid.
#include "vd/html_views/modBrowser.h"

#include "platform/grid/grid.h"
#include "platform/ui/form_instances.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modFileManip.h"
#include "vd/core/modMain.h"
#include "vd/core/name_tags.h"
#include "vd/core/record_file.h"
#include "vd/html_views/VIEW_frmWeb.h"
#include "vd/html_views/favourite_entry.h"
#include "vd/html_views/favourites_grid_rules.h"
#include "vd/html_views/html_views_context.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QDir>
#include <QFile>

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
// Heading files are written under this ending first, then renamed.
const QString kPendingExtension = QStringLiteral(".vdu-new");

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

void writePendingFile(const QString& path, const QList<FavouriteEntry>& links)
{
    QByteArray bytes;
    for (const FavouriteEntry& link : links)
        bytes += html_views::encodeFavourite(link);
    if (!rewriteFileAtomically(path, bytes))
        VD_FAIL(QStringLiteral("The favourites file '%1' cannot be written.").arg(path));
}

void removeFile(const QString& path)
{
    if (QFile::exists(path) && !QFile::remove(path))
        VD_FAIL(QStringLiteral("The favourites file '%1' cannot be deleted.").arg(path));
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
        const QStringList oldFiles = folderFiles();
        // Every heading is written completely before anything old goes, so a
        // failure leaves the favourites as they were.
        QStringList written;
        try {
            for (const FavouriteHeading& heading : favourites()) {
                const QString name = heading.Name.trimmed() + kPendingExtension;
                writePendingFile(core().UrlPath + name, heading.Links);
                if (!written.contains(name))
                    written << name;
            }
        } catch (...) {
            for (const QString& name : written)
                QFile::remove(core().UrlPath + name);
            throw;
        }
        for (const QString& name : oldFiles) {
            if (!written.contains(name))
                removeFile(core().UrlPath + name);
        }
        for (const QString& name : written) {
            const QString target = core().UrlPath + name.chopped(kPendingExtension.size()) + kExtension;
            removeFile(target);
            if (!QFile::rename(core().UrlPath + name, target))
                VD_FAIL(QStringLiteral("The favourites file '%1' cannot be written.").arg(target));
        }
    });
}

void URL_Load()
{
    guarded(kModule, "URL_Load", [] {
        auto& list = favourites();
        list.clear();
        for (const QString& name : folderFiles()) {
            if (!name.endsWith(kExtension, Qt::CaseSensitive))
                continue;
            FavouriteHeading heading{modMain::untagName(name.chopped(kExtension.size())).left(kHeadingWidth), {}};
            const auto links = html_views::readFavouriteFile(core().UrlPath + name);
            for (FavouriteEntry link : links.value_or(QList<FavouriteEntry>())) {
                link.Name = modMain::untagName(link.Name).left(html_views::kFavouriteNameWidth);
                heading.Links.push_back(link);
            }
            list.push_back(heading);
        }
        URL_List_Update();
    });
}

void URL_List_Update()
{
    guarded(kModule, "URL_List_Update", [] {
        platform::grid::Grid& grid = favouritesGrid();
        grid.Clear(true);
        grid.AddColumn(QStringLiteral("Main"));
        grid.AddColumn(QStringLiteral("URL"));
        grid.setColumnVisible(QStringLiteral("URL"), false);
        grid.setColumnWidth(QStringLiteral("Main"), grid.width());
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
            URL_Load();
        } else {
            if (CD_frmMsgbox::VD_Msgbox(QStringLiteral("Are you sure you want to delete the link '") + text
                                            + QStringLiteral("'?"),
                                        4, QStringLiteral("Delete Link"))
                != kYes)
                return;
            grid.RemoveRow(row);
            URL_Save();
            URL_Load();
        }
    });
}

} // namespace vd::modBrowser
