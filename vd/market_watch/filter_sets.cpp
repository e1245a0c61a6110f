#include "vd/market_watch/filter_sets.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/core_context.h"
#include "vd/core/damaged_file.h"
#include "vd/core/fatal_error.h"
#include "vd/core/file_replacement_batch.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/memory_advice.h"
#include "vd/core/modMain.h"
#include "vd/core/posix_file.h"
#include "vd/core/record_codec.h"
#include "vd/core/record_file.h"
#include "vd/core/record_limit.h"
#include "vd/market_data/data_file_io.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch/modMarketWatch.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <memory>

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

// What a failure to read the set file leaves undone.
const QString kNotListed = QStringLiteral("The filter sets were not read.");

// The set file opened for reading (never waiting on a fifo), after an
// uncountable file was set aside and a missing one created empty, and the
// number of sets it holds. A file that cannot be opened (a link to
// nowhere, a folder, a fifo, no right to read it) raises a place error and
// stays as it is.
struct StoredFile {
    explicit StoredFile(const QString& notDone)
        : path(filterSetFilePath()), notDone(notDone), file(openedOrCreated(path, notDone))
    {
        count = std::min(recordCountOf(file->size()), kMostFilterSets);
    }
    static std::unique_ptr<DataFile> openedOrCreated(const QString& path, const QString& notDone)
    {
        setAsideWhenUncountable(path);
        auto file = std::make_unique<DataFile>(path);
        if (!file->isOpen() && !file->exists()) {
            readFileCreatingIt(path, notDone);
            file = std::make_unique<DataFile>(path);
        }
        if (!file->isOpen())
            failReading(path, file->isNotRegular() ? EINVAL : file->openError(), notDone);
        return file;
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
        const qint64 got = file->readAt(offset, data, length);
        if (got < 0)
            failReading(path, errno, notDone);
        return got;
    }
    QString path;
    QString notDone;
    std::unique_ptr<DataFile> file;
    qint64 count = 0;
};

// The name fields of the stored sets, in file order.
std::vector<SetName> storedNames(const QString& notDone)
{
    StoredFile stored(notDone);
    std::vector<SetName> names(static_cast<std::size_t>(stored.count));
    stored.eachSet(kFilterSetNameWidth, [&](qint64 number, QByteArrayView field) {
        getFixedText(field, 0, names[static_cast<std::size_t>(number - 1)]);
    });
    return names;
}

// The set at `position` (from 1) of the file, read alone; a short set
// comes zero-filled.
FilterSetRecord storedSet(qint64 position, const QString& notDone)
{
    StoredFile stored(notDone);
    QByteArray bytes(kFilterSetRecordLength, '\0');
    stored.readBlock(bytes.data(), kFilterSetRecordLength, (position - 1) * kFilterSetRecordLength);
    return decodeFilterSetRecord(bytes);
}

// Replaces the set file by a new one that `write` fills from the stored one
// (open for reading as `stored`, `size` bytes long): only the sets that
// change pass through the program, the rest is copied within the kernel.
// The stored file is opened through its folder's guard, never through a
// link, and only a plain file is replaced: anything else at the name, or a
// folder refused, raises a place error that says `notDone`, and the file
// stays as it was.
void replaceFromStored(const QString& notDone, const std::function<bool(int stored, qint64 size, int fd)>& write)
{
    const QString path = filterSetFilePath();
    const GuardedFolder folder = GuardedFolder::holding(installationFolder(), path);
    if (!folder.isOpen())
        failAtFolder(folder, notDone);
    const posix_file::Descriptor stored(folder.openFile(QFileInfo(path).fileName(), O_RDONLY | O_NONBLOCK));
    const qint64 size = plainFileSize(stored.get(), path, notDone, PlaceUse::Writing);
    if (!replaceFileDurablyWith(path, [&](int fd) { return write(stored.get(), size, fd); }))
        failWriting(path, errno, notDone);
}

QString notSaved(const QString& name)
{
    return QStringLiteral("The filter set \"%1\" was not saved.").arg(trimBlanks(name));
}

// The stored file with record `number` written over it, the file growing
// (zero-filled) when the record lies (partly) past its end.
void writeRecordAt(qint64 number, const FilterSetRecord& record, const QString& notDone)
{
    const QByteArray bytes = encodeFilterSetRecord(record);
    replaceFromStored(notDone, [&](int stored, qint64 size, int fd) {
        return posix_file::copyRange(stored, 0, size, fd, 0)
            && posix_file::writeAllAt(fd, bytes.constData(), bytes.size(), (number - 1) * kFilterSetRecordLength);
    });
}

// The stored file without the sets not `kept` (entry k for set k + 1); a
// short last set kept comes zero-filled to its whole length.
void writeKeptSets(const std::vector<bool>& kept, const QString& notDone)
{
    replaceFromStored(notDone, [&](int stored, qint64 size, int fd) {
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
        for (const SetName& name : storedNames(kNotListed))
            names << name.trimmed();
        return names;
    });
}

std::int16_t FILTERSET_Read(std::vector<FilterSetRecord>& sets)
{
    return guarded(kModule, "FILTERSET_Read", [&] {
        StoredFile stored(kNotListed);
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
        const QString notDone = QStringLiteral("The filter set \"%1\" was not renamed.").arg(trimBlanks(oldName));
        const qint64 position = findTrimmed(storedNames(notDone), oldName);
        if (position == 0)
            return;
        FilterSetRecord renamed = storedSet(position, notDone);
        renamed.Name.assign(trimBlanks(newName));
        writeRecordAt(position, renamed, notDone);
    });
}

void FILTERSET_Delete(const QString& name)
{
    guarded(kModule, "FILTERSET_Delete", [&] {
        const QString wanted = trimBlanks(name);
        const QString notDone = QStringLiteral("The filter set \"%1\" was not deleted.").arg(wanted);
        const std::vector<SetName> names = storedNames(notDone);
        std::vector<bool> kept(names.size());
        std::transform(names.begin(), names.end(), kept.begin(),
                       [&](const SetName& stored) { return stored.trimmed() != wanted; });
        const auto left = std::count(kept.begin(), kept.end(), true);
        if (left == qint64(names.size()))
            return; // no such set: the file stays as it is
        if (left == 0)
            modMain::DELETE_File(filterSetFilePath());
        else
            writeKeptSets(kept, notDone);
    });
}

void FILTERSET_Load(const QString& name)
{
    guarded(kModule, "FILTERSET_Load", [&] {
        const QString notDone = QStringLiteral("The filter set \"%1\" was not loaded.").arg(trimBlanks(name));
        if (const qint64 position = findTrimmed(storedNames(notDone), name); position != 0) {
            FilterList list = emptyFilterList();
            for (const FilterSetSlot& slot : storedSet(position, notDone).Slots) {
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
        const std::vector<SetName> names = storedNames(notSaved(name));
        const auto count = static_cast<qint64>(names.size());
        const qint64 position = std::find(names.begin(), names.end(), record.Name) - names.begin() + 1;
        if (!record_limit::fits(filterSetFilePath(), std::max(position, count), kMostFilterSets,
                                QStringLiteral("filter sets")))
            return false;
        writeRecordAt(position, record, notSaved(name));
        return true;
    });
}

} // namespace modMarketWatch

} // namespace vd
