#include "tests/support/program/temp_installation.h"

#include "vd/core/installation.h"

void TempInstallation::SetUp()
{
    TempInstallationFolder::SetUp();
    vd::setInstallationFolder(root());
}

void TempInstallation::TearDown()
{
    vd::setInstallationFolder(QString());
    TempInstallationFolder::TearDown();
}
