// PLACEHOLDER: see placeholder_services.h.
#include "vd/market_watch/placeholder_services.h"

#include "vd/core/core_context.h"
#include "vd/core/record_codec.h"
#include "vd/core/record_file.h"

#include <QFile>

namespace vd::market_watch_placeholder {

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
