/*
 * Turns a finished network reply into one of the error codes callers test for, with a text to go
 * with it. The HTTP status is judged before the transport error, and TransferError carries a code
 * and text as an exception.
 */
#include "dravent/transfer_error.h"

#include <QNetworkReply>

namespace dravent {

// The text is stored as UTF-8, the encoding description() decodes.
TransferError::TransferError(ErrorCode code, const QString& description)
    : std::runtime_error(description.toStdString())
    , m_code(code)
{
}

namespace {

ErrorCode codeOfNetworkError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return errors::nameNotResolved;
    case QNetworkReply::ConnectionRefusedError:
        return errors::cannotConnect;
    case QNetworkReply::TimeoutError:
        return errors::timeout;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::OperationCanceledError:
        return errors::connectionAborted;
    case QNetworkReply::SslHandshakeFailedError:
        return errors::secureFailure;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return errors::invalidUrl;
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentGoneError:
        return errors::resourceNotFound;
    default:
        return errors::downloadFailure;
    }
}

ErrorCode codeOfHttpStatus(int status)
{
    return status == 404 || status == 410 ? errors::resourceNotFound : errors::downloadFailure;
}

} // namespace

ReadOutcome outcomeOfReply(const QNetworkReply& reply)
{
    // Replies without an HTTP status, such as those for file URLs, give an invalid value here and
    // are judged by the transport error alone.
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool httpFailure = status.isValid() && status.toInt() >= 400;
    if (reply.error() == QNetworkReply::NoError && !httpFailure)
        return {};
    // Qt reports an error of its own for many of these statuses, so this test must come first: a
    // 503 yields downloadFailure with the status number in the text, not Qt's wording.
    if (httpFailure) {
        return {codeOfHttpStatus(status.toInt()),
                QStringLiteral("The server answered with HTTP status %1").arg(status.toInt())};
    }
    return {codeOfNetworkError(reply.error()), reply.errorString()};
}

} // namespace dravent
