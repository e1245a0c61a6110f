/*
 * Adds a placeholder factory, keyed by class name, for each table row whose name begins with the
 * given prefix.
 */
#include "vd/chart_items/placeholder_class.h"

#include <cstring>

namespace vd {

void registerPlaceholderClasses(IndicatorFactories& factories, const char* classPrefix)
{
    for (const IndicatorTableRow& row : indicatorTable()) {
        if (std::strncmp(row.ClassName, classPrefix, std::strlen(classPrefix)) != 0)
            continue;
        // The row is captured by copy, so the factory does not depend on the loop's reference.
        factories.add(QString::fromLatin1(row.ClassName),
                      [row] { return std::make_unique<PlaceholderIndicatorClass>(row); });
    }
}

} // namespace vd
