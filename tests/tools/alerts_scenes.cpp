// Scenes of the alerts dialog. The records keep their stored marks (the
// second alert flag set), so the scenes need no price data.
#include "tests/tools/render_registry.h"

#include "vd/core/core_context.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_watch_forms/CD_frmAlerts.h"
#include "vd/security_info/alert_slots.h"

#include <QDir>
#include <QTemporaryDir>

#include <initializer_list>
#include <tuple>

namespace {

using namespace vd;

// Opens the dialog on a stored record of `symbol` with these conditions
// ({operand 1, operator code, operand 2, held}).
QWidget* alertsOf(const QString& symbol,
                  std::initializer_list<std::tuple<const char*, std::int16_t, const char*, bool>> conditions)
{
    static const QTemporaryDir folder;
    core().InfoPath = folder.path() + QStringLiteral("/Info/");
    core().PriceDataPath = folder.path() + QStringLiteral("/Prices/");
    QDir().mkpath(core().InfoPath);
    CompanyInfoRecord record = modStockData::READ_Info(symbol);
    std::size_t slot = 0;
    for (const auto& [first, code, second, held] : conditions) {
        alert_slots::fill(record.Alerts[slot], QString::fromLatin1(first), code, QString::fromLatin1(second));
        record.Alerts[slot++].Triggered = held ? -1 : 0;
    }
    record.AlertActive = -1;
    record.AlertReserved = -1;
    record.HasAlerts = -1;
    modStockData::Write_Info(record.Symbol.trimmed(), record);
    return CD_frmAlerts::Invoke(symbol);
}

} // namespace

VD_RENDERABLE("CD_frmAlerts-held-and-plain")
{
    return alertsOf(QStringLiteral("BHP"), {{"Price ()", 5, "14.50", true}, {"MA (21 days)", 2, "MA (50 days)", false}});
}

VD_RENDERABLE("CD_frmAlerts-six-conditions")
{
    return alertsOf(QStringLiteral("CSL"), {{"Price ()", 5, "120.00", false},
                                            {"Price ()", 3, "160.00", true},
                                            {"MA (21 days)", 2, "MA (50 days)", true},
                                            {"RSI (14 days. Extremes, 30 & 70)", 4, "30", false},
                                            {"Volume ()", 2, "2500000", false},
                                            {"Rate of Change (12 days)", 2, "1.05", false}});
}
