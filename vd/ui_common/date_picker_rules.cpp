/*
 * Judges whether a day may be picked and words the refusal, fits the picker's rectangle onto the
 * screen, and turns a caption back into a date. The functions keep no state of their own. Those
 * that write or read dates take their formats from the current regional settings, so the same
 * caption can read differently once these change.
 */
#include "vd/ui_common/date_picker_rules.h"

#include "vd/core/regional_settings.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace vd::datepicker {

namespace {

QString longDate(OleDate date)
{
    return RegionalSettings::current().longDate(dateFromOle(date));
}

bool isWeekend(const QDate& day)
{
    return day.dayOfWeek() == Qt::Saturday || day.dayOfWeek() == Qt::Sunday;
}

// Keeps [start, start + length) inside [0, limit): the far edge first, then the near one.
int heldInside(int start, int length, int limit)
{
    // With start 900, length 200 and limit 1000 the start becomes 800. A length above the limit
    // makes the start negative here, and the last step turns that into 0, so the near edge stays
    // visible and the far one sticks out.
    if (start + length > limit)
        start = limit - length;
    return std::max(start, 0);
}

// The short date format with a four-digit year in place of a two-digit one.
QString withFullYear(const QString& format)
{
    if (format.contains(QLatin1String("yyyy")))
        return format;
    QString full = format;
    // Matches a run of exactly two y's, so dd/MM/yy becomes dd/MM/yyyy.
    full.replace(QRegularExpression(QStringLiteral("(?<!y)yy(?!y)")), QStringLiteral("yyyy"));
    return full;
}

} // namespace

// Relies on the modes being numbered without a gap; a new mode must extend this range.
bool isKnownMode(std::int32_t mode)
{
    return mode >= kAnyWeekday && mode <= kFrom;
}

// The day is allowed only when the optional holds nothing. Callers must test for that and not for
// an empty text, because an unknown mode refuses with an empty one. The weekend test comes before
// the mode, so its message wins over a range message.
std::optional<QString> refusalOf(const QDate& day, std::int32_t mode, OleDate dateOne, OleDate dateTwo)
{
    if (isWeekend(day))
        return QStringLiteral("You cannot select a date that falls on a weekend, please choose another.");
    // A QDate has no time of day, so a lower bound that carries one refuses its own day, while an
    // upper bound that carries one still admits it.
    const OleDate value = toOleDate(day);
    switch (mode) {
    case kAnyWeekday:
        return std::nullopt;
    case kBetween:
        if (value >= dateOne && value <= dateTwo)
            return std::nullopt;
        return QStringLiteral("You must select a date between ") + longDate(dateOne) + QStringLiteral(" and ") +
               longDate(dateTwo) + QStringLiteral(" (inclusive), please choose another.");
    case kUpTo:
        if (value <= dateOne)
            return std::nullopt;
        return QStringLiteral("You cannot select a date after ") + longDate(dateOne) +
               QStringLiteral(", please choose another.");
    case kFrom:
        if (value >= dateOne)
            return std::nullopt;
        return QStringLiteral("You cannot select a date prior to ") + longDate(dateOne) +
               QStringLiteral(", please choose another.");
    default:
        return QString(); // a mode outside 0 to 3 accepts no day
    }
}

PickerPlace pickerPlace(const HangFromPlace& hangFrom, int pickerWidth, int pickerHeight, const ScreenSize& screen)
{
    // Both sums lead from the screen's corner through form and container to the label. For
    // example, formTop 3000, labelTop 600 and labelHeight 300 give a top of 3900; a picker 3000
    // high on a screen 6000 high is then moved up to 3000.
    const int left = hangFrom.formLeft + hangFrom.labelLeft + hangFrom.leftOffset;
    const int top = hangFrom.formTop + hangFrom.labelTop + hangFrom.labelHeight + hangFrom.topOffset;
    return {heldInside(left, pickerWidth, screen.Width), heldInside(top, pickerHeight, screen.Height)};
}

std::optional<QDate> dateFromCaption(const QString& caption)
{
    const QString text = caption.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QLocale& locale = RegionalSettings::current().locale();
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    // The four-digit form is tried first, so a year written in full is taken as it stands and
    // never reaches the century shift below.
    QDate date = locale.toDate(text, withFullYear(shortFormat));
    if (!date.isValid()) {
        date = locale.toDate(text, shortFormat);
        // Qt reads a two-digit year as 19xx: 29 arrives as 1929 and becomes 2029, while 30 stays
        // 1930.
        if (date.isValid() && date.year() < 1930)
            date = date.addYears(100);
    }
    if (!date.isValid())
        date = locale.toDate(text, QLocale::LongFormat);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace vd::datepicker
