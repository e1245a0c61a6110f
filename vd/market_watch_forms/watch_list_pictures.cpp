/*
 * Describes the watch-list windows' backgrounds and offers them to the skin by name. Three windows
 * are plain DialogFace descriptions that drawn turns into a size and a painter; the editor has a
 * painter of its own because of its exit bar. The faces use the same rectangles as the header
 * gives for the controls, so moving one there moves the drawn face with it.
 */
#include "vd/market_watch_forms/watch_list_pictures.h"

#include "platform/ui/skin.h"
#include "platform/ui/skin_style.h"
#include "vd/ui_common/window_pictures.h"

#include <QPainter>

namespace vd::watch_list_pictures {
namespace {

using namespace platform::ui::skin;

// The editor: its face, and the bar in the title band that closes it.
void paintEditWatchList(QPainter& painter, const QRect& area)
{
    using namespace edit_watch_list;
    // Saved and restored around the whole painting, because the pen set for the exit bar would
    // otherwise stay with the caller's painter.
    painter.save();
    // The leading blanks push the title to the right of the exit bar. QRect::bottom() is the last
    // row inside, so for a height of 330 from 0 it is 329 and the value passed is 330.
    paintTitledDialog(painter, area, QStringLiteral("       Edit Watch List"), kTitleBandHeight, area.bottom() + 1);
    painter.fillRect(kExit, colour(Colour::Paper));
    painter.setPen(colour(Colour::Navy));
    // An outline drawn with a one-pixel pen reaches one pixel further right and down than its
    // rectangle, so the rectangle is made one smaller to keep it inside kExit.
    painter.drawRect(kExit.adjusted(0, 0, -1, -1));
    // Four pixels off each side of the 18 x 10 bar leave a stripe of 10 x 2.
    painter.fillRect(kExit.adjusted(4, 4, -4, -4), colour(Colour::DeepBlue));
    paintFaceItems(painter, {
                                captionAbove(kSymbol, QStringLiteral("Symbol")),
                                field(kSymbol),
                                field(kEquities),
                                button(kSearch, QStringLiteral("\u2026")),
                                primaryButton(kAdd, QStringLiteral("Add")),
                                button(kDelete, QStringLiteral("\u2212")),
                                button(kHelp, QStringLiteral("?")),
                                primaryButton(kOK, QStringLiteral("\u2713")),
                            });
    painter.restore();
}

DialogFace manageWatchLists()
{
    using namespace manage_watch_lists;
    return {QStringLiteral("Manage Watch Lists"), kTitleBandHeight, 0,
            {
                field(kSavedLists),
                button(kEditList, QStringLiteral("Edit")),
                button(kAdd, QStringLiteral("Add")),
                button(kRename, QStringLiteral("Rename")),
                button(kRemove, QStringLiteral("Remove")),
                button(kHelp, QStringLiteral("?")),
                primaryButton(kOK, QStringLiteral("OK")),
            }};
}

DialogFace filterDesigner()
{
    using namespace filter_designer;
    // The button band starts at 314 in a window 360 high; help and apply, 27 high from 323, end at
    // 350 and so lie within it.
    return {QStringLiteral("Filter Designer"), kTitleBandHeight, kButtonBandTop,
            {
                captionAbove(kIndicator, QStringLiteral("Indicator")),
                captionAbove(kOperator, QStringLiteral("Operator")),
                captionAbove(kIndicatorTwo, QStringLiteral("Value")),
                captionAbove(kSavedFilters, QStringLiteral("Filter Sets")),
                field(kIndicator),
                field(kOperator),
                field(kIndicatorTwo),
                field(kFilters),
                field(kSavedFilters),
                primaryButton(kAdd, QStringLiteral("Add")),
                button(kClear, QStringLiteral("\u2212")),
                button(kClearAll, QStringLiteral("Clear")),
                button(kLoad, QStringLiteral("\u2191")),
                button(kSave, QStringLiteral("+")),
                button(kRename, QStringLiteral("\u270e")),
                button(kDelete, QStringLiteral("\u2212")),
                button(kHelp, QStringLiteral("?")),
                primaryButton(kApply, QStringLiteral("Apply")),
            }};
}

DialogFace processWatchList()
{
    using namespace process_watch_list;
    // Both troughs start at 24 and are 289 wide, which leaves the same 24 pixels free on the right
    // of the 337-pixel window.
    return {QStringLiteral("Screening..."), 28, 0,
            {
                barTrough(kFiltersBar, QStringLiteral("Filters")),
                barTrough(kProgressBar, QStringLiteral("Symbols")),
            }};
}

platform::ui::SkinPictureSource drawn(QSize size, const DialogFace& face)
{
    // The face is captured by value, since the callers pass temporaries that are gone by the time
    // the picture is painted.
    return {size, [face](QPainter& painter, const QRect& area) { paintDialogFace(painter, area, face); }};
}

platform::ui::SkinPictureTable watchListPictures()
{
    return {
        {QStringLiteral("EDITWATCHLIST_BACKGROUND"), {edit_watch_list::kWindow, paintEditWatchList}},
        {QStringLiteral("MANAGEWATCHLISTS_BACKGROUND"), drawn(manage_watch_lists::kWindow, manageWatchLists())},
        {QStringLiteral("FILTERDESIGNER_BACKGROUND"), drawn(filter_designer::kWindow, filterDesigner())},
        {QStringLiteral("PROCESSWATCHLIST_BACKGROUND"), drawn(process_watch_list::kWindow, processWatchList())},
        {QStringLiteral("MARKET_COLUMNCONTROL"),
         {window_pictures::kColumnControlSize, window_pictures::paintColumnControl}},
    };
}

} // namespace

void addPictures()
{
    platform::ui::addSkinPictures(watchListPictures());
}

QPixmap picture(const QString& name)
{
    // The function itself is passed, not its result, so the table is built only if skinPicture
    // calls for it.
    return platform::ui::skinPicture(name, &watchListPictures);
}

} // namespace vd::watch_list_pictures
