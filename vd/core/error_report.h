// The e-mailed error report that the fatal error reporter offers: one
// "mailto:" link whose body carries the error's details.
#pragma once

#include <QDate>
#include <QString>

namespace vd {

// The maker's support address that error reports go to.
inline constexpr const char* kSupportAddress = "support@pemrick.example";

// What the error state holds about the error being reported.
struct ErrorReportDetails {
    int helpContext = 0;
    int lastSystemError = 0; // errno of the last failing system call
    int number = 0;
    QString source;
    QString module;
    QString procedure;
    int line = 0;
    QString description;
};

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

// The version of this build of the program.
ProgramVersion programVersion();

// The report link. Line breaks are written "%0D"; nothing else is encoded,
// so the details appear in the mail exactly as they are.
QString errorReportLink(const ErrorReportDetails& details, const QString& shortDate, const ProgramVersion& version);

} // namespace vd
