#include "vd/ui_common/modFonts.h"

#include "vd/core/fatal_error.h"

namespace vd::modFonts {
namespace {

void setFont(QFont& font, int points, bool bold, bool strikeOut)
{
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(points);
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(strikeOut);
}

} // namespace

// Each font is made on first reference and lives until the process ends.
QFont& Font_Arial10()
{
    static QFont font;
    return font;
}

QFont& Font_Arial9Bold()
{
    static QFont font;
    return font;
}

QFont& Font_Arial8Bold()
{
    static QFont font;
    return font;
}

QFont& Font_Arial8BoldStrike()
{
    static QFont font;
    return font;
}

QFont& Font_Arial8()
{
    static QFont font;
    return font;
}

QFont& Font_Arial8Strike()
{
    static QFont font;
    return font;
}

void Startup_fonts()
{
    guarded("modFonts", "Startup_fonts", [] {
        setFont(Font_Arial10(), 10, false, false);
        setFont(Font_Arial9Bold(), 9, true, false);
        setFont(Font_Arial8Bold(), 8, true, false);
        setFont(Font_Arial8BoldStrike(), 8, true, true);
        setFont(Font_Arial8(), 8, false, false);
        setFont(Font_Arial8Strike(), 8, false, true);
    });
}

} // namespace vd::modFonts
