// The members through which the program talks to a chart item's class: every
// indicator and oscillator class implements IndicatorHandler, and the
// registry (IndicatorRegistry) holds one live object of each. Callers find an
// entry by its short name and call these members on its Handler.
//
// A class offers the members of its kind (IndicatorKind). The members that
// only some kinds offer have a default here that answers an empty text (or
// 0), so a class implements just what its kind offers; a caller asks only
// for what the entry's kind offers.
#pragma once

#include <QString>

#include <cstdint>

namespace vd {

// What a class is for, as its Operations member answers.
namespace IndicatorKind {
inline constexpr std::int32_t PricePaneOnly = 1;          // a price-pane item only
inline constexpr std::int32_t ScreeningOnly = 2;          // a screening value only
inline constexpr std::int32_t PricePaneAndScreening = 3;  // both
inline constexpr std::int32_t OscillatorAndScreening = 4; // an oscillator and a screening value
inline constexpr std::int32_t OscillatorOnly = 5;         // an oscillator only

// Kinds drawn on a price pane (the price palette), and kinds drawn in an
// oscillator pane (the oscillator palette). Kind 2 is in neither.
inline bool isPricePaneItem(std::int32_t kind) { return kind == PricePaneOnly || kind == PricePaneAndScreening; }
inline bool isOscillator(std::int32_t kind) { return kind == OscillatorAndScreening || kind == OscillatorOnly; }
} // namespace IndicatorKind

// The texts that Indicator and Oscillator answer besides success, and the
// other fixed answers of the members.
namespace IndicatorToken {
// No chart group of the pane can take the item's chart type.
inline const QString ChartGroup = QStringLiteral("ERROR_ChartGroup");
// No usable start record, or too few records after it.
inline const QString VDDCP = QStringLiteral("ERROR_VDDCP");
// Every other error token begins with this and carries its message after
// Separator: "ERROR_InadequateData%-%Cannot add ...".
inline const QString ErrorPrefix = QStringLiteral("ERROR_");
inline const QString Separator = QStringLiteral("%-%");
// What Oscillator answers when it drew its pane.
inline const QString Added = QStringLiteral("Added");
// What Options answers when the user cancelled the options dialog (exact case).
inline const QString Cancel = QStringLiteral("CANCEL");

// An error token with its message, for example
// withMessage("ERROR_InadequateData", "Cannot add BHP ...").
inline QString withMessage(const QString& token, const QString& message) { return token + Separator + message; }
} // namespace IndicatorToken

class IndicatorHandler {
public:
    virtual ~IndicatorHandler() = default;

    // Every kind. The class's IndicatorKind.
    virtual std::int32_t Operations() const = 0;

    // Every kind. Shows the class's options dialog, if it has one, and
    // answers the options text, "" for a class without options, or
    // IndicatorToken::Cancel when the user cancelled.
    virtual QString Options() = 0;

    // Every kind. "" when the class's options dialog would accept the values
    // of `options` (or the class has no options), else that dialog's message.
    // Drawing and screening refuse, with this message, stored options that
    // the dialog would not let the user type.
    virtual QString refusedOptions(const QString& options) const
    {
        (void)options;
        return {};
    }

    // Kinds 1 and 3. The ChartColourIndex (2 to 26) a newly dropped item gets.
    virtual std::int32_t DefaultColour() const { return 0; }

    // Kinds 1 and 3. Draws the item into price pane `pane` (0 to 4) with the
    // colour `colour` (a ChartColourIndex) and answers its SeriesList (the
    // chart group, then "-" and each data series: "1-3", "2-1-2"; a bar or
    // candle item the group and the last of its four series: "1-4"), or an
    // error token.
    virtual QString Indicator(std::int16_t pane, const QString& symbol, const QString& options,
                              std::int16_t colour)
    {
        (void)pane, (void)symbol, (void)options, (void)colour;
        return {};
    }

    // Kinds 4 and 5. Draws the item into oscillator pane `pane` (0 to 3),
    // stores the pane's title and shows it; answers IndicatorToken::Added or
    // an error token (never IndicatorToken::ChartGroup).
    virtual QString Oscillator(std::int16_t pane, const QString& symbol, const QString& options)
    {
        (void)pane, (void)symbol, (void)options;
        return {};
    }

    // Kinds 2, 3 and 4 (not Stochastics). The latest value as a number text,
    // or a text that is not a number when it cannot be computed.
    virtual QString Filter(const QString& symbol, const QString& options)
    {
        (void)symbol, (void)options;
        return {};
    }

    // Kinds 4 and 5. The title of oscillator pane `pane` (0 to 3), followed
    // by the item's values at X point `point` unless `noPoint` is true.
    // Changes nothing.
    virtual QString OSCILLATOR_GenerateChartTitle(std::int16_t pane, std::int32_t point, bool noPoint)
    {
        (void)pane, (void)point, (void)noPoint;
        return {};
    }
};

} // namespace vd
