#include "vd/core/modAPI.h"
#include "vd/core/modFileManip.h"
#include "vd/core/name_tags.h"

#include "tests/support/printers.h"
#include "tests/support/temp_installation.h"

#include <QDir>

TEST(NameTags, every_reserved_character_has_its_code_and_comes_back)
{
    const struct { const char* name; const char* tagged; } cases[] = {
        {"#", "%A"}, {"*", "%B"}, {":", "%C"}, {";", "%D"}, {"?", "%E"},
        {"/", "%F"}, {"<", "%G"}, {">", "%H"}, {"\\", "%I"}, {"|", "%J"},
        {",", "%K"}, {".", "%L"}, {"~", "%M"}, {"'", "%N"}, {"\"", "%O"},
        {"a.b/c", "a%Lb%Fc"},
        {"100%", "100%"},            // the percent sign itself is not escaped
        {"My Portfolio", "My Portfolio"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(modMain::tagName(c.name), QString(c.tagged)) << c.name;
        EXPECT_EQ(modMain::untagName(c.tagged), QString(c.name)) << c.tagged;
    }
}

TEST(NameTags, untag_reads_codes_that_the_user_typed_and_ignores_lower_case)
{
    EXPECT_EQ(modMain::untagName("50%Off"), QString("50\"ff"));
    EXPECT_EQ(modMain::untagName("50%off"), QString("50%off"));
}

using FileHelpers = TempInstallation;

TEST_F(FileHelpers, file_exists_finds_only_plain_visible_files)
{
    writeFile("Data/a.vdd", "x");
    writeFile("Data/.hidden", "x");
    EXPECT_TRUE(modFileManip::FileExists(path("Data/a.vdd")));
    EXPECT_FALSE(modFileManip::FileExists(""));
    EXPECT_FALSE(modFileManip::FileExists(path("Data")));
    EXPECT_FALSE(modFileManip::FileExists(path("Data/.hidden")));
    EXPECT_FALSE(modFileManip::FileExists(path("Data/b.vdd")));
    EXPECT_TRUE(modFileManip::FileExists(path("Data/*.vdd")));
    EXPECT_FALSE(modFileManip::FileExists(path("Data/*.vdi")));
}

TEST_F(FileHelpers, files_to_array_lists_files_and_leaves_the_array_alone_when_there_are_none)
{
    QDir().mkpath(path("Empty"));
    QStringList names{"kept"};
    EXPECT_EQ(modFileManip::FilesToArray(path("Empty"), false, false, names), 0);
    EXPECT_EQ(names, QStringList{"kept"});

    writeFile("Three/a.txt", "");
    writeFile("Three/b.sez", "");
    writeFile("Three/C.TXT", "");
    writeFile("Three/.hidden", "");
    QDir().mkpath(path("Three/Processed"));
    EXPECT_EQ(modFileManip::FilesToArray(path("Three"), false, false, names), 3);
    names.sort();
    EXPECT_EQ(names, (QStringList{"C.TXT", "a.txt", "b.sez"}));
    EXPECT_EQ(modFileManip::FilesToArray(path("Three/"), true, false, names), 4);
}

TEST(SystemQuestions, version_has_a_major_number_and_optionally_the_minor)
{
    bool ok = false;
    modAPI::GetWinVersion(false).toInt(&ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(modAPI::GetWinVersion(true).startsWith(modAPI::GetWinVersion(false) + "."));
}
