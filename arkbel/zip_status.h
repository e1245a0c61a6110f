// The outcome of every operation of the zip engine. The COM classes turn a
// status into an HRESULT and the thread's error info: each error code has
// exactly one message text, and a system error carries the system's own text.
// A failure that a failed system call caused also keeps that call's errno
// (systemError), whatever its text, so that a client can name the system's
// reason: a full disk, a refused or read-only file.
#pragma once

#include <string>

namespace arkbel {

enum class ZipError {
    None,
    NotApplied,        // the call was accepted but had no effect (S_FALSE)
    IndexOutOfRange,   // an index or pointer argument is invalid (E_INVALIDARG)
    SystemError,       // a file could not be opened, created or changed; detail holds the system's text
    InvalidZipFile,
    NoValidZipfile,
    MaxFilesReached,
    CouldNotFindFile,  // detail holds the name that was looked for
    NoZipArchiveOpened,
    InvalidPath,
    CantCreateDirectory,
    UnableToCreateFile,
    CantFindFileInArchive,
    ExtractFailed,
    CantExtractDirectoryToString,
    CantExtractDirectoryToStream,
    CantOpenFile,
    CompressFailed,
};

class [[nodiscard]] ZipStatus {
public:
    ZipStatus() = default;
    ZipStatus(ZipError error) : m_error(error) {}
    ZipStatus(ZipError error, std::string detail) : m_error(error), m_detail(std::move(detail)) {}

    static ZipStatus success() { return {}; }
    // A system error for the errno value given, with the system's message text.
    static ZipStatus fromErrno(int errorNumber);
    // The failure `error` that the failed system call with errno
    // `errorNumber` caused.
    static ZipStatus failedCall(ZipError error, int errorNumber);

    bool ok() const { return m_error == ZipError::None; }
    ZipError error() const { return m_error; }
    const std::string& detail() const { return m_detail; }
    // The errno of the system call that failed, 0 when none did.
    int systemError() const { return m_systemError; }
    // The text that a client sees for this error; empty for success, S_FALSE and E_INVALIDARG.
    std::string message() const;

    bool operator==(const ZipStatus& other) const = default;

private:
    ZipError m_error = ZipError::None;
    std::string m_detail;
    int m_systemError = 0;
};

} // namespace arkbel
