// INDICATOR_Open, INDICATOR_Change, INDICATOR_High, INDICATOR_Low and
// INDICATOR_ChangePercent: one figure of the symbol's latest stored day, for
// screening only.
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_class.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/indicators/indicator_families.h"
#include "vd/indicators/screening_record.h"

#include <optional>

namespace vd {

namespace {

// Returns an optional only to share a signature with changeFractionOf. It always holds a value, so
// a stored 0 is reported as 0 and not as missing data.
std::optional<float> openOf(const PriceRecord& day) { return day.Open; }
std::optional<float> changeOf(const PriceRecord& day) { return day.Change; }
std::optional<float> highOf(const PriceRecord& day) { return day.High; }
std::optional<float> lowOf(const PriceRecord& day) { return day.Low; }
// The change as a fraction of the close; none on a close of 0.
std::optional<float> changeFractionOf(const PriceRecord& day)
{
    // Guards the division below; the empty result makes Filter answer with the missing-data text.
    if (day.Close == 0)
        return std::nullopt;
    // The division is done in double and narrowed once at the end. A change of 0.5 on a close of
    // 10 gives 0.05.
    return static_cast<float>(static_cast<double>(day.Change) / day.Close);
}

// One row for each class: its name, its missing-data text and the function that picks its figure
// from the day's record.
struct LatestFigureRow {
    const char* className;
    const char* missingText;
    std::optional<float> (*figure)(const PriceRecord& day);
};

const LatestFigureRow kRows[] = {
    {"INDICATOR_Open", "OPEN ERROR: No data for ", openOf},
    {"INDICATOR_Change", "CHANGE ERROR: No data for ", changeOf},
    {"INDICATOR_High", "HIGH ERROR: No data for ", highOf},
    {"INDICATOR_Low", "LOW ERROR: No data for ", lowOf},
    {"INDICATOR_ChangePercent", "CHANGE PERCENT ERROR: No data for ", changeFractionOf},
};

class LatestFigureClass : public IndicatorClass {
public:
    explicit LatestFigureClass(const LatestFigureRow& row) : IndicatorClass(row.className), m_row(row) {}

    std::int32_t Operations() const override { return IndicatorKind::ScreeningOnly; }
    QString Options() override { return QString(); }

    // Reads the latest record, lets the row pick its figure and returns that as text; the options
    // are not used.
    QString Filter(const QString& symbol, const QString& options) override
    {
        (void)options;
        return member("Filter", [&] {
            const auto latest = screening_record::latestPriceRecord(symbol);
            // Folds two cases into one empty optional: no stored record, and a record the figure
            // can't be formed from. The row's function is called only when there is a record to
            // pass.
            const auto figure = latest ? m_row.figure(*latest) : std::nullopt;
            if (!figure)
                return screening_record::missingData(QLatin1String(m_row.missingText), symbol);
            return indicator_text::floatText(*figure);
        });
    }

private:
    // Bound to a kRows element, so the row must keep static storage.
    const LatestFigureRow& m_row;
};

} // namespace

void indicator_families::registerLatestPriceValues(IndicatorFactories& factories)
{
    // Captures the array element by reference, not a copy local to the loop, so the factories
    // remain valid after registration ends.
    for (const LatestFigureRow& row : kRows)
        factories.add(QLatin1String(row.className), [&row] { return std::make_unique<LatestFigureClass>(row); });
}

} // namespace vd
