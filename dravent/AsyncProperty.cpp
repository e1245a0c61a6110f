/*
 * Keeps what was known of one read when the object was built; nothing changes it afterwards.
 */
#include "dravent/AsyncProperty.h"

#include <utility>

namespace dravent {

AsyncProperty::AsyncProperty(QString target, QString propertyName, qint64 bytesRead, qint64 bytesMax,
                             QVariant value, ReadOutcome outcome)
    : m_target(std::move(target))
    , m_propertyName(std::move(propertyName))
    , m_bytesRead(bytesRead)
    , m_bytesMax(bytesMax)
    , m_value(std::move(value))
    , m_outcome(std::move(outcome))
{
}

QVariant AsyncProperty::Value() const
{
    // Only the value is guarded: a failed read still tells its target and byte counts.
    if (m_outcome.failed())
        throw TransferError(m_outcome.code, m_outcome.description);
    return m_value;
}

} // namespace dravent
