/*
 * Builds the report link by appending text in reading order: address, subject, a form letter for
 * the user to fill in, then the error's values between two marker lines. The version is passed in,
 * so the link depends only on the arguments and fixed text; programVersion() supplies the build's
 * own numbers.
 */
#include "vd/core/error_report.h"

namespace vd {

namespace {
const QString kBreak = QStringLiteral("%0D");

// A count of 2 gives "%0D%0D": the line ends and one blank line follows.
QString breaks(int count) { return kBreak.repeated(count); }
} // namespace

ProgramVersion programVersion()
{
    return {VD_VERSION_MAJOR, VD_VERSION_MINOR, VD_VERSION_PATCH};
}

QString errorReportLink(const ErrorReportDetails& details, const QString& shortDate, const ProgramVersion& version)
{
    QString link = QStringLiteral("mailto:") + QLatin1String(kSupportAddress);
    link += QStringLiteral("?subject=bugreport (") + shortDate + QStringLiteral(")&body=");
    link += QStringLiteral("Dear User,") + kBreak
          + QStringLiteral("Thank you for helping us improve this product by submitting an error report.") + breaks(2);
    link += QStringLiteral("--- PLEASE DESCRIBE BELOW WHAT YOU WERE DOING IMMEDIATELY PRIOR TO THE PROGRAM ERROR ---")
          + kBreak + QStringLiteral("<please insert details here>") + breaks(3);
    link += QStringLiteral("--- END DESCRIPTION --- ") + breaks(2) + QStringLiteral("Your time is greatly appreciated.")
          + breaks(2) + QStringLiteral(" - The Pemrick Solutions' Development Team") + breaks(18);
    link += QStringLiteral("--- ERROR DETAILS (PLEASE DO NOT MODIFY) ---") + kBreak;
    // The values carry no labels, so their order identifies them; an empty source or module still
    // takes a line, keeping later ones in position.
    const QString lines[] = {
        QString::number(details.helpContext),
        QString::number(details.lastSystemError),
        QString::number(details.number),
        details.source,
        details.module,
        details.procedure,
        QString::number(details.line),
        details.description,
        QString::number(version.major) + QString::number(version.minor) + QString::number(version.revision),
    };
    for (const QString& line : lines)
        link += line + kBreak;
    link += QStringLiteral("--- END ERROR DETAILS ---") + kBreak;
    return link;
}

} // namespace vd
