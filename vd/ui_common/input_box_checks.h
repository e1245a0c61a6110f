// The checks of the name input box, without widgets: which names each kind
// of box accepts, the messages of a refusal, and what the text box shows
// after one. The names in use come from NameSources, asked only when a
// check needs them.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace vd {

// The purposes of the name input box (its BoxId).
enum InputBoxKind : std::int16_t {
    kRenamePortfolio = 1,
    kAddWatchList = 4,
    kRenameWatchList = 5,
    kAddFilterSet = 6,
    kRenameFilterSet = 7,
    kAddChartSet = 8,
    kRenameChartSet = 9,
};

namespace inputbox {

// The answer that stands for a cancel: InptBox then returns the text it was given.
inline constexpr QLatin1String kCancelMarker("%%OldText%%");

bool isKnownKind(int kind);
// Watch lists and chart sets are stored one file per name: their boxes
// answer with the name in file-name form (modMain::tagName).
bool usesFileNameForm(int kind);
// The name of the header picture, the background of the box.
QString headerPicture(int kind);

// The names a new name is compared with; each is asked for only when needed.
// A box's caller fills the source of its kind; an empty source has no names.
struct NameSources {
    std::function<QStringList()> chartSetFiles{};  // file names in the chart-set folder
    std::function<QStringList()> watchListFiles{}; // file names in the watch-list folder
    std::function<QStringList()> filterSetNames{}; // names of the stored filter sets, as stored
    std::function<QStringList()> portfolioNames{}; // names of the portfolios, as stored
};

// What the text box shows after a refusal.
enum class TextBoxAfter {
    Unchanged,   // as typed
    SelectTyped, // the typed text, all of it selected
    RestoreOld,  // the text the box was given, all of it selected
};

struct Refusal {
    QString message;
    QString title;
    TextBoxAfter after = TextBoxAfter::Unchanged;
};

// The outcome of a confirmation: the accepted answer, or why the name is refused.
struct Verdict {
    QString answer;
    std::optional<Refusal> refusal;
};

// Checks `typed` (the text box's text as it stands) for a box of `kind`
// with the length limit `maxLength`, in this order: a name of blanks only,
// the length of the typed text, then the names reserved or in use. The
// accepted answer is the typed text without surrounding blanks, in file-name
// form for watch lists and chart sets. Names in use are compared without
// regard to letter case; the reserved names of the built-in watch lists
// exactly.
Verdict checkName(int kind, int maxLength, const QString& typed, const NameSources& sources);

} // namespace inputbox
} // namespace vd
