#include "tests/support/program/temp_installation.h"

#include "vd/core/installation.h"
#include "vd/core/window_hooks.h"

void TempInstallation::SetUp()
{
    TempInstallationFolder::SetUp();
    vd::setInstallationFolder(root());
}

void TempInstallation::TearDown()
{
    // No hook a test installed, fake or real, reaches the next test.
    vd::windowHooks() = {};
    vd::setInstallationFolder(QString());
    TempInstallationFolder::TearDown();
}
