// The error codes a transfer reports, and the error raised with them: when a
// download cannot be started, and when the value of a failed read is read.
#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

class QNetworkReply;

namespace dravent {

using ErrorCode = std::int32_t;

// Failure codes in the form callers of the transfer library test for.
namespace errors {
inline constexpr ErrorCode nameNotResolved = static_cast<ErrorCode>(0x80072EE7u);
inline constexpr ErrorCode timeout = static_cast<ErrorCode>(0x80072EE2u);
inline constexpr ErrorCode cannotConnect = static_cast<ErrorCode>(0x80072EFDu);
inline constexpr ErrorCode connectionAborted = static_cast<ErrorCode>(0x80072EFEu);
inline constexpr ErrorCode secureFailure = static_cast<ErrorCode>(0x80072F8Fu);
inline constexpr ErrorCode invalidUrl = static_cast<ErrorCode>(0x800C0002u);
inline constexpr ErrorCode resourceNotFound = static_cast<ErrorCode>(0x800C0005u);
inline constexpr ErrorCode downloadFailure = static_cast<ErrorCode>(0x800C0008u);
inline constexpr ErrorCode writeFault = static_cast<ErrorCode>(0x8003001Du);
inline constexpr ErrorCode invalidPicture = static_cast<ErrorCode>(0x800A01E1u);
} // namespace errors

class TransferError : public std::runtime_error {
public:
    TransferError(ErrorCode code, const QString& description);

    ErrorCode code() const { return m_code; }
    QString description() const { return QString::fromUtf8(what()); }

private:
    ErrorCode m_code;
};

// The error of a finished network read, or none (code 0) when it succeeded.
// An HTTP status of 400 and above is a failure even when the transport
// itself went well.
struct ReadOutcome {
    ErrorCode code = 0;
    QString description;

    bool failed() const { return code != 0; }
};
ReadOutcome outcomeOfReply(const QNetworkReply& reply);

} // namespace dravent
