/*
 * Goes through the expected files first, for those gone or changed, then through the found ones
 * for leftovers, so lines come in path order within each pass, with the leftovers last.
 */
#include "tests/support/program/file_differences.h"

QStringList fileDifferences(const std::map<QString, QByteArray>& expected, const std::map<QString, QByteArray>& found)
{
    QStringList differences;
    for (const auto& [file, contents] : expected) {
        const auto seen = found.find(file);
        if (seen == found.end())
            differences << file + QStringLiteral(" is gone");
        else if (seen->second != contents)
            differences << file + QStringLiteral(" differs");
    }
    for (const auto& [file, contents] : found)
        if (!expected.count(file))
            differences << file + QStringLiteral(" was left");
    return differences;
}
