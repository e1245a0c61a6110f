// Test fixture of the program's tests: a temporary installation folder with
// its own registry file, and the program's installation folder pointed at it
// for the length of the test. The window hooks are cleared after each test.
#pragma once

#include "tests/support/temp_installation_folder.h"

class TempInstallation : public TempInstallationFolder {
protected:
    void SetUp() override;
    void TearDown() override;
};
