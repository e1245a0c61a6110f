// Folders below the installation that the programs empty, stage into,
// journal into or download into. Someone who can write in the data folders
// could plant a symbolic link there, before the work or while it runs. A
// guarded folder is therefore opened once, level by level from the
// installation folder, never through a link, and only when every level is a
// real folder of this user that no one else may write; everything done in it
// afterwards goes through that open folder, never through its path again, so
// a link swapped in later leads nowhere.
#pragma once

#include "vd/core/posix_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

#include <sys/types.h>

namespace vd {

class GuardedFolder {
public:
    // Opens `folder`, which must lie below `base` (the installation folder,
    // itself trusted), making the missing levels (never writable by others).
    // A level that is a link, not a folder, another user's, or writable by
    // others is refused: the result is then closed and `refusal()` says why.
    static GuardedFolder open(const QString& base, const QString& folder);
    // The same, but a missing level is refused rather than made.
    static GuardedFolder openExisting(const QString& base, const QString& folder);
    // The same, but a missing level is no refusal: nothing stands there to
    // refuse, and the result is closed with an empty refusal. A link, even
    // one to nowhere, is not missing.
    static GuardedFolder openIfPresent(const QString& base, const QString& folder);
    // A folder not opened (yet): closed, without a refusal.
    GuardedFolder() = default;
    ~GuardedFolder();
    GuardedFolder(GuardedFolder&&) noexcept = default;
    GuardedFolder& operator=(GuardedFolder&& other) noexcept;

    // The subfolder `name` of this folder, made when missing, under the same
    // rules as every level of `open`.
    GuardedFolder subfolder(const QString& name) const;
    // The same for a subfolder that must exist already: a missing one is
    // refused, never made.
    GuardedFolder existingSubfolder(const QString& name) const;
    // The installation folder `base` itself, trusted as it stands: the top
    // from which a caller opens the levels below one by one.
    static GuardedFolder top(const QString& base);
    // True when `path` names an entry below the installation folder `base`.
    static bool liesBelow(const QString& base, const QString& path);
    // True when `path` reaches a folder this process holds open (the
    // handle path of a guarded folder), so was checked when it was opened.
    static bool isHeldOpen(const QString& path);
    // `path` as the user knows it: a path that begins with the handle path
    // of a folder this process holds open begins instead with the path that
    // folder was opened by; any other path is given back as it is. Every
    // text that names a place reached through a handle path names it so.
    static QString shownPathOf(const QString& path);

    // Where a folder reached by its path may lie.
    enum class Place {
        // Below the installation folder, the folder itself, or a folder
        // this process holds open: anything else is refused.
        Installation,
        // Anywhere: a place the user chose (the archive a backup writes or
        // a restore reads), which the programs do not own.
        Chosen,
    };
    // The folder `folder`: below `base` opened as by openExisting, `base`
    // itself as by top; a folder held open, or a chosen place, by its path
    // as it stands; any other is refused. Its entries are then reached
    // through the open folder. A folder held open is shown by the path it
    // lies at, not by its handle.
    static GuardedFolder reach(const QString& base, const QString& folder, Place place = Place::Installation);
    // The folder that holds the entry `path`, reached as above.
    static GuardedFolder holding(const QString& base, const QString& path, Place place = Place::Installation);

    bool isOpen() const { return m_fd.get() >= 0; }
    const QString& refusal() const { return m_refusal; }
    int descriptor() const { return m_fd.get(); }
    // The path it was opened by, for messages only.
    const QString& shownPath() const { return m_path; }
    // A path that reaches this very folder through its open descriptor, for
    // the few libraries that take a path and for the programs this process
    // starts while it holds the folder (it ends with a slash). A link
    // swapped in above the folder does not change where it leads.
    QString handlePath() const;

    // Opens the entry `name` (never through a link) with `flags`.
    int openFile(const QString& name, int flags, mode_t mode = 0600) const;
    // Creates `name` as a new file, opened with `flags`, after removing
    // whatever stood there (a file, a link, a folder with all it holds): a
    // temporary name is made this way, so that no link planted at it is
    // followed.
    int createFile(const QString& name, int flags, mode_t mode = 0600) const;
    // The type bits of the entry `name` (a link is not followed); none when
    // there is no such entry.
    std::optional<mode_t> entryType(const QString& name) const;
    // True when `name` is a plain file (a link is not followed).
    bool isFile(const QString& name) const;
    // True when `name` is a folder (a link is not followed).
    bool isSubfolder(const QString& name) const;
    // Why `name` is not one plain name of an entry, for a message ("the
    // name ... <reason>"); empty when it is one: not empty, not "." or "..",
    // without the folder separator or a control character, and no longer
    // than a file name may be. Every name read from a file is checked so.
    static QString nameRefusal(const QString& name);
    // Why `relative` is not a place below a folder and nothing else; empty
    // when it is: its components are plain names as above, none "..", and
    // it does not begin with "/". Folders named inside a file read back are
    // taken only so, relative to the folder that owns the file.
    static QString relativePathRefusal(const QString& relative);
    static bool isRelativePath(const QString& relative) { return relativePathRefusal(relative).isEmpty(); }
    static bool isName(const QString& name) { return nameRefusal(name).isEmpty(); }
    // The names of the plain files in the folder.
    QStringList fileNames() const;
    bool exists(const QString& name) const;
    // Removes the file or link `name`; a missing one counts as removed.
    bool removeFile(const QString& name) const;
    // Empties the subfolder `name` (see `empty`) and removes it; a missing
    // one counts as removed.
    bool removeSubfolder(const QString& name) const;
    // Removes everything inside the folder: a link is removed, never
    // followed, and a subfolder is emptied through its own entries. True when
    // everything went.
    bool empty() const;
    // Moves the entry `name` over `newName` in `target` in one step.
    bool renameInto(const QString& name, const GuardedFolder& target, const QString& newName) const;
    // Makes the folder's entries (the renames and removals just done) reach
    // the disk.
    bool flush() const;

private:
    GuardedFolder(posix_file::Descriptor fd, QString path, QString refusal);
    // What opening a level that does not exist does.
    enum class Missing { Make, Refuse, Skip };
    static GuardedFolder openBelow(const QString& base, const QString& folder, Missing missing);
    GuardedFolder descend(const QString& name, bool make) const;
    static GuardedFolder refused(const QString& path, const QString& why);
    // Notes the path the open folder is shown by, for shownPathOf.
    void noteShownPath() const;
    void forgetShownPath() const;

    posix_file::Descriptor m_fd;
    QString m_path;
    QString m_refusal;
};

} // namespace vd
