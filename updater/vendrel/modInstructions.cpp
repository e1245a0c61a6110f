#include "updater/vendrel/modInstructions.h"

#include "updater/vendrel/launcher_errors.h"

#include <QFile>

namespace vendrel::modInstructions {

qint64 recordCount(qint64 length)
{
    return length / UpdateInstruction::kRecordLength;
}

bool READ_Instructions(const QString& path, std::vector<UpdateInstruction>& instructions)
{
    instructions.assign(1, UpdateInstruction());
    bool found = false;
    const bool read = trapped("modInstructions", "READ_Instructions", [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            VD_FAIL(QStringLiteral("File not found"));
        const qint64 count = recordCount(file.size());
        for (qint64 record = 1; record <= count; ++record) {
            const QByteArray bytes = file.read(UpdateInstruction::kRecordLength);
            if (bytes.size() != UpdateInstruction::kRecordLength)
                VD_FAIL(QStringLiteral("Input past end of file"));
            instructions.push_back(decodeUpdateInstruction(bytes));
        }
        found = count > 0;
    });
    // A file that could not be read whole gives no instruction at all.
    if (!read)
        instructions.assign(1, UpdateInstruction());
    return read && found;
}

} // namespace vendrel::modInstructions
