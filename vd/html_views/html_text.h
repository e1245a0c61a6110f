// Text that goes into generated HTML: the five characters that could end a
// text or an attribute value early are written as character references, so
// any name shows and links as typed. Text without them is unchanged.
#pragma once

#include <QString>

namespace vd::html_views {

QString htmlEscaped(const QString& text);

} // namespace vd::html_views
