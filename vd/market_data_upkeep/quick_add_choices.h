// The choices of the quick-add dialog: the portfolios of the current market
// (to buy the symbol into one) or its watch lists (to add the symbol to one),
// each a name with its icon of the shared image list, in the order given.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vd {

struct QuickAddChoice {
    QString Text;
    int Icon = 0;
};

namespace quick_add {

// QuickAddAction: what OK does with the chosen row.
constexpr std::int32_t kAddToWatchList = 0;
constexpr std::int32_t kBuyIntoPortfolio = 1;

// One row per portfolio name (PortfolioList elements 1 to n, as stored),
// without its surrounding blanks: row k stands for portfolio k.
std::vector<QuickAddChoice> portfolioChoices(const QStringList& portfolioNames);
// One row per file name that ends exactly in ".vdl", without those four
// characters: the list's name in its stored file-name form.
std::vector<QuickAddChoice> watchListChoices(const QStringList& fileNames);

} // namespace quick_add
} // namespace vd
