// The sizes and label texts of the composition pie's slices.
#include "vd/portfolio_display/portfolio_display.h"

#include "vd/core/fatal_error.h"
#include "vd/portfolio/pie_values.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_display/portfolio_surface.h"

namespace vd::modPortfolio {

// Resizes and relabels the slices the pie already has: sliceValues works out a value and an amount
// text from the slice names, the portfolio and the view, and PieChart_SetSlice writes them. A
// CurrentPortfolio beyond the list falls back to the first entry, as does a negative one, which
// the cast makes huge. Slice 3 takes its name from label 4; without PieLabelName the text starts
// at the dash.
void Update_PortfolioPieChartView(int view)
{
    guarded("modPortfolio", "Update_PortfolioPieChartView", [view] {
        PortfolioSurface* s = portfolioSurface();
        if (!s || !s->PieSliceNames || !s->PieChart_SetSlice)
            return;
        const PortfolioContext& context = portfolios();
        const std::size_t current = static_cast<std::size_t>(context.CurrentPortfolio);
        const PortfolioEntry& portfolio = current < context.PortfolioList.size() ? context.PortfolioList[current]
                                                                             : context.PortfolioList.front();
        for (const pie_values::SliceValue& slice : pie_values::sliceValues(s->PieSliceNames(), portfolio, view)) {
            // Label 1 is the "Other" label; slice i has label i + 1.
            const QString name = s->PieLabelName ? s->PieLabelName(slice.slice + 1) : QString();
            s->PieChart_SetSlice(slice.slice, slice.value, name + QStringLiteral(" - ") + slice.amountText);
        }
    });
}

} // namespace vd::modPortfolio
