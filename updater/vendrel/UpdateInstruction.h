// One record of a patch's instruction file "Instruction.pmi": 202 bytes, no
// header. Offset 0: the command (16-bit little-endian: 1 copy new, 2 delete,
// 3 rename, 4 move, 5 replace, 6 run); offset 2: Source, 100 characters;
// offset 102: Target, 100 characters (Windows-1252, padded with blanks).
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace vendrel {

struct UpdateInstruction {
    std::int16_t Command = 0;
    QString Source; // as stored, padding included
    QString Target;

    static constexpr int kRecordLength = 202;
    static constexpr int kTextWidth = 100;

    bool operator==(const UpdateInstruction&) const = default;
};

UpdateInstruction decodeUpdateInstruction(const QByteArray& record);
QByteArray encodeUpdateInstruction(const UpdateInstruction& instruction);

// The commands.
namespace command {
constexpr std::int16_t CopyNew = 1;
constexpr std::int16_t Delete = 2;
constexpr std::int16_t Rename = 3;
constexpr std::int16_t Move = 4;
constexpr std::int16_t Replace = 5;
constexpr std::int16_t Run = 6;
} // namespace command

} // namespace vendrel
