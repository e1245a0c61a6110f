// What the oscillator classes share: the drawing of one oscillator into an
// oscillator pane (options read, charting period loaded, styles, series,
// points, level lines, Y axis, pane title), the mouse-over read-out and the
// texts of screening. Each class gives its traits (names, series styles,
// Y axis) and its own steps: how it reads its options, what it computes and
// how it screens.
#pragma once

#include "vd/chart_items/indicator_class.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace vd {

// The pane's horizontal reference line, as the series are added.
enum class ReferenceLine { Untouched, Hidden, AtZero };

// How the pane's Y axis is set after drawing: fitted to the data (widened by
// a tenth, outwards by sign) and shown or hidden, or a fixed range.
enum class YAxisRange { FitShown, FitHidden, Fixed };

// One style of chart group 1: colour (0x00BBGGRR) and line pattern.
struct SeriesStyle {
    std::int32_t colour;
    int pattern;
};

struct OscillatorTraits {
    const char* className;
    std::int32_t kind;
    const char* titleName;    // in the pane title: a registry name without "(" or "-"
    const char* abbreviation; // in the too-few-records message
    const char* filterWords;  // in the not-enough-data sentence of screening
    std::vector<SeriesStyle> styles;
    ReferenceLine referenceLine = ReferenceLine::Hidden;
    YAxisRange axis = YAxisRange::FitShown;
    double fixedMin = 0;
    double fixedMax = 0;
    bool levelsBeforePoints = false; // level lines written before the oscillator's points
    bool emptiesLoadedPrices = false;
    int readOutDecimals = 5;
};

inline constexpr std::int32_t kRed = 255;
inline constexpr std::int32_t kBlue = 16711680;
inline constexpr std::int32_t kBlack = 0;

class OscillatorClass : public IndicatorClass {
public:
    explicit OscillatorClass(OscillatorTraits traits);

    std::int32_t Operations() const override { return m_traits.kind; }
    QString Oscillator(std::int16_t pane, const QString& symbol, const QString& options) override;
    QString OSCILLATOR_GenerateChartTitle(std::int16_t pane, std::int32_t point, bool noPoint) override;

    // Draws the pane's fixed lines; classes with level lines override it.
    virtual void OSCILLATOR_SetupLines(std::int16_t pane) { (void)pane; }

protected:
    // The two record numbers of a drawing: fewer loaded records than the
    // minimum count are too few; the first value belongs to loaded record
    // firstValueRecord, whose date gives the first chart point F.
    struct DrawPlan {
        std::int64_t minimumCount;
        int firstValueRecord;
    };
    // One drawn line: value i (from 0) at X point F + pointOffset + i with
    // the date of loaded record firstRecord + i. Values without a value
    // (oscillator_math::kNoValue) leave their point empty.
    struct Line {
        int series;
        std::vector<double> values;
        int pointOffset;
        int firstRecord;
    };

    // Reads the options the class draws with; none when the text is damaged
    // (a word missing, not a number, or a duration below 1).
    virtual std::optional<DrawPlan> readOptions(const QStringList& words) = 0;
    // The lines of the options read last, from the loaded records.
    virtual std::vector<Line> generateLines() = 0;

    virtual void OSCILLATOR_AddStyle(std::int16_t pane);
    virtual void OSCILLATOR_AddSeries(std::int16_t pane);
    virtual void OSCILLATOR_FixYAxis(std::int16_t pane);

    const OscillatorTraits& traits() const { return m_traits; }

    // The pane's stored title.
    static QString paneTitle(std::int16_t pane);
    // The Y value of series `series` of group 1 at `point`; none for an
    // empty point or a point outside the pane.
    static std::optional<double> valueAt(std::int16_t pane, int series, std::int32_t point);
    // Fits the pane's Y axis to its data, widened a tenth outwards.
    static void fitYAxis(std::int16_t pane);

    // The not-enough-data sentence of screening.
    QString notEnoughData(const QString& symbol, const QString& options) const;
    // Screening over the newest `need` records: the sentence when the
    // history is shorter (or `need` is none or above 32767), else `value`
    // of the records loaded.
    QString screenNewest(const QString& symbol, const QString& options, std::optional<std::int64_t> need,
                         const std::function<QString(std::span<const PriceRecord>)>& value) const;

private:
    void writeLine(std::int16_t pane, std::int32_t firstPoint, const Line& line) const;

    OscillatorTraits m_traits;
};

// An oscillator whose options begin with its one duration N (word 0): N
// records are its minimum count, and its first value belongs to record N.
class DurationOscillator : public OscillatorClass {
public:
    using OscillatorClass::OscillatorClass;

protected:
    std::optional<DrawPlan> readOptions(const QStringList& words) override;
    int duration() const { return m_duration; }
    // The screening value `value` of the newest N records, or the
    // not-enough-data sentence.
    QString screenDuration(const QString& symbol, const QString& options,
                           const std::function<QString(std::span<const PriceRecord>)>& value);
    // The lines of the class: one series of the values computed from the
    // loaded records, drawn from record N.
    std::vector<Line> oneLine(std::vector<double> values) const;

private:
    int m_duration = 0;
};

// Two extreme-level lines across the whole pane, read from two words of the
// options. The word written first (the dialog's lower level) comes in as the
// top level: series `firstSeries` lies at the later word's level and the
// next series at the earlier word's.
class LevelLines {
public:
    LevelLines(int earlierWord, int laterWord, int firstSeries)
        : m_earlierWord(earlierWord), m_laterWord(laterWord), m_firstSeries(firstSeries)
    {
    }
    // False when either word is missing or no 16-bit number.
    bool read(const QStringList& words);
    void draw(std::int16_t pane) const;

private:
    int m_earlierWord;
    int m_laterWord;
    int m_firstSeries;
    int m_earlier = 0;
    int m_later = 0;
};

// A duration oscillator with two level lines at words 3 and 5 of its
// options, drawn as series 2 and 3.
class LevelsOscillator : public DurationOscillator {
public:
    using DurationOscillator::DurationOscillator;
    void OSCILLATOR_SetupLines(std::int16_t pane) override;

protected:
    std::optional<DrawPlan> readOptions(const QStringList& words) override;

private:
    LevelLines m_levels{3, 5, 2};
};

namespace oscillator_text {
// A number of the options read as a duration: rounded half to even, 1 to 32767.
std::optional<int> duration(const QStringList& words, int index);
// A level: rounded half to even, a 16-bit integer.
std::optional<int> level(const QStringList& words, int index);
} // namespace oscillator_text

} // namespace vd
