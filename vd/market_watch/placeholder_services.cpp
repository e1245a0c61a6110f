// PLACEHOLDERS of the market watch: alert checking, which is built with the
// alert conditions (until then the check after an import or after a bar
// typed by hand finds nothing to check), and the filter-set names and the
// alerts dialog of placeholder_services.h. Replaced when they arrive.
#include "vd/market_watch/placeholder_services.h"

#include "vd/core/core_context.h"
#include "vd/core/record_codec.h"
#include "vd/core/record_file.h"
#include "vd/market_watch/modAlerts.h"
#include "vd/market_watch/modMarketWatch.h"

#include <QFile>

namespace vd::modAlerts {

void ALERTS_CheckAll() {}
void ALERTS_Check(const QString& /*symbol*/) {}

} // namespace vd::modAlerts

namespace vd::market_watch_placeholder {

void invokeAlertsDialog(const QString& /*symbol*/) {}

void showFilterDesigner() {}

void VIEW_WatchList(const QString& /*name*/) {}

QStringList storedFilterSetNames()
{
    constexpr int kRecordLength = 4070;
    constexpr int kNameWidth = 30;
    QFile file(core().FilterSetPath + QStringLiteral("FilterSets.vdf"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    const qint64 count = recordCountRounded(file.fileName(), kRecordLength);
    for (qint64 number = 1; number <= count; ++number)
        names << RecordReader(readRecord(file, number, kRecordLength)).textAt(0, kNameWidth);
    return names;
}

} // namespace vd::market_watch_placeholder

namespace vd::market_watch_placeholder {
namespace {
const char* const kOperators[] = {"=", "<>", ">", ">=", "<", "<="};
}

std::int16_t ConvertOperatorToInteger(const QString& text)
{
    for (std::int16_t code = 0; code < 6; ++code)
        if (text == QLatin1String(kOperators[code]))
            return code;
    return 0;
}

QString ConvertIntegerToOperator(std::int16_t code)
{
    return code >= 0 && code < 6 ? QString::fromLatin1(kOperators[code]) : QString();
}

} // namespace vd::market_watch_placeholder
