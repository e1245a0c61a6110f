/*
 * Clears a place, puts the chosen obstacle there, and builds the sentence a test expects to be
 * told about it. plantsAFolder decides how that sentence opens and toldAfterPath how it ends, so
 * both must agree with what plantAt really leaves. A new plant needs a case in each switch, and an
 * entry in plantsAFolder when it stands where a folder should.
 */
#include "tests/support/program/planted_place.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

const char* plantName(Plant plant)
{
    switch (plant) {
    case Plant::LinkToFolderOutside: return "link_to_a_folder_outside";
    case Plant::FileAtFolderName: return "file_at_the_folder_name";
    case Plant::FolderOpenToOthers: return "folder_open_to_others";
    case Plant::FolderAtFileName: return "folder_at_the_file_name";
    case Plant::Fifo: return "fifo";
    case Plant::LinkToNowhere: return "link_to_nowhere";
    case Plant::Unreadable: return "unreadable_file";
    }
    return "?";
}

bool plantsAFolder(Plant plant)
{
    return plant == Plant::LinkToFolderOutside || plant == Plant::FileAtFolderName || plant == Plant::FolderOpenToOthers;
}

namespace {
void removeWhateverStands(const QString& place)
{
    const QFileInfo standing(place);
    // isDir follows links, so a link to a folder also answers true; without the second test,
    // removeRecursively would empty the folder outside instead of taking away the link.
    if (standing.isDir() && !standing.isSymLink())
        QDir(place).removeRecursively();
    else
        QFile::remove(place);
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

std::optional<QString> plantAt(const QString& place, Plant plant, const QString& outside)
{
    // Decided before anything is removed, so a skipped plant leaves the place untouched.
    if (plant == Plant::Unreadable && ::geteuid() == 0)
        return QStringLiteral("the superuser reads a file of mode 000 all the same");
    removeWhateverStands(place);
    // Only the parent is made, since the place itself must stay free for a link, file or fifo.
    QDir().mkpath(QFileInfo(place).path());
    QDir().mkpath(outside);
    const QByteArray native = QFile::encodeName(place);
    switch (plant) {
    case Plant::LinkToFolderOutside:
        QFile::link(outside, place);
        break;
    case Plant::FileAtFolderName:
        writeBytes(place, "a file");
        break;
    case Plant::FolderOpenToOthers:
        // The umask can cut the mode of a new folder, so 0777 is set by a separate chmod.
        QDir().mkpath(place);
        ::chmod(native.constData(), 0777);
        break;
    case Plant::FolderAtFileName:
        // The inner folder keeps this one from being empty, so a plain rmdir cannot remove it.
        QDir().mkpath(place + QStringLiteral("/kept"));
        break;
    case Plant::Fifo:
        ::mkfifo(native.constData(), 0644);
        break;
    case Plant::LinkToNowhere:
        QFile::link(outside + QStringLiteral("/nowhere"), place);
        break;
    case Plant::Unreadable:
        // The bytes go in before the mode drops to 0, after which this user could no longer open
        // the file for writing.
        writeBytes(place, QByteArray(4070, 'u'));
        ::chmod(native.constData(), 0);
        break;
    }
    return std::nullopt;
}

QString toldAfterPath(Plant plant)
{
    switch (plant) {
    case Plant::LinkToFolderOutside:
    case Plant::FileAtFolderName: return QStringLiteral(" is a symbolic link or not a folder; it is not used.");
    case Plant::FolderOpenToOthers: return QStringLiteral(" may be written by other users; it is not used.");
    case Plant::FolderAtFileName: return QStringLiteral(": it is a folder.");
    case Plant::Fifo: return QStringLiteral(": it is not a plain file.");
    case Plant::LinkToNowhere: return QStringLiteral(": it is a link.");
    case Plant::Unreadable: return QStringLiteral(": Permission denied.");
    }
    return {};
}

QString toldOfPlace(const QString& place, Plant plant, FileUse use)
{
    // A folder's sentence ignores `use`. For a fifo at /a/b, Read gives "The file /a/b cannot be
    // opened and was not read: it is not a plain file."
    if (plantsAFolder(plant))
        return QStringLiteral("The folder ") + place + toldAfterPath(plant);
    return QStringLiteral("The file ") + place
           + (use == FileUse::Read ? QStringLiteral(" cannot be opened and was not read") : QStringLiteral(" cannot be written"))
           + toldAfterPath(plant);
}
