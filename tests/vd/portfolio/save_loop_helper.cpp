// Test helper: saves the two portfolio states in turn, forever, into the
// portfolio folder given, until it is killed. Prints "saving" once it is
// about to begin and "saved" after every save. The folder lies in the
// installation folder given, as a program's folders lie in its own.
//
//   vd_portfolio_save_loop <portfolio folder ending in a separator> <installation folder>
#include "tests/vd/portfolio/two_states.h"

#include "vd/core/core_context.h"
#include "vd/core/installation.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    vd::setInstallationFolder(QString::fromLocal8Bit(argv[2]));
    vd::core().PortfolioPath = QString::fromLocal8Bit(argv[1]);
    const vd::PortfolioListType states[2] = {two_states::state(0), two_states::state(1)};
    std::puts("saving");
    std::fflush(stdout);
    for (unsigned round = 1;; ++round) {
        vd::portfolios().PortfolioList = states[round % 2];
        vd::modPortfolio::PORTFOLIO_Save();
        std::puts("saved");
        std::fflush(stdout);
    }
}
