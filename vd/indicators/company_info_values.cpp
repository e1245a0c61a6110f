// The eight fundamentals of a symbol's company information, for screening
// only: INDICATOR_DebtToEquity, INDICATOR_DividendPerShare,
// INDICATOR_DividendYield, INDICATOR_EPS, INDICATOR_EPSGrowthRate,
// INDICATOR_FrankedPercent, INDICATOR_NTAperShare, INDICATOR_SharesOnIssue.
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_class.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/core/core_context.h"
#include "vd/core/decimal.h"
#include "vd/indicators/indicator_families.h"
#include "vd/indicators/screening_record.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_data/data_file_io.h"
#include "vd/market_data/modStockData.h"

#include <QFileInfo>

namespace vd {

namespace {

// The stored float goes through fromFloat, so the text shown later is formed from a Decimal and
// not from a binary float. No rounding or zero test happens here: a stored 0 is passed on as 0.
Decimal debtToEquity(const CompanyInfoRecord& info) { return Decimal::fromFloat(info.DebtToEquity); }
Decimal dividendPerShare(const CompanyInfoRecord& info) { return Decimal::fromFloat(info.DividendPerShare); }
Decimal dividendYield(const CompanyInfoRecord& info) { return Decimal::fromFloat(info.DividendYield); }
Decimal eps(const CompanyInfoRecord& info) { return Decimal::fromFloat(info.EPS); }
Decimal epsGrowthRate(const CompanyInfoRecord& info) { return Decimal::fromFloat(info.EPSGrowthRate); }
// Held as a fraction of 1: shown as a percentage.
Decimal frankedPercent(const CompanyInfoRecord& info)
{
    // The scaling is done after the conversion, so it is a Decimal multiplication: a stored 0.5
    // becomes 50 and a stored 1 becomes 100.
    return Decimal::fromFloat(info.FrankedPercent) * Decimal::fromInt64(100);
}
Decimal ntaPerShare(const CompanyInfoRecord& info) { return Decimal::fromFloat(info.NTAPerShare); }
// The share count is a double in the record, so it needs fromDouble; narrowing it to float first
// would lose digits of large counts.
Decimal sharesOnIssue(const CompanyInfoRecord& info) { return Decimal::fromDouble(info.SharesOnIssue); }

// All that differs between the eight classes. FundamentalClass holds the shared behaviour, so a
// further figure needs a small function and a row in kRows.
struct FundamentalRow {
    const char* className;
    const char* missingText;
    Decimal (*figure)(const CompanyInfoRecord& info);
};

const FundamentalRow kRows[] = {
    {"INDICATOR_DebtToEquity", "DEBT TO EQUITY ERROR: No data for ", debtToEquity},
    {"INDICATOR_DividendPerShare", "DIVIDEND PER SHARE ERROR: No data for ", dividendPerShare},
    {"INDICATOR_DividendYield", "DIVIDEND YIELD ERROR: No data for ", dividendYield},
    {"INDICATOR_EPS", "EPS ERROR: No data for ", eps},
    {"INDICATOR_EPSGrowthRate", "EPS GROWTH RATE ERROR: No data for ", epsGrowthRate},
    {"INDICATOR_FrankedPercent", "FRANKED PERCENT ERROR: No data for ", frankedPercent},
    {"INDICATOR_NTAperShare", "NTA PER SHARE ERROR: No data for ", ntaPerShare},
    {"INDICATOR_SharesOnIssue", "SHARES ON ISSUE ERROR: No data for ", sharesOnIssue},
};

// True when the symbol has an information file: without one there are no
// figures, not figures of 0.
bool hasInformation(const QString& symbol)
{
    // The path is optional, and having no path counts the same as having no file. The test of path
    // must stay first, because the second half dereferences it.
    const auto path = symbolFilePath(core().InfoPath, symbol, u".vdi");
    return path && QFileInfo::exists(*path);
}

class FundamentalClass : public IndicatorClass {
public:
    explicit FundamentalClass(const FundamentalRow& row) : IndicatorClass(row.className), m_row(row) {}

    std::int32_t Operations() const override { return IndicatorKind::ScreeningOnly; }
    QString Options() override { return QString(); }

    // Gives the figure as text, or the row's missing-data text and the symbol when there is no
    // information file. The options play no part.
    QString Filter(const QString& symbol, const QString& options) override
    {
        (void)options;
        return member("Filter", [&] {
            const QString trimmed = indicator_text::trimmedSymbol(symbol);
            // The check comes before READ_Info because the figure alone can't tell a stored 0 from
            // no data. The untrimmed symbol can be passed on here, since missingData trims it
            // itself.
            if (!hasInformation(trimmed))
                return screening_record::missingData(QLatin1String(m_row.missingText), symbol);
            return indicator_text::decimalText(m_row.figure(modStockData::READ_Info(trimmed)));
        });
    }

private:
    // Refers to an element of kRows, which has static storage and so outlives the objects made
    // from it.
    const FundamentalRow& m_row;
};

} // namespace

void indicator_families::registerCompanyInfoValues(IndicatorFactories& factories)
{
    // The loop variable is a reference, so the lambda refers to the kRows element itself and can
    // be called long after this function returns. Looping by value would leave each factory with a
    // dangling reference.
    for (const FundamentalRow& row : kRows)
        factories.add(QLatin1String(row.className), [&row] { return std::make_unique<FundamentalClass>(row); });
}

} // namespace vd
