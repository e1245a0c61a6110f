/*
 * Describes and paints the background pictures of five symbol dialogs. For each dialog a function
 * builds a DialogFace from the header's rectangles: title, band positions and a list of captions,
 * fields and buttons. symbolUpkeepPictures pairs each picture's name with its size and painting
 * function. Both public functions go through that table: addPictures hands over a finished one,
 * picture passes the function that builds it. A rectangle changed in the header therefore moves
 * the painted item too.
 */
#include "vd/market_data_upkeep/symbol_upkeep_pictures.h"

#include "platform/ui/skin.h"
#include "platform/ui/skin_style.h"

#include <QPainter>

namespace vd::symbol_upkeep_pictures {
namespace {

using namespace platform::ui::skin;

// The using directive has to stay inside the function: kOK, kHelp and kTitleBandHeight exist in
// every dialog's namespace, so opening two of them in one scope would make these names ambiguous.
DialogFace informationManager()
{
    using namespace information_manager;
    // Constant and caption can differ: kStockInfo is painted as "Wizard".
    return {QStringLiteral("Information Manager"), kTitleBandHeight, kButtonBandTop,
            {
                captionAbove(kInput, QStringLiteral("Symbol")),
                field(kInput),
                field(kSymbols),
                primaryButton(kAdd, QStringLiteral("Add")),
                button(kStockInfo, QStringLiteral("Wizard")),
                button(kRemoveData, QStringLiteral("Remove Data")),
                button(kRemoveInfo, QStringLiteral("Remove Info")),
                button(kRename, QStringLiteral("Rename")),
                button(kSplitAdjustment, QStringLiteral("Split")),
                button(kHelp, QStringLiteral("Help")),
                primaryButton(kOK, QStringLiteral("OK")),
            }};
}

DialogFace quickAdd()
{
    using namespace quick_add;
    return {QStringLiteral("Quick Add"), kTitleBandHeight, kButtonBandTop,
            {
                field(kChoices),
                button(kHelp, QStringLiteral("Help")),
                button(kQuit, QStringLiteral("Cancel")),
                primaryButton(kOK, QStringLiteral("OK")),
            }};
}

DialogFace renameCompany()
{
    using namespace rename_company;
    // The first field ends at 58 + 20 = 78 and the second starts at 104, which leaves 26 pixels
    // for the second caption.
    return {QStringLiteral("Rename Company"), kTitleBandHeight, kButtonBandTop,
            {
                captionAbove(kNewSymbol, QStringLiteral("New symbol")),
                field(kNewSymbol),
                captionAbove(kNewName, QStringLiteral("New company name")),
                field(kNewName),
                button(kHelp, QStringLiteral("Help")),
                button(kExit, QStringLiteral("Cancel")),
                primaryButton(kOK, QStringLiteral("OK")),
            }};
}

DialogFace manualEntry()
{
    using namespace manual_entry;
    // The heading takes rows 36 to 51, just clear of the list frame that starts at 56.
    QList<FaceItem> items = {
        heading(QRect(kSymbols.left(), 36, kSymbols.width(), 16), QStringLiteral("Symbols")),
        listFrame(kSymbols),
        field(kNewSymbol),
        button(kAdd, QStringLiteral("+")),
        button(kRemoveSymbol, QStringLiteral("\u2212")),
        button(kRemoveAllSymbols, QStringLiteral("\u00d7")),
        field(kDate),
        fieldCaption(kDate, kEntrySymbol.left(), QStringLiteral("Date")),
    };
    // The order must follow the rows of fieldBox: entry i labels box i. A name missing here would
    // leave a null pointer in the array, while one too many does not compile.
    const char* const fields[kFieldCount] = {"High", "Low", "Open", "Close", "Volume"};
    // Rows are 26 pixels apart, so "Volume" (i = 4) lies at 100 + 26 * 4 = 204 and ends at 224,
    // just above kAddData at 228.
    for (int i = 0; i < kFieldCount; ++i)
        items << field(fieldBox(i)) << fieldCaption(fieldBox(i), kEntrySymbol.left(), QString::fromLatin1(fields[i]));
    items << primaryButton(kAddData, QStringLiteral("Add Data")) << button(kHelp, QStringLiteral("?"))
          << primaryButton(kOK, QStringLiteral("OK"));
    return {QStringLiteral("Manual Data Entry"), kTitleBandHeight, kButtonBandTop, items};
}

DialogFace splitAdjustment()
{
    using namespace split_adjustment;
    // The captions start at the left edge of the symbol's box, which itself gets no item in this
    // face.
    const int captionLeft = kSymbol.left();
    return {QStringLiteral("Split Adjustment"), kTitleBandHeight, kButtonBandTop,
            {
                field(kFrom),
                fieldCaption(kFrom, captionLeft, QStringLiteral("From")),
                field(kTo),
                fieldCaption(kTo, captionLeft, QStringLiteral("To")),
                field(kRatioLeft),
                fieldCaption(kRatioLeft, captionLeft, QStringLiteral("Ratio")),
                field(kRatioRight),
            }};
}

// The split adjustment's face, the colon between the two parts of the ratio,
// and its buttons.
void paintSplitAdjustment(QPainter& painter, const QRect& area)
{
    using namespace split_adjustment;
    // The font and pen set below must not leak into the caller's painter, so its state is saved
    // here and restored at the end.
    painter.save();
    paintDialogFace(painter, area, splitAdjustment());
    painter.setFont(pictureFont(13, true));
    painter.setPen(colour(Colour::Ink));
    // QRect::right() is left + width - 1, hence the corrections by one: the left box ends at 179,
    // so the colon is centred in the 24 pixels from 180 to 203, exactly the gap before the right
    // box at 204.
    painter.drawText(QRect(kRatioLeft.right() + 1, kRatioLeft.top(), kRatioRight.left() - kRatioLeft.right() - 1,
                           kRatioLeft.height()),
                     Qt::AlignCenter, QStringLiteral(":"));
    paintFaceItems(painter, {
                                button(kHelp, QStringLiteral("?")),
                                primaryButton(kOK, QStringLiteral("Apply")),
                                button(kCancel, QStringLiteral("Cancel")),
                            });
    painter.restore();
}

platform::ui::SkinPictureSource drawn(QSize size, const DialogFace& face)
{
    // The face is captured by copy, because the argument is a temporary of the table's
    // construction and is gone when the picture is painted.
    return {size, [face](QPainter& painter, const QRect& area) { paintDialogFace(painter, area, face); }};
}

platform::ui::SkinPictureTable symbolUpkeepPictures()
{
    // The split adjustment names its painter directly, since drawn paints a face only and would
    // leave out the colon and the buttons.
    return {
        {QStringLiteral("INFOMANAGER_BACKGROUND"), drawn(information_manager::kWindow, informationManager())},
        {QStringLiteral("QUICKADD_BACKGROUND"), drawn(quick_add::kWindow, quickAdd())},
        {QStringLiteral("RENAMECOMPANY_BACKGROUND"), drawn(rename_company::kWindow, renameCompany())},
        {QStringLiteral("MANUALENTRY_BACKGROUND"), drawn(manual_entry::kWindow, manualEntry())},
        {QStringLiteral("SPLITADJUSTMENT_BACKGROUND"), {split_adjustment::kWindow, paintSplitAdjustment}},
    };
}

} // namespace

void addPictures()
{
    platform::ui::addSkinPictures(symbolUpkeepPictures());
}

QPixmap picture(const QString& name)
{
    return platform::ui::skinPicture(name, &symbolUpkeepPictures);
}

} // namespace vd::symbol_upkeep_pictures
