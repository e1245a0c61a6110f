/*
 * Decides whether a typed name can be given to a portfolio, watch list, filter set or chart
 * layout. checkName trims the text, puts it into file-name form where the kind needs that, tests
 * the length and lets nameInUse choose the duplicate test for the kind. The verdict carries the
 * resulting name and, on failure, the message, its title and what becomes of the text box.
 * Existing names are fetched through the callbacks of NameSources at each check and not kept here.
 */
#include "vd/ui_common/input_box_checks.h"

#include "vd/core/name_tags.h"

#include <array>

namespace vd::inputbox {

namespace {

const QString kError = QStringLiteral("Error");

// The built-in watch lists, which have no files: no list may take their names.
const std::array<QLatin1String, 4> kReservedWatchLists = {
    QLatin1String("ACTIVE ALERTS"), QLatin1String("ALL"), QLatin1String("ALERTS"), QLatin1String("NOTES")};

// Names that differ only in case count as the same, so "Tech" clashes with "TECH".
bool sameName(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Strips spaces only; tabs and other white space stay. For a text of spaces alone, first runs up
// to last and the result is empty.
QString trimmedBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

// Calling an empty std::function throws, so a source the caller left unset counts as one without
// names.
QStringList ask(const std::function<QStringList()>& source)
{
    return source ? source() : QStringList();
}

// Ends in a blank because checkName appends the limit and the closing words: "... between 1 and 30
// characters long". Renaming a portfolio has no case of its own and takes the default text.
QString lengthMessageStart(int kind)
{
    switch (kind) {
    case kAddChartSet:
        return QStringLiteral("New chart-layout name must be between 1 and ");
    case kRenameChartSet:
        return QStringLiteral("Chart-layout name must be between 1 and ");
    case kAddWatchList:
        return QStringLiteral("New watch-list name must be between 1 and ");
    case kRenameWatchList:
        return QStringLiteral("Watch-list name must be between 1 and ");
    case kAddFilterSet:
        return QStringLiteral("New filter-set name must be between 1 and ");
    case kRenameFilterSet:
        return QStringLiteral("Filter-set name must be between 1 and ");
    default:
        return QStringLiteral("New portfolio name must be between 1 and ");
    }
}

// A rename that fails puts the old name back; an addition keeps what was typed.
TextBoxAfter afterNameInUse(int kind)
{
    return kind == kRenameChartSet || kind == kRenameFilterSet || kind == kRenamePortfolio ? TextBoxAfter::RestoreOld
                                                                                             : TextBoxAfter::SelectTyped;
}

// Called for the two watch-list kinds only, so whatever is not an addition is a rename, which gets
// the quoted wording and the old name back.
std::optional<Refusal> reservedWatchList(int kind, const QString& answer)
{
    for (const QLatin1String reserved : kReservedWatchLists) {
        if (answer != reserved)
            continue;
        if (kind == kAddWatchList)
            return Refusal{QStringLiteral("Cannot name a watchlist ") + answer +
                               QStringLiteral(", this is a reserved keyword"),
                           kError, TextBoxAfter::SelectTyped};
        return Refusal{QStringLiteral("Cannot name a watchlist '") + answer +
                           QStringLiteral("', this is a reserved keyword"),
                       kError, TextBoxAfter::RestoreOld};
    }
    return std::nullopt;
}

bool chartSetFileExists(const QString& answer, const NameSources& sources)
{
    // The ending must be lower case, while the rest ignores case: the answer "Daily" clashes with
    // "DAILY.vdc" but not with "Daily.VDC".
    const QString wanted = answer + QStringLiteral(".vdc");
    for (const QString& file : ask(sources.chartSetFiles)) {
        if (file.endsWith(QLatin1String(".vdc"), Qt::CaseSensitive) && sameName(file, wanted))
            return true;
    }
    return false;
}

bool watchListFileExists(const QString& answer, const NameSources& sources)
{
    // Unlike the chart sets, the ending matches in either case and blanks around the listed file
    // name are ignored, so "Tech" clashes with " tech.VDL".
    const QString wanted = answer + QStringLiteral(".vdl");
    for (const QString& file : ask(sources.watchListFiles)) {
        if (sameName(trimmedBlanks(file), wanted))
            return true;
    }
    return false;
}

// For names kept without a file ending. Only the listed names are trimmed here; the answer must
// come in trimmed, as checkName delivers it.
bool nameInList(const QString& answer, const std::function<QStringList()>& source)
{
    for (const QString& name : ask(source)) {
        if (sameName(trimmedBlanks(name), answer))
            return true;
    }
    return false;
}

// Returns nothing when the name is free. No exception is made for the entry being renamed: as long
// as a source lists the old name, renaming to it, or to the same letters in another case, is
// refused.
std::optional<Refusal> nameInUse(int kind, const QString& answer, const NameSources& sources)
{
    switch (kind) {
    case kAddChartSet:
    case kRenameChartSet:
        if (chartSetFileExists(answer, sources))
            return Refusal{QStringLiteral("A file with that name already exists, please enter a different name"),
                           kError, afterNameInUse(kind)};
        return std::nullopt;
    case kAddWatchList:
    case kRenameWatchList:
        // Tested ahead of the files, as a search through the files would not find a built-in list.
        if (auto reserved = reservedWatchList(kind, answer))
            return reserved;
        // The typed text stays selected even for a rename, unlike the other renames, which restore
        // the old name through afterNameInUse.
        if (watchListFileExists(answer, sources))
            return Refusal{QStringLiteral("A market watch list with that name already exists."),
                           QStringLiteral("Renaming Error"), TextBoxAfter::SelectTyped};
        return std::nullopt;
    case kAddFilterSet:
    case kRenameFilterSet:
        if (nameInList(answer, sources.filterSetNames))
            return Refusal{QStringLiteral("A filter-set of that name already exists"), kError, afterNameInUse(kind)};
        return std::nullopt;
    case kRenamePortfolio:
        if (nameInList(answer, sources.portfolioNames))
            return Refusal{QStringLiteral("A portfolio of that name already exists"), kError, afterNameInUse(kind)};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

// Renaming a portfolio is tested by itself; the other kinds must be numbered in one run from
// kAddWatchList to kRenameChartSet, and a new kind has to fit into it.
bool isKnownKind(int kind)
{
    return kind == kRenamePortfolio || (kind >= kAddWatchList && kind <= kRenameChartSet);
}

// These are the kinds whose names are compared with files, as name plus ".vdl" or ".vdc". Names of
// filter sets and portfolios are compared as plain text.
bool usesFileNameForm(int kind)
{
    return kind == kAddWatchList || kind == kRenameWatchList || kind == kAddChartSet || kind == kRenameChartSet;
}

// An unknown kind gives an empty name and no error, so callers who need to tell should ask
// isKnownKind first.
QString headerPicture(int kind)
{
    switch (kind) {
    case kRenamePortfolio:
        return QStringLiteral("INPUTBOX_RENAMEPORTFOLIO");
    case kAddWatchList:
        return QStringLiteral("INPUTBOX_ADDWATCHLIST");
    case kRenameWatchList:
        return QStringLiteral("INPUTBOX_RENAMEWATCHLIST");
    case kAddFilterSet:
        return QStringLiteral("INPUTBOX_ADDFILTER");
    case kRenameFilterSet:
        return QStringLiteral("INPUTBOX_RENAMEFILTER");
    case kAddChartSet:
        return QStringLiteral("INPUTBOX_ADDCHARTSET");
    case kRenameChartSet:
        return QStringLiteral("INPUTBOX_RENAMECHARTSET");
    default:
        return {};
    }
}

// The name is accepted when the verdict holds no refusal. The tests run from cheap to costly and
// the first failure decides, so the sources are asked only for a name that is neither blank nor
// too long. A blank name returns before the answer is set; later refusals do carry one.
Verdict checkName(int kind, int maxLength, const QString& typed, const NameSources& sources)
{
    Verdict verdict;
    const QString name = trimmedBlanks(typed);
    // A name of blanks only is no name: it would store a portfolio, list or
    // set under the empty name.
    if (name.isEmpty()) {
        verdict.refusal = Refusal{QStringLiteral("Invalid name, please enter a name above zero characters"), kError,
                                  TextBoxAfter::Unchanged};
        return verdict;
    }
    // Converted before the duplicate test, so that files are compared with the form the name would
    // really be stored in.
    verdict.answer = usesFileNameForm(kind) ? modMain::tagName(name) : name;
    // The limit applies to the text as typed, before trimming: with a limit of 10, "Holdings" with
    // two spaces on either side counts 12 and is refused.
    if (typed.size() > maxLength) {
        verdict.refusal = Refusal{lengthMessageStart(kind) + QString::number(maxLength) +
                                      QStringLiteral(" characters long"),
                                  QStringLiteral("Rename error"), TextBoxAfter::Unchanged};
        return verdict;
    }
    verdict.refusal = nameInUse(kind, verdict.answer, sources);
    return verdict;
}

} // namespace vd::inputbox
