#include "vd/market_data/modSectors.h"

#include "vd/core/core_context.h"
#include "vd/core/damaged_file.h"
#include "vd/core/fatal_error.h"
#include "vd/core/record_codec.h"
#include "vd/core/record_file.h"
#include "vd/core/record_limit.h"
#include "vd/market_data/market_data_context.h"

#include <QFile>

#include <cerrno>

namespace vd {

namespace {
constexpr int kSectorRecordLength = 104;
// The records are counted with a 16-bit number, and a symbol's information
// record keeps its sector and sub-sector numbers in 16 bits: a file with
// more records than that number holds is set aside unread.
constexpr qint64 kMostSectorRecords = record_limit::kMost16BitCount;
} // namespace

SectorListType& SectorList() { return marketData().sectors; }

namespace modSectors {

void STARTUP_Sectors()
{
    guarded("modSectors", "STARTUP_Sectors", [] {
        const QString& path = core().SectorsFile;
        if (const qint64 count = recordCountRounded(path, kSectorRecordLength); count > kMostSectorRecords)
            damaged_file::setAside(path, QStringLiteral("it holds %1 sector records, more than the %2 that can be counted")
                                             .arg(count)
                                             .arg(kMostSectorRecords));
        QFile file;
        if (!openForUpdate(file, path)) { // a missing list is created empty
            // Nothing writes the list, so what stands at its name is kept.
            damaged_file::reportUnopened(path, errno, QStringLiteral("The market has no sectors in this run."));
            SectorList() = SectorListType{SectorListEntry{QString(), {}}};
            return;
        }
        const qint64 count = recordCountRounded(path, kSectorRecordLength);

        SectorListType list{SectorListEntry{QString(), {}}};
        for (qint64 number = 1; number <= count; ++number) {
            const QByteArray bytes = readRecord(file, number, kSectorRecordLength);
            const RecordReader record(bytes);
            if (record.int16At(100) == 0)
                continue;
            const QString name = record.textAt(0, 100);
            if (record.int16At(102) == -1)
                list.append(SectorListEntry{name});
            else if (list.size() > 1)
                list.last().SubSectors.append(name);
        }
        SectorList() = list;
    });
}

} // namespace modSectors
} // namespace vd
