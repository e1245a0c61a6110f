// The data processor's window: imports the price files waiting in the
// current market's incoming folder. It opens on its options (prices in
// cents, priority symbols only) with the queue built and files of any other
// kind moved to the Excluded folder; Start runs the import once, from a
// one-shot timer, showing the files done, the progress of the merge and the
// file at work; Exit closes it and brings the views that show stored prices
// up to date.
//
// The import is DataProcessorEngine; the window shows it and wires it to the
// exception list, the alert check and the message boxes. While the window
// is open every other form is disabled. Exit during a run does not cut a
// file short: once confirmed, the run stops after the current file and the
// window closes when it has.
#pragma once

#include "vd/market_data/data_processor_engine.h"
#include "vd/ui_common/dialog_form.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class QTimer;

namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class CD_frmDataProcessor : public DialogForm {
    Q_OBJECT
public:
    // Width in twips of a full progress bar.
    static constexpr int kFullBarWidth = 4335;

    CD_frmDataProcessor();
    ~CD_frmDataProcessor() override;

    // The program's one data processor window, made on first use.
    static CD_frmDataProcessor& instance();

    // Opens the window on a fresh queue of the incoming folder. With
    // `silent`, the window does not appear when there is nothing to import.
    void Invoke(bool silent);

    // The bars: picProgress at current / total of its full width, picFiles likewise.
    void Percentage_Complete(qint64 current, qint64 total);
    void Files_Complete(int current, int total);

    // Events.
    void lblStart_Click();
    void tmrMain_Timer();
    void lblExit_Click();

    // The window's two faces: the options before Start, the progress after.
    void showSettings();
    void showRunning();

    bool importRunning() const { return m_engine->importRunning(); }

protected:
    void Form_QueryUnload(bool& cancel) override;
    void Form_KeyUp(int keyCode, int shift) override;
    void Form_MouseDown(int button, int shift, int x, int y) override;
    void cancelAction() override { lblExit_Click(); }

private:
    DataProcessorHooks engineHooks();
    ImportRunOptions runOptions() const;
    void buildQueue();
    // Stops the run after the current file and closes the window once it has.
    void closeAfterRun();
    void closeWindow();

    std::unique_ptr<DataProcessorEngine> m_engine;
    // Element 0 empty, then the priority symbols of this run.
    QStringList m_prioritySymbols;
    bool m_closeWhenRunEnds = false;

    platform::ui::ClickableLabel* lblStart;
    platform::ui::ClickableLabel* lblExit;
    QCheckBox* chkPriceInCents;
    QCheckBox* chkUsePrioritySymbols;
    QCheckBox* chkCloseAfterFileCompletes;
    QLabel* lblCurrentFile;
    QLabel* picFiles;
    QLabel* picProgress;
    QTimer* tmrMain;
};

} // namespace vd
