// The backgrounds of the backup and restore wizards, and where their
// controls lie over them, in pixels. The backup's face carries the captions
// of its five tick boxes; the restore's a frame round its list.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

namespace vd::backup_pictures {

// of its five tick boxes; the restore's a frame round its list.
namespace backup_wizard {
inline constexpr QSize kWindow{320, 300};
inline constexpr int kTitleBandHeight = 30;
inline constexpr QRect kMarketStrip{0, 30, 320, 22};
// The first tick box; the others follow kTickStep pixels lower each.
inline constexpr QRect kFirstTick{24, 62, 16, 16};
inline constexpr int kTickStep = 24;
inline constexpr QRect kBackup{16, 196, 88, 27};
inline constexpr QRect kBackupPriceData{116, 196, 88, 27};
inline constexpr QRect kBackupInfo{216, 196, 88, 27};
inline constexpr int kButtonBandTop = 248;
inline constexpr QRect kRestore{16, 259, 88, 27};
inline constexpr QRect kHelp{200, 259, 27, 27};
inline constexpr QRect kApply{237, 259, 67, 27};
} // namespace backup_wizard

namespace restore_wizard {
inline constexpr QSize kWindow{320, 330};
inline constexpr int kTitleBandHeight = 30;
inline constexpr QRect kQuit{6, 6, 18, 18};
inline constexpr QRect kList{16, 40, 288, 230};
inline constexpr int kButtonBandTop = 280;
inline constexpr QRect kToggleSelect{16, 291, 27, 27};
inline constexpr QRect kSelectAll{51, 291, 27, 27};
inline constexpr QRect kHelp{200, 291, 27, 27};
inline constexpr QRect kOK{237, 291, 67, 27};
} // namespace restore_wizard

// Adds these pictures to the program's catalogue.
void addPictures();
// One of these pictures by name.
QPixmap picture(const QString& name);

} // namespace vd::backup_pictures
