/*
 * Compares the count a save would reach with the limit, which itself still fits: 32,767 of 32,767
 * passes, and one more shows the message and returns false.
 */
#include "vd/core/record_limit.h"

#include "platform/ui/platform_message_box.h"

namespace vd::record_limit {

bool fits(const QString& path, qint64 count, qint64 most, const QString& records)
{
    if (count <= most)
        return true;
    platform::ui::platformMessageBox(
        QStringLiteral("The file %1 can hold at most %2 %3, and saving would make it %4. Nothing was saved; "
                       "the file is as it was.")
            .arg(path)
            .arg(most)
            .arg(records)
            .arg(count),
        QStringLiteral("File Full"));
    return false;
}

} // namespace vd::record_limit
