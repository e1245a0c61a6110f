/*
 * Checks that Startup_fonts gives each shared font its expected face, size, weight and strike-out,
 * and that the accessors return references to lasting objects rather than new copies.
 */
#include "vd/ui_common/modFonts.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace modFonts = vd::modFonts;

TEST(SharedFonts, are_set_up_once_and_shared_by_reference)
{
    // Comes before the table, because every row there binds a reference to what an accessor
    // returns.
    modFonts::Startup_fonts();
    const struct {
        const char* name;
        const QFont& font;
        int points;
        bool bold;
        bool strikeOut;
    } fonts[] = {
        {"Font_Arial10", modFonts::Font_Arial10(), 10, false, false},
        {"Font_Arial9Bold", modFonts::Font_Arial9Bold(), 9, true, false},
        {"Font_Arial8Bold", modFonts::Font_Arial8Bold(), 8, true, false},
        {"Font_Arial8BoldStrike", modFonts::Font_Arial8BoldStrike(), 8, true, true},
        {"Font_Arial8", modFonts::Font_Arial8(), 8, false, false},
        {"Font_Arial8Strike", modFonts::Font_Arial8Strike(), 8, false, true},
    };
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.font.family(), "Arial");
        EXPECT_EQ(f.font.pointSize(), f.points);
        EXPECT_EQ(f.font.bold(), f.bold);
        EXPECT_FALSE(f.font.italic());
        EXPECT_FALSE(f.font.underline());
        EXPECT_EQ(f.font.strikeOut(), f.strikeOut);
    }
    // Every user gets the same object.
    EXPECT_EQ(&modFonts::Font_Arial9Bold(), &modFonts::Font_Arial9Bold());
    // The two 8 point fonts differ only in strike-out, so they must be separate objects: sharing
    // one would strike out plain text as well.
    EXPECT_NE(&modFonts::Font_Arial8(), &modFonts::Font_Arial8Strike());
}
