// The two options dialogs of the reports: a blue panel with shaded edges, the
// small grey close button at the top left, the check boxes' captions, the
// caption "portfolio name" over the white field that the portfolio list
// covers, the title "report settings" at the lower left and the tick button
// at the lower right. The dialogs place their controls on these places.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

namespace vd::report_pictures {

// The two options dialogs of the reports: a blue panel with shaded edges, the
// small grey close button at the top left, the check boxes' captions, the
// caption "portfolio name" over the white field that the portfolio list
// covers, the title "report settings" at the lower left and the tick button
// at the lower right. The dialogs place their controls on these places.
namespace report_settings {
inline constexpr QRect kExit{8, 8, 17, 9};
inline constexpr QSize kCheckBox{13, 13};
// The transaction-history options: three check boxes over the list.
inline constexpr QSize kHistoryWindow{256, 171};
inline constexpr QRect kHistoryChecks[3] = {{16, 32, 13, 13}, {16, 54, 13, 13}, {16, 76, 13, 13}};
inline constexpr QRect kHistoryList{8, 114, 241, 21};
inline constexpr QRect kHistoryOK{224, 140, 25, 25};
// The performance-report options: the list alone.
inline constexpr QSize kPerformanceWindow{256, 107};
inline constexpr QRect kPerformanceList{8, 48, 241, 21};
inline constexpr QRect kPerformanceOK{224, 76, 25, 25};
} // namespace report_settings

// Adds these pictures to the program's catalogue.
void addPictures();
// One of these pictures by name.
QPixmap picture(const QString& name);

} // namespace vd::report_pictures
