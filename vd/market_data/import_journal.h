// What lets an import cut short be undone. An import adds the new records
// of a price file that only grows at its end, in one write; a kill can stop
// that write part way, and the records written so far would then be read
// as data (a chart, a screening or an alert check before the next import
// would see part of the new days). So before a batch changes any price
// file, the import notes each file's identity and length in one small
// journal, written durably (a temporary file, flushed, renamed into place,
// its folder flushed), and removes it, durably too, once every added record
// is on disk and before the batch's files leave the incoming folder.
//
// A journal found later belongs to an import that was cut short: each file
// it names that is still the same file (device and inode) and has grown is
// cut back to its noted length, the files are flushed, and the journal is
// removed. The batch's files are still in the incoming folder, and the next
// import adds them again whole. A file the batch replaced whole (renamed
// into place) is a new file, old or new as a whole, and is left alone.
//
// The journal is "Import.journal" in the settings folder (the path that
// start-up keeps in core().SettingsPath), reached as a guarded folder; it
// names the price folder relative to the installation folder, opened from
// there through its guard, and in it only names that the import gives
// price files. A journal naming anything else is refused, touches nothing
// and is reported once.
#pragma once

#include "vd/core/guarded_folder.h"

#include <QString>

#include <optional>
#include <vector>

namespace vd {

class ImportJournal {
public:
    // Notes the lengths of the files `fileNames` of `priceFolder` that
    // exist, before a batch changes them. Nothing is written when none
    // exists (then nothing can be added to). None when done, else why the
    // journal cannot be written.
    std::optional<QString> begin(const QString& priceFolder, const std::vector<QString>& fileNames);
    // Removes the journal once the batch's records are on disk. False when
    // it cannot be removed for good.
    bool end();

    // Puts back the price files an import cut short left and removes its
    // journal. None when there was none or all went well; else why not,
    // for the user (a journal that cannot be read is removed all the same,
    // so that it is reported once; one whose files cannot be put back stays
    // for the next try).
    // Something that is not a plain file at the journal's name (a folder, a
    // link) is left as it is and reported, never said to be removed.
    static std::optional<QString> undoInterrupted();
    // True when something that is not a plain file stands at the journal's
    // name: imports then go on without a journal, since none can be
    // written, and its report is no reason to stop them.
    static bool blocked();

private:
    std::optional<GuardedFolder> m_folder;
    bool m_written = false;
};

} // namespace vd
