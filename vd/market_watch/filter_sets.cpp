#include "vd/market_watch/filter_sets.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/core_context.h"
#include "vd/core/damaged_file.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modMain.h"
#include "vd/core/record_codec.h"
#include "vd/core/record_file.h"
#include "vd/core/record_limit.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch/modMarketWatch.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace vd {

namespace {

constexpr int kSlotOffset = 30;
constexpr int kSlotLength = 202;
constexpr int kOperatorOffset = 100; // within a slot
constexpr int kOperand2Offset = 102; // within a slot

} // namespace

QByteArray encodeFilterSetRecord(const FilterSetRecord& record)
{
    RecordWriter out(kFilterSetRecordLength);
    putFixedText(out, 0, record.Name);
    for (int k = 0; k < kMaxFilterConditions; ++k) {
        const FilterSetSlot& slot = record.Slots[static_cast<std::size_t>(k)];
        const int at = kSlotOffset + kSlotLength * k;
        putFixedText(out, at, slot.Operand1);
        out.putInt16(at + kOperatorOffset, slot.Operator);
        putFixedText(out, at + kOperand2Offset, slot.Operand2);
    }
    return out.bytes();
}

FilterSetRecord decodeFilterSetRecord(QByteArrayView bytes)
{
    FilterSetRecord record;
    getFixedText(bytes, 0, record.Name);
    const RecordReader in(bytes);
    for (int k = 0; k < kMaxFilterConditions; ++k) {
        FilterSetSlot& slot = record.Slots[static_cast<std::size_t>(k)];
        const int at = kSlotOffset + kSlotLength * k;
        getFixedText(bytes, at, slot.Operand1);
        slot.Operator = in.int16At(at + kOperatorOffset);
        getFixedText(bytes, at + kOperand2Offset, slot.Operand2);
    }
    return record;
}

namespace modMarketWatch {

namespace {

constexpr const char* kModule = "modMarketWatch";

// The sets are counted with a 16-bit number: the reader sets a file with
// more aside, and a save never makes one.
constexpr qint64 kMostFilterSets = record_limit::kMost16BitCount;

qint64 recordCountOf(qint64 length)
{
    return static_cast<qint64>(std::nearbyint(double(length) / kFilterSetRecordLength));
}

// The file's bytes; a missing file is created empty. A file of more sets than
// can be counted is damaged: it is set aside unread and reported, and a new
// empty file takes its place.
QByteArray openFilterSetFile()
{
    const QString path = filterSetFilePath();
    if (const qint64 count = recordCountOf(QFileInfo(path).size()); count > kMostFilterSets)
        damaged_file::setAside(path, QStringLiteral("it holds %1 filter sets, more than the %2 that can be counted")
                                         .arg(count)
                                         .arg(kMostFilterSets));
    return readFileCreatingIt(path);
}

// Record `number` (from 1) of the file's bytes; a short last record is zero-filled.
FilterSetRecord recordAt(const QByteArray& bytes, qint64 number)
{
    const qint64 offset = (number - 1) * kFilterSetRecordLength;
    return decodeFilterSetRecord(QByteArrayView(bytes).sliced(offset, std::min<qint64>(kFilterSetRecordLength,
                                                                                          bytes.size() - offset)));
}

// The name field of record `number` (from 1), read as recordAt reads it.
FixedText<kFilterSetNameWidth> nameAt(const QByteArray& bytes, qint64 number)
{
    FixedText<kFilterSetNameWidth> name;
    getFixedText(QByteArrayView(bytes).sliced((number - 1) * kFilterSetRecordLength), 0, name);
    return name;
}

std::vector<FilterSetRecord> recordsOf(const QByteArray& bytes)
{
    std::vector<FilterSetRecord> records;
    const qint64 count = std::min(recordCountOf(bytes.size()), kMostFilterSets);
    records.reserve(static_cast<std::size_t>(count));
    for (qint64 number = 1; number <= count; ++number)
        records.push_back(recordAt(bytes, number));
    return records;
}

// The bytes with record `number` written over them, the file growing when
// the record lies (partly) past its end.
QByteArray withRecordAt(QByteArray bytes, qint64 number, const FilterSetRecord& record)
{
    const qint64 end = number * kFilterSetRecordLength;
    if (bytes.size() < end)
        bytes.resize(end, '\0');
    bytes.replace((number - 1) * kFilterSetRecordLength, kFilterSetRecordLength, encodeFilterSetRecord(record));
    return bytes;
}

void writeFilterSetFile(const QByteArray& bytes)
{
    if (!rewriteFileAtomically(filterSetFilePath(), bytes))
        VD_FAIL(QStringLiteral("Cannot write %1.").arg(filterSetFilePath()));
}

// The position (from 1) of the first record whose trimmed name is the
// trimmed `name`; 0 when none.
qint64 findTrimmed(const std::vector<FilterSetRecord>& records, const QString& name)
{
    const QString wanted = trimBlanks(name);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].Name.trimmed() == wanted)
            return static_cast<qint64>(i) + 1;
    return 0;
}

} // namespace

QString filterSetFilePath() { return core().FilterSetPath + QStringLiteral("FilterSets.vdf"); }

QStringList filterSetNames()
{
    return guarded(kModule, "FILTERSET_UpdateList", [] {
        QStringList names;
        for (const FilterSetRecord& record : recordsOf(openFilterSetFile()))
            names << record.Name.trimmed();
        return names;
    });
}

std::int16_t FILTERSET_Read(std::vector<FilterSetRecord>& sets)
{
    return guarded(kModule, "FILTERSET_Read", [&] {
        std::vector<FilterSetRecord> records = recordsOf(openFilterSetFile());
        if (records.empty())
            return std::int16_t{0};
        records.insert(records.begin(), FilterSetRecord{});
        sets = std::move(records);
        return static_cast<std::int16_t>(sets.size() - 1);
    });
}

void FILTERSET_Rename(const QString& oldName, const QString& newName)
{
    guarded(kModule, "FILTERSET_Rename", [&] {
        const QByteArray bytes = openFilterSetFile();
        const std::vector<FilterSetRecord> records = recordsOf(bytes);
        const qint64 position = findTrimmed(records, oldName);
        if (position == 0)
            return;
        FilterSetRecord renamed = records[static_cast<std::size_t>(position - 1)];
        renamed.Name.assign(trimBlanks(newName));
        writeFilterSetFile(withRecordAt(bytes, position, renamed));
    });
}

void FILTERSET_Delete(const QString& name)
{
    guarded(kModule, "FILTERSET_Delete", [&] {
        const std::vector<FilterSetRecord> records = recordsOf(openFilterSetFile());
        if (records.empty())
            return;
        const QString wanted = trimBlanks(name);
        QByteArray kept;
        for (const FilterSetRecord& record : records)
            if (record.Name.trimmed() != wanted)
                kept += encodeFilterSetRecord(record);
        if (kept.isEmpty())
            modMain::DELETE_File(filterSetFilePath());
        else
            writeFilterSetFile(kept);
    });
}

void FILTERSET_Load(const QString& name)
{
    guarded(kModule, "FILTERSET_Load", [&] {
        const std::vector<FilterSetRecord> records = recordsOf(openFilterSetFile());
        if (const qint64 position = findTrimmed(records, name); position != 0) {
            FilterList list = emptyFilterList();
            for (const FilterSetSlot& slot : records[static_cast<std::size_t>(position - 1)].Slots) {
                if (slot.Operand1.isUnassigned())
                    break;
                list.push_back(FilterCondition{0, slot.Operand1, slot.Operator, slot.Operand2});
            }
            marketWatch().filterList = std::move(list);
        }
        marketWatch().currentFilterSet = name;
    });
}

bool FILTERSET_Save(const QString& name)
{
    return guarded(kModule, "FILTERSET_Save", [&] {
        const FilterList& list = marketWatch().filterList;
        if (list.size() > kMaxFilterConditions + 1)
            VD_FAIL(QStringLiteral("A filter set holds at most %1 conditions.").arg(kMaxFilterConditions));
        FilterSetRecord record;
        record.Name.assign(name);
        for (std::size_t k = 1; k < list.size(); ++k)
            record.Slots[k - 1] = FilterSetSlot{list[k].Operand1, list[k].Operator, list[k].Operand2};

        const QByteArray bytes = openFilterSetFile();
        // Only the name fields are compared: the records need not be decoded.
        const qint64 count = std::min(recordCountOf(bytes.size()), kMostFilterSets);
        qint64 position = count + 1;
        for (qint64 number = 1; number <= count; ++number) {
            if (nameAt(bytes, number) == record.Name) {
                position = number;
                break;
            }
        }
        if (!record_limit::fits(filterSetFilePath(), std::max(position, count), kMostFilterSets,
                                QStringLiteral("filter sets")))
            return false;
        writeFilterSetFile(withRecordAt(bytes, position, record));
        return true;
    });
}

} // namespace modMarketWatch

} // namespace vd
