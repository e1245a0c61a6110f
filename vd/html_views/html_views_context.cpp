/*
 * Builds the one shared context at the first htmlViews() call.
 */
#include "vd/html_views/html_views_context.h"

namespace vd {

HtmlViewsContext& htmlViews()
{
    static HtmlViewsContext context;
    return context;
}

} // namespace vd
