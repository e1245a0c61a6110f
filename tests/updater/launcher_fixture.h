// A temporary installation for the launcher: the update folders, the zip
// library registered, a stand-in main program "vd" that records each start
// in "vd-started.txt", and helpers for patches, revisions and snapshots of
// folders.
#pragma once

#include "tests/support/program/temp_installation.h"
#include "tests/updater/patch_builder.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

#include <functional>
#include <map>

class LauncherInstallation : public TempInstallation {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes Data/Update/<name> as a patch.
    void writePatch(const QString& name, const std::optional<std::vector<PatchStep>>& steps,
                    const PatchPayload& payload = {}, const QStringList& executables = {});
    // Copies the staged program `program` ("vendrel", "pullwick") into the
    // installation with the libraries it loads.
    void installStagedProgram(const QString& program) const;
    // Runs a copy of the staged launcher in the installation, with the
    // environment changed by `environment`; the boxes it shows are answered
    // with OK and listed in "boxes.txt" (see boxes()); `inChild` runs in its
    // process before it does. Returns its exit code.
    int runLauncherProcess(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                           const std::function<void()>& inChild = {});
    // The boxes the programs run so far have shown: kind, title and text,
    // separated by tabs.
    QStringList boxes() const;
    // The environment a program started by a test runs with: offscreen, its
    // boxes answered and listed.
    QProcessEnvironment programEnvironment(QProcessEnvironment environment) const;
    bool patchWaits(const QString& name) const;
    void setRegistryText(const QString& key, const QString& valueName, const QString& text) const;
    // The text of a value under "SOFTWARE\Pemrick\Vendrel\"; "<missing>" when there is none.
    QString revision(const QString& valueName) const;
    QString mark(const QString& valueName) const;
    // True when the stand-in main program was started; waits up to `waitMs`
    // for it (a start is detached, so it shows a moment later).
    bool mainProgramStarted(int waitMs = 30000) const;
    // How many times it was started, and with how many arguments the last time.
    QStringList mainProgramStarts() const;

    // Path and contents of every file below `folder`, links as "-> target".
    static std::map<QString, QByteArray> snapshot(const QString& folder);
    // The installation without the update folders, the running-instance
    // markers, the registry file, the list of boxes and the stand-in main
    // program's record of its starts (it writes that whenever it gets to).
    std::map<QString, QByteArray> installationSnapshot() const;
};
