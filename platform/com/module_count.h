// The module-wide count of live objects and locks. Every library and program
// that links our layer has a count of its own (the symbols are hidden), so a
// server library answers DllCanUnloadNow from its own objects only.
#pragma once

namespace platform::com {

[[gnu::visibility("hidden")]] void moduleCountIncrement();
[[gnu::visibility("hidden")]] void moduleCountDecrement();
[[gnu::visibility("hidden")]] long moduleCount();

} // namespace platform::com
