/*
 * Turns typed settings and stored choices into checked values and rows, keeping no state between
 * calls. A typed text is read in the regional number format, rounded, range-checked and only then
 * narrowed to 16 bits; a failed check comes back as an empty result or an outcome that has its own
 * message. The row builders compare file names with the stored choices, and choiceFile writes the
 * same record layout that webContentRows matches against.
 */
#include "vd/shell/options_rules.h"

#include "vd/core/file_replacement_batch.h"
#include "vd/core/name_tags.h"
#include "vd/core/record_codec.h"
#include "vd/core/record_file.h"
#include "vd/core/regional_settings.h"
#include "vd/core/setting_checks.h"

#include <cmath>
#include <limits>

namespace vd::options_rules {
namespace {

// Two fields of kNameWidth fill a choice record exactly: 2 x 50 = 100.
constexpr int kChoiceLength = 100;
constexpr int kProviderLength = 350;
constexpr int kNameWidth = 50;

std::optional<double> roundedNumber(const QString& text)
{
    const std::optional<double> value = RegionalSettings::current().numericValue(text);
    if (!value)
        return std::nullopt;
    // So 2.5 becomes 2 and 3.5 becomes 4.
    return std::nearbyint(*value); // the default rounding mode rounds halves to even
}

// Tests the upper end only; chartingPeriodAllowed deals with low and negative values before the
// cast.
bool fitsInt16(double value) { return value <= std::numeric_limits<std::int16_t>::max(); }

} // namespace

std::optional<std::int16_t> stepSize(const QString& text)
{
    const std::optional<double> value = roundedNumber(text);
    // The range check must come before the cast, because converting a double that does not fit
    // into int16_t is undefined.
    if (!value || !setting_checks::stepSizeAllowed(*value))
        return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

PeriodCheck chartingPeriod(const QString& text)
{
    const std::optional<double> value = roundedNumber(text);
    // The order decides the message: 40000 is reported as NotANumber, while 29.4 rounds to 29 and
    // is reported as BelowThirty. 29.5 rounds to 30 and passes.
    if (!value || !fitsInt16(*value))
        return {PeriodCheck::NotANumber, 0};
    if (!setting_checks::chartingPeriodAllowed(*value))
        return {PeriodCheck::BelowThirty, 0};
    return {PeriodCheck::Valid, static_cast<std::int16_t>(*value)};
}

QString periodMessage(PeriodCheck::Outcome outcome)
{
    // Every other outcome gets the general text, Valid included, so call this after a failed
    // check.
    if (outcome == PeriodCheck::BelowThirty)
        return QStringLiteral("[SETTINGS ERROR - CHARTING] Invalid default charting period, must be = or > 30 days.");
    return QStringLiteral("[SETTINGS ERROR - CHARTING] Invalid default charting period.");
}

QString stepSizeMessage(const QString& field)
{
    return QStringLiteral("[SETTINGS ERROR - CHARTING] Invalid number of days for chart control (") + field
         + QStringLiteral(").");
}

std::vector<WebContentRow> webContentRows(const QString& folder, const QStringList& fileNames,
                                          const QList<QByteArray>& choices)
{
    std::vector<WebContentRow> rows;
    for (const QString& fileName : fileNames) {
        // The choices, and a file a killed save of them left beside them.
        if (fileName.trimmed() == QLatin1String("Settings.vdn") || FileReplacementBatch::isLeftover(fileName))
            continue;
        QList<QByteArray> records;
        // The path is plain concatenation, so folder must end with its separator. A provider file
        // that cannot be read adds no rows and does not stop the others.
        if (!readAllRecords(folder + fileName, kProviderLength, records))
            continue;
        records = records.mid(0, static_cast<int>(recordCount(folder + fileName, kProviderLength)));
        const QString file = fileName.left(fileName.size() - 4).trimmed();
        for (const QByteArray& record : records) {
            const QString name = RecordReader(record).textAt(0, kNameWidth).trimmed();
            bool included = false;
            for (const QByteArray& choice : choices) {
                const RecordReader chosen(choice);
                // A choice holds the provider at 0 to 49 and the entry name at 50 to 99. Provider
                // "News" with name "Markets" includes the entry "Markets" of News.vdn; both
                // comparisons are case-sensitive.
                if (chosen.textAt(0, kNameWidth).trimmed() + QStringLiteral(".vdn") == fileName.trimmed()
                    && chosen.textAt(kNameWidth, kNameWidth).trimmed() == name) {
                    included = true;
                    break;
                }
            }
            rows.push_back({name, file, included});
        }
    }
    return rows;
}

// Writes each row it is given without looking at Included, so the caller must pass the chosen rows
// alone.
QByteArray choiceFile(const std::vector<WebContentRow>& included)
{
    QByteArray contents;
    for (const WebContentRow& row : included) {
        RecordWriter record(kChoiceLength);
        record.putText(0, kNameWidth, row.File);
        record.putText(kNameWidth, kNameWidth, row.Name);
        contents += record.bytes();
    }
    return contents;
}

std::vector<WatchListRow> watchListRows(const QStringList& fileNames, const std::array<QString, 10>& priority)
{
    std::vector<WatchListRow> rows;
    for (const QString& fileName : fileNames) {
        const QString trimmed = fileName.trimmed();
        if (!trimmed.endsWith(QLatin1String(".vdl")))
            continue;
        bool included = false;
        for (const QString& name : priority) {
            // The tag is removed from the file name before comparing, so priority names are
            // expected untagged, as the rows returned here are.
            if (modMain::untagName(trimmed) == name.trimmed() + QStringLiteral(".vdl"))
                included = true;
        }
        rows.push_back({modMain::untagName(fileName.left(fileName.size() - 4).trimmed()), included});
    }
    return rows;
}

} // namespace vd::options_rules
