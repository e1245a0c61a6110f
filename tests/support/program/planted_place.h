// Test support: what a user, or another program, may leave where the
// program keeps a file or a folder, planted for a test, and what the box
// that tells of it says after the place's path.
#pragma once

#include <QString>

#include <optional>
#include <ostream>

enum class Plant {
    // Where a folder stands.
    LinkToFolderOutside, // the user keeps the data elsewhere
    FileAtFolderName,
    FolderOpenToOthers, // mode 0777
    // Where a file stands.
    FolderAtFileName,
    Fifo,
    LinkToNowhere,
    Unreadable, // mode 000, for a user other than the superuser
};

const char* plantName(Plant plant);
inline std::ostream& operator<<(std::ostream& out, Plant plant) { return out << plantName(plant); }

// True for the plants that stand where a folder should.
bool plantsAFolder(Plant plant);

// Plants `plant` at `place`, replacing what stood there; a link leads into
// `outside` (made when missing). None when planted; else why it cannot be
// shown here (the superuser reads a file of mode 000 all the same), for the
// test's SKIPPED line.
std::optional<QString> plantAt(const QString& place, Plant plant, const QString& outside);

// What the box says right after the path of the place for `plant`: the
// guard's refusal of a folder, or the cause of a file.
QString toldAfterPath(Plant plant);

// The whole sentence a box says of `place` with `plant` there: the folder
// refused, or the file that could not be read, or written.
enum class FileUse { Read, Written };
QString toldOfPlace(const QString& place, Plant plant, FileUse use);
