// Test fixture: a temporary installation folder of its own for every test,
// with its own registry file. The folder is kept (and its path printed) when
// the test fails. It knows nothing of the main program, so the tests of the
// platform layers and of the libraries use it as it is; the program's tests
// use TempInstallation, which also points the program at the folder.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The staged installation folder of this build (build/stage), the source
// tree and the build folder.
inline QString stagedInstallation() { return QStringLiteral(VD_TEST_STAGE_DIR); }
inline QString sourceTree() { return QStringLiteral(VD_TEST_SOURCE_DIR); }
inline QString buildTree() { return QStringLiteral(VD_TEST_BINARY_DIR); }

class TempInstallationFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Absolute path of the installation folder, without a trailing "/".
    QString root() const;
    // Absolute path of a file or folder below the installation folder.
    QString path(const QString& relative) const;
    // Writes a file below the installation folder, creating its folders.
    void writeFile(const QString& relative, const QByteArray& contents) const;
    QByteArray readFile(const QString& relative) const;
    // Gives the installation folder and everything below it (links not
    // followed) to the user and group `id`, for a process that runs as
    // another user; 0 gives it back to the superuser.
    void giveTo(unsigned id) const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
