// The update list as the server sends it ("updates.php"): one update per
// line, four fields separated by "(|)" (group, file name on the server,
// title, information HTML), and the rules that turn it into the offered
// updates.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace pullwick {

// One offered update. Selection: 1 compulsory, 2 suggested, 3 not chosen,
// 4 chosen (only by the user). Entries with 1 or 4 are downloaded.
struct UpdateListEntry {
    QString FileName;
    QString Title;
    QString InfoHtml;
    QString Group;
    std::int32_t Selection = 3;

    // Compulsory or chosen: the run downloads it.
    bool isDownloaded() const { return Selection == 1 || Selection == 4; }

    bool operator==(const UpdateListEntry&) const = default;
};

// The lines of the text: split at CR LF when it holds any, else at CR when
// it holds any, else at LF.
QStringList splitUpdateLines(const QString& text);
// 1 for a file name starting "_C_", "_H_" or "_P_", 2 for "_S_", else 3.
std::int32_t selectionOf(const QString& fileName);
// <name> of a patch's address: its last "/"-separated segment up to its
// first ".".
QString patchNameOf(const QString& url);
// Whether a download of the address is stored as a patch: the text after
// its last "." is "html".
bool isPatchAddress(const QString& url);
// Why the file name of a list line cannot be fetched and stored as
// "Data/Update/<name>.pmu", or nothing when it can: the file name must be a
// relative path below the update address, and its patch name not empty, no
// folder separator, no colon, no control character, not "." or "..", and
// short enough for every name the file takes on its way there.
std::optional<QString> fileNameRefusal(const QString& fileName);
bool isPlainPatchName(const QString& name);

// The offered updates of the list, in line order: every line of exactly
// four fields (not trimmed) whose file name can be stored and whose mark
// "<name>.pmu" is not among `marks`. Each line refused for its file name is
// added to `refused` (when given) as the name and the reason.
std::vector<UpdateListEntry> parseUpdateList(const QString& text, const QStringList& marks,
                                             QStringList* refused = nullptr);

} // namespace pullwick
