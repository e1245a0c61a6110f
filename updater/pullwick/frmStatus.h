// The "Download Status" window: one row per running download with its
// name, bytes read, bytes expected and percentage. Closing it ends the
// program.
#pragma once

#include "platform/ui/form.h"

namespace platform::grid {
class Grid;
}

namespace pullwick {

class frmStatus : public platform::ui::Form {
    Q_OBJECT
public:
    frmStatus();

    // Updates the row of the download, or adds one (counting the download
    // in frmSelect.NumberOfFilesToDownload).
    void STATUS_Update(const QString& name, qint64 current, qint64 max);
    // Removes the first row of the download and lowers the count; nothing
    // when there is none.
    void STATUS_Remove(const QString& name);
    // Removes every row.
    void clearRows();

    platform::grid::Grid* lstStatus = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    int rowOf(const QString& name) const;
};

} // namespace pullwick
