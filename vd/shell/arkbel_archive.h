// The zip library as the backup and the restore use it: one Archive object
// of Arkbel.Archive.1, created through the object layer. A library file
// that cannot be read is a place error; one that is read but cannot be
// loaded is a fatal error; every failed call on an archive is the
// state of a file or folder (an archive that cannot be created, read or
// written, a full disk, a damaged archive): it raises a place error
// (unusable_place.h) whose sentence names the archive (or the file being
// added, or the folder extracted to) by its real path and the cause, the
// system's own reason where a system call failed, else the library's text.
#pragma once

#include "arkbel/ARKBELLib.h"
#include "platform/com/com_ptr.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace platform::com {
struct Failure;
}

namespace vd::shell {

class ArkbelArchive {
public:
    // Registers the Arkbel.so of the installation folder when the class is
    // not registered to that file, then creates the object. `notDone` ends
    // the text of every failure: what was not done because of it ("No
    // backup was made.").
    explicit ArkbelArchive(QString notDone = {});

    // Creates the archive at `path`; `shownPath` is how it is named to the
    // user when `path` leads through an open folder's handle.
    void Create(const QString& path, const QString& shownPath = {});
    void Open(const QString& path);
    void Close();
    // Adds a file stored under its bare name, at the given level.
    void AddFileByName(const QString& path, short level);
    // The entries' names as stored, in archive order (index 0 first).
    QStringList entryNames();
    // One entry to write, the folder it goes to, and how that folder is
    // named to the user (when `folder` leads through an open folder's handle).
    struct Extraction {
        qint64 entry = 0;
        QString folder;
        QString shownFolder;
    };
    // Writes each entry under its file name directly into its folder,
    // spread over up to `workers` threads (one: in order on this thread).
    // When any fails, the failure of the first in the list's order is
    // raised, once every extraction has ended; the others may have been
    // written or not.
    void extract(const std::vector<Extraction>& extractions, int workers);

private:
    // Entry `index`, set to be written without its folders.
    platform::com::ComPtr<ARKBELLib::IFile> entryWithoutPath(qint64 index);

    // Raises the place error of the archive when `result` failed, with the
    // sentence "<what>: <cause>."; `what` names the archive or file and the step.
    void check(platform::com::HRESULT result, const QString& what) const;
    [[noreturn]] void failAtArchive(const platform::com::Failure& failure, const QString& what) const;
    // The same for an extraction: a file that could not be written names
    // the folder it goes to, anything else the archive.
    [[noreturn]] void failExtracting(const platform::com::Failure& failure, const Extraction& extraction) const;
    QString readFailure() const;
    platform::com::ComPtr<ARKBELLib::IFiles> files() const;

    platform::com::ComPtr<ARKBELLib::IArchive> m_archive;
    QString m_notDone;
    QString m_shownPath; // of the last Create or Open
};

} // namespace vd::shell
