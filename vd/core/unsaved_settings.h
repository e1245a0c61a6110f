// A save of the settings that fails is never silent. The failure is first
// marked beside the registry file (a mark that outlasts the process; the
// registry file itself could not be written), then told in a box while the
// display is there, and the mark goes once the box has been answered. When no
// box was answered (the display gone as the program ends, or no one left to
// answer at a log-out), the mark stays and the next start tells the user
// that the last session's settings were not saved. A failure is told once
// until a save succeeds again.
#pragma once

namespace vd::unsaved_settings {

// After a save of the settings: when `stored`, a mark left by an earlier
// failed save goes (the settings are saved now); otherwise the failure is
// marked and told as above.
void noteSaveOutcome(bool stored);

// At start: when the last session's settings could not be saved and the
// user could not be told then, tells it once and removes the mark.
void reportLastSessionUnsaved();

} // namespace vd::unsaved_settings
