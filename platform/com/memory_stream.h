// A stream over bytes held in memory: what is written is appended, what is
// read comes from a read position that starts at the first byte.
#pragma once

#include "platform/com/object_base.h"

#include <QByteArray>

namespace platform::com {

class VD_COM_API MemoryStream final : public ObjectBase<IStream> {
public:
    explicit MemoryStream(const QByteArray& bytes = {});
    ~MemoryStream() override;

    HRESULT Read(void* buffer, ULONG size, ULONG* read) override;
    HRESULT Write(const void* buffer, ULONG size, ULONG* written) override;

    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    qsizetype m_readPosition = 0;
};

} // namespace platform::com
