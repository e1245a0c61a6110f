/*
 * Judges typed symbols, file names and rename answers from the strings passed in, and leaves
 * messages, grid changes and file moves to the caller.
 */
#include "vd/market_watch/watch_list_rules.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/modFileManip.h"
#include "vd/core/name_tags.h"
#include "vd/market_watch/modMarketWatch.h"

namespace vd::watch_list_rules {

namespace {
const QLatin1StringView kListExtension(".vdl");
} // namespace

// The order of the tests decides the answer: an empty box stays silent even on a full list, and a
// symbol already listed gives Full, not AlreadyListed, once the limit is reached.
Addition checkAddition(const QStringList& listed, const QString& typed)
{
    const QString symbol = trimBlanks(typed);
    if (symbol.isEmpty())
        return Addition::Nothing;
    if (listed.size() >= kMaxWatchListEntries)
        return Addition::Full;
    for (const QString& row : listed) {
        if (trimBlanks(row) == symbol)
            return Addition::AlreadyListed;
    }
    return Addition::Add;
}

QStringList shownListNames(const QStringList& fileNames)
{
    QStringList names;
    for (const QString& name : modFileManip::namesBefore(fileNames, kListExtension))
        names.append(modMain::untagName(name));
    return names;
}

bool renameMoves(const QString& answer, const QString& shownName, const QString& fileNameForm)
{
    return !answer.isEmpty() && answer != shownName && answer != fileNameForm;
}

} // namespace vd::watch_list_rules
