// Copies a folder with everything below it, for the tools that start the
// program on a scratch copy of an installation (tests, render scenes and
// benchmarks). Files already at the target are overwritten.
#pragma once

#include <QFile>
#include <QString>

#include <filesystem>
#include <system_error>

namespace vd_testing {

// Copies the folder `from` with everything below it into `to`, made when
// missing; false when anything could not be copied.
inline bool copyTree(const QString& from, const QString& to)
{
    std::error_code error;
    // The target and the folders above it are made first: the copy makes no more than the last one.
    std::filesystem::create_directories(QFile::encodeName(to).toStdString(), error);
    std::filesystem::copy(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          error);
    return !error;
}

} // namespace vd_testing
