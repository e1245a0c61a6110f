/*
 * Builds the statuses that carry an errno and turns a status into the text for a client. A system
 * error gets its text when the status is built, while the other texts are chosen from the error
 * code on request.
 */
#include "arkbel/zip_status.h"

#include <cstring>

namespace arkbel {

ZipStatus ZipStatus::fromErrno(int errorNumber)
{
    char buffer[256] = {};
    // The GNU variant returns a pointer that may or may not be the buffer.
    const char* text = strerror_r(errorNumber, buffer, sizeof buffer);
    // Copies the text into the status, because buffer ends with this call.
    ZipStatus status(ZipError::SystemError, text ? std::string(text) : std::string());
    status.m_systemError = errorNumber;
    return status;
}

ZipStatus ZipStatus::failedCall(ZipError error, int errorNumber)
{
    // The detail stays empty, so message() gives the fixed text of the error and the errno shows
    // only through systemError(). With SystemError here, the message would be empty.
    ZipStatus status(error);
    status.m_systemError = errorNumber;
    return status;
}

std::string ZipStatus::message() const
{
    switch (m_error) {
    case ZipError::None:
    case ZipError::NotApplied:
    case ZipError::IndexOutOfRange: return {};
    case ZipError::SystemError: return m_detail;
    case ZipError::InvalidZipFile: return "Invalid zip file";
    case ZipError::NoValidZipfile: return "No valid zipfile";
    case ZipError::MaxFilesReached: return "Max. number of files reached in zipfile";
    case ZipError::CouldNotFindFile: return "Could not find file " + m_detail;
    case ZipError::NoZipArchiveOpened: return "No ziparchive opened";
    case ZipError::InvalidPath: return "Invalid path";
    case ZipError::CantCreateDirectory: return "Can't create directory";
    case ZipError::UnableToCreateFile: return "Unable to create the file";
    case ZipError::CantFindFileInArchive: return "Can't find the file in the ziparchive";
    case ZipError::ExtractFailed: return "Error occured during extract";
    case ZipError::CantExtractDirectoryToString: return "Can't extract directory to string";
    case ZipError::CantExtractDirectoryToStream: return "Can't extract directory to stream";
    case ZipError::CantOpenFile: return "Can't open file";
    case ZipError::CompressFailed: return "Error occured during compressing";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return {};
}

} // namespace arkbel
