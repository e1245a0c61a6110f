/*
 * Builds the surroundings a screening test runs in and reads back what a run left. Before each
 * test the indicator registry is built anew from the real classes, with the price indicator
 * wrapped so that its Filter calls are recorded. A test writes prices and conditions, runs the
 * screening, then takes the kept symbols from the market list and the messages from the exception
 * window. The call record is one static list that outlives a test, so it is cleared both before
 * and after.
 */
#include "tests/vd/screening/screening_market.h"

#include "platform/grid/grid.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/core/core_context.h"
#include "vd/indicators/indicator_classes.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/oscillators/oscillator_classes.h"
#include "vd/market_watch_forms/VIEW_frmMarket.h"
#include "vd/market_watch_forms/modMarketWatch_screening.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"

#include <QDir>

using namespace vd;

namespace {

QStringList& recordedPriceCalls()
{
    static QStringList calls;
    return calls;
}

// A registry entry that passes every member to the real class and records
// the symbols its Filter is called for.
class CountedHandler : public IndicatorHandler {
public:
    explicit CountedHandler(std::unique_ptr<IndicatorHandler> real) : m_real(std::move(real)) {}
    std::int32_t Operations() const override { return m_real->Operations(); }
    QString Options() override { return m_real->Options(); }
    QString Filter(const QString& symbol, const QString& options) override
    {
        // Recorded before the real class runs, so a symbol whose value cannot be computed, such as
        // one without prices, is in the record too.
        recordedPriceCalls() << symbol;
        return m_real->Filter(symbol, options);
    }

private:
    std::unique_ptr<IndicatorHandler> m_real;
};

} // namespace

QStringList& ScreeningMarket::priceCalls() { return recordedPriceCalls(); }

void ScreeningMarket::SetUp()
{
    MarketWatchWindows::SetUp();
    core().FilterSetPath = path("Data/Filter Sets/ASX/");
    QDir().mkpath(core().FilterSetPath);
    chartItems().reset();
    IndicatorFactories& factories = chartItems().Factories;
    indicator_classes::registerIndicatorClasses(factories);
    oscillator_classes::registerOscillatorClasses(factories);
    // A copy, taken before the entry is replaced. The new factory makes the real class from it;
    // looking the name up in factories itself would find the wrapper's own factory and recurse
    // without end.
    auto realPrice = factories;
    factories.add(QStringLiteral("INDICATOR_Price"), [realPrice] {
        return std::make_unique<CountedHandler>(realPrice.make(QStringLiteral("INDICATOR_Price")));
    });
    chartItems().Registry.build(factories);
    priceCalls().clear();
}

void ScreeningMarket::TearDown()
{
    if (VIEW_frmMarket* view = VIEW_frmMarket::existing())
        view->Unload();
    if (CD_frmExceptionHandler::instance().isLoaded())
        CD_frmExceptionHandler::instance().Unload();
    chartItems().Registry.release();
    chartItems().reset();
    priceCalls().clear();
    MarketWatchWindows::TearDown();
}

void ScreeningMarket::storeCloses(const QString& symbol, std::initializer_list<float> closes) const
{
    std::vector<PriceRecord> bars;
    QDate day = kMon6;
    for (float close : closes) {
        bars.push_back(realBar(day, close, close, symbol.toLatin1().constData()));
        // dayOfWeek() is 5 on a Friday, and three days on is Monday. Six closes from Monday the
        // 6th fall on the 6th to the 10th and on the 13th.
        day = day.addDays(day.dayOfWeek() == 5 ? 3 : 1);
    }
    writePrices(symbol, bars);
}

void ScreeningMarket::setConditions(std::initializer_list<std::array<const char*, 3>> conditions)
{
    modMarketWatch::Filter_CLEAR();
    for (const auto& c : conditions)
        modMarketWatch::Filter_ADD(QString::fromLatin1(c[0]), QString::fromLatin1(c[1]), QString::fromLatin1(c[2]));
}

// Screening the same name again keeps the exclusions already made and runs the conditions not yet
// applied; another name starts from a new market list.
void ScreeningMarket::screen(const QString& name)
{
    marketWatch().currentWatchList = name;
    modMarketWatch::Filter_WatchList(name);
}

QStringList ScreeningMarket::kept()
{
    QStringList symbols;
    for (const MarketListEntry& entry : marketWatch().marketList)
        if (entry.Excluded == 0)
            symbols << entry.Price.Symbol.trimmed();
    return symbols;
}

QStringList ScreeningMarket::takeMessages()
{
    CD_frmExceptionHandler& list = CD_frmExceptionHandler::instance();
    QStringList messages;
    if (list.isLoaded()) {
        messages = columnTexts(list.lstExceptions(), 1);
        list.Unload();
    }
    return messages;
}
