// Test fixture: the whole program started in-process (modMain.Main) on a copy
// of the staged installation, in a main window of a chosen size, with its own
// registry file and its own runtime folder for the running marker.
#pragma once

#include "platform/com/interfaces.h"
#include "platform/ui/main_window.h"
#include "tests/support/modal_script.h"
#include "tests/support/program/temp_installation.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class ShellProgram : public TempInstallation {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies the staged installation's data and modules below the temporary folder.
    void copyStagedInstallation();
    // Adds the demo's data made at build time (symbols, portfolio, watch list, chart set).
    void copyDemoData();
    // Runs modMain.Main; the boxes of the first show are scripted by the caller.
    void startProgram();
    void resizeScreen(int width, int height);
    // Starts the program answering no box, turns the tip of the day off, closes
    // the splash and returns once the main window is the active one.
    void startQuietly();
    // What startQuietly does once the program has started: no tip of the
    // day, no splash, the main window the active one.
    void finishStart();
    // The current view is on display with its strip and without its button.
    void expectView(int view);

    std::unique_ptr<platform::ui::MainWindow> m_window;
};

// A plug-in module whose members answer the given texts; a member not listed
// does not exist. Every call is recorded in `calls`.
platform::com::IDispatch* makeFakeModule(std::map<QString, QString> answers, std::vector<QString>* calls);
