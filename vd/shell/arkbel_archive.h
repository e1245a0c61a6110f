// The zip library as the backup and the restore use it: one Archive object
// of Arkbel.Archive.1, created through the object layer. A library that
// cannot be loaded is a fatal error; every failed call on an archive stops
// the backup or restore (BackupStop) with a sentence that names the archive
// (or the file being added) and the library's own description.
#pragma once

#include "arkbel/ARKBELLib.h"
#include "platform/com/com_ptr.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vd::shell {

class ArkbelArchive {
public:
    // Registers the Arkbel.so of the installation folder when the class is
    // not registered to that file, then creates the object.
    ArkbelArchive();

    void Create(const QString& path);
    void Open(const QString& path);
    void Close();
    // Adds a file stored under its bare name, at the given level.
    void AddFileByName(const QString& path, short level);
    // The entries' names as stored, in archive order (index 0 first).
    QStringList entryNames();
    // Writes entry `index` under its file name directly into `folder`.
    void extract(qint64 index, const QString& folder);
    // One entry to write and the folder it goes to.
    struct Extraction {
        qint64 entry = 0;
        QString folder;
    };
    // Writes each entry as extract() does, spread over up to `workers`
    // threads (one: in order on this thread). When any fails, the failure
    // of the first in the list's order is raised, once every extraction
    // has ended; the others may have been written or not.
    void extract(const std::vector<Extraction>& extractions, int workers);

private:
    // Entry `index`, set to be written without its folders.
    platform::com::ComPtr<ARKBELLib::IFile> entryWithoutPath(qint64 index);

    // Stops the backup or restore when `result` failed, with "<what>: <the
    // library's text>"; `what` names the archive or file and the step.
    void check(platform::com::HRESULT result, const QString& what) const;
    QString readFailure() const;
    QString extractFailure() const;
    platform::com::ComPtr<ARKBELLib::IFiles> files() const;

    platform::com::ComPtr<ARKBELLib::IArchive> m_archive;
    QString m_path; // of the last Create or Open
};

} // namespace vd::shell
