/*
 * Turns lists of names into rows for a quick-add dialog, pairing each name with the icon of its
 * kind.
 */
#include "vd/market_data_upkeep/quick_add_choices.h"

#include "platform/grid/image_list.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/modFileManip.h"

namespace vd::quick_add {

namespace {
const QLatin1StringView kWatchListExtension(".vdl");
} // namespace

std::vector<QuickAddChoice> portfolioChoices(const QStringList& portfolioNames)
{
    std::vector<QuickAddChoice> choices;
    // No name is skipped, even a blank one, because a row's position tells which portfolio it
    // stands for.
    for (const QString& name : portfolioNames)
        choices.push_back({trimBlanks(name), platform::grid::icons::kPortfolio});
    return choices;
}

std::vector<QuickAddChoice> watchListChoices(const QStringList& fileNames)
{
    std::vector<QuickAddChoice> choices;
    for (const QString& name : modFileManip::namesBefore(fileNames, kWatchListExtension))
        choices.push_back({name, platform::grid::icons::kWatchList});
    return choices;
}

} // namespace vd::quick_add
