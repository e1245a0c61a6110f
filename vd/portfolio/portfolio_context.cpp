/*
 * Creates the one portfolio context on first call and ties its PortfolioModel part, without the
 * file lists or surface, to the user action under way.
 */
#include "vd/portfolio/portfolio_context.h"

#include "vd/core/user_action.h"

namespace vd {

PortfolioContext& portfolios()
{
    static PortfolioContext context;
    return context;
}

void keepPortfoliosForAction(std::function<void()> after)
{
    PortfolioModel& model = portfolios();
    keepForAction(model, [after = std::move(after)] {
        if (after)
            after();
    });
}

void portfoliosStoredForAction() { storedForAction(static_cast<PortfolioModel*>(&portfolios())); }

} // namespace vd
