/*
 * Reads a patch's instruction file record by record through one open descriptor. The number of
 * records comes from the file's length at opening, and the decoded list reaches the caller only
 * once every record was read whole.
 */
#include "updater/vendrel/modInstructions.h"

#include "vd/core/posix_file.h"
#include "vd/core/unusable_place.h"

#include <cerrno>

#include <sys/stat.h>

namespace vendrel::modInstructions {

namespace {
// Reads the bytes of record `record`; fewer only at the end of the file.
// Raises the file's place error when a read fails.
QByteArray readRecord(int fd, qint64 record, const vd::GuardedFolder& folder, const QString& name)
{
    QByteArray bytes(UpdateInstruction::kRecordLength, '\0');
    // Records count from 1, so record 3 starts after two record lengths.
    const qint64 got = vd::posix_file::readAllAt(fd, bytes.data(), bytes.size(),
                                                 (record - 1) * UpdateInstruction::kRecordLength);
    if (got < 0)
        throw vd::unreadableFileIn(folder, name, errno);
    bytes.truncate(got);
    return bytes;
}
} // namespace

qint64 recordCount(qint64 length)
{
    return length / UpdateInstruction::kRecordLength;
}

bool READ_Instructions(const vd::GuardedFolder& folder, const QString& name,
                       std::vector<UpdateInstruction>& instructions)
{
    // Reset before the file is opened, so that an error raised below leaves no instructions of an
    // earlier patch behind.
    instructions.assign(1, UpdateInstruction());
    struct stat info {};
    const vd::posix_file::Descriptor fd = vd::openPlainFileIn(folder, name, info);
    const qint64 count = recordCount(info.st_size);
    std::vector<UpdateInstruction> read(1);
    for (qint64 record = 1; record <= count; ++record) {
        const QByteArray bytes = readRecord(fd.get(), record, folder, name);
        // A short record here means the file shrank after its length was taken; what was decoded
        // so far is dropped.
        if (bytes.size() != UpdateInstruction::kRecordLength)
            return false;
        read.push_back(decodeUpdateInstruction(bytes));
    }
    instructions = std::move(read);
    return count > 0;
}

} // namespace vendrel::modInstructions
