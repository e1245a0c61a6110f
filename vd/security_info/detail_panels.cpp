/*
 * Runs the wizard's detail panels from one static table: a pair of type positions picks a panel,
 * and each entry in its PanelSpec ties a control to a record field, a way of showing it and a rule
 * for checking it. Show_DetailedSection hides the panels and copies record values into the chosen
 * one; CheckDetails reads the same controls back and stores what passes into the same record. Both
 * share the caller's WizardState. Its picked dates must be set along with the date labels, because
 * a check tests only whether a label has text and stores the picked date.
 */
#include "vd/security_info/detail_panels.h"

#include "vd/core/regional_settings.h"

#include <QHash>

#include <cfloat>
#include <cmath>
#include <optional>
#include <vector>

namespace vd::detail_panels {
namespace {

// The record members a panel can edit. A new value needs a case in withNumber, or reads give 0 and
// writes do nothing. It also needs one in storageOf unless the member is a float, which is the
// default there.
enum class Field {
    MarketCall,
    Underlying,
    DerivativeType,
    ExerciseStyle,
    ExpiryDate,
    ExDividendDate,
    DividendDate,
    ExercisePrice,
    ConversionRatio,
    ContractSize,
    CapLevel,
    IndexMultiplier,
    BarrierLevel,
    EPS,
    EPSGrowthRate,
    DebtToEquity,
    SharesOnIssue,
    DividendPerShare,
    DividendYield,
    FrankedPercent,
    NTAPerShare,
};

// Used by filling only; a check goes by the Rule and never looks at the Display. Text, ListEntry
// and ShortDate are handled in fillEntry, the number forms in numberText.
enum class Display {
    Whole,     // the digits of a 16-bit code
    Text,      // the trimmed underlying symbol
    ListEntry, // entry 0 for code 0, entry 1 for any other
    ShortDate,
    Fixed,     // a fixed count of decimals
    General,   // the shortest text of the number
    WholePart, // the whole part in general form
};

enum class Rule {
    MarketCall,           // optional; 1 to 32767, rounded halves to even
    MarketCallOrZero,     // the same with 0 accepted
    Underlying,           // required, any text
    UnderlyingNotNumeric, // required, a numeric text refused
    List,                 // an entry chosen: 0 stores 0, any other -1
    RequiredDate,         // the label must show a date
    OptionalDate,         // a label with a date stores it
    RequiredPositive,     // numeric and above 0
    OptionalNumber,       // empty passes; else numeric
    OptionalPositive,     // empty passes; else numeric and above 0
    OptionalNonNegative,  // empty passes; else numeric and at least 0
    ContractSize,         // numeric, rounded halves to even, 1 to 32767
    Balance,              // numeric (first message) and above 0 (second)
};

// One control of a panel. The texts are kept as bare pointers, so they must live as long as the
// static table, which string literals do.
struct Entry {
    const char* control;
    Field field;
    Display display;
    Rule rule;
    const char* message;
    int decimals = 0;
    // Only Display::Fixed multiplies by this when showing, while each numeric store divides by it,
    // so a scale other than 1 has to go with Display::Fixed.
    double scale = 1; // shown and typed as the stored value times this
    // Read only by Rule::Balance, for a number that is not above 0; an entry with that rule must
    // set it.
    const char* secondMessage = nullptr;
};

// What a check does besides its table: the instalment warrant check sets
// the type to Call first, the contribution share check sets the conversion
// ratio to 1 last.
enum class Extra { None, CallTypeFirst, UnitRatioLast };

// checkOrder holds the full entries; fillOrder merely repeats their control names in another
// sequence. When fillOrder is not empty, a control missing from it is not filled, and a name that
// matches no entry is skipped without notice.
struct PanelSpec {
    DetailPanel panel;
    const char* pictureBox;
    const char* picture;
    std::vector<Entry> checkOrder;
    std::vector<const char*> fillOrder; // controls; empty means the check order
    Extra extra = Extra::None;
};

// Joins the prefix by placing two literals side by side, so the argument must itself be a string
// literal, not a variable.
#define VD_MSG(text) "[DETAILED INFORMATION ERROR] " text

const char* const kMarketCallMessage = VD_MSG("Invalid market call code.");
const char* const kUnderlyingMessage = VD_MSG("Invalid underlying instrument.");
const char* const kStyleMessage = VD_MSG("Invalid exercise style.");
const char* const kExpiryMessage = VD_MSG("Invalid expiry date.");
const char* const kExercisePriceMessage = VD_MSG("Invalid exercise price.");
const char* const kExerciseLevelMessage = VD_MSG("Invalid exercise level.");
const char* const kRatioMessage = VD_MSG("Invalid conversion ratio.");
const char* const kMultiplierMessage = VD_MSG("Invalid index multiplier.");
const char* const kBarrierMessage = VD_MSG("Invalid barrier level.");

Entry marketCall(const char* control, Rule rule = Rule::MarketCall)
{
    return {control, Field::MarketCall, Display::Whole, rule, kMarketCallMessage};
}
Entry underlying(const char* control, Rule rule)
{
    return {control, Field::Underlying, Display::Text, rule, kUnderlyingMessage};
}
Entry list(const char* control, Field field, const char* message)
{
    return {control, field, Display::ListEntry, Rule::List, message};
}
Entry expiry(const char* control, const char* message = kExpiryMessage)
{
    return {control, Field::ExpiryDate, Display::ShortDate, Rule::RequiredDate, message};
}
// The decimals count only for Display::Fixed. Scale and second message keep their defaults here;
// an entry that needs them is changed after this call, as franking and balance are.
Entry number(const char* control, Field field, Display display, Rule rule, const char* message, int decimals = 0)
{
    return {control, field, display, rule, message, decimals};
}

const std::vector<PanelSpec>& panelSpecs()
{
    // Built on the first call and not changed afterwards. specOf returns pointers into this
    // vector, and they stay valid only because nothing is added to it later.
    static const std::vector<PanelSpec> specs = [] {
        std::vector<PanelSpec> s;
        const Field price = Field::ExercisePrice;
        const Rule required = Rule::RequiredPositive;
        const Rule optional = Rule::OptionalPositive;

        s.push_back({DetailPanel::OptionsEquity, "picDETAILEDINFO_OptionsEquity", "STOCKINFOWIZARD_OPTIONS_EQUITY",
            {marketCall("txtMarketCall_OptionsEquity"),
             underlying("txtUnderlyingInstrument_OptionsEquity", Rule::Underlying),
             list("cmbType_OptionsEquity", Field::DerivativeType, VD_MSG("Invalid option type.")),
             list("cmbStyle_OptionsEquity", Field::ExerciseStyle, kStyleMessage),
             number("txtContractSize_OptionsEquity", Field::ContractSize, Display::WholePart, Rule::ContractSize,
                    VD_MSG("Invalid contract size.")),
             expiry("lblExpiryDate_OptionsEquity"),
             number("txtExercisePrice_OptionsEquity", price, Display::Fixed, required, kExercisePriceMessage, 3)},
            {}});

        // The index multiplier is filled before the expiry date but checked last, so the order of
        // messages differs from the order of the controls and a separate fill order is needed.
        s.push_back({DetailPanel::OptionsIndex, "picDETAILEDINFO_OptionsIndex", "STOCKINFOWIZARD_OPTIONS_INDEX",
            {marketCall("txtMarketCall_OptionsIndex"),
             underlying("txtUnderlyingInstrument_OptionsIndex", Rule::Underlying),
             list("cmbType_OptionsIndex", Field::DerivativeType, VD_MSG("Invalid option type.")),
             list("cmbStyle_OptionsIndex", Field::ExerciseStyle, kStyleMessage),
             expiry("lblExpiryDate_OptionsIndex"),
             number("txtExerciseLevel_OptionsIndex", price, Display::Fixed, required, kExerciseLevelMessage, 3),
             number("txtIndexMultiplier_OptionsIndex", Field::IndexMultiplier, Display::General, required,
                    kMultiplierMessage)},
            {"txtMarketCall_OptionsIndex", "txtUnderlyingInstrument_OptionsIndex", "cmbType_OptionsIndex",
             "cmbStyle_OptionsIndex", "txtIndexMultiplier_OptionsIndex", "lblExpiryDate_OptionsIndex",
             "txtExerciseLevel_OptionsIndex"}});

        // The market call code is checked first but filled last. A 0 is accepted here, yet a
        // stored 0 is not shown again, because fillEntry treats zero as not set.
        s.push_back({DetailPanel::Rights, "picDETAILEDINFO_Rights", "STOCKINFOWIZARD_RIGHTS",
            {marketCall("txtMarketCall_Rights", Rule::MarketCallOrZero),
             underlying("txtUnderlyingInstrument_Rights", Rule::UnderlyingNotNumeric),
             expiry("lblExpiryDate_Rights"),
             number("txtExercisePrice_Rights", price, Display::Fixed, required, kExercisePriceMessage, 3),
             number("txtConversionRatio_Rights", Field::ConversionRatio, Display::General, required, kRatioMessage)},
            {"txtUnderlyingInstrument_Rights", "lblExpiryDate_Rights", "txtExercisePrice_Rights",
             "txtConversionRatio_Rights", "txtMarketCall_Rights"}});

        // The record holds a fraction and the user sees a percentage: a stored 0.3 is shown as 30
        // with two decimals, and a typed 30 is divided by 100 to give 0.3 again.
        Entry franking = number("txtFranking_SharesOrdPref", Field::FrankedPercent, Display::Fixed,
                                Rule::OptionalNonNegative, VD_MSG("Invalid franking %."), 2);
        franking.scale = 100;
        // The two dividend dates have empty messages because Rule::OptionalDate has no way to
        // fail. These are also the entries for which pickedDateOf returns something other than the
        // expiry date.
        s.push_back({DetailPanel::SharesOrdPrefDef, "picDETAILEDINFO_SharesOrdPrefDef",
            "STOCKINFOWIZARD_SHARES_ORDPREFDEF",
            {marketCall("txtMarketCall_SharesOrdPref"),
             number("txtEPS_SharesOrdPref", Field::EPS, Display::Fixed, Rule::OptionalNumber,
                    VD_MSG("Invalid earnings per share (EPS)."), 2),
             number("txtEPSGrowth_SharesOrdPref", Field::EPSGrowthRate, Display::Fixed, Rule::OptionalNumber,
                    VD_MSG("Invalid earnings per share (EPS) growth rate."), 2),
             number("txtNTAPerShare_SharesOrdPref", Field::NTAPerShare, Display::Fixed, optional,
                    VD_MSG("Invalid net tangible assets (NTA) per share."), 2),
             number("txtDebtToEquity_SharesOrdPref", Field::DebtToEquity, Display::Fixed, optional,
                    VD_MSG("Invalid debt to equity ratio."), 2),
             number("txtSharesOnIssue_SharesOrdPref", Field::SharesOnIssue, Display::Fixed, optional,
                    VD_MSG("Invalid number of shares on issue."), 0),
             {"lblExDivDate_SharesOrdPref", Field::ExDividendDate, Display::ShortDate, Rule::OptionalDate, ""},
             {"lblDivDate_SharesOrdPref", Field::DividendDate, Display::ShortDate, Rule::OptionalDate, ""},
             number("txtDivPerShare_SharesOrdPref", Field::DividendPerShare, Display::Fixed, optional,
                    VD_MSG("Invalid dividend per share."), 2),
             number("txtDivYield_SharesOrdPref", Field::DividendYield, Display::Fixed, optional,
                    VD_MSG("Invalid dividend yield."), 2),
             franking},
            {}});

        s.push_back({DetailPanel::WarrantsEquity, "picDETAILEDINFO_WarrantsEquity", "STOCKINFOWIZARD_WARRANTS_EQUITY",
            {marketCall("txtMarketCall_WarrantsEquity"),
             underlying("txtUnderlyingInstrument_WarrantsEquity", Rule::UnderlyingNotNumeric),
             list("cmbType_WarrantsEquity", Field::DerivativeType, VD_MSG("Invalid warrant type.")),
             list("cmbStyle_WarrantsEquity", Field::ExerciseStyle, kStyleMessage),
             expiry("lblExpiryDate_WarrantsEquity"),
             number("txtExercisePrice_WarrantsEquity", price, Display::Fixed, required, kExercisePriceMessage, 3),
             number("txtConversionRatio_WarrantsEquity", Field::ConversionRatio, Display::General, required,
                    kRatioMessage),
             number("txtBarrierLevel_WarrantsEquity", Field::BarrierLevel, Display::General, optional, kBarrierMessage),
             number("txtCapLevel_WarrantsEquity", Field::CapLevel, Display::General, optional,
                    VD_MSG("Invalid cap level."))},
            {}});

        s.push_back({DetailPanel::WarrantsIndex, "picDETAILEDINFO_WarrantsIndex", "STOCKINFOWIZARD_WARRANTS_INDEX",
            {marketCall("txtMarketCall_WarrantsIndex"),
             underlying("txtUnderlyingInstrument_WarrantsIndex", Rule::UnderlyingNotNumeric),
             list("cmbType_WarrantsIndex", Field::DerivativeType, VD_MSG("Invalid warrant type.")),
             list("cmbStyle_WarrantsIndex", Field::ExerciseStyle, kStyleMessage),
             expiry("lblExpiryDate_WarrantsIndex"),
             number("txtExerciseLevel_WarrantsIndex", price, Display::Fixed, required, kExerciseLevelMessage, 3),
             number("txtIndexMultiplier_WarrantsIndex", Field::IndexMultiplier, Display::General, required,
                    kMultiplierMessage),
             number("txtBarrierLevel_WarrantsIndex", Field::BarrierLevel, Display::General, optional,
                    kBarrierMessage)},
            {}});

        // There is no type list on this panel, so CallTypeFirst supplies the type: it writes 0,
        // the same value a type list stores for its first entry.
        s.push_back({DetailPanel::WarrantsInstalment, "picDETAILEDINFO_WarrantsInstalment",
            "STOCKINFOWIZARD_WARRANTS_INSTALMENT",
            {marketCall("txtMarketCall_WarrantsInstalment"),
             underlying("txtUnderlyingInstrument_WarrantsInstalment", Rule::UnderlyingNotNumeric),
             list("cmbStyle_WarrantsInstalment", Field::ExerciseStyle, kStyleMessage),
             expiry("lblExpiryDate_WarrantsInstalment"),
             number("txtExercisePrice_WarrantsInstalment", price, Display::Fixed, required, kExercisePriceMessage, 3),
             number("txtConversionRatio_WarrantsInstalment", Field::ConversionRatio, Display::General, required,
                    kRatioMessage)},
            {},
            Extra::CallTypeFirst});

        // The outstanding balance has no field of its own; it is shown from and stored in the
        // exercise price.
        Entry balance = number("txtOutstandingBalance_WarrantsEndowment", price, Display::Fixed, Rule::Balance,
                               VD_MSG("Invalid outstanding balance."), 3);
        balance.secondMessage = VD_MSG("Invalid oustanding balance.");
        s.push_back({DetailPanel::WarrantsEndowment, "picDETAILEDINFO_WarrantsEndowment",
            "STOCKINFOWIZARD_WARRANTS_ENDOWMENT",
            {marketCall("txtMarketCall_WarrantsEndowment"),
             underlying("txtUnderlyingInstrument_WarrantsEndowment", Rule::UnderlyingNotNumeric),
             list("cmbStyle_WarrantsEndowment", Field::ExerciseStyle, kStyleMessage),
             expiry("lblExpiryDate_WarrantsEndowment"),
             balance,
             number("txtConversionRatio_WarrantsEndowment", Field::ConversionRatio, Display::General, required,
                    kRatioMessage)},
            {}});

        // This panel reuses fields too: the balance goes into the exercise price and the final
        // payment date into the expiry date. No control edits the conversion ratio, which is why
        // the check sets it.
        s.push_back({DetailPanel::SharesContribution, "picDETAILEDINFO_SharesContribution",
            "STOCKINFOWIZARD_SHARES_CONTRIBUTION",
            {marketCall("txtMarketCall_SharesContribution"),
             underlying("txtUnderlyingInstrument_SharesContribution", Rule::Underlying),
             number("txtOutstandingBalance_SharesContribution", price, Display::Fixed, required,
                    VD_MSG("Invalid outstanding balance."), 3),
             expiry("lblFinalPaymentDate_SharesContribution", VD_MSG("Invalid date of final payment."))},
            {"txtMarketCall_SharesContribution", "txtUnderlyingInstrument_SharesContribution",
             "lblFinalPaymentDate_SharesContribution", "txtOutstandingBalance_SharesContribution"},
            Extra::UnitRatioLast});

        // These two panels have no entries: filling only shows the picture box, and checking
        // passes without touching the record.
        s.push_back({DetailPanel::Index, "picDETAILEDINFO_Index", "STOCKINFOWIZARD_NOINFO", {}, {}});
        s.push_back({DetailPanel::ManagedFund, "picDETAILEDINFO_ManagedFund", "STOCKINFOWIZARD_NOINFO", {}, {}});
        return s;
    }();
    return specs;
}

#undef VD_MSG

// Returns nullptr for DetailPanel::None, which has no row in the table, so each caller tests the
// pointer before using it.
const PanelSpec* specOf(DetailPanel panel)
{
    for (const PanelSpec& spec : panelSpecs())
        if (spec.panel == panel)
            return &spec;
    return nullptr;
}

// ---- the record's fields as numbers ----

enum class Storage { Int16, Float, Double, Date, Text };

// Tells how precisely a field is kept. Only the Float answer has an effect: numberText then shows
// fewer digits and typedNumber applies the float range.
Storage storageOf(Field field)
{
    switch (field) {
    case Field::MarketCall:
    case Field::DerivativeType:
    case Field::ExerciseStyle:
        return Storage::Int16;
    case Field::ExpiryDate:
    case Field::ExDividendDate:
    case Field::DividendDate:
        return Storage::Date;
    case Field::Underlying:
        return Storage::Text;
    case Field::ContractSize:
    case Field::CapLevel:
    case Field::IndexMultiplier:
    case Field::BarrierLevel:
    case Field::SharesOnIssue:
        return Storage::Double;
    default:
        return Storage::Float;
    }
}

// Hands the member to the visitor by reference in its own type, so one switch serves both numberOf
// and setNumber. Underlying is text and is not visited. There is no default case, which lets a
// compiler warn about a Field that has been forgotten.
template <typename Visit>
void withNumber(CompanyInfoRecord& r, Field field, Visit visit)
{
    switch (field) {
    case Field::MarketCall: visit(r.MarketCall); break;
    case Field::DerivativeType: visit(r.DerivativeType); break;
    case Field::ExerciseStyle: visit(r.ExerciseStyle); break;
    case Field::ExpiryDate: visit(r.ExpiryDate); break;
    case Field::ExDividendDate: visit(r.ExDividendDate); break;
    case Field::DividendDate: visit(r.DividendDate); break;
    case Field::ExercisePrice: visit(r.ExercisePrice); break;
    case Field::ConversionRatio: visit(r.ConversionRatio); break;
    case Field::ContractSize: visit(r.ContractSize); break;
    case Field::CapLevel: visit(r.CapLevel); break;
    case Field::IndexMultiplier: visit(r.IndexMultiplier); break;
    case Field::BarrierLevel: visit(r.BarrierLevel); break;
    case Field::EPS: visit(r.EPS); break;
    case Field::EPSGrowthRate: visit(r.EPSGrowthRate); break;
    case Field::DebtToEquity: visit(r.DebtToEquity); break;
    case Field::SharesOnIssue: visit(r.SharesOnIssue); break;
    case Field::DividendPerShare: visit(r.DividendPerShare); break;
    case Field::DividendYield: visit(r.DividendYield); break;
    case Field::FrankedPercent: visit(r.FrankedPercent); break;
    case Field::NTAPerShare: visit(r.NTAPerShare); break;
    case Field::Underlying: break;
    }
}

// The cast only lets withNumber serve reading as well; the visitor copies the value out and
// changes nothing. For Underlying the result is 0.
double numberOf(const CompanyInfoRecord& record, Field field)
{
    double value = 0;
    withNumber(const_cast<CompanyInfoRecord&>(record), field, [&](auto& f) { value = static_cast<double>(f); });
    return value;
}

// Converts to the member's own type. For a 16-bit member this drops any fraction and is undefined
// outside its range, so a caller must round and limit the value first, as checkEntry does for the
// market call code.
void setNumber(CompanyInfoRecord& record, Field field, double value)
{
    withNumber(record, field, [&](auto& f) { f = static_cast<std::remove_reference_t<decltype(f)>>(value); });
}

// Every field other than the two dividend dates gets the expiry date, so this is to be called only
// with date fields.
OleDate& pickedDateOf(WizardState& state, Field field)
{
    if (field == Field::ExDividendDate)
        return state.DetailExDivDate;
    if (field == Field::DividendDate)
        return state.DetailDivDate;
    return state.DetailExpiryDate;
}

// ---- filling ----

QString numberText(const Entry& entry, double stored)
{
    const RegionalSettings& regional = RegionalSettings::current();
    // A float is good for about 7 significant digits. A float holding 0.1 would read
    // 0.100000001490116 at 15 digits, but reads 0.1 at 7.
    const int digits = storageOf(entry.field) == Storage::Float ? 7 : 15;
    switch (entry.display) {
    case Display::Whole:
        return QString::number(static_cast<int>(stored));
    case Display::Fixed:
        return regional.formatFixed(stored * entry.scale, entry.decimals, true);
    case Display::WholePart:
        // Cuts the fraction off rather than rounding it: a stored 100.7 is shown as 100.
        return regional.formatGeneral(std::trunc(stored), digits);
    default:
        return regional.formatGeneral(stored, digits);
    }
}

// Copies one stored value into its control. A value that counts as not set leaves the control's
// present text alone; a list is the exception and has an entry selected each time.
void fillEntry(const Entry& entry, PanelControls& controls, WizardState& state)
{
    const CompanyInfoRecord& record = state.WizardInfo;
    const QString control = QString::fromLatin1(entry.control);
    switch (entry.display) {
    case Display::Text:
        if (!record.Underlying.isUnassigned())
            controls.setText(control, record.Underlying.trimmed());
        return;
    case Display::ListEntry:
        // Codes 1 and -1 both select entry 1, and a later check stores -1 for it, so a stored 1
        // comes back as -1.
        controls.setListIndex(control, numberOf(record, entry.field) == 0 ? 0 : 1);
        return;
    case Display::ShortDate: {
        const OleDate date = numberOf(record, entry.field);
        // A stored number that stands for no day (a damaged file) shows no
        // date, as none stored does: a required date must then be picked,
        // an optional one is kept as stored unless one is picked.
        if (date == 0 || !isDateValue(date))
            return;
        controls.setText(control, RegionalSettings::current().shortDate(dateFromOle(date)));
        // The check stores this number instead of reading the label's text back, so it has to be
        // set together with the label.
        pickedDateOf(state, entry.field) = date;
        return;
    }
    default: {
        const double stored = numberOf(record, entry.field);
        // Zero stands for no value, so a number field holding 0 leaves its box untouched.
        if (stored != 0)
            controls.setText(control, numberText(entry, stored));
    }
    }
}

void fillPanel(const PanelSpec& spec, PanelControls& controls, WizardState& state)
{
    controls.setPanelVisible(QString::fromLatin1(spec.pictureBox), QString::fromLatin1(spec.picture), true);
    if (spec.fillOrder.empty()) {
        for (const Entry& entry : spec.checkOrder)
            fillEntry(entry, controls, state);
        return;
    }
    // The names drive the outer loop so that their order wins: on the rights panel the underlying
    // instrument is filled first although it is second in checkOrder. The names are compared by
    // content, since equal literals need not share an address.
    for (const char* control : spec.fillOrder)
        for (const Entry& entry : spec.checkOrder)
            if (qstrcmp(entry.control, control) == 0)
                fillEntry(entry, controls, state);
}

// ---- checking ----

// A typed number that the field's type can hold (a 4-byte float cannot hold
// every 8-byte one); nothing otherwise.
std::optional<double> typedNumber(const Entry& entry, const QString& text)
{
    const std::optional<double> value = RegionalSettings::current().numericValue(text);
    if (!value)
        return std::nullopt;
    // The limit is tested on the value as it will be stored, after the scale is taken out. A typed
    // 1e39 fits a double but exceeds FLT_MAX, about 3.4e38, so it is treated like text that is not
    // a number and setNumber never has to convert it.
    if (storageOf(entry.field) == Storage::Float && std::fabs(*value / entry.scale) > FLT_MAX)
        return std::nullopt;
    return value;
}

// Checks one entry: a passing value goes into the record at once, a failure
// appends the entry's message and leaves the field as it was.
bool checkEntry(const Entry& entry, PanelControls& controls, WizardState& state, QStringList& messages)
{
    const QString control = QString::fromLatin1(entry.control);
    CompanyInfoRecord& record = state.WizardInfo;
    // A list is read by its selected position further down, so its text is not asked for.
    const QString text = entry.rule == Rule::List ? QString() : controls.text(control);
    // fail returns false and store returns true, so each rule can end by returning one of them and
    // no path both stores a value and reports a message.
    const auto fail = [&](const char* message) {
        messages.append(QString::fromLatin1(message));
        return false;
    };
    const auto store = [&](double value) {
        setNumber(record, entry.field, value / entry.scale);
        return true;
    };
    switch (entry.rule) {
    case Rule::MarketCall:
    case Rule::MarketCallOrZero: {
        if (text.isEmpty())
            return true;
        const std::optional<double> value = typedNumber(entry, text);
        const bool zeroAllowed = entry.rule == Rule::MarketCallOrZero;
        // 32767 is the largest signed 16-bit number. The limit is tested before rounding, so
        // 32767.4 is refused here, unlike under Rule::ContractSize.
        if (!value || (zeroAllowed ? *value < 0 : *value <= 0) || *value > 32767)
            return fail(entry.message);
        // In the default rounding mode halves go to the even neighbour: 2.5 is stored as 2 and 3.5
        // as 4.
        return store(std::nearbyint(*value));
    }
    case Rule::Underlying:
    case Rule::UnderlyingNotNumeric: {
        // Trimming comes first, so a text of blanks counts as missing. A symbol such as 123 is
        // then refused by UnderlyingNotNumeric but accepted by Underlying.
        const QString symbol = text.trimmed();
        if (symbol.isEmpty()
            || (entry.rule == Rule::UnderlyingNotNumeric && RegionalSettings::current().numericValue(symbol)))
            return fail(entry.message);
        record.Underlying.assign(symbol);
        return true;
    }
    case Rule::List: {
        const int index = controls.listIndex(control);
        if (index < 0)
            return fail(entry.message);
        return store(index == 0 ? 0 : -1);
    }
    case Rule::RequiredDate:
    case Rule::OptionalDate:
        // The label's text only tells whether a date is shown. An empty optional label passes and
        // leaves the stored date as it was.
        if (text.isEmpty())
            return entry.rule == Rule::OptionalDate ? true : fail(entry.message);
        return store(pickedDateOf(state, entry.field));
    case Rule::RequiredPositive: {
        const std::optional<double> value = typedNumber(entry, text);
        if (!value || *value <= 0)
            return fail(entry.message);
        return store(*value);
    }
    case Rule::OptionalNumber:
    case Rule::OptionalPositive:
    case Rule::OptionalNonNegative: {
        // Passing here stores nothing, so the record keeps the value it had before.
        if (text.isEmpty())
            return true;
        const std::optional<double> value = typedNumber(entry, text);
        // OptionalNumber has no lower limit, so negative earnings such as -0.05 pass;
        // OptionalPositive refuses 0, and OptionalNonNegative accepts it.
        if (!value || (entry.rule == Rule::OptionalPositive && *value <= 0)
            || (entry.rule == Rule::OptionalNonNegative && *value < 0))
            return fail(entry.message);
        return store(*value);
    }
    case Rule::ContractSize: {
        const std::optional<double> value = typedNumber(entry, text);
        // Rounds first and tests afterwards: 0.5 becomes 0 and is refused, 1.5 becomes 2, and
        // 32767.4 becomes 32767 and passes.
        const std::optional<double> whole = value ? std::optional<double>(std::nearbyint(*value)) : std::nullopt;
        if (!whole || *whole <= 0 || *whole > 32767)
            return fail(entry.message);
        return store(*whole);
    }
    case Rule::Balance: {
        const std::optional<double> value = typedNumber(entry, text);
        // Text that is not a number gets the first message; a number such as 0 or -5 gets the
        // second.
        if (!value)
            return fail(entry.message);
        if (*value <= 0)
            return fail(entry.secondMessage);
        return store(*value);
    }
    }
    // Each rule above returns by itself, so this is reached only by a value outside the
    // enumeration.
    return true;
}

// Runs all the checks of a panel and gives one verdict. Messages are added in checkOrder, behind
// whatever the list already holds.
bool checkPanel(const PanelSpec& spec, PanelControls& controls, WizardState& state, QStringList& messages)
{
    if (spec.extra == Extra::CallTypeFirst)
        state.WizardInfo.DerivativeType = 0;
    bool passed = true;
    // checkEntry stands left of the && so that it runs for each entry even after a failure. The
    // other way round, the first failure would hide later messages and keep later good values out
    // of the record.
    for (const Entry& entry : spec.checkOrder)
        passed = checkEntry(entry, controls, state, messages) && passed;
    // Set whether or not the checks passed, just like the type above.
    if (spec.extra == Extra::UnitRatioLast)
        state.WizardInfo.ConversionRatio = 1;
    return passed;
}

} // namespace

// Maps list positions to a panel. The secondary position is ignored for primaries 3, 4 and 5. A
// primary of -1, or a secondary of -1 under primaries 0 to 2, gives None.
DetailPanel panelFor(int primary, int secondary)
{
    switch (primary) {
    case 0:
        if (secondary == 0 || secondary == 1 || secondary == 3)
            return DetailPanel::SharesOrdPrefDef;
        return secondary == 2 ? DetailPanel::SharesContribution : DetailPanel::None;
    case 1:
        if (secondary == 0)
            return DetailPanel::OptionsEquity;
        return secondary == 1 ? DetailPanel::OptionsIndex : DetailPanel::None;
    case 2: {
        // Indexed by the secondary position, so the order of these panels is significant; the
        // range test below keeps other positions from reaching the array.
        static const DetailPanel warrants[] = {DetailPanel::WarrantsEquity, DetailPanel::WarrantsIndex,
                                               DetailPanel::WarrantsInstalment, DetailPanel::WarrantsEndowment};
        return secondary >= 0 && secondary < 4 ? warrants[secondary] : DetailPanel::None;
    }
    case 3:
        return DetailPanel::Rights;
    case 4:
        return DetailPanel::Index;
    case 5:
        return DetailPanel::ManagedFund;
    default:
        return DetailPanel::None;
    }
}

// Gives an empty string for None, as pictureOf does.
QString pictureBoxOf(DetailPanel panel)
{
    const PanelSpec* spec = specOf(panel);
    return spec ? QString::fromLatin1(spec->pictureBox) : QString();
}

QString pictureOf(DetailPanel panel)
{
    const PanelSpec* spec = specOf(panel);
    return spec ? QString::fromLatin1(spec->picture) : QString();
}

// Chooses between the two orders just as fillPanel does; the two must change together, or the
// reported order no longer matches the filling. The list is empty for None and for panels without
// entries.
QStringList panelControls(DetailPanel panel)
{
    QStringList controls;
    const PanelSpec* spec = specOf(panel);
    if (!spec)
        return controls;
    if (spec->fillOrder.empty()) {
        for (const Entry& entry : spec->checkOrder)
            controls << QString::fromLatin1(entry.control);
    } else {
        for (const char* control : spec->fillOrder)
            controls << QString::fromLatin1(control);
    }
    return controls;
}

// Taken from the table itself, so a panel added there appears here too, in the order
// Show_DetailedSection hides them. None is not among them.
const QList<DetailPanel>& allPanels()
{
    static const QList<DetailPanel> panels = [] {
        QList<DetailPanel> list;
        for (const PanelSpec& spec : panelSpecs())
            list.append(spec.panel);
        return list;
    }();
    return panels;
}

// Hiding comes first so that at most the chosen panel is visible after a change of type; a pair
// without a panel leaves all of them hidden.
void Show_DetailedSection(PanelControls& controls, WizardState& state, int primary, int secondary)
{
    for (const PanelSpec& spec : panelSpecs())
        controls.setPanelVisible(QString::fromLatin1(spec.pictureBox), QString::fromLatin1(spec.picture), false);
    if (const PanelSpec* spec = specOf(panelFor(primary, secondary)))
        fillPanel(*spec, controls, state);
}

// A result of false does not mean an unchanged record: fields that passed before or after the
// failing one are already stored. A caller that needs the old values must keep its own copy.
bool CheckDetails(PanelControls& controls, WizardState& state, int primary, int secondary, QStringList& messages)
{
    const PanelSpec* spec = specOf(panelFor(primary, secondary));
    return spec ? checkPanel(*spec, controls, state, messages) : true;
}

} // namespace vd::detail_panels
