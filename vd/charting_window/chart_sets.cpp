// Chart sets: the design of the charting window saved under a name, one
// file per set in the current market's chart-set folder, and loaded back.
#include "vd/charting_window/chart_sets.h"

#include "platform/grid/grid.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/chart_update.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/charting/ChartSetRecord.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting/chart_item_text.h"
#include "vd/charting/charting_context.h"
#include "vd/charting/modCharting.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/modFileManip.h"
#include "vd/core/name_tags.h"
#include "vd/core/record_file.h"
#include "vd/market_data/data_file_io.h"
#include "vd/ui_common/CD_frmInput.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/input_box_checks.h"
#include "vd/ui_common/modListView.h"

#include <QDir>
#include <QFileInfo>

namespace vd::modCharting {

namespace {

constexpr const char* kModule = "modCharting";
constexpr std::int16_t kNameLength = 30;

using platform::grid::Grid;

QString chartSetFile(const QString& taggedName) { return inFolder(core().ChartSetPath, taggedName + QStringLiteral(".vdc")); }

ChartSetRecord makeRecord(std::int16_t pane, std::int32_t colour, const QString& text)
{
    ChartSetRecord record;
    record.LayoutStyle = ChartLayoutStyle();
    record.ColourIndex = static_cast<std::int16_t>(colour);
    record.Pane = pane;
    record.ItemText.assign(text);
    return record;
}

// The design in file order: the rows of panes 0 to 4, then the four slotList.
// `hasItems` tells whether any row or slot holds an item.
std::vector<ChartSetRecord> designRecords(bool& hasItems)
{
    const VIEW_frmCharting& window = VIEW_frmCharting::loaded();
    std::vector<ChartSetRecord> records;
    hasItems = false;
    for (std::int16_t pane = 0; pane < VIEW_frmCharting::kPriceChartCount; ++pane) {
        const Grid& list = window.D(pane);
        for (int row = 1; row <= list.Rows(); ++row) {
            records.push_back(makeRecord(pane, list.CellItemData(row, design_columns::kColour),
                                         list.CellText(row, design_columns::kMain)));
            hasItems = true;
        }
    }
    const Grid& slotList = window.OscBtmDgn();
    for (int slot = 1; slot <= VIEW_frmCharting::kSlotCount; ++slot) {
        const QString text = slotList.CellText(slot, design_columns::kMain);
        records.push_back(makeRecord(kChartSetSlotPane, 0, text));
        hasItems = hasItems || text != kEmptySlotText;
    }
    return records;
}

// The design from the records (every one names a pane or a slot); slots
// without a record stay free. A slot record beyond the fourth has no place:
// it is left out, and its text is returned so that the user can be told.
QStringList applyRecords(const std::vector<ChartSetRecord>& records)
{
    VIEW_frmCharting& window = VIEW_frmCharting::loaded();
    Grid& slotList = window.OscBtmDgn();
    QStringList leftOut;
    int slot = 0;
    for (const ChartSetRecord& record : records) {
        const QString text = record.ItemText.trimmed();
        if (record.Pane == kChartSetSlotPane) {
            if (++slot > VIEW_frmCharting::kSlotCount) {
                leftOut.append(text);
                continue;
            }
            slotList.CellDetails(slot, design_columns::kMain, text, kSlotTextFormat, kEmptySlotIcon);
            slotList.setCellText(slot, design_columns::kAdded, QString());
        } else {
            Grid& list = window.D(record.Pane);
            const int row = list.Rows() + 1;
            list.setCellText(row, design_columns::kMain, text);
            list.setCellItemData(row, design_columns::kColour, record.ColourIndex);
        }
    }
    return leftOut;
}

void reportLeftOut(const QString& shownName, const QStringList& leftOut)
{
    if (leftOut.isEmpty())
        return;
    CD_frmMsgbox::VD_Msgbox(QStringLiteral("The chart set '%1' holds more than four oscillator slots; these were left "
                                           "out: %2.")
                                .arg(shownName, leftOut.join(QStringLiteral(", "))),
                            CD_frmMsgbox::OkOnly, QStringLiteral("Chart Set"));
}

} // namespace

QStringList chartSetFiles()
{
    QStringList files;
    modFileManip::FilesToArray(core().ChartSetPath, false, false, files);
    return files;
}

void cChart_SaveFile()
{
    guarded(kModule, "cChart_SaveFile", [&] {
        const QString name = trimBlanks(CD_frmInput::InptBox(kAddChartSet, kNameLength, QString(),
                                                                   {.chartSetFiles = &chartSetFiles}));
        if (name.isEmpty())
            return;
        bool hasItems = false;
        const std::vector<ChartSetRecord> records = designRecords(hasItems);
        if (!hasItems) {
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("Cannot save a chart layout that contains no charts."),
                                    CD_frmMsgbox::OkOnly, QStringLiteral("Save Error"));
            return;
        }
        // The market's folder, made when missing, is reached through its
        // guard: never writable by others, never through a link.
        const QString notDone = QStringLiteral("The chart set \"%1\" was not saved.").arg(modMain::untagName(name));
        const GuardedFolder folder = GuardedFolder::open(installationFolder(), core().ChartSetPath);
        if (!folder.isOpen())
            failAtFolder(folder, notDone);
        // A link, a folder or a fifo at the set's name is left as it stands.
        const QString file = chartSetFile(name);
        const QByteArray contents = encodeChartSet(records);
        if (!updatePlainFile(folder.handlePath() + QFileInfo(file).fileName(),
                             [&contents](const QByteArray&) { return contents; }))
            failWriting(file, errno, notDone);
    });
}

void cChart_LoadFile(QString& name)
{
    guarded(kModule, "cChart_LoadFile", [&] {
        const QString shown = name;
        name = modMain::tagName(name);
        QByteArray bytes;
        const QString file = chartSetFile(name);
        const FileRead read = readWholeFile(file, bytes);
        if (read == FileRead::Failed)
            failReading(file, errno, QStringLiteral("The chart set \"%1\" was not opened.").arg(shown));
        const std::vector<ChartSetRecord> records = decodeChartSet(bytes);
        if (read != FileRead::Ok || !isReadableChartSet(records)) {
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("The chart set '%1' cannot be read.").arg(shown),
                                    CD_frmMsgbox::OkOnly, QStringLiteral("Error"));
            return;
        }
        VIEW_frmCharting& window = VIEW_frmCharting::loaded();
        // The slotList are freed first, so no pane, title or label of the old design stays.
        for (std::int16_t pane = 0; pane < VIEW_frmCharting::kSlotCount; ++pane)
            modOscillators::OSCILLATOR_Delete(pane);
        chartItems().OscillatorPanes.UsedCount = 0;
        window.Layout(records.front().LayoutStyle);
        for (std::int16_t pane = 0; pane < VIEW_frmCharting::kPriceChartCount; ++pane) {
            window.D(pane).Clear();
            cChart_Clear(pane, 0, false);
        }
        const QStringList leftOut = applyRecords(records);
        modListView::LISTVIEW_FitFirstColumn(window.OscBtmDgn());
        reportLeftOut(shown, leftOut);
        cChart_Update();
    });
}

} // namespace vd::modCharting
