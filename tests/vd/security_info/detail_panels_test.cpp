/*
 * Drives the wizard's detail step through a fake set of controls, in both directions.
 * Show_DetailedSection makes the panel for a pair of type numbers visible, if there is one, and
 * writes the record's set values into its controls; CheckDetails reads the controls back, stores
 * what it accepts in state.WizardInfo and appends a message for what it refuses. Controls and
 * state live in the fixture, so within one test a later check sees what earlier calls left there.
 * Preset values, such as a market call of 7, show whether a refused entry left the record alone.
 */
#include "vd/security_info/detail_panels.h"

#include "vd/core/regional_settings.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

namespace detail_panels_test {
using namespace vd;
using namespace vd::detail_panels;

namespace {

// The panels' controls as a table; the visible panel is remembered.
class FakeControls : public PanelControls {
public:
    QHash<QString, QString> texts;
    QHash<QString, int> lists;
    QSet<QString> visible;

    QString text(const QString& c) const override { return texts.value(c); }
    void setText(const QString& c, const QString& t) override { texts[c] = t; }
    // A list that was never given an index answers -1, as a Qt combo box does without a selection.
    int listIndex(const QString& c) const override { return lists.value(c, -1); }
    void setListIndex(const QString& c, int i) override { lists[c] = i; }
    void setPanelVisible(const QString& box, const QString&, bool on) override
    {
        if (on)
            visible.insert(box);
        else
            visible.remove(box);
    }
};

const QString kPrefix = QStringLiteral("[DETAILED INFORMATION ERROR] ");

// Pinned to Australian English because the expected numbers and dates, such as 1,234,567, depend
// on regional settings, which would otherwise follow the machine running the tests. The unpin in
// TearDown keeps the choice from reaching tests that run later in the same process.
class DetailPanels : public ::testing::Test {
protected:
    void SetUp() override { RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia)); }
    void TearDown() override { RegionalSettings::unpin(); }

    // Strips the common prefix after asserting it on each message, so the tables in the tests hold
    // just the differing part. The return value of CheckDetails goes into passed, which therefore
    // describes the latest call.
    QStringList check(int primary, int secondary)
    {
        QStringList messages;
        passed = CheckDetails(controls, state, primary, secondary, messages);
        for (QString& m : messages) {
            EXPECT_TRUE(m.startsWith(kPrefix)) << m.toStdString();
            m.remove(0, kPrefix.size());
        }
        return messages;
    }

    FakeControls controls;
    WizardState state;
    bool passed = false;
};

} // namespace

TEST_F(DetailPanels, each_type_pair_shows_its_one_panel)
{
    // A null box stands for a pair that has no panel. Rights appear even without a secondary type,
    // while shares with -1 show nothing.
    struct Case { int primary, secondary; const char* box; };
    const Case cases[] = {
        {0, 0, "picDETAILEDINFO_SharesOrdPrefDef"}, {0, 1, "picDETAILEDINFO_SharesOrdPrefDef"},
        {0, 3, "picDETAILEDINFO_SharesOrdPrefDef"}, {0, 2, "picDETAILEDINFO_SharesContribution"},
        {1, 0, "picDETAILEDINFO_OptionsEquity"}, {1, 1, "picDETAILEDINFO_OptionsIndex"},
        {2, 0, "picDETAILEDINFO_WarrantsEquity"}, {2, 1, "picDETAILEDINFO_WarrantsIndex"},
        {2, 2, "picDETAILEDINFO_WarrantsInstalment"}, {2, 3, "picDETAILEDINFO_WarrantsEndowment"},
        {3, 0, "picDETAILEDINFO_Rights"}, {3, -1, "picDETAILEDINFO_Rights"},
        {4, -1, "picDETAILEDINFO_Index"}, {5, 0, "picDETAILEDINFO_ManagedFund"},
        {-1, -1, nullptr}, {1, 2, nullptr}, {0, -1, nullptr},
    };
    for (const Case& c : cases) {
        // Two panels start out visible, so the cases also prove that the call hides the others:
        // for {3, 0} the rights panel has to stay and the index panel has to go.
        controls.visible = {QStringLiteral("picDETAILEDINFO_Rights"), QStringLiteral("picDETAILEDINFO_Index")};
        Show_DetailedSection(controls, state, c.primary, c.secondary);
        const QSet<QString> expected = c.box ? QSet<QString>{QString::fromLatin1(c.box)} : QSet<QString>{};
        EXPECT_EQ(controls.visible, expected) << c.primary << "/" << c.secondary;
    }
    EXPECT_EQ(pictureOf(DetailPanel::ManagedFund), QStringLiteral("STOCKINFOWIZARD_NOINFO"));
    EXPECT_EQ(allPanels().size(), 11);
}

TEST_F(DetailPanels, kinds_without_checks_pass)
{
    // Index, managed fund and no type at all: nothing is required of them, so untouched controls
    // give neither a message nor a failure.
    for (int primary : {4, 5, -1}) {
        EXPECT_TRUE(check(primary, -1).isEmpty());
        EXPECT_TRUE(passed) << primary;
    }
}

// The market call code on a share panel and on the rights panel.
TEST_F(DetailPanels, market_call_code_range_and_rounding)
{
    // A stored value of 7 means the preset below survived, either because the entry was refused or
    // because the box was empty. Halves go to the even neighbour, 12.5 to 12 and 13.5 to 14, and
    // 32767 is the top of the 16-bit range. Zero is refused on the share panel but taken for
    // rights.
    struct Case { const char* typed; int primary; std::int16_t stored; bool ok; };
    const Case cases[] = {
        {"32768", 0, 7, false}, {"32767", 0, 32767, true}, {"12.5", 0, 12, true}, {"13.5", 0, 14, true},
        {"0", 0, 7, false}, {"-3", 0, 7, false}, {"abc", 0, 7, false}, {"", 0, 7, true},
        {"0", 3, 0, true}, {"-1", 3, 7, false},
    };
    for (const Case& c : cases) {
        const QString box = c.primary == 3 ? QStringLiteral("txtMarketCall_Rights")
                                           : QStringLiteral("txtMarketCall_SharesOrdPref");
        state.WizardInfo.MarketCall = 7;
        controls.texts.clear();
        controls.texts[box] = QString::fromLatin1(c.typed);
        const QStringList messages = check(c.primary, 0);
        EXPECT_EQ(state.WizardInfo.MarketCall, c.stored) << c.typed;
        // Looks for the one message instead of comparing the list, as the rights panel also
        // complains about its empty required boxes.
        EXPECT_EQ(messages.contains(QStringLiteral("Invalid market call code.")), !c.ok) << c.typed;
    }
}

TEST_F(DetailPanels, share_panel_fields_and_their_messages)
{
    // A null message means the entry is accepted. Earnings and their growth may be negative; net
    // tangible assets, shares on issue and dividend per share refuse 0; the debt ratio, yield and
    // franking refuse values below 0.
    struct Case { const char* box; const char* typed; const char* message; };
    const Case cases[] = {
        {"txtEPS_SharesOrdPref", "-4.5", nullptr},
        {"txtEPS_SharesOrdPref", "x", "Invalid earnings per share (EPS)."},
        {"txtEPSGrowth_SharesOrdPref", "-1", nullptr},
        {"txtNTAPerShare_SharesOrdPref", "0", "Invalid net tangible assets (NTA) per share."},
        {"txtDebtToEquity_SharesOrdPref", "-2", "Invalid debt to equity ratio."},
        {"txtSharesOnIssue_SharesOrdPref", "0", "Invalid number of shares on issue."},
        {"txtDivPerShare_SharesOrdPref", "0", "Invalid dividend per share."},
        {"txtDivYield_SharesOrdPref", "-1", "Invalid dividend yield."},
        {"txtFranking_SharesOrdPref", "0", nullptr},
        {"txtFranking_SharesOrdPref", "-1", "Invalid franking %."},
        {"txtDivYield_SharesOrdPref", "1e39", "Invalid dividend yield."}, // beyond a 4-byte float
    };
    for (const Case& c : cases) {
        controls.texts.clear();
        controls.texts[QString::fromLatin1(c.box)] = QString::fromLatin1(c.typed);
        const QStringList messages = check(0, 0);
        const QStringList expected = c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{};
        EXPECT_EQ(messages, expected) << c.box << " " << c.typed;
        EXPECT_EQ(passed, c.message == nullptr);
    }
}

TEST_F(DetailPanels, franking_is_typed_as_a_percentage_and_stored_as_a_fraction)
{
    controls.texts[QStringLiteral("txtFranking_SharesOrdPref")] = QStringLiteral("100");
    check(0, 0);
    EXPECT_FLOAT_EQ(state.WizardInfo.FrankedPercent, 1.0f);

    FakeControls fresh;
    Show_DetailedSection(fresh, state, 0, 0);
    EXPECT_EQ(fresh.texts.value(QStringLiteral("txtFranking_SharesOrdPref")), QStringLiteral("100.00"));
}

TEST_F(DetailPanels, filling_shows_only_set_values_and_never_clears_a_control)
{
    // The float nearest to 12.345 lies just above it, so two decimals give 12.35.
    state.WizardInfo.EPS = 12.345f;
    state.WizardInfo.SharesOnIssue = 1234567;
    state.WizardInfo.ExDividendDate = toOleDate(QDate(2026, 3, 2));
    // The record's yield is still unset, so the filling has to skip this box and leave the text in
    // it.
    controls.texts[QStringLiteral("txtDivYield_SharesOrdPref")] = QStringLiteral("typed");
    Show_DetailedSection(controls, state, 0, 0);
    EXPECT_EQ(controls.texts.value(QStringLiteral("txtEPS_SharesOrdPref")), QStringLiteral("12.35"));
    EXPECT_EQ(controls.texts.value(QStringLiteral("txtSharesOnIssue_SharesOrdPref")), QStringLiteral("1,234,567"));
    EXPECT_EQ(controls.texts.value(QStringLiteral("lblExDivDate_SharesOrdPref")),
              RegionalSettings::current().shortDate(QDate(2026, 3, 2)));
    EXPECT_EQ(state.DetailExDivDate, toOleDate(QDate(2026, 3, 2)));
    EXPECT_EQ(controls.texts.value(QStringLiteral("txtDivYield_SharesOrdPref")), QStringLiteral("typed"));
    // Reading a missing key would give an empty text as well, so contains() is what shows that the
    // box was never written.
    EXPECT_FALSE(controls.texts.contains(QStringLiteral("txtNTAPerShare_SharesOrdPref")));
    EXPECT_FALSE(controls.texts.contains(QStringLiteral("lblDivDate_SharesOrdPref")));
}

TEST_F(DetailPanels, an_emptied_optional_box_keeps_the_stored_value)
{
    state.WizardInfo.DividendYield = 4.5f;
    state.WizardInfo.BarrierLevel = 9.5;
    EXPECT_TRUE(check(0, 0).isEmpty());
    EXPECT_FLOAT_EQ(state.WizardInfo.DividendYield, 4.5f);
    // This check fails on the warrant's required boxes, which are empty, yet the optional barrier
    // level keeps its 9.5.
    check(2, 0);
    EXPECT_EQ(state.WizardInfo.BarrierLevel, 9.5);
}

TEST_F(DetailPanels, contract_size_is_rounded_to_a_whole_number_before_its_test)
{
    // Rounding comes first, so 0.4 becomes 0 and is refused, while 2.5 becomes 2 and 3.5 becomes
    // 4. An empty box is refused because the size is required, and 40000 shows that there is an
    // upper limit as well. A refused entry leaves the 5 in place.
    struct Case { const char* typed; double stored; bool ok; };
    const Case cases[] = {{"0.4", 5, false}, {"0", 5, false}, {"-2", 5, false}, {"", 5, false},
                          {"2.5", 2, true}, {"3.5", 4, true}, {"40000", 5, false}};
    for (const Case& c : cases) {
        state.WizardInfo.ContractSize = 5;
        controls.texts[QStringLiteral("txtContractSize_OptionsEquity")] = QString::fromLatin1(c.typed);
        const QStringList messages = check(1, 0);
        EXPECT_EQ(state.WizardInfo.ContractSize, c.stored) << c.typed;
        EXPECT_EQ(messages.contains(QStringLiteral("Invalid contract size.")), !c.ok) << c.typed;
    }
    state.WizardInfo.ContractSize = 100;
    FakeControls fresh;
    Show_DetailedSection(fresh, state, 1, 0);
    EXPECT_EQ(fresh.texts.value(QStringLiteral("txtContractSize_OptionsEquity")), QStringLiteral("100"));
}

// Empty panels give their required fields' messages in table order; the
// lists have an entry after filling.
TEST_F(DetailPanels, empty_panels_give_their_messages_in_order)
{
    struct Case { int primary, secondary; QStringList messages; };
    const Case cases[] = {
        {2, 0, {"Invalid underlying instrument.", "Invalid expiry date.", "Invalid exercise price.",
                "Invalid conversion ratio."}},
        {1, 1, {"Invalid underlying instrument.", "Invalid expiry date.", "Invalid exercise level.",
                "Invalid index multiplier."}},
        {1, 0, {"Invalid underlying instrument.", "Invalid contract size.", "Invalid expiry date.",
                "Invalid exercise price."}},
        {3, 1, {"Invalid underlying instrument.", "Invalid expiry date.", "Invalid exercise price.",
                "Invalid conversion ratio."}},
        {0, 2, {"Invalid underlying instrument.", "Invalid outstanding balance.", "Invalid date of final payment."}},
        {2, 3, {"Invalid underlying instrument.", "Invalid expiry date.", "Invalid outstanding balance.",
                "Invalid conversion ratio."}},
    };
    for (const Case& c : cases) {
        FakeControls fresh;
        // Texts, list choices and state are all replaced, since values from the case before could
        // satisfy some required fields. Show_DetailedSection then has to run before the check, as
        // it gives the lists their entries; without it they would read -1.
        controls = fresh;
        state = WizardState{};
        Show_DetailedSection(controls, state, c.primary, c.secondary);
        EXPECT_EQ(check(c.primary, c.secondary), c.messages) << c.primary << "/" << c.secondary;
        EXPECT_FALSE(passed);
    }
}

TEST_F(DetailPanels, a_full_warrant_panel_is_stored_field_by_field)
{
    // The expiry date exists twice, as a number in the state and as text in the label, and the two
    // are kept equal here.
    state.DetailExpiryDate = toOleDate(QDate(2027, 6, 30));
    // The underlying is trimmed but keeps its lower case, and the price may carry a dollar sign
    // and thousands separators.
    controls.texts = {{"txtMarketCall_WarrantsEquity", "42"},   {"txtUnderlyingInstrument_WarrantsEquity", " bhp "},
                      {"lblExpiryDate_WarrantsEquity", "30/06/2027"}, {"txtExercisePrice_WarrantsEquity", "$1,234.5"},
                      {"txtConversionRatio_WarrantsEquity", "4"}, {"txtCapLevel_WarrantsEquity", "55.25"}};
    controls.lists = {{"cmbType_WarrantsEquity", 1}, {"cmbStyle_WarrantsEquity", 0}};
    EXPECT_TRUE(check(2, 0).isEmpty());
    EXPECT_TRUE(passed);
    const CompanyInfoRecord& r = state.WizardInfo;
    EXPECT_EQ(r.MarketCall, 42);
    EXPECT_EQ(r.Underlying.text(), QStringLiteral("bhp").leftJustified(15));
    // List entry 1 is stored as -1, and comes back as entry 1 in the second half of the test.
    EXPECT_EQ(r.DerivativeType, -1);
    EXPECT_EQ(r.ExerciseStyle, 0);
    EXPECT_EQ(r.ExpiryDate, toOleDate(QDate(2027, 6, 30)));
    EXPECT_FLOAT_EQ(r.ExercisePrice, 1234.5f);
    EXPECT_FLOAT_EQ(r.ConversionRatio, 4.0f);
    EXPECT_EQ(r.CapLevel, 55.25);

    // Filled again into fresh controls: the values come back.
    FakeControls fresh;
    Show_DetailedSection(fresh, state, 2, 0);
    EXPECT_EQ(fresh.texts.value(QStringLiteral("txtUnderlyingInstrument_WarrantsEquity")), QStringLiteral("bhp"));
    EXPECT_EQ(fresh.texts.value(QStringLiteral("txtExercisePrice_WarrantsEquity")), QStringLiteral("1,234.500"));
    EXPECT_EQ(fresh.lists.value(QStringLiteral("cmbType_WarrantsEquity")), 1);
    EXPECT_EQ(fresh.lists.value(QStringLiteral("cmbStyle_WarrantsEquity")), 0);
}

TEST_F(DetailPanels, panel_particulars)
{
    // A numeric underlying is refused on rights and warrants, taken elsewhere.
    for (const auto& [primary, secondary, box, refused] :
         {std::tuple{3, 0, "txtUnderlyingInstrument_Rights", true},
          std::tuple{2, 2, "txtUnderlyingInstrument_WarrantsInstalment", true},
          std::tuple{0, 2, "txtUnderlyingInstrument_SharesContribution", false},
          std::tuple{1, 1, "txtUnderlyingInstrument_OptionsIndex", false}}) {
        controls.texts = {{QString::fromLatin1(box), QStringLiteral("123")}};
        EXPECT_EQ(check(primary, secondary).contains(QStringLiteral("Invalid underlying instrument.")), refused) << box;
    }

    // The instalment check sets the type to Call even when it fails; the
    // endowment check leaves it; the contribution check sets the ratio to 1.
    state.WizardInfo.DerivativeType = -1;
    controls.texts.clear();
    // The endowment check has to come before the instalment check, which overwrites the -1 with 0
    // and would hide whether the type was left alone.
    check(2, 3);
    EXPECT_EQ(state.WizardInfo.DerivativeType, -1);
    check(2, 2);
    EXPECT_EQ(state.WizardInfo.DerivativeType, 0);
    state.WizardInfo.ConversionRatio = 7;
    check(0, 2);
    EXPECT_FLOAT_EQ(state.WizardInfo.ConversionRatio, 1.0f);

    // The endowment balance: not numeric, then not above 0, as spelt.
    controls.texts = {{"txtOutstandingBalance_WarrantsEndowment", "0"}};
    EXPECT_TRUE(check(2, 3).contains(QStringLiteral("Invalid oustanding balance.")));
    controls.texts = {{"txtOutstandingBalance_WarrantsEndowment", "x"}};
    EXPECT_TRUE(check(2, 3).contains(QStringLiteral("Invalid outstanding balance.")));

    // A stored type other than 0 reads as Put.
    state.WizardInfo.DerivativeType = 3;
    Show_DetailedSection(controls, state, 1, 0);
    EXPECT_EQ(controls.lists.value(QStringLiteral("cmbType_OptionsEquity")), 1);
}
} // namespace detail_panels_test
