// Scenes of the manual data entry dialog (a list of symbols with a bar half
// typed) and of the split adjustment dialog (a 2 for 1 split over a range).
#include "tests/tools/render_registry.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/grid/text_format.h"
#include "vd/market_data_upkeep/CD_frmIntelligentManualDataEntry.h"
#include "vd/market_data_upkeep/CD_frmSplitAdjustment.h"
#include "vd/ui_common/modListView.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The lookup goes by Qt object name and searches nested children too. The result is dereferenced
// at once, so the name and the control type must both match a control the form has already built.
template <typename Control> Control& child(QWidget& form, const char* name)
{
    return *form.findChild<Control*>(QString::fromLatin1(name));
}

// A line edit of that name is tried first and a label second, so scenes can fill either kind
// through one call. The name must belong to one of the two.
void setText(QWidget& form, const char* name, const char* text)
{
    if (auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(name)))
        box->setText(QString::fromLatin1(text));
    else
        child<QLabel>(form, name).setText(QString::fromLatin1(text));
}

} // namespace

VD_RENDERABLE("CD_frmIntelligentManualDataEntry-typing")
{
    auto* form = new vd::CD_frmIntelligentManualDataEntry();
    auto& list = child<platform::grid::Grid>(*form, "lstSymbols");
    list.setImageList(&platform::grid::sharedImageList());
    list.AddColumn(QStringLiteral("Main"), QStringLiteral("Main"));
    // Rows() + 1 is worked out afresh for each symbol, so BHP goes to row 1 and WOW to row 5.
    for (const char* symbol : {"BHP", "NAB", "RIO", "WBC", "WOW"})
        list.CellDetails(list.Rows() + 1, 1, QString::fromLatin1(symbol), platform::grid::kTextSingleLineWordEllipsis,
                         platform::grid::icons::kPriceData);
    vd::modListView::LISTVIEW_FitFirstColumn(list);
    // Row 5 is WOW, and the labels and boxes below are filled to agree with that row.
    list.setSelectedRow(5);
    setText(*form, "lblSymbol", "WOW");
    setText(*form, "lblDate", "13/1/03");
    setText(*form, "txtHigh", "14.52");
    setText(*form, "txtLow", "14.10");
    setText(*form, "txtOpen", "14.20");
    setText(*form, "txtClose", "14.45");
    setText(*form, "txtVolume", "1,254,300");
    // ANZ is absent from the rows above, so this box shows a symbol still to be entered beside the
    // selected WOW.
    setText(*form, "txtSymbol", "ANZ");
    return form;
}

VD_RENDERABLE("CD_frmSplitAdjustment-ratio")
{
    auto* form = new vd::CD_frmSplitAdjustment;
    setText(*form, "lblSymbol", "BHP");
    // Dates are day first: 28/2/03 can only be 28 February, which makes 6/1/03 the 6th of January.
    setText(*form, "lblFrom", "6/1/03");
    setText(*form, "lblTo", "28/2/03");
    setText(*form, "txtRatioLeft", "2");
    setText(*form, "txtRatioRight", "1");
    return form;
}
