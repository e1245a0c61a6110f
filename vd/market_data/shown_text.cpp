/*
 * Turns raw bytes into message text in two steps: they are decoded, then control characters and
 * U+FFFD are replaced. Import fields are read as CP1252, file names as UTF-8.
 */
#include "vd/market_data/shown_text.h"

#include "vd/core/record_codec.h"

#include <QStringDecoder>

namespace vd {

namespace {

bool isControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control; }

QString withControlsShown(QString text)
{
    for (QChar& c : text)
        if (isControl(c) || c == QChar::ReplacementCharacter)
            c = QLatin1Char('?');
    return text;
}

} // namespace

QString shownField(std::string_view bytes)
{
    const bool cut = bytes.size() > std::size_t(kShownFieldLength);
    // The cut is made on bytes, before decoding, because one CP1252 byte is one character: 41
    // bytes give 40 characters and the dots.
    const std::string_view shown = cut ? bytes.substr(0, std::size_t(kShownFieldLength)) : bytes;
    QString text = withControlsShown(fromCp1252(QByteArrayView(shown.data(), qsizetype(shown.size()))));
    return cut ? text + QStringLiteral("...") : text;
}

QString shownFileName(const QByteArray& name)
{
    // Each byte that is not part of a valid sequence decodes to one U+FFFD.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return withControlsShown(decoder.decode(name));
}

} // namespace vd
