#include "vd/market_watch/filter_sets.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/core_context.h"
#include "vd/core/damaged_file.h"
#include "vd/core/fatal_error.h"
#include "vd/core/file_replacement_batch.h"
#include "vd/core/memory_advice.h"
#include "vd/core/modMain.h"
#include "vd/core/posix_file.h"
#include "vd/core/record_codec.h"
#include "vd/core/record_file.h"
#include "vd/core/record_limit.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch/modMarketWatch.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>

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

using SetName = FixedText<kFilterSetNameWidth>;

// The set file opened for reading, after an uncountable file was set aside
// and a missing one created empty, and the number of sets it holds.
struct StoredFile {
    StoredFile() : path(filterSetFilePath())
    {
        setAsideWhenUncountable(path);
        if (!QFileInfo::exists(path))
            readFileCreatingIt(path);
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            VD_FAIL(QStringLiteral("Cannot read %1.").arg(path));
        count = std::min(recordCountOf(file.size()), kMostFilterSets);
    }
    // The first `width` bytes of each set, in file order, handed to `take`
    // with the set's number (from 1); a short last set comes zero-filled.
    // The file is read a block of sets at a time: one read per set would
    // cost more in calls than the bytes do.
    template <typename Take>
    void eachSet(int width, Take take)
    {
        constexpr qint64 kBlockSets = 256;
        QByteArray block(kBlockSets * kFilterSetRecordLength, '\0');
        for (qint64 first = 1; first <= count; first += kBlockSets) {
            const qint64 sets = std::min(kBlockSets, count - first + 1);
            const qint64 got = readBlock(block.data(), sets * kFilterSetRecordLength, (first - 1) * kFilterSetRecordLength);
            std::fill(block.begin() + got, block.begin() + sets * kFilterSetRecordLength, '\0');
            for (qint64 k = 0; k < sets; ++k)
                take(first + k, QByteArrayView(block).sliced(k * kFilterSetRecordLength, width));
        }
    }
    // Reads up to `length` bytes at `offset` into `data`, fewer only at the
    // end of the file; the bytes read.
    qint64 readBlock(char* data, qint64 length, qint64 offset)
    {
        qint64 got = 0;
        while (got < length) {
            const ssize_t read = ::pread(file.handle(), data + got, std::size_t(length - got), offset + got);
            if (read < 0 && errno == EINTR)
                continue;
            if (read < 0)
                VD_FAIL(QStringLiteral("Cannot read %1.").arg(path));
            if (read == 0)
                break;
            got += read;
        }
        return got;
    }
    QString path;
    QFile file;
    qint64 count = 0;
};

// The name fields of the stored sets, in file order.
std::vector<SetName> storedNames()
{
    StoredFile stored;
    std::vector<SetName> names(static_cast<std::size_t>(stored.count));
    stored.eachSet(kFilterSetNameWidth, [&](qint64 number, QByteArrayView field) {
        getFixedText(field, 0, names[static_cast<std::size_t>(number - 1)]);
    });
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

// Replaces the set file by a new one that `write` fills from the stored one
// (open for reading as `stored`, `size` bytes long): only the sets that
// change pass through the program, the rest is copied within the kernel.
void replaceFromStored(const std::function<bool(int stored, qint64 size, int fd)>& write)
{
    const QString path = filterSetFilePath();
    QFile stored(path);
    if (!stored.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        VD_FAIL(QStringLiteral("Cannot read %1.").arg(path));
    const qint64 size = stored.size();
    if (!replaceFileDurablyWith(path, [&](int fd) { return write(stored.handle(), size, fd); }))
        VD_FAIL(QStringLiteral("Cannot write %1.").arg(path));
}

// The stored file with record `number` written over it, the file growing
// (zero-filled) when the record lies (partly) past its end.
void writeRecordAt(qint64 number, const FilterSetRecord& record)
{
    const QByteArray bytes = encodeFilterSetRecord(record);
    replaceFromStored([&](int stored, qint64 size, int fd) {
        return posix_file::copyRange(stored, 0, size, fd, 0)
            && posix_file::writeAllAt(fd, bytes.constData(), bytes.size(), (number - 1) * kFilterSetRecordLength);
    });
}

// The stored file without the sets not `kept` (entry k for set k + 1); a
// short last set kept comes zero-filled to its whole length.
void writeKeptSets(const std::vector<bool>& kept)
{
    replaceFromStored([&](int stored, qint64 size, int fd) {
        qint64 written = 0;
        for (std::size_t first = 0; first < kept.size();) {
            std::size_t end = first;
            while (end < kept.size() && kept[end] == kept[first])
                ++end;
            if (kept[first]) {
                const qint64 from = qint64(first) * kFilterSetRecordLength;
                const qint64 length = qint64(end - first) * kFilterSetRecordLength;
                if (!posix_file::copyRange(stored, from, std::min(length, size - from), fd, written))
                    return false;
                written += length;
            }
            first = end;
        }
        return ::ftruncate(fd, written) == 0;
    });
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
        StoredFile stored;
        if (stored.count == 0)
            return std::int16_t{0};
        std::vector<FilterSetRecord> records;
        records.reserve(static_cast<std::size_t>(stored.count) + 1);
        adviseHugePages(records.data(), records.capacity() * sizeof(FilterSetRecord));
        records.emplace_back();
        stored.eachSet(kFilterSetRecordLength,
                       [&](qint64, QByteArrayView bytes) { records.push_back(decodeFilterSetRecord(bytes)); });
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
        FilterSetRecord renamed = storedSet(position);
        renamed.Name.assign(trimBlanks(newName));
        writeRecordAt(position, renamed);
    });
}

void FILTERSET_Delete(const QString& name)
{
    guarded(kModule, "FILTERSET_Delete", [&] {
        const std::vector<SetName> names = storedNames();
        const QString wanted = trimBlanks(name);
        std::vector<bool> kept(names.size());
        std::transform(names.begin(), names.end(), kept.begin(),
                       [&](const SetName& stored) { return stored.trimmed() != wanted; });
        const auto left = std::count(kept.begin(), kept.end(), true);
        if (left == qint64(names.size()))
            return; // no such set: the file stays as it is
        if (left == 0)
            modMain::DELETE_File(filterSetFilePath());
        else
            writeKeptSets(kept);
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
        writeRecordAt(position, record);
        return true;
    });
}

} // namespace modMarketWatch

} // namespace vd
