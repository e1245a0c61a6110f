/*
 * Looks up a main view's form name by its index.
 */
#include "vd/ui_common/main_view.h"

#include <array>

namespace vd {

QString mainViewFormName(int view)
{
    static const std::array<const char*, kMainViewCount> names = {
        "VIEW_frmDesktop", "VIEW_frmPortfolio", "VIEW_frmCharting", "VIEW_frmMarket", "VIEW_frmWeb", "VIEW_frmHelpDesk",
    };
    // An index outside 0 to 5 gives a null string, not an error.
    if (view < 0 || view >= kMainViewCount)
        return {};
    return QString::fromLatin1(names[static_cast<std::size_t>(view)]);
}

} // namespace vd
