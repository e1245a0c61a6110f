// Test fixture for the portfolio management and correction dialogs: the
// transaction dialogs' market ("Growth" on display with $10,000) and
// services and window hooks that record every call in order, passing saves
// and deletes on to the real engine so that the files on disk can be read
// back.
#pragma once

#include "tests/support/printers.h"
#include "tests/vd/portfolio_dialogs/dialog_fixture.h"

#include "vd/portfolio_dialogs/management_services.h"

class ManagementDialogs : public TransactionDialogs {
protected:
    void SetUp() override;
    void TearDown() override;

    vd::ManagementServices managementServices();
    // Reloads the portfolios from disk, as a fresh start would.
    static void reloadFromDisk();

    // The main view that the view switch hook made current.
    int mainView = 2;
};
