#include "vd/market_data_forms/data_processor_pictures.h"

#include "platform/ui/skin.h"
#include "platform/ui/skin_style.h"

#include <QPainter>

namespace vd::data_processor_pictures {
namespace {

using namespace platform::ui::skin;

// What both backgrounds share: the dialog ground with its title and the Exit button.
DialogFace face(QList<FaceItem> items)
{
    using namespace data_processor;
    items.prepend(button(kExit, QStringLiteral("Exit")));
    return {QStringLiteral("Data Processor"), kTitleBandHeight, kButtonBandTop, items};
}

// Before Start: the captions of the two options, and Start; the status line
// lies on the plain ground.
DialogFace settingsFace()
{
    using namespace data_processor;
    return face({
        heading(QRect(kPriceInCents.left(), 36, kStatusLine.width(), 16), QStringLiteral("Import options")),
        checkCaption(kPriceInCents, QStringLiteral("Prices in the files are in cents")),
        checkCaption(kUsePrioritySymbols, QStringLiteral("Import priority symbols only")),
        primaryButton(kStart, QStringLiteral("Start")),
    });
}

// After Start: the captions and troughs of the two bars, the status field
// and the caption of the stop box.
DialogFace mainFace()
{
    using namespace data_processor;
    return face({
        barTrough(kFilesBar, QStringLiteral("Files")),
        barTrough(kProgressBar, QStringLiteral("Progress")),
        field(kStatusLine),
        checkCaption(kCloseAfterFile, QStringLiteral("Stop after the current file")),
    });
}

platform::ui::SkinPictureSource drawn(const DialogFace& face)
{
    return {data_processor::kWindow, [face](QPainter& painter, const QRect& area) { paintDialogFace(painter, area, face); }};
}

platform::ui::SkinPictureTable dataProcessorPictures()
{
    return {
        {QStringLiteral("DATAPROCESSOR_SETTINGS"), drawn(settingsFace())},
        {QStringLiteral("DATAPROCESSOR_MAIN"), drawn(mainFace())},
    };
}

} // namespace

void addPictures()
{
    platform::ui::addSkinPictures(dataProcessorPictures());
}

QPixmap picture(const QString& name)
{
    return platform::ui::skinPicture(name, &dataProcessorPictures);
}

} // namespace vd::data_processor_pictures
