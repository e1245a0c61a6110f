// The stock information wizard: the one window in which everything stored
// about a symbol is edited. Six sections, shown one at a time under a title
// picture: the menu, the basic information (name, types, sector), the
// detail panel of the security's type, the price bars typed by hand, the
// alert conditions and the note. Nothing reaches the disk before Finish,
// which checks the types and the detail panel, rewrites the price file from
// the wizard's own copy of the history, writes the information record and
// refreshes whatever opened the wizard.
//
// While it is open it is the only enabled window; when it closes the input
// goes back to the form of the grid it was sent, else to the form it was
// sent, else to every form.
#pragma once

#include "vd/core/ole_date.h"
#include "vd/market_data/PriceHistory.h"
#include "vd/security_info/modStockInfoWizard.h"
#include "vd/ui_common/dialog_form.h"

#include <QPointer>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class WizardPanelControls;

class CD_frmStockInfoWizard : public DialogForm {
    Q_OBJECT
public:
    CD_frmStockInfoWizard();
    ~CD_frmStockInfoWizard() override;

    // Opens the wizard for `sSymbol` at section `View` and returns it at
    // once (null when it was refused). With `SendingSgrid` the grid
    // `sSgrid` is refilled with the symbol's information after Finish and
    // its form gets the input back when the wizard closes; with
    // `SendingForm` the form `fForm` is refreshed after Finish and gets the
    // input back. A symbol that is empty or cannot name a file is refused
    // with a message and nothing opens. The window deletes itself when it
    // closes; a wizard still open is closed first, unsaved.
    static CD_frmStockInfoWizard* Invoke(const QString& sSymbol, int View, bool SendingSgrid,
                                         platform::grid::Grid* sSgrid, bool SendingForm, platform::ui::Form* fForm);

    // The wizard that is open, or null.
    static CD_frmStockInfoWizard* current();

    // The section shown.
    StockInfoSection currentSection() const { return CurrentSection; }
    // The wizard's symbol: trimmed and upper case.
    QString symbol() const { return m_symbol; }
    // The wizard's working history, shown row for row in lstStockData.
    const PriceHistory& prices() const { return m_prices; }
    bool stockDataEdited() const { return StockDataEdited; }

    // The handlers a user reaches, public for the tests' scripts.
    void CONTENT_SwitchTo(int section);
    void lblMenu_Click();
    void lblMenuEntry_Click(int Index);
    void lblNext_Click();
    void lblBack_Click();
    void lblFinish_Click();
    void lblExit_Click();
    void lblHelp_Click();
    void lblRevertNote_Click();
    void lblClearAlert_Click();
    void lblClearAllAlerts_Click();
    void lblAdd_Click();
    void lblDate_Click();
    void lblAddData_Click();
    // The date labels of the detail panels, by label name.
    void dateLabel_Click(const QString& label);
    // The search labels of the detail panels, by panel name ("OptionsEquity").
    void lblSearch_Click(const QString& panel);

    // Controls, reached by name in tests as well.
    QLineEdit* txtName;
    QComboBox* cmbPrimaryType;
    QComboBox* cmbSecondaryType;
    QComboBox* cmbSector;
    QComboBox* cmbSubSector;
    QComboBox* cmbIndicator;
    QComboBox* cmbOperator;
    QComboBox* cmbIndicatorTwo;
    platform::grid::Grid* lstAlerts;
    platform::grid::Grid* lstStockData;
    platform::ui::ClickableLabel* lblDate;
    QLineEdit* txtHigh;
    QLineEdit* txtLow;
    QLineEdit* txtOpen;
    QLineEdit* txtClose;
    QLineEdit* txtVolume;
    QPlainTextEdit* txtNote;
    QLabel* lblSymbol;
    QLabel* picTitle;

protected:
    void Form_Load() override;
    void Form_KeyUp(int keyCode, int shift) override;
    void cancelAction() override { lblExit_Click(); }

private:
    void buildFrame();
    void buildMenu();
    void buildBasic();
    void buildDetailed();
    void buildManualData();
    void buildAlerts();
    void buildNotes();
    QWidget* section(int index) const { return picContent[static_cast<std::size_t>(index)]; }

    void Populate_PrimaryType();
    void Populate_SecondaryType();
    void Populate_Sector();
    void Populate_SubSector();
    void cmbPrimaryType_Click();
    void cmbSector_Click();
    void loadFromRecord();
    void guessFromSymbol();
    void showDetailedSection();
    bool checkDetails();

    void InfoFilter_UpdateList();
    void InfoFilter_Add(const QString& operand1, const QString& operatorText, const QString& operand2);
    void lstAlerts_KeyUp(int keyCode, int shift);
    void cmbIndicatorTwo_KeyUp(int keyCode, int shift);

    void PopulateStockData();
    void UPDATE_StockdataLstView();
    void SMARTUPDATE_StockdataLstView(OleDate date);
    void lstStockData_SelectionChange();
    void writeStockDataRow(int row, const PriceRecord& record);

    void txtUnderlyingInstrument_Change(QLineEdit& box);

    // Finish's steps after the checks.
    void storeBasicFields();
    void replacePriceFile();
    void refreshSendingForm();

    std::array<QWidget*, 6> picContent{};
    std::unique_ptr<WizardPanelControls> m_panelControls;

    StockInfoSection CurrentSection = StockInfoSection::Menu;
    QString m_symbol;
    QPointer<platform::grid::Grid> m_sendingGrid;
    bool m_refreshSendingGrid = false;
    QPointer<platform::ui::Form> m_sendingForm;
    bool m_noSendingForm = true;
    bool StockDataEdited = false;
    // Unset until a date was picked or a row selected.
    std::optional<OleDate> EntryDate;
    // The wizard's own copy of the symbol's history: what Finish writes.
    PriceHistory m_prices;
};

} // namespace vd
