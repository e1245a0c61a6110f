// The end of the program from the quit button or the tray menu: hide the
// interface, save every data file, unload every form; the program ends when
// no form is left (a form that refuses to unload keeps it running).
#pragma once

namespace vd::shell {

void hideSaveAndUnload();

} // namespace vd::shell
