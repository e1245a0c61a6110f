// The six main views of the interface, by index.
#pragma once

#include <QString>

namespace vd {

enum MainView : short {
    Desktop = 0,
    Portfolio = 1,
    Charting = 2,
    Market = 3,
    Web = 4,
    HelpDesk = 5,
};

constexpr int kMainViewCount = 6;

// The name of the form that shows a main view ("VIEW_frmCharting" for 2).
QString mainViewFormName(int view);

} // namespace vd
