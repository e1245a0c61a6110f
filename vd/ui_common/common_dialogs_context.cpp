/*
 * Creates the one context on its first use; later calls return that same object.
 */
#include "vd/ui_common/common_dialogs_context.h"

namespace vd {

CommonDialogsContext& commonDialogs()
{
    static CommonDialogsContext context;
    return context;
}

} // namespace vd
