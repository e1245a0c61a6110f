// Scenes of the grid control and the windows built on it: a grid with every
// kind of cell, the shared icons, the exception list with few, long and many
// messages, the column chooser, the progress window and the busy window.
#include "tests/tools/render_registry.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmModifyListBox.h"
#include "vd/ui_common/CD_frmProcessing.h"
#include "vd/ui_common/CD_frmWorking.h"
#include "vd/ui_common/modFonts.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>

namespace {

using platform::grid::Grid;
using namespace vd;

// These texts serve as column keys, so the names hidden in the chooser scene must be spelt exactly
// as here.
const char* const kMarketKeys[] = {"Symbol", "Last Update", "High",  "Low",  "Open",   "Price",
                                   "Change", "Change%",     "Volume", "Alerts", "Notes", "Name",
                                   "Type",   "Sector",      "Sub Sector"};

// The messages go in between Load and prepareDisplay, so the display is prepared once, with the
// full list present.
QWidget* exceptionList(const QStringList& messages)
{
    modFonts::Startup_fonts();
    auto* list = new CD_frmExceptionHandler;
    list->Load();
    for (const QString& message : messages)
        list->add(message);
    list->prepareDisplay();
    return list;
}

VD_RENDERABLE("CD_frmExceptionHandler-few")
{
    // The blanks around the third message are deliberate: they show how the list treats padded
    // text.
    return exceptionList({"[BUY ERROR] Invalid date.", "[BUY ERROR] The quantity must be greater than zero.",
                          "   [BUY ERROR] Please select a portfolio.   "});
}

VD_RENDERABLE("CD_frmExceptionHandler-long")
{
    // The second message is two adjacent literals that the language joins, so the list gets three
    // messages, one of them long.
    return exceptionList({"[FILE EXCLUDED] ASX20040309.txt could not be read.",
                          "[DATA ERROR] Cannot add BHP - MA (21). Inadequate data in data file to chart symbol under "
                          "current default charting period.",
                          "[ALERT UNCHECKED] NAB: the alert condition could not be evaluated."});
}

VD_RENDERABLE("CD_frmExceptionHandler-many")
{
    QStringList messages;
    for (int line = 1; line <= 15; ++line)
        messages << QStringLiteral("[EXCLUDED] Line %1 of ASX20040309.txt has an invalid date.").arg(line);
    return exceptionList(messages);
}

VD_RENDERABLE("CD_frmModifyListBox-market")
{
    // The grid is owned by the dialog for the scene's lifetime.
    auto& chooser = *new CD_frmModifyListBox;
    // The chooser is the grid's parent and deletes it. As a child it would be drawn inside the
    // dialog, hence the hide call that follows.
    auto* market = new Grid(QStringLiteral("lstMarket"), &chooser);
    market->hide();
    for (const char* key : kMarketKeys)
        market->AddColumn(QString::fromUtf8(key));
    // Four of the 15 columns are hidden, leaving 11 visible, so the chooser has columns of both
    // kinds to work with.
    for (const char* hidden : {"Type", "Sector", "Sub Sector", "Volume"})
        market->setColumnVisible(QString::fromUtf8(hidden), false);
    // Invoke comes after the columns and their visibility are set, and the row is selected after
    // Invoke.
    chooser.Invoke(*market);
    chooser.lstRight().setSelectedRow(3);
    return &chooser;
}

VD_RENDERABLE("CD_frmProcessing-half")
{
    auto* progress = new CD_frmProcessing;
    // 5 out of 10 is the half in the scene's name.
    progress->StatusPercent(5, 10);
    return progress;
}

VD_RENDERABLE("CD_frmWorking")
{
    return new CD_frmWorking;
}

VD_RENDERABLE("grid-cells")
{
    // The cells below take the addresses of these fonts, so the fonts are started first.
    modFonts::Startup_fonts();
    auto* grid = new Grid(QStringLiteral("lstSample"));
    grid->resize(520, 200);
    grid->setImageList(&platform::grid::sharedImageList());
    // The last arguments of the four columns add up to 300 + 90 + 90 + 22 = 502, which fits the
    // grid's width of 520.
    grid->AddColumn("Main", "Transaction", platform::grid::kHeaderLeft, -1, 300);
    grid->AddColumn("Date", "Date", platform::grid::kHeaderLeft, -1, 90);
    grid->AddColumn("Value", "Value", platform::grid::kHeaderRight, -1, 90);
    grid->AddColumn("Alerts", QString(), platform::grid::kHeaderCentre, 24, 22);
    // Rows 1 and 4 are group headings, with a bold font and a tan background. The transaction rows
    // between them use the smaller plain font and end with 16 where the headings have 4.
    grid->CellDetails(1, 1, "BHP Transactions", 0x40020, 2, QColor(210, 180, 140), QColor(), &modFonts::Font_Arial9Bold(),
                      4);
    grid->CellDetails(2, 1, "Bought 1,000 at $12.50 on the first day of trading", 0x40020, 6, {}, {},
                      &modFonts::Font_Arial8(), 16);
    // The date is handed over as a QDate, not as text, so its written form is left to the grid.
    grid->setCellText(2, 2, QDate(2004, 3, 9));
    grid->CellDetails(2, 3, "12,500.00", platform::grid::kTextRight);
    grid->CellDetails(3, 1, "Sold 500 at $11.80", 0x40020, 6, {}, {}, &modFonts::Font_Arial8(), 16);
    grid->setCellText(3, 2, QDate(2004, 5, 2));
    // In a Windows colour reference red is the lowest byte, so 255 is pure red, here for the
    // negative amount in brackets.
    grid->CellDetails(3, 3, "(350.00)", platform::grid::kTextRight, -1, {}, platform::grid::colorFromRef(255));
    grid->setCellIcon(3, 4, 23);
    grid->CellDetails(4, 1, "CASH Transactions", 0x40020, 1, QColor(210, 180, 140), QColor(),
                      &modFonts::Font_Arial9Bold(), 4);
    grid->setCellIcon(2, 4, 33);
    // Row 3 already has the red amount and an icon, so the picture shows both under the selection.
    grid->setSelectedRow(3);
    return grid;
}

VD_RENDERABLE("grid-image-list")
{
    auto* sheet = new QWidget;
    auto* layout = new QGridLayout(sheet);
    const auto& list = platform::grid::sharedImageList();
    for (int index = 0; index < list.Count(); ++index) {
        auto* picture = new QLabel;
        // scaled() ignores the aspect ratio by default, so each icon fills the same 32 by 32
        // square.
        picture->setPixmap(list.picture(index).scaled(32, 32));
        picture->setToolTip(QString::number(index));
        auto* number = new QLabel(QString::number(index));
        // Sixteen icons share a line, and a line takes two layout rows, the picture above its
        // number. Index 35 gives 35 / 16 = 2 and remainder 3, so its picture is at row 4, column 3
        // and its number at row 5.
        layout->addWidget(picture, (index / 16) * 2, index % 16, Qt::AlignCenter);
        layout->addWidget(number, (index / 16) * 2 + 1, index % 16, Qt::AlignCenter);
    }
    return sheet;
}

} // namespace
