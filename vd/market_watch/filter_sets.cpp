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

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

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

// A file of more sets than can be counted is damaged: it is set aside
// unread and reported, and the next read creates a new empty file.
void setAsideWhenUncountable(const QString& path)
{
    if (const qint64 count = recordCountOf(QFileInfo(path).size()); count > kMostFilterSets)
        damaged_file::setAside(path, QStringLiteral("it holds %1 filter sets, more than the %2 that can be counted")
                                         .arg(count)
                                         .arg(kMostFilterSets));
}

// The file's bytes; a missing file is created empty.
QByteArray openFilterSetFile()
{
    const QString path = filterSetFilePath();
    setAsideWhenUncountable(path);
    return readFileCreatingIt(path);
}

// Record `number` (from 1) of the file's bytes; a short last record is zero-filled.
FilterSetRecord recordAt(const QByteArray& bytes, qint64 number)
{
    const qint64 offset = (number - 1) * kFilterSetRecordLength;
    return decodeFilterSetRecord(QByteArrayView(bytes).sliced(offset, std::min<qint64>(kFilterSetRecordLength,
                                                                                          bytes.size() - offset)));
}

using SetName = FixedText<kFilterSetNameWidth>;

// The name fields of the stored sets, in file order, read as recordAt reads
// them but without the rest of each record: listing the names of the most
// sets a file holds reads 1 MB of its 133. A missing file is created empty,
// an uncountable one set aside first.
std::vector<SetName> storedNames()
{
    const QString path = filterSetFilePath();
    setAsideWhenUncountable(path);
    QFile file(path);
    if (!file.exists()) {
        readFileCreatingIt(path);
        return {};
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        VD_FAIL(QStringLiteral("Cannot read %1.").arg(path));
    const qint64 count = std::min(recordCountOf(file.size()), kMostFilterSets);
    std::vector<SetName> names(static_cast<std::size_t>(count));
    char field[kFilterSetNameWidth];
    for (qint64 number = 1; number <= count; ++number) {
        const ssize_t got = ::pread(file.handle(), field, sizeof field, (number - 1) * kFilterSetRecordLength);
        if (got < 0)
            VD_FAIL(QStringLiteral("Cannot read %1.").arg(path));
        getFixedText(QByteArrayView(field, got), 0, names[static_cast<std::size_t>(number - 1)]);
    }
    return names;
}

// The set at `position` (from 1) of the file, read alone.
FilterSetRecord storedSet(qint64 position)
{
    QFile file(filterSetFilePath());
    if (!file.open(QIODevice::ReadOnly))
        VD_FAIL(QStringLiteral("Cannot read %1.").arg(filterSetFilePath()));
    return decodeFilterSetRecord(readRecord(file, position, kFilterSetRecordLength));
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

// The position (from 1) of the first set whose trimmed name is the trimmed
// `name`; 0 when none.
qint64 findTrimmed(const std::vector<SetName>& names, const QString& name)
{
    const QString wanted = trimBlanks(name);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].trimmed() == wanted)
            return static_cast<qint64>(i) + 1;
    return 0;
}

} // namespace

QString filterSetFilePath() { return core().FilterSetPath + QStringLiteral("FilterSets.vdf"); }

QStringList filterSetNames()
{
    return guarded(kModule, "FILTERSET_UpdateList", [] {
        QStringList names;
        for (const SetName& name : storedNames())
            names << name.trimmed();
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
        const qint64 position = findTrimmed(storedNames(), oldName);
        if (position == 0)
            return;
        const QByteArray bytes = openFilterSetFile();
        FilterSetRecord renamed = recordAt(bytes, position);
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
        if (const qint64 position = findTrimmed(storedNames(), name); position != 0) {
            FilterList list = emptyFilterList();
            for (const FilterSetSlot& slot : storedSet(position).Slots) {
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

        // Only the name fields are compared, and a save the limit refuses
        // reads nothing more.
        const std::vector<SetName> names = storedNames();
        const auto count = static_cast<qint64>(names.size());
        const qint64 position = std::find(names.begin(), names.end(), record.Name) - names.begin() + 1;
        if (!record_limit::fits(filterSetFilePath(), std::max(position, count), kMostFilterSets,
                                QStringLiteral("filter sets")))
            return false;
        writeFilterSetFile(withRecordAt(openFilterSetFile(), position, record));
        return true;
    });
}

} // namespace modMarketWatch

} // namespace vd
