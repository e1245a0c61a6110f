// The stock information wizard's frame: opening, the sections and their
// titles, the type and sector lists, the detail panels' controls, and
// Finish with what it writes and whom it refreshes.
#include "tests/vd/security_info_forms/wizard_fixture.h"

#include "platform/ui/clickable_label.h"
#include "platform/ui/skin.h"
#include "tests/support/modal_script.h"
#include "vd/core/core_context.h"
#include "vd/core/regional_settings.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_data/modStockData.h"
#include "vd/security_info_forms/CD_frmEquityLookup.h"
#include "vd/security_info/detail_panels.h"
#include "vd/security_info_forms/security_info_context.h"
#include "vd/security_info_forms/security_info_pictures.h"
#include "vd/security_info_forms/modListView_info.h"
#include "vd/ui_common/CD_frmInfo.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/main_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace CD_frmStockInfoWizard_test {
using namespace vd;
using ::testing::ElementsAre;

namespace {

// The position in this table is the section number, from 0 for the menu to 5 for the notes.
// titleIs relies on that order.
const char* const kTitles[] = {"STOCKINFO_TITLE_MENU",       "STOCKINFO_TITLE_BASIC",  "STOCKINFO_TITLE_DETAILED",
                               "STOCKINFO_TITLE_MANUALDATA", "STOCKINFO_TITLE_ALERTS", "STOCKINFO_TITLE_NOTES"};

// Joins title and text of every box the script has shown so far, in order, so one comparison also
// proves that no further box appeared.
QStringList messagesOf(const ModalScript& script)
{
    QStringList texts;
    for (const auto& record : script.shown())
        texts << record.title + QStringLiteral(": ") + record.text;
    return texts;
}

// Returns the messages of the latest exception list only, or an empty list when none was shown.
QStringList exceptionMessages(const ModalScript& script)
{
    const auto lists = script.shown(platform::ui::ModalBox::ExceptionList);
    return lists.empty() ? QStringList() : lists.back().details.value(QStringLiteral("messages")).toStringList();
}

} // namespace

// Adds to the wizard fixture the checks for titles and panels and a quick way to store a record.
// Opening the wizard and reaching its controls by name come from the base class.
class StockInfoWizard : public WizardTest {
protected:
    // Copies of a QPixmap share their cache key, so equal keys mean that the label holds the very
    // picture the skin returned. This works without comparing pixels, but it needs the skin to
    // hand out the same picture on each call.
    bool titleIs(int section)
    {
        return wizard().picTitle->pixmap().cacheKey()
               == platform::ui::skinPicture(QString::fromLatin1(kTitles[section])).cacheKey();
    }
    // Asks for the panel's own hidden flag and not isVisible, which is false for each panel while
    // its section is closed. A panel can thus be checked from the menu.
    bool panelShown(const QString& box) { return !control<QLabel>(wizard(), box).isHidden(); }
    // A share record with a name, types and a sector.
    void storeShare(const QString& symbol, std::int16_t primary = 0, std::int16_t secondary = 0)
    {
        CompanyInfoRecord record = modStockData::READ_Info(symbol);
        record.Name.assign(QStringLiteral("Stored Name"));
        record.PrimaryType = primary;
        record.SecondaryType = secondary;
        record.Sector = 1;
        record.SubSector = 2;
        modStockData::Write_Info(record.Symbol.trimmed(), record);
    }
};

TEST_F(StockInfoWizard, each_section_opens_with_its_title_and_next_and_back_stop_at_the_ends)
{
    storeShare("BHP");
    // Small letters and the blank at the end are removed from the symbol before it is used.
    open("bhp ");
    EXPECT_EQ(wizard().symbol(), "BHP");
    EXPECT_EQ(wizard().lblSymbol->text(), "    Symbol: BHP");
    EXPECT_EQ(visibleSection(), 0);
    EXPECT_TRUE(titleIs(0));
    // Menu entry n leads to section n + 1, because section 0 is the menu itself.
    for (int entry = 0; entry < 5; ++entry) {
        wizard().lblMenuEntry_Click(entry);
        EXPECT_EQ(visibleSection(), entry + 1);
        EXPECT_EQ(int(wizard().currentSection()), entry + 1);
        EXPECT_TRUE(titleIs(entry + 1)) << entry;
    }
    wizard().lblNext_Click(); // on the notes: nothing
    EXPECT_EQ(visibleSection(), 5);
    wizard().lblBack_Click();
    EXPECT_EQ(visibleSection(), 4);
    wizard().lblMenu_Click();
    wizard().lblBack_Click(); // on the menu: nothing
    EXPECT_EQ(visibleSection(), 0);
    EXPECT_TRUE(titleIs(0));

    // Opening at a section shows it directly.
    for (int view : {4, 5}) {
        open("BHP", view);
        EXPECT_EQ(visibleSection(), view);
        EXPECT_TRUE(titleIs(view));
    }
}

TEST_F(StockInfoWizard, the_detailed_section_needs_both_types_unless_index_or_managed_fund)
{
    storeShare("BHP");
    open("BHP", 1);
    ModalScript script;
    // Only the secondary type is taken away. The primary one is still set, so a single missing
    // type is enough to be refused.
    list("cmbSecondaryType").setCurrentIndex(-1);
    // Answers are queued before the click because the box is modal: the click returns only once
    // the box has been answered.
    script.answerMessageBox(CD_frmMsgbox::Ok);
    wizard().lblNext_Click();
    EXPECT_THAT(messagesOf(script), ElementsAre("Error: You must select a primary and secondary type in the basic "
                                                "section before continuing to the detailed information section."));
    EXPECT_EQ(visibleSection(), 1);
    EXPECT_TRUE(titleIs(1));

    // An index has no secondary type and still goes on, to the no-information panel.
    choose(list("cmbPrimaryType"), kPrimaryIndex);
    EXPECT_EQ(list("cmbSecondaryType").count(), 0);
    EXPECT_FALSE(list("cmbSecondaryType").isEnabled());
    EXPECT_FALSE(list("cmbSector").isEnabled());
    EXPECT_EQ(list("cmbSector").currentIndex(), 0); // kept as it was
    // The secondary list is empty and has no selection, the same state that was refused for a
    // share a moment ago.
    wizard().lblNext_Click();
    EXPECT_EQ(visibleSection(), 2);
    EXPECT_TRUE(panelShown("picDETAILEDINFO_Index"));
}

TEST_F(StockInfoWizard, a_stored_record_fills_the_basic_section)
{
    // Types 2 and 2 are an instalment warrant, so each level of choice has an entry other than the
    // first to prove that the stored value was used.
    storeShare("BHP", kPrimaryWarrant, 2);
    open("BHP");
    EXPECT_EQ(box("txtName").text(), "Stored Name");
    EXPECT_EQ(list("cmbPrimaryType").currentIndex(), kPrimaryWarrant);
    EXPECT_EQ(list("cmbSecondaryType").currentText(), "Instalment");
    EXPECT_EQ(list("cmbSector").currentText(), "Energy");
    EXPECT_EQ(list("cmbSubSector").currentText(), "Gas");
    // The panel is already chosen when the wizard opens on the menu, before the detailed section
    // has been visited.
    EXPECT_TRUE(panelShown("picDETAILEDINFO_WarrantsInstalment"));

    // Choosing a type or a sector resets the list below it to its first entry.
    choose(list("cmbPrimaryType"), kPrimaryRight);
    const QStringList rights{list("cmbSecondaryType").itemText(0), list("cmbSecondaryType").itemText(1)};
    // The list spells this kind with a hyphen, whereas RETURN_SecondaryType gives it with a blank.
    // The two texts cannot be matched against each other.
    EXPECT_EQ(rights, (QStringList{"Renounceable", "Non-Renounceable"}));
    EXPECT_EQ(list("cmbSecondaryType").currentIndex(), 0);
    choose(list("cmbSector"), 1);
    // A sector may have no sub-sectors. The list below is then empty and has no selection, instead
    // of a first entry.
    EXPECT_EQ(list("cmbSubSector").count(), 0);
    EXPECT_EQ(list("cmbSubSector").currentIndex(), -1);
}

TEST_F(StockInfoWizard, a_new_symbol_opens_with_the_types_its_letters_suggest)
{
    struct Case { const char* symbol; int primary; int secondary; const char* underlying; };
    // DetermineTypesFromSymbol guesses 3 and 1 for BHPR, but the wizard ends on secondary 0, its
    // list's first entry. Both kinds of failed guess, -1 and -2, appear as no selection. The
    // underlying symbol is the first three letters of a longer symbol, and it is filled in even
    // when the fourth letter is not recognised, as for BHPX.
    const Case cases[] = {
        {"BHPO", kPrimaryOption, 0, "BHP"},   // option, equity
        {"BHP", kPrimaryShare, 0, ""},        // three letters: ordinary share
        {"BHPR", kPrimaryRight, 0, "BHP"},    // a right keeps its list's first kind
        {"BHPC", kPrimaryShare, 2, "BHP"},    // contribution share
        {"BHPX", -1, -1, "BHP"},              // not recognised: nothing chosen
        {"BH", -1, -1, ""},                   // too short for a guess
    };
    for (const Case& c : cases) {
        open(QString::fromLatin1(c.symbol));
        EXPECT_EQ(list("cmbPrimaryType").currentIndex(), c.primary) << c.symbol;
        EXPECT_EQ(list("cmbSecondaryType").currentIndex(), c.secondary) << c.symbol;
        // The suggested underlying symbol goes into the box of each of these panels, whichever
        // type was guessed, so it is there if the user then picks another type.
        for (const char* panel : {"OptionsEquity", "OptionsIndex", "Rights", "WarrantsEquity", "WarrantsIndex",
                                  "WarrantsInstalment", "WarrantsEndowment", "SharesContribution"})
            EXPECT_EQ(box(QStringLiteral("txtUnderlyingInstrument_") + QString::fromLatin1(panel)).text(),
                      QString::fromLatin1(c.underlying))
                << c.symbol << " " << panel;
        EXPECT_TRUE(box("txtName").text().isEmpty());
        EXPECT_TRUE(wizard().txtNote->toPlainText().isEmpty());
    }
}

TEST_F(StockInfoWizard, a_symbol_that_cannot_name_a_file_opens_nothing)
{
    ModalScript script;
    // The refused symbols are empty, blank, with a path separator, with a step up to another
    // folder, with a blank inside, and 16 characters long. Each one uses up one queued answer.
    for (const char* symbol : {"", "   ", "A/B", "../X", "AB C", "ABCDEFGHIJKLMNOP"}) {
        script.answerMessageBox(CD_frmMsgbox::Ok);
        EXPECT_EQ(CD_frmStockInfoWizard::Invoke(QString::fromLatin1(symbol), 0, false, nullptr, false, nullptr),
                  nullptr)
            << symbol;
    }
    EXPECT_EQ(script.shown().size(), 6u);
    EXPECT_EQ(messagesOf(script).front(),
              "Error: Please enter a valid symbol before opening the stock information wizard.");
    EXPECT_EQ(CD_frmStockInfoWizard::current(), nullptr);
    // A refused opening must not leave the other forms disabled, because there would be no wizard
    // whose closing could enable them again.
    EXPECT_TRUE(tray().isEnabled());
    // An imported symbol may hold an underscore; nothing is written by opening.
    open("BH_P");
    EXPECT_EQ(QDir(core().InfoPath).entryList(QDir::Files), QStringList());
}

TEST_F(StockInfoWizard, the_indicator_lists_hold_only_items_that_give_a_screening_value)
{
    open("BHP", 4);
    QStringList shown;
    for (int i = 0; i < list("cmbIndicator").count(); ++i)
        shown << list("cmbIndicator").itemText(i);
    EXPECT_EQ(shown, screeningNames());
    EXPECT_EQ(list("cmbIndicatorTwo").count(), shown.size());
    // Names that only make sense on a chart must be absent. Comparing with the expected list
    // covers this already, but the loop tells which name slipped in.
    for (const QString& name : chartOnlyNames())
        EXPECT_FALSE(shown.contains(name)) << name.toStdString();
    QStringList operators;
    for (int i = 0; i < list("cmbOperator").count(); ++i)
        operators << list("cmbOperator").itemText(i);
    EXPECT_EQ(operators, (QStringList{"=", "<>", ">", ">=", "<", "<="}));
    // No indicator is chosen at the start, so the user has to pick one.
    EXPECT_EQ(list("cmbIndicator").currentIndex(), -1);
}

TEST_F(StockInfoWizard, underlying_boxes_upper_case_and_the_search_writes_into_them)
{
    open("BHPO", 1);
    QLineEdit& underlying = box("txtUnderlyingInstrument_OptionsEquity");
    underlying.setText(QStringLiteral("nAb"));
    EXPECT_EQ(underlying.text(), "NAB");
    // Upper-casing replaces the text while it is being typed. The cursor has to end up behind the
    // third letter, or the next key would go into the wrong place.
    EXPECT_EQ(underlying.cursorPosition(), 3);

    storeInfo("WBC", "Westpac");
    // The argument is the panel part of the box's name: OptionsEquity leads to
    // txtUnderlyingInstrument_OptionsEquity.
    wizard().lblSearch_Click(QStringLiteral("OptionsEquity"));
    CD_frmEquityLookup* lookup = nullptr;
    // The click does not return the lookup window, so it is looked for among the top-level
    // windows. The visibility test passes over a lookup that is closed but not deleted yet.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("CD_frmEquityLookup") && w->isVisible())
            lookup = qobject_cast<CD_frmEquityLookup*>(w);
    ASSERT_NE(lookup, nullptr);
    // The search is for the name, yet the box receives the symbol of the row found.
    lookup->txtInput->setText(QStringLiteral("westpac"));
    lookup->lblLookup_Click();
    lookup->lblApply_Click();
    EXPECT_EQ(underlying.text(), "WBC");
    // The search enables every form when it closes: the wizard is not one it hands back to.
    EXPECT_TRUE(tray().isEnabled());
}

TEST_F(StockInfoWizard, a_date_label_keeps_the_picked_day_as_its_working_date)
{
    open("BHPO", 0);
    // Entry 1 of the menu opens section 2, the detailed information, where the date label is.
    wizard().lblMenuEntry_Click(1);
    ModalScript script;
    script.clickDay(QDate(2031, 6, 20));
    wizard().dateLabel_Click(QStringLiteral("lblExpiryDate_OptionsEquity"));
    const auto picker = script.shown(platform::ui::ModalBox::DatePicker);
    ASSERT_EQ(picker.size(), 1u);
    EXPECT_EQ(picker[0].type, 0); // any weekday, future ones included
    EXPECT_EQ(control<QLabel>(wizard(), "lblExpiryDate_OptionsEquity").text(),
              RegionalSettings::current().shortDate(QDate(2031, 6, 20)));
    // The label holds only text in the local format. The day itself is kept beside it as an OLE
    // date, the number of days since 30 December 1899, and both must change together.
    EXPECT_EQ(vd::securityInfo().Wizard.DetailExpiryDate, toOleDate(QDate(2031, 6, 20)));
}

// A damaged information file may hold a number that stands for no day (past
// the year 9999, before the year 100, not a number at all): it is shown as
// no date, and the picker opens at today for one to be picked.
TEST_F(StockInfoWizard, a_stored_expiry_that_is_no_day_shows_no_date)
{
    // Counted in days from the end of 1899, 3.0e6 falls in about the year 10113 and -7.0e5 lies
    // before the year 1. The third value is not a number, so it fails every ordinary range
    // comparison.
    for (const double damaged : {3.0e6, -7.0e5, std::nan("")}) {
        SCOPED_TRACE(damaged);
        CompanyInfoRecord record = modStockData::READ_Info(QStringLiteral("BHPO"));
        record.PrimaryType = kPrimaryOption;
        record.SecondaryType = 0;
        record.ExpiryDate = damaged;
        modStockData::Write_Info(record.Symbol.trimmed(), record);
        open("BHPO", 2);
        QLabel& expiry = control<QLabel>(wizard(), "lblExpiryDate_OptionsEquity");
        EXPECT_EQ(expiry.text(), "");
        ModalScript script;
        script.clickDay(QDate(2031, 6, 20));
        wizard().dateLabel_Click(expiry.objectName());
        ASSERT_EQ(script.shown(platform::ui::ModalBox::DatePicker).size(), 1u);
        EXPECT_EQ(expiry.text(), RegionalSettings::current().shortDate(QDate(2031, 6, 20)));
    }
}

// Finish: what it refuses, what it stores and whom it refreshes.

TEST_F(StockInfoWizard, finish_refuses_missing_types_and_a_failing_panel_and_writes_nothing)
{
    // A price file exists so that the test can show that a refused Finish leaves its bytes as they
    // were.
    storePrices("BHPO");
    QFile pricesBefore(priceFile("BHPO"));
    ASSERT_TRUE(pricesBefore.open(QIODevice::ReadOnly));
    const QByteArray before = pricesBefore.readAll();
    // The fourth letter of BHPX is not recognised, so the wizard opens without types. Finish stops
    // there and moves from the menu to the basic section, where they are chosen.
    open("BHPX");
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok);
    wizard().lblFinish_Click();
    EXPECT_THAT(messagesOf(script), ElementsAre("Error: Primary and secondary types must be selected to continue."));
    EXPECT_EQ(visibleSection(), 1);

    open("BHPO", 5);
    // 32768 is one more than a signed 16-bit number can hold, and 0.4 comes to no whole contract.
    // The other fields named in the messages are simply not filled in.
    box("txtMarketCall_OptionsEquity").setText(QStringLiteral("32768"));
    box("txtContractSize_OptionsEquity").setText(QStringLiteral("0.4"));
    script.closeExceptionList();
    wizard().lblFinish_Click();
    // The checks do not stop at the first error: one list names all the failing fields, in a fixed
    // order.
    EXPECT_THAT(exceptionMessages(script),
                ElementsAre("[DETAILED INFORMATION ERROR] Invalid market call code.",
                            "[DETAILED INFORMATION ERROR] Invalid option type.",
                            "[DETAILED INFORMATION ERROR] Invalid exercise style.",
                            "[DETAILED INFORMATION ERROR] Invalid contract size.",
                            "[DETAILED INFORMATION ERROR] Invalid expiry date.",
                            "[DETAILED INFORMATION ERROR] Invalid exercise price."));
    // The wizard was on the notes. A failing panel brings it back to the detailed section, where
    // the fields can be corrected.
    EXPECT_EQ(visibleSection(), 2);
    EXPECT_FALSE(hasInfo("BHPO"));
    // No window is refreshed either: the checks come before the first write and the first refresh.
    EXPECT_TRUE(calls.isEmpty());
    QFile pricesAfter(priceFile("BHPO"));
    ASSERT_TRUE(pricesAfter.open(QIODevice::ReadOnly));
    EXPECT_EQ(pricesAfter.readAll(), before);

    // Corrected, the second Finish saves; the typed fields survived the switch.
    EXPECT_EQ(box("txtContractSize_OptionsEquity").text(), "0.4");
    box("txtMarketCall_OptionsEquity").setText(QStringLiteral("12.5"));
    box("txtContractSize_OptionsEquity").setText(QStringLiteral("2.5"));
    list("cmbType_OptionsEquity").setCurrentIndex(1);
    list("cmbStyle_OptionsEquity").setCurrentIndex(0);
    // The picker normally sets the label and the working date. This test bypasses it, so it has to
    // set both by hand.
    control<QLabel>(wizard(), "lblExpiryDate_OptionsEquity").setText(RegionalSettings::current().shortDate(kMon13));
    vd::securityInfo().Wizard.DetailExpiryDate = toOleDate(kMon13);
    box("txtExercisePrice_OptionsEquity").setText(QStringLiteral("1.25"));
    wizard().lblFinish_Click();
    const CompanyInfoRecord stored = readInfo("BHPO");
    // Typed as 12.5 and 2.5, these are stored as 12 and 2: a half is not rounded up to the next
    // whole number.
    EXPECT_EQ(stored.MarketCall, 12);
    EXPECT_EQ(stored.ContractSize, 2);
    // The second entry of the type list is stored as -1, not as its position 1.
    EXPECT_EQ(stored.DerivativeType, -1);
    EXPECT_EQ(stored.ExerciseStyle, 0);
    EXPECT_EQ(stored.ExpiryDate, toOleDate(kMon13));
    EXPECT_FLOAT_EQ(stored.ExercisePrice, 1.25f);
    EXPECT_EQ(stored.PrimaryType, kPrimaryOption);
    EXPECT_EQ(stored.SecondaryType, 0);
    EXPECT_EQ(CD_frmStockInfoWizard::current(), nullptr);
    // The order is part of the expectation: alerts first, then market, desktop and portfolio, with
    // the symbol passed to each but the desktop.
    EXPECT_EQ(calls, (QStringList{"alerts BHPO", "market BHPO", "desktop", "portfolio BHPO"}));
}

TEST_F(StockInfoWizard, finish_stores_the_basic_fields_and_keeps_the_price_file_when_no_bar_was_added)
{
    storeShare("BHP");
    storePrices("BHP");
    QFile file(priceFile("BHP"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray prices = file.readAll();
    // Closed at once because the same QFile is opened again after Finish, and opening it while it
    // is still open would fail.
    file.close();

    // Franking typed as a percentage, stored as a fraction; an emptied optional box keeps its value.
    open("BHP", 2);
    box("txtFranking_SharesOrdPref").setText(QStringLiteral("100"));
    box("txtEPS_SharesOrdPref").setText(QStringLiteral("12.5"));
    wizard().txtNote->setPlainText(QStringLiteral("   "));
    box("txtName").clear();
    choose(list("cmbSector"), 1); // a sector without sub-sectors
    wizard().lblFinish_Click();
    CompanyInfoRecord stored = readInfo("BHP");
    EXPECT_FLOAT_EQ(stored.FrankedPercent, 1.0f);
    // A note of blanks only is stored as an unassigned field, while the emptied name below becomes
    // an assigned field of 100 blanks. Code that reads the record has to expect both forms of
    // empty.
    EXPECT_TRUE(stored.Note.isUnassigned());
    EXPECT_EQ(stored.Name.text(), QString(100, QLatin1Char(' ')));
    // Entry 1 of the list is stored as position 2, since records count sectors from 1. That leaves
    // 0 free to say that there is no sub-sector.
    EXPECT_EQ(stored.Sector, 2);
    EXPECT_EQ(stored.SubSector, 0);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), prices);
    file.close();

    open("BHP", 2);
    // The stored fraction 1.0 is multiplied by 100 again for display, with two decimals.
    EXPECT_EQ(box("txtFranking_SharesOrdPref").text(), "100.00");
    box("txtEPS_SharesOrdPref").clear();
    wizard().txtNote->setPlainText(QStringLiteral("Results in August"));
    // The type is changed after the EPS box was emptied. A managed fund has no detail panel to
    // read, so that box is never looked at and the stored 12.5 stays.
    choose(list("cmbPrimaryType"), kPrimaryManagedFund);
    wizard().lblFinish_Click();
    stored = readInfo("BHP");
    EXPECT_FLOAT_EQ(stored.EPS, 12.5f); // no panel checked: kept
    EXPECT_EQ(stored.PrimaryType, kPrimaryManagedFund);
    // A managed fund has no secondary types. The missing selection is stored as -1 and is no
    // reason to refuse.
    EXPECT_EQ(stored.SecondaryType, -1);
    EXPECT_EQ(stored.Note.trimmed(), "Results in August");
    // The note is a field of fixed width: the 17 typed characters are filled up with blanks to
    // 1000.
    EXPECT_EQ(stored.Note.text().size(), 1000);
}

// An information file written elsewhere may hold a blank symbol field, or
// another symbol's: Finish stores the record under the symbol the wizard was
// opened for, the field as it was read, and refreshes that symbol.
TEST_F(StockInfoWizard, finish_stores_into_the_file_read_whatever_symbol_it_holds)
{
    storeShare("RIO");
    // Kept to show later that the file of RIO is untouched, although a record with that symbol was
    // saved through another file.
    const QByteArray otherFile = readFile("Data/Info/ASX/_RIO.vdi");
    for (const QString& storedSymbol : {QString(), QStringLiteral(" "), QStringLiteral("RIO"), QStringLiteral("../RIO")}) {
        SCOPED_TRACE(storedSymbol.toStdString());
        CompanyInfoRecord record = readInfo("RIO");
        record.Symbol.clear();
        // For the null string the field stays cleared, which differs from a field holding a blank.
        // Both cases are in the list.
        if (!storedSymbol.isNull())
            record.Symbol.assign(storedSymbol);
        // The file name says BHP whatever the record inside says. The wizard must go by the symbol
        // it was opened for.
        writeFile("Data/Info/ASX/_BHP.vdi", encodeCompanyInfoRecord(record));
        calls.clear();

        open("BHP", 2);
        wizard().txtNote->setPlainText(QStringLiteral("Results in August"));
        wizard().lblFinish_Click();

        const CompanyInfoRecord stored = readInfo("BHP");
        EXPECT_EQ(stored.Symbol, record.Symbol);
        EXPECT_EQ(stored.Note.trimmed(), "Results in August");
        // Only the first two refreshes are compared: they suffice to show that the name passed on
        // is that of the wizard and not of the record.
        EXPECT_EQ(calls.mid(0, 2), (QStringList{"alerts BHP", "market BHP"}));
        EXPECT_EQ(readFile("Data/Info/ASX/_RIO.vdi"), otherFile);
        // The listing would show a further file if the stored symbol had been used to build a
        // name. With ../RIO such a file would even land outside this folder.
        EXPECT_EQ(QDir(path("Data/Info/ASX")).entryList(QDir::Files), (QStringList{"_BHP.vdi", "_RIO.vdi"}));
    }
}

TEST_F(StockInfoWizard, finish_writes_the_desktop_page_again_only_while_the_desktop_is_the_main_view)
{
    storeShare("BHP");
    // With the portfolio as main view, the desktop refresh is missing from the calls and the
    // others keep their order.
    core().CurrentView = MainView::Portfolio;
    open("BHP");
    wizard().lblFinish_Click();
    EXPECT_EQ(calls, (QStringList{"alerts BHP", "market BHP", "portfolio BHP"}));
}

TEST_F(StockInfoWizard, finish_refreshes_the_exercise_dialog_and_hands_the_input_back_to_it)
{
    // Stands in for the real exercise dialog by its name and the names of its children. The wizard
    // is handed the form and the grid but not the price box, so that one has to be reached through
    // the form.
    platform::ui::Form exercise(QStringLiteral("PORTFOLIO_frmExercise"), platform::ui::Form::Placement::Window);
    auto* price = new QLineEdit(&exercise);
    price->setObjectName(QStringLiteral("txtPrice"));
    auto* grid = new platform::grid::Grid(QStringLiteral("lstInfo"), &exercise);
    grid->AddColumn(QStringLiteral("Main"));
    exercise.Load();

    open("BHPW", 0, grid, &exercise);
    EXPECT_FALSE(exercise.isEnabled());
    // The fourth letter W already suggests a warrant on equity. Choosing the entry again makes
    // sure that the matching panel is the one being filled.
    choose(list("cmbSecondaryType"), 0);
    box("txtUnderlyingInstrument_WarrantsEquity").setText(QStringLiteral("BHP"));
    list("cmbType_WarrantsEquity").setCurrentIndex(0);
    list("cmbStyle_WarrantsEquity").setCurrentIndex(0);
    control<QLabel>(wizard(), "lblExpiryDate_WarrantsEquity").setText(RegionalSettings::current().shortDate(kMon13));
    box("txtExercisePrice_WarrantsEquity").setText(QStringLiteral("0.5"));
    box("txtConversionRatio_WarrantsEquity").setText(QStringLiteral("4"));
    wizard().lblFinish_Click();

    // The new exercise price of 0.5 goes straight into the dialog as money with three decimals.
    EXPECT_EQ(price->text(), "$0.500");
    EXPECT_GT(grid->Rows(), 1); // the new record's rows
    EXPECT_TRUE(exercise.isEnabled());
    // The input goes back only to the form that was passed in. The other forms stay disabled,
    // because the dialog is still open in front of them.
    EXPECT_FALSE(tray().isEnabled());
    exercise.Unload();
}

TEST_F(StockInfoWizard, closing_hands_the_input_back_to_every_form_when_none_was_sent)
{
    open("BHP");
    EXPECT_FALSE(tray().isEnabled());
    QTest::keyClick(&wizard(), Qt::Key_Escape);
    EXPECT_EQ(CD_frmStockInfoWizard::current(), nullptr);
    EXPECT_TRUE(tray().isEnabled());
    EXPECT_FALSE(hasInfo("BHP")); // exit saves nothing
}

TEST_F(StockInfoWizard, revert_brings_back_the_stored_note)
{
    CompanyInfoRecord record = modStockData::READ_Info("BHP");
    record.Note.assign(QStringLiteral("Stored note"));
    modStockData::Write_Info(record.Symbol.trimmed(), record);
    open("BHP", 5);
    wizard().txtNote->setPlainText(QStringLiteral("Typed"));
    ModalScript script;
    // The two answers are used up in order: the first click is declined and keeps the typed text,
    // the second is confirmed and brings the stored note back.
    script.answerMessageBox(CD_frmMsgbox::No).answerMessageBox(CD_frmMsgbox::Yes);
    wizard().lblRevertNote_Click();
    EXPECT_EQ(wizard().txtNote->toPlainText(), "Typed");
    wizard().lblRevertNote_Click();
    EXPECT_EQ(wizard().txtNote->toPlainText(), "Stored note");
    EXPECT_EQ(script.shown().at(0).title, "Revert Confirmation");
}

TEST_F(StockInfoWizard, the_information_window_opens_the_wizard_and_shows_the_saved_record)
{
    QPointer<CD_frmInfo> info = CD_frmInfo::Invoke(QStringLiteral("BHP"), &modListView::LISTVIEW_PopulateWithInfo);
    ASSERT_TRUE(info);
    auto& grid = control<platform::grid::Grid>(*info, "lstInfo");
    // BHP has no record yet, so these are the hint rows. They are kept to prove later that the
    // grid was filled again.
    const QStringList hints = columnTexts(grid, 1);
    click(*info, "lblStockInfoWiz");
    CD_frmStockInfoWizard* opened = CD_frmStockInfoWizard::current();
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(info->isEnabled());
    EXPECT_FALSE(hasInfo("BHP")); // nothing is stored before Finish

    opened->findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral("BHP Group"));
    // The portfolio window, when loaded, hears which symbol was stored.
    QStringList stored;
    // The hook is shared by the whole program and captures a local list by reference. It is
    // cleared right after Finish, since a later call would write into a list that no longer
    // exists.
    windowHooks().informationStored = [&stored](const QString& symbol) { stored << symbol; };
    opened->lblFinish_Click();
    windowHooks().informationStored = nullptr;
    EXPECT_EQ(stored, QStringList{"BHP"});
    EXPECT_TRUE(hasInfo("BHP"));
    EXPECT_NE(columnTexts(grid, 1), hints);
    EXPECT_TRUE(columnTexts(grid, 1).join(QLatin1Char('|')).contains(QStringLiteral("BHP Group")));
    EXPECT_TRUE(info->isEnabled());
    // The information window is still open and gets the input back alone, so the tray has to wait
    // until that window is closed too.
    EXPECT_FALSE(tray().isEnabled());
    info->Unload();
}

TEST_F(StockInfoWizard, every_panel_field_lies_on_a_captioned_row_of_its_picture)
{
    open("BHP");
    for (const detail_panels::DetailPanel panel : detail_panels::allPanels()) {
        const QStringList controls = detail_panels::panelControls(panel);
        const QString picture = detail_panels::pictureOf(panel);
        // Each field needs a caption in its panel's picture. Adding a control without extending
        // the captions, or the other way round, makes the counts differ.
        EXPECT_EQ(controls.size(), vd::security_info_pictures::stock_info_wizard::panelCaptions(picture).size())
            << picture.toStdString();
        auto& box = control<QLabel>(wizard(), detail_panels::pictureBoxOf(panel));
        // The parent is checked because a child is placed relative to it: a field with another
        // parent would not lie on the rows of this picture.
        for (const QString& name : controls)
            EXPECT_EQ(control<QWidget>(wizard(), name).parentWidget(), &box) << name.toStdString();
    }
}

// The record keeps the chosen sector and sub-sector positions in 16 bits: of
// a longer list only the positions that fit are offered, so no choice wraps
// to a negative number that names no sector when it is stored.
TEST_F(StockInfoWizard, offers_no_sector_or_sub_sector_past_a_sixteen_bit_position)
{
    // The first entry is an empty filler, so that the first named sector stands at position 1, as
    // records count them.
    SectorListType sectors{SectorListEntry{}};
    // Goes one past 32767, the largest signed 16-bit number, so exactly one named sector and one
    // sub-sector must be left out.
    for (int s = 1; s <= 32'768; ++s)
        sectors.append(SectorListEntry{QStringLiteral("Sector %1").arg(s)});
    for (int t = 1; t <= 32'768; ++t)
        sectors[1].SubSectors << QStringLiteral("Sub %1").arg(t);
    // The list is replaced before the wizard opens, because the sector box is expected to show the
    // new entries from the start.
    SectorList() = sectors;
    storeShare("BHP");
    open("BHP");
    EXPECT_EQ(list("cmbSector").count(), 32'767);
    // Entry 32766 is the last one offered. It would be stored as 32767, which still fits.
    EXPECT_EQ(list("cmbSector").itemText(32'766), "Sector 32767");
    // Entry 0 is sector 1, the one that was given the long list of sub-sectors above.
    choose(list("cmbSector"), 0);
    EXPECT_EQ(list("cmbSubSector").count(), 32'767);
}
} // namespace CD_frmStockInfoWizard_test
