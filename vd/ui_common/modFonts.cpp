#include "vd/ui_common/modFonts.h"

#include "vd/core/fatal_error.h"

namespace vd::modFonts {
namespace {

QFont arial(int points, bool bold, bool strikeOut)
{
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(points);
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(strikeOut);
    return font;
}

} // namespace

// Each font is made once, on first reference, and never changes after; it
// lives until the process ends.
const QFont& Font_Arial10()
{
    static const QFont font = arial(10, false, false);
    return font;
}

const QFont& Font_Arial9Bold()
{
    static const QFont font = arial(9, true, false);
    return font;
}

const QFont& Font_Arial8Bold()
{
    static const QFont font = arial(8, true, false);
    return font;
}

const QFont& Font_Arial8BoldStrike()
{
    static const QFont font = arial(8, true, true);
    return font;
}

const QFont& Font_Arial8()
{
    static const QFont font = arial(8, false, false);
    return font;
}

const QFont& Font_Arial8Strike()
{
    static const QFont font = arial(8, false, true);
    return font;
}

void Startup_fonts()
{
    guarded("modFonts", "Startup_fonts", [] {
        // The first reference makes each font.
        Font_Arial10();
        Font_Arial9Bold();
        Font_Arial8Bold();
        Font_Arial8BoldStrike();
        Font_Arial8();
        Font_Arial8Strike();
    });
}

} // namespace vd::modFonts
