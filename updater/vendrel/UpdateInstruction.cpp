/*
 * Converts an instruction between its fixed-length record and the struct. Decoding and encoding
 * must use the same offsets and widths, or a written record would not read back.
 */
#include "updater/vendrel/UpdateInstruction.h"

#include "vd/core/record_codec.h"

namespace vendrel {

UpdateInstruction decodeUpdateInstruction(const QByteArray& record)
{
    const vd::RecordReader reader(record);
    UpdateInstruction instruction;
    instruction.Command = reader.int16At(0);
    instruction.Source = reader.textAt(2, UpdateInstruction::kTextWidth);
    // Target starts at 2 + 100 = 102 and ends at 202, exactly the record length.
    instruction.Target = reader.textAt(2 + UpdateInstruction::kTextWidth, UpdateInstruction::kTextWidth);
    return instruction;
}

QByteArray encodeUpdateInstruction(const UpdateInstruction& instruction)
{
    vd::RecordWriter writer(UpdateInstruction::kRecordLength);
    writer.putInt16(0, instruction.Command);
    writer.putText(2, UpdateInstruction::kTextWidth, instruction.Source);
    writer.putText(2 + UpdateInstruction::kTextWidth, UpdateInstruction::kTextWidth, instruction.Target);
    return writer.bytes();
}

} // namespace vendrel
