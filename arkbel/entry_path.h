// Names of entries and the paths they map to on disk.
//
// A stored name uses "/" between folders; names written by other tools may
// use "\" as well, and both separate when a name is read back. A disk path
// uses "/" only ("\" is an ordinary character in a file name here).
#pragma once

#include "arkbel/zip_status.h"

#include <string>
#include <vector>

namespace arkbel {

// The name under which a disk file is stored: its folder part (only when
// `fullPath` is set) followed by its file name. A folder's name ends with
// one "/", however many the path ends with, which is how zip tools tell a
// folder entry from an empty file.
std::string storedNameFor(const std::string& diskPath, bool fullPath, bool folder = false);

// True when the stored name has no file part (it ends with "/" or "\").
bool isDirectoryName(const std::string& storedName);

// Where an entry is written below a target folder, worked out from its stored
// name; the name is refused (InvalidPath) whenever it could lead outside the
// folder.
struct ExtractTarget {
    std::vector<std::string> folders; // folders below the target, outermost first, to be made sure of
    std::string fileName;             // empty for a directory entry
};

// With `fullPath` the folder part of the name counts: every component is
// checked, and an absolute name, a drive letter, a colon or a ".." component
// is refused. Without it only the file name counts, which must not be empty,
// "." or "..", nor hold a colon. A directory entry is always checked whole.
ZipStatus resolveExtractTarget(const std::string& storedName, bool fullPath, ExtractTarget& target);

// Joins a folder and a relative path with one "/" between them.
std::string joinPath(const std::string& folder, const std::string& relative);

} // namespace arkbel
