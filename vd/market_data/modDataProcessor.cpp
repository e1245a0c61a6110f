/*
 * Turns the text of one import file into bars, going from the file's bytes to lines, to matched
 * fields and then to numbers. PARSER_Run reads the file whole and passes it to parseImportText
 * with a format list that the caller has obtained beforehand, usually from PARSER_Init. The first
 * format that matches a line gets a BarConverter, which checks and converts each matched line and
 * either appends a bar or reports why it did not. A bad line costs only itself, while an
 * unreadable file throws before a bar is appended. AustDateFormat stands apart and only examines
 * the user's date settings.
 */
#include "vd/market_data/modDataProcessor.h"

#include "vd/core/record_codec.h"
#include "vd/core/fatal_error.h"
#include "vd/market_data/data_file_io.h"
#include "vd/market_data/shown_text.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace vd::modDataProcessor {

namespace {

// Longest numeric text read; longer ones are not taken for numbers.
constexpr std::size_t kMaxNumberText = 64;

// The result is a view into the caller's characters, so it lives only as long as they do.
std::string_view trimmedNumberText(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The number text without surrounding blanks (and a carriage return left by
// a file from Windows), without a leading "+", with the user's decimal
// separator written as "."; empty when it cannot be a number.
std::string_view normalizedNumber(std::string_view text, char decimalPoint, char* buffer)
{
    text = trimmedNumberText(text);
    // std::from_chars accepts no leading plus. Only one is removed, so "++5" is still refused
    // later.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // The length is checked before the copy below, so a buffer of kMaxNumberText bytes is enough.
    if (text.empty() || text.size() > kMaxNumberText)
        return {};
    for (std::size_t i = 0; i < text.size(); ++i)
        buffer[i] = text[i] == decimalPoint ? '.' : text[i];
    return std::string_view(buffer, text.size());
}

// "Whole" means that the entire text must be used up, not that the number is an integer.
template <typename Number>
std::optional<Number> wholeNumber(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" or "1.2.3" is caught by the
    // end check. It also reads "inf" and "nan" into floating types, which the finite check
    // refuses.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(static_cast<double>(value)))
        return std::nullopt;
    return value;
}

// The common form of a price, digits with at most one decimal point, read
// at once: digits x 10^(scale - decimals) as the nearest float. When the
// digits and the power of ten are both exact in a float, one division (or
// multiplication) rounds correctly; anything else is left to the general
// conversion.
std::optional<float> plainDecimal(std::string_view text, int scale, char decimalPoint)
{
    // Each entry is exact in a float: the largest, 10^10, is 2^10 x 9765625, and that odd factor
    // is below 2^24.
    static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    std::uint32_t digits = 0;
    int decimals = 0;
    bool point = false;
    bool any = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            // Checked before the multiplication: at most 1677721 gets through, so the new value is
            // at most 16777219 and cannot overflow. The last few above 2^24 are refused after the
            // loop.
            if (digits > (1u << 24) / 10)
                return std::nullopt;
            digits = digits * 10 + std::uint32_t(c - '0');
            // Adds 1 for each digit once the point has been seen, and 0 before it.
            decimals += point;
            any = true;
        } else if ((c == '.' || c == decimalPoint) && !point) {
            point = true;
        } else {
            // Signs and exponents end up here too, so an empty result means "not the plain form",
            // not "not a price".
            return std::nullopt;
        }
    }
    // "12.34" in cents has digits 1234, decimals 2 and scale -2, so the exponent is -4 and the
    // result 1234 / 10000 = 0.1234.
    const int exponent = scale - decimals;
    // A text without a digit, such as ".", is refused, and the exponent limits keep the index
    // inside kPowers.
    if (!any || digits > (1u << 24) || exponent < -10 || exponent > 10)
        return std::nullopt;
    const auto value = static_cast<float>(digits);
    // Divides for a negative exponent because 0.01 and its like have no exact float, while 100
    // has.
    return exponent < 0 ? value / kPowers[-exponent] : value * kPowers[exponent];
}

// A price: the nearest float to the decimal text, or to a hundredth of it
// when the file gives cents (the division is exact, on the decimal text).
std::optional<float> parsePrice(std::string_view field, const ParseOptions& options)
{
    if (const auto plain = plainDecimal(trimmedNumberText(field), options.priceInCents ? -2 : 0, options.decimalPoint))
        return plain;
    // The spare 16 bytes take the rewritten exponent. The longest is "e-100002", eight characters
    // after a mantissa of at most 64.
    char buffer[kMaxNumberText + 16];
    std::string_view text = normalizedNumber(field, options.decimalPoint, buffer);
    if (text.empty())
        return std::nullopt;
    if (!options.priceInCents)
        return wholeNumber<float>(text);
    // Cents are divided by 100 in the text, by lowering the exponent by 2, so that rounding
    // happens only once. "1234e1" becomes "1234e-1", which is 123.4.
    const std::size_t e = text.find_first_of("eE");
    int exponent = 0;
    std::size_t mantissaLength = text.size();
    if (e != std::string_view::npos) {
        std::string_view digits = text.substr(e + 1);
        const bool plus = !digits.empty() && digits.front() == '+';
        const auto parsed = wholeNumber<int>(plus ? digits.substr(1) : digits);
        if (!parsed || std::abs(*parsed) > 100000)
            return std::nullopt;
        exponent = *parsed;
        mantissaLength = e;
    }
    // Writes over the old exponent in place; the mantissa before it is already in the buffer.
    char* tail = buffer + mantissaLength;
    *tail++ = 'e';
    tail = std::to_chars(tail, buffer + sizeof buffer, exponent - 2).ptr;
    return wholeNumber<float>(std::string_view(buffer, static_cast<std::size_t>(tail - buffer)));
}

// The volume times the format's factor, rounded half to even into 32 bits.
std::optional<std::int32_t> parseVolume(std::string_view field, double factor, char decimalPoint)
{
    // Whole shares, the common form: read digit by digit, exactly.
    const std::string_view digits = trimmedNumberText(field);
    // Fifteen digits stay below 2^53, so the sum fits 64 bits and converts to double without loss.
    if (!digits.empty() && digits.size() <= 15
        && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        std::int64_t shares = 0;
        for (char c : digits)
            shares = shares * 10 + (c - '0');
        const double scaled = std::nearbyint(double(shares) * factor);
        // There is no sign in this form, so only the upper limit is tested. With a factor of 100,
        // 21474836 gives 2147483600 and fits, while 21474837 is refused.
        if (scaled > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(scaled);
    }
    // Signs, fractions and exponents come this way: with a factor of 1, "1.5e3" gives 1500 and
    // "2.5" gives 2.
    char buffer[kMaxNumberText];
    const std::string_view text = normalizedNumber(field, decimalPoint, buffer);
    if (text.empty())
        return std::nullopt;
    const auto value = wholeNumber<double>(text);
    if (!value)
        return std::nullopt;
    const double scaled = std::nearbyint(*value * factor);
    // Must come before the cast, since converting a double outside the 32-bit range is undefined.
    // Put as a negation, the test also refuses a NaN.
    if (!(scaled >= std::numeric_limits<std::int32_t>::min() && scaled <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(scaled);
}

// Does not check its input: the caller passes digits only, and few enough for an int.
int digitsValue(std::string_view digits)
{
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// The calendar date of the captured parts. Two-digit years follow the usual
// window (00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999); a
// four-digit year is taken as written. Dates are built from their parts, so
// the result does not depend on the user's date order.
std::optional<OleDate> dateOf(const ImportLineFields& fields)
{
    // The length of the text, not its value, picks the rule: "05" is 2005, but "0005" is the year
    // 5 and is refused.
    int year = digitsValue(fields.year);
    if (fields.year.size() == 2)
        year += year < 30 ? 2000 : 1900;
    else if (year < 100)
        return std::nullopt;
    // QDate refuses impossible days such as 30 February, so the parts need no range checks of
    // their own.
    const QDate date(year, digitsValue(fields.month), digitsValue(fields.day));
    if (!date.isValid())
        return std::nullopt;
    return toOleDate(date);
}

// Calls `visit(line, number)` for every line of the text until it returns false.
template <typename Visit>
void forEachLine(std::string_view text, Visit visit)
{
    // Counts blank and unmatched lines too, so that the number in a message is the line's place in
    // the file.
    std::int32_t number = 0;
    while (!text.empty()) {
        // Without a further line feed, substr takes all the rest, so a last line without one is
        // still visited. A text that ends in a line feed gives no extra empty line.
        const std::size_t feed = text.find('\n');
        const std::string_view line = text.substr(0, feed);
        if (!visit(line, ++number))
            return;
        if (feed == std::string_view::npos)
            return;
        text.remove_prefix(feed + 1);
    }
}

// Converts the lines of one format, from the first line that it matches.
class BarConverter {
public:
    BarConverter(const ImportFormat& format, const QString& fileName, const ParseOptions& options,
                 ParsedBars& bars, const ExceptionHook& exception)
        : m_format(format), m_fileName(fileName), m_options(options), m_bars(bars), m_exception(exception)
    {
    }

    // The first failed check reports and returns, so a line gives at most one message, and the bar
    // is appended only after all checks have passed.
    void convert(const ImportLineFields& fields, std::int32_t line)
    {
        m_line = line;
        if (fields.symbol.empty())
            return reject(QStringLiteral("the symbol is empty."));
        const auto date = cachedDate(fields);
        if (!date)
            return reject(quoted(fields.date) + QStringLiteral(" is not a valid date."));
        if (m_options.latestDate && *date > *m_options.latestDate)
            return reject(quoted(fields.date) + QStringLiteral(": the date lies in the future."));
        ParsedBar parsed;
        parsed.line = line;
        PriceRecord& bar = parsed.bar;
        // Stops at the first bad price; price() has already reported it, so nothing is added here.
        if (!price(fields.high, bar.High) || !price(fields.low, bar.Low) || !price(fields.open, bar.Open)
            || !price(fields.close, bar.Close))
            return;
        const auto volume = parseVolume(fields.volume, m_format.VolumeFactor, m_options.decimalPoint);
        if (!volume)
            return reject(quoted(trimmedNumberText(fields.volume)) + QStringLiteral(" is not a valid volume."));
        bar.Symbol.assignBytes(fields.symbol.substr(0, 15));
        bar.Date = *date;
        bar.Change = bar.Close - bar.Open;
        // Two finite prices can still differ by more than a float holds: 3e38 less -3e38 is
        // infinite.
        if (!std::isfinite(bar.Change))
            return reject(QStringLiteral("the change from ") + quoted(trimmedNumberText(fields.open))
                          + QStringLiteral(" to ") + quoted(trimmedNumberText(fields.close))
                          + QStringLiteral(" is too large for a price."));
        bar.Volume = *volume;
        m_bars.push_back(parsed);
    }

private:
    bool price(std::string_view field, float& out)
    {
        const auto value = parsePrice(field, m_options);
        if (!value) {
            reject(quoted(trimmedNumberText(field)) + QStringLiteral(" is not a valid price."));
            return false;
        }
        out = *value;
        return true;
    }

    // The lines of a daily file share their date: convert it once.
    std::optional<OleDate> cachedDate(const ImportLineFields& fields)
    {
        // A failed conversion is remembered as well, so a repeated bad date is not converted
        // again, yet each of its lines is still reported. The text alone can serve as the key
        // because one converter handles one format.
        if (fields.date != m_lastDateText) {
            m_lastDateText.assign(fields.date);
            m_lastDate = dateOf(fields);
        }
        return m_lastDate;
    }

    static QString quoted(std::string_view field)
    {
        return QLatin1Char('"') + shownField(field) + QLatin1Char('"');
    }

    // Without a hook, the line is skipped silently.
    void reject(const QString& detail)
    {
        if (m_exception)
            m_exception(QStringLiteral("[DATA ERROR] ") + m_fileName + QStringLiteral(", line ")
                        + QString::number(m_line) + QStringLiteral(": ") + detail);
    }

    // These are references, not copies: what the constructor was given must outlive the converter.
    const ImportFormat& m_format;
    const QString& m_fileName;
    const ParseOptions& m_options;
    ParsedBars& m_bars;
    const ExceptionHook& m_exception;
    std::int32_t m_line = 0;
    std::string m_lastDateText;
    std::optional<OleDate> m_lastDate;
};

} // namespace

std::vector<ImportFormat> PARSER_Init()
{
    const QString tail = QStringLiteral(",(.*),(.*),(.*),(.*),(.*)");
    // Groups count from 0: the symbol is 0, the date parts are 1 to 3 in the order written, open
    // to close are 4 to 7 and the volume is 8. Only the order of the date parts differs between
    // formats.
    const auto format = [&](const char* name, const char* date, int year, int month, int day, double factor,
                            DateLayout layout) {
        ImportFormat f;
        f.Name = QString::fromLatin1(name);
        f.Pattern = QStringLiteral("(\\w*),") + QString::fromLatin1(date) + tail;
        f.SymbolIndex = 0;
        f.YearIndex = static_cast<std::int16_t>(year);
        f.MonthIndex = static_cast<std::int16_t>(month);
        f.DayIndex = static_cast<std::int16_t>(day);
        f.OpenIndex = 4;
        f.HighIndex = 5;
        f.LowIndex = 6;
        f.CloseIndex = 7;
        f.VolumeIndex = 8;
        f.VolumeFactor = factor;
        // parseImportText matches lines by Layout, not by Pattern, so the two must describe the
        // same form.
        f.Layout = layout;
        return f;
    };
    return {
        format("Slash-Date Format", "(\\d\\d)/(\\d\\d)/(\\d\\d)", 3, 1, 2, 100, DateLayout::SlashDate),
        format("Short-Year Format", "(\\d\\d)(\\d\\d)(\\d\\d)", 1, 2, 3, 1, DateLayout::ShortYear),
        // The year is captured whole: 20300102 is 2 January 2030.
        format("Long-Year Format", "(\\d\\d\\d\\d)(\\d\\d)(\\d\\d)", 1, 2, 3, 1, DateLayout::LongYear),
    };
}

// Compares the short dates of two consecutive days in one month: the part that changes is the day.
// "14/03/2024" and "15/03/2024" differ in the first part, "03/14/2024" and "03/15/2024" in the
// second.
bool AustDateFormat(const QDate& today, const RegionalSettings& settings, const MessageBoxHook& platformMessageBox)
{
    const auto parts = [&](const QDate& date) { return settings.shortDate(date).trimmed().split(QLatin1Char('/')); };
    // When today is the last of its month, the pair becomes the 1st and 2nd of the next, since
    // otherwise the month would change as well.
    const QDate tomorrow = today.addDays(1);
    // Two consecutive days of one month.
    const QStringList first = parts(tomorrow.day() != 1 ? today : tomorrow);
    const QStringList second = parts(tomorrow.day() != 1 ? tomorrow : tomorrow.addDays(1));
    // value() gives an empty string for a part that is not there, so a date with few slashes is no
    // error.
    if (first.value(0) != second.value(0))
        return true;
    if (first.value(1) != second.value(1))
        return false;
    if (platformMessageBox)
        platformMessageBox(QStringLiteral("ERROR: Cannot determine date format! - Defaulting to DD/MM/YYYY format"),
                           QStringLiteral("Error"));
    return true;
}

std::optional<QString> readImportFile(const QByteArray& nativePath, QByteArray& text)
{
    text.clear();
    const DataFile file(nativePath);
    if (file.isNotRegular())
        return QStringLiteral("it is not a regular file.");
    if (!file.isOpen())
        return QStringLiteral("it cannot be read (%1).").arg(QString::fromLocal8Bit(std::strerror(file.openError())));
    // Tested before the buffer is sized, so an oversized file never causes the allocation. The
    // shift turns bytes into the 256 shown.
    if (file.size() > kMaxImportFileSize)
        return QStringLiteral("it is larger than %1 MB.").arg(kMaxImportFileSize >> 20);
    text.resize(file.size());
    const qint64 got = file.readAt(0, text.data(), file.size());
    if (got < 0) {
        // Saved first, because clearing the text may change errno.
        const int error = errno;
        text.clear();
        return QStringLiteral("it cannot be read (%1).").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
    // Drops the unfilled end when fewer bytes arrived than the size promised.
    text.resize(got);
    return std::nullopt;
}

// An empty file is no failure: it gives empty bytes and, later, no bars.
QByteArray READ_File(const QString& path)
{
    QByteArray bytes;
    if (const auto why = readImportFile(QFile::encodeName(path), bytes))
        throw UnusablePlace(UnusablePlace::Kind::File, path, *why, QStringLiteral("The file %1 cannot be imported: %2").arg(path, *why),
                            QStringLiteral("It was not read."));
    return bytes;
}

void parseImportText(std::string_view text, const QString& fileName, const std::vector<ImportFormat>& formats,
                     const ParseOptions& options, ParsedBars& bars, const ExceptionHook& exception)
{
    if (formats.empty()) {
        marketData().showMessage(
            QStringLiteral("No data formats have been loaded into the Data Processor, it cannot continue to parse data."),
            QStringLiteral("Processing Error"));
        return;
    }
    ImportLineFields fields;
    for (const ImportFormat& format : formats) {
        // A file without "/" has no slash date: skip trying every line.
        if (format.Layout == DateLayout::SlashDate && text.find('/') == std::string_view::npos)
            continue;
        // Doubles as the mark that this format has matched; it is created at the first matching
        // line.
        std::optional<BarConverter> converter;
        forEachLine(text, [&](std::string_view line, std::int32_t number) {
            if (matchImportLine(line, format.Layout, fields)) {
                if (!converter)
                    converter.emplace(format, fileName, options, bars, exception);
                converter->convert(fields, number);
            }
            // Goes on to the end of the file, even after rejected lines.
            return true;
        });
        // One match settles the format, even if every matched line was rejected. If no format
        // matches, bars stays unchanged and no message is given.
        if (converter)
            return;
    }
}

void PARSER_Run(const QString& path, const std::vector<ImportFormat>& formats, const ParseOptions& options,
                ParsedBars& bars, const ExceptionHook& exception)
{
    const QByteArray text = READ_File(path);
    // Without a slash, lastIndexOf gives -1 and the name starts at 0, so the whole path is used.
    const QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    parseImportText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), fileName, formats,
                    options, bars, exception);
}

} // namespace vd::modDataProcessor
