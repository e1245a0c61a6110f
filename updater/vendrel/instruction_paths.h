// Where the instructions of a patch reach, and the check that they stay
// where they belong. Source and Target are paths relative to the program
// folder P, or bare file names in the temporary folder T into which the patch
// was unpacked (which side each one is depends on the command). They are
// written with "\" between folders; here "/" is used.
//
// A path below P is refused when it is empty, holds a control character or
// a name too long for a folder entry, is absolute, holds a colon (a drive)
// or a ".." component, names a folder rather than a file, or when, with
// every link on its way resolved, it leaves P or reaches the launcher's undo
// folder. A name in T must be a plain file name that resolves inside T.
#pragma once

#include "updater/vendrel/UpdateInstruction.h"

#include <QString>

#include <optional>

namespace vendrel {

// The folders an instruction is checked against.
struct PatchFolders {
    QString program; // P, without a trailing "/"
    QString temp;    // T
    QString undo;    // the launcher's undo folder, below P
};

// A relative path ("/" between levels) that cannot leave its folder by its
// wording alone: not empty, no leading "/", no colon, no ".." level and no
// control character (a file name the launcher records line by line).
bool isTameRelativePath(const QString& path);

// A Source or Target as the launcher uses it: trimmed, "\" turned into "/".
QString instructionPath(const QString& field);
// Everything up to and including the last "/" (empty when there is none),
// and everything after it.
QString folderPart(const QString& path);
QString namePart(const QString& path);

// The destination of each command that writes into P, relative to P
// (empty for the others): 1 folder part of Target and Source; 3 folder part
// of Source and Target; 4 Target, "/" and the name part of Source.
QString destinationOf(const UpdateInstruction& instruction);

// A path of an instruction that is refused, and why.
struct PathRefusal {
    QString path;
    QString reason;
    bool operator==(const PathRefusal&) const = default;
};

// Why the instruction is refused (the offending path and the reason), or
// nothing when every path it reaches stays inside its folder. Commands
// outside 1 to 6 do nothing and are never refused.
std::optional<PathRefusal> refusalOf(const UpdateInstruction& instruction, const PatchFolders& folders);

} // namespace vendrel
