/*
 * Feeds the charting window with item classes whose dialog answers are queued in advance, and
 * wraps palette drops in helpers. Factories create the items without any link to the fixture, so
 * the queue and the dialog counter are static members that both sides reach. A drop helper fills
 * in the symbol and selects the palette row before calling the window's handler.
 */
#include "tests/vd/charting_window/design_window.h"

#include "platform/grid/grid.h"
#include "vd/chart_items/IndicatorHandler.h"
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/core/core_context.h"

#include <QLineEdit>

namespace {

class ScriptedItem : public vd::IndicatorHandler {
public:
    ScriptedItem(std::int32_t kind, std::int32_t colour) : m_kind(kind), m_colour(colour) {}
    std::int32_t Operations() const override { return m_kind; }
    std::int32_t DefaultColour() const override { return m_colour; }
    QString Options() override
    {
        // Counted before the queue is looked at, so a dialog with no answer left still counts and
        // returns an empty text.
        ++DesignWindow::optionDialogs;
        auto& answers = DesignWindow::optionAnswers;
        if (answers.empty())
            return {};
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QString OSCILLATOR_GenerateChartTitle(std::int16_t pane, std::int32_t point, bool noPoint) override
    {
        // With title "RSI" and point 57 this gives "RSI :  57"; with noPoint set, just "RSI". A
        // pane outside the title array throws.
        const QString title = vd::chartItems().OscillatorPanes.Title.at(static_cast<std::size_t>(pane));
        return noPoint ? title : title + QStringLiteral(" :  %1").arg(point);
    }

private:
    std::int32_t m_kind;
    std::int32_t m_colour;
};

} // namespace

void DesignWindow::addItems(vd::IndicatorFactories& factories)
{
    factories.add(QStringLiteral("INDICATOR_TypicalPrice"),
                  [] { return std::make_unique<ScriptedItem>(vd::IndicatorKind::PricePaneAndScreening, 23); });
    factories.add(QStringLiteral("OSCILLATOR_RSI"),
                  [] { return std::make_unique<ScriptedItem>(vd::IndicatorKind::OscillatorAndScreening, 0); });
    factories.add(QStringLiteral("INDICATOR_Open"),
                  [] { return std::make_unique<ScriptedItem>(vd::IndicatorKind::ScreeningOnly, 0); });
}

void DesignWindow::SetUp()
{
    // Static members outlive a test, so leftover answers would otherwise reach the next one.
    optionAnswers.clear();
    optionDialogs = 0;
    ChartWindow::SetUp();
    writePrices(QStringLiteral("ABC"), 120);
    writePrices(QStringLiteral("XYZ"), 120);
}

void DesignWindow::select(platform::grid::Grid& list, const QString& firstColumn) const
{
    // Runs through all rows, so the last match wins. Without a match the earlier selection stays,
    // and a drop would then use that row.
    for (int row = 1; row <= list.Rows(); ++row)
        if (list.CellText(row, 1) == firstColumn)
            list.setSelectedRow(row);
}

void DesignWindow::dropIndicator(int pane, const QString& symbol, const QString& shortName) const
{
    // The handler receives just the pane and the source list, so symbol and row must be in place
    // before the call.
    window().txtSymbol().setText(symbol);
    select(window().lstIndicators(), shortName);
    window().D_DragDrop(pane, window().lstIndicators());
}

void DesignWindow::dropOscillator(const QString& symbol, const QString& shortName) const
{
    window().txtSymbol().setText(symbol);
    select(window().lstOscillators(), shortName);
    window().OscBtmDgn_DragDrop(window().lstOscillators());
}

QStringList DesignWindow::texts(const platform::grid::Grid& list) const
{
    QStringList result;
    for (int row = 1; row <= list.Rows(); ++row)
        result.append(list.CellText(row, 1));
    return result;
}

QStringList DesignWindow::slotTexts() const { return texts(window().OscBtmDgn()); }
