// Turning names that users type (portfolios, watch lists, filter sets, chart
// sets, favourites headings) into names that can be file names, and back.
#pragma once

#include <QString>

namespace vd::modMain {

// Replaces each of the fifteen reserved characters # * : ; ? / < > \ | , . ~ '
// and " by its code "%A" to "%O", in that order. "%" itself is not escaped.
QString tagName(const QString& name);
// Replaces each code "%A" to "%O" by its character, in the same order.
QString untagName(const QString& name);

} // namespace vd::modMain
