// The restoration wizard: lists what a backup archive holds, grouped by kind
// of data, lets the user mark rows, writes the marked files into the current
// market's data folders and starts the program again in the same process, so
// that every subsystem reads the restored files.
#pragma once

#include "vd/shell/restore_rules.h"
#include "vd/ui_common/dialog_form.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

namespace shell {
class ArkbelArchive;
}

class CD_frmRestore : public DialogForm {
    Q_OBJECT
public:
    CD_frmRestore();
    ~CD_frmRestore() override;

    // The program's one restore wizard, made on first use.
    static CD_frmRestore& instance();

    // Fills the list from the archive `file` (kept open while the wizard
    // is shown) and shows the wizard.
    void Invoke(const QString& file);
    void ADD_FileToList(const QString& name);

    void lblQuit_Click();
    void lblToggleSelect_Click();
    void lstRestore_MouseUp();
    void lblSelectAll_Click();
    void lblHelp_Click();
    void lblOK_Click();

    platform::grid::Grid& list() { return *lstRestore; }

    // The marks of a row's "Icon" cell.
    static constexpr int kUnmarked = 37;
    static constexpr int kMarked = 20;

protected:
    void Form_Unload(bool& cancel) override;

private:
    void fillList(const QString& file);
    void giveUp(const std::function<void()>& tell);
    void addRow(const shell::RestoreRow& row);
    shell::RestoreRow rowAt(int row) const;
    // False when no entry could be put in place (the user was told): nothing was restored.
    bool restoreMarkedRows();
    void closeArchive();
    void restart();
    void endWithoutRestart();

    platform::grid::Grid* lstRestore;
    platform::ui::ClickableLabel* lblQuit;
    platform::ui::ClickableLabel* lblToggleSelect;
    platform::ui::ClickableLabel* lblSelectAll;
    platform::ui::ClickableLabel* lblHelp;
    platform::ui::ClickableLabel* lblOK;

    std::unique_ptr<shell::ArkbelArchive> m_archive;
    QStringList m_entryNames;
};

} // namespace vd
