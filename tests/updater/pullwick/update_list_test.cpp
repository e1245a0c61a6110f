// The update list's format and the rules read from it.
#include "updater/pullwick/status_cells.h"
#include "updater/pullwick/update_list.h"

#include "vd/core/installation.h"
#include "vd/core/modFileManip.h"
#include "vd/core/unusable_place.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

using namespace pullwick;

// Checks how the text of an update list becomes entries and which of its names may be stored as
// patches. Text is cut into lines, each line into fields at "(|)", and the file name then yields
// the selection number and is checked against the patches already present and the rules for names.
// Entries that pass come back in list order, while refused names go to a separate list with a
// reason. One test compares the name check with real copies on disk. The last covers the byte and
// percentage texts of the status window.
TEST(UpdateList, splits_lines_by_the_first_separator_kind_it_holds)
{
    EXPECT_EQ(splitUpdateLines("a\r\nb\r\n"), (QStringList{"a", "b", ""}));
    // Only one kind of separator cuts a text: here the carriage return does, and the line feed
    // stays inside the second piece. In the first case the closing separator leaves an empty last
    // piece.
    EXPECT_EQ(splitUpdateLines("a\rb\nc"), (QStringList{"a", "b\nc"}));
    EXPECT_EQ(splitUpdateLines("a\nb"), (QStringList{"a", "b"}));
}

TEST(UpdateList, keeps_lines_of_exactly_four_fields_as_they_stand)
{
    // The separator at the end of the Help line counts as a fourth, empty field, so that line is
    // kept, while the lines with five and three fields are dropped without an entry.
    const QString list = "ALL(|)_P_1.html(|) Program fix (|)<b>Fix</b>\r\n"
                         "A(|)_S_2.html(|)Five(|)fields(|)here\r\n"
                         "A(|)_S_3.html(|)Three fields\r\n"
                         "Help(|)_H_4.html(|)Help update(|)\r\n";
    // The list gives group, file name, title and information, but an entry holds the group after
    // the information. The spaces around "Program fix" must survive, as fields are not trimmed.
    const std::vector<UpdateListEntry> expected{{"_P_1.html", " Program fix ", "<b>Fix</b>", "ALL", 1},
                                                {"_H_4.html", "Help update", "", "Help", 1}};
    EXPECT_EQ(parseUpdateList(list, {}), expected);
}

TEST(UpdateList, gives_the_selection_by_the_file_names_prefix)
{
    struct Case {
        const char* fileName;
        int selection;
    };
    // The prefix counts only at the very start, in capitals and with both underscores; anything
    // else falls back to 3, as "_p_5.html" and the bare "_S" show.
    for (const Case& c : {Case{"_P_5.html", 1}, Case{"_H_5.html", 1}, Case{"_C_5.html", 1}, Case{"_S_5.html", 2},
                          Case{"_p_5.html", 3}, Case{"x_P_5.html", 3}, Case{"setup.html", 3}, Case{"_S", 3}})
        EXPECT_EQ(selectionOf(c.fileName), c.selection) << c.fileName;
}

// A file name that cannot be stored is named with the reason.
TEST(UpdateList, skips_updates_already_downloaded_and_names_that_cannot_be_stored)
{
    const QString list = "A(|)_P_1.html(|)one(|)\n"
                         "A(|)patches/_P_2.html(|)two(|)\n"
                         "A(|)..(|)dots(|)\n"
                         "A(|)../_P_4.html(|)climb(|)\n"
                         "A(|)/_P_5.html(|)absolute(|)\n"
                         "A(|).html(|)no name(|)\n"
                         "A(|)a\\b.html(|)backslash(|)\n"
                         "A(|)" + QString(300, u'x') + ".html(|)long(|)\n"
                         "A(|)_P_3.html(|)three(|)\n";
    QStringList refused;
    // "_P_1.html" is matched with "_P_1.pmu" by its name without the ending. It is left out
    // silently: having been downloaded is no refusal, so it must not appear in the refused names.
    const std::vector<UpdateListEntry> entries = parseUpdateList(list, {"_P_1.pmu", "other.pmu"}, &refused);
    QStringList names;
    for (const UpdateListEntry& entry : entries)
        names << entry.FileName;
    EXPECT_EQ(names, (QStringList{"patches/_P_2.html", "_P_3.html"}));
    const QString outside = " (it does not lie below the address of the updates)";
    EXPECT_EQ(refused, (QStringList{".." + outside, "../_P_4.html" + outside, "/_P_5.html" + outside,
                                    ".html (it gives no file name)", "a\\b.html" + outside,
                                    QString(300, u'x') + ".html (its name is too long for a file name)"}));
    // The folders before the name go, and so do both endings, ".tar" as well as ".html".
    EXPECT_EQ(patchNameOf("http://host/html/products/Vendrel/updates/_P_2.tar.html"), "_P_2");
}

// A name with a control character could be stored as a file but never
// marked in the registry, and so would be fetched at every run.
TEST(UpdateList, skips_names_with_control_characters)
{
    // The lines end in "\r\n" so that the lone line feed in the first name does not cut the line
    // and reaches the name check as part of the field.
    const QString list = QString("A(|)_C_a\nb.html(|)line feed(|)\r\n"
                                 "A(|)_C_a\tb.html(|)tab(|)\r\n"
                                 "A(|)_C_a") + QChar(0x7f) + QChar(0x85) + "b.html(|)delete(|)\r\n"
                         "A(|)_P_1.html(|)one(|)\r\n";
    const std::vector<UpdateListEntry> entries = parseUpdateList(list, {});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].FileName, "_P_1.html");
    EXPECT_FALSE(isPlainPatchName(QString("a") + QChar(0x1b) + "b"));
}

// A name the check lets through must be one whose patch can be stored: one
// that cannot would fail its download at every run. Around the longest
// names a folder entry takes, in letters of one, two and three bytes.
TEST(UpdateList, accepts_exactly_the_names_whose_patch_can_be_stored)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The patches are stored in the installation's folders.
    vd::setInstallationFolder(folder.path());
    // Resets the installation folder even when an assertion leaves the test early. Declared after
    // the temporary folder, it is destroyed first, so the setting never outlives the folder it
    // names.
    struct Installation {
        ~Installation() { vd::setInstallationFolder(QString()); }
    } resetAfter;
    struct Case {
        QChar letter;
        int shortest;
        int longest;
    };
    // In UTF-8 the ranges cover 238 to 256, 236 to 256 and 234 to 258 bytes. Each therefore begins
    // with names that leave room for an ending and finishes beyond the 255 bytes a Linux folder
    // entry usually takes.
    for (const Case& c : {Case{u'a', 238, 256}, Case{QChar(0xe9), 118, 128}, Case{QChar(0x20ac), 78, 86}}) {
        for (int length = c.shortest; length <= c.longest; ++length) {
            const QString name(length, c.letter);
            SCOPED_TRACE(QString("%1 x U+%2").arg(length).arg(c.letter.unicode(), 4, 16).toStdString());
            QFile source(folder.filePath("downloaded"));
            ASSERT_TRUE(source.open(QIODevice::WriteOnly));
            source.close();
            bool stored = true;
            try {
                vd::modFileManip::copyReplacing(source.fileName(), folder.filePath(name + ".pmu"));
            } catch (const vd::UnusablePlace&) {
                stored = false;
            }
            // Compared both ways: a name wrongly accepted fails here just as one wrongly refused.
            EXPECT_EQ(isPlainPatchName(name), stored);
            QFile::remove(folder.filePath(name + ".pmu"));
        }
    }
}

TEST(StatusCells, shows_bytes_and_the_percentage_to_two_decimals_halves_to_even)
{
    EXPECT_EQ(bytesText(512), "512 bytes");
    struct Case {
        qint64 current;
        qint64 max;
        const char* text;
    };
    // Halves go to the even digit: 3 of 20000 is 0.015% and gives 0.02%, while 5 of 20000 is
    // 0.025% and gives 0.02% too. The last case needs 64-bit counts.
    for (const Case& c : {Case{512, 2048, "25%"}, Case{91, 200, "45.5%"}, Case{1, 3, "33.33%"}, Case{2, 3, "66.67%"},
                          Case{1, 20000, "0%"}, Case{3, 20000, "0.02%"}, Case{5, 20000, "0.02%"},
                          Case{2048, 2048, "100%"}, Case{0, 10, "0%"}, Case{5000000000, 8000000000, "62.5%"}})
        EXPECT_EQ(percentageText(c.current, c.max), c.text) << c.current << " of " << c.max;
}
