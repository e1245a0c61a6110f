/*
 * Checks how backup archives are named: a proposed name joins the backup kind's prefix to a
 * day-month-year date, and a typed name is completed with .zip.
 */
#include "vd/shell/backup_rules.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace vd::shell;

TEST(BackupRules, proposes_the_prefix_and_the_day_without_leading_zeros)
{
    EXPECT_EQ(defaultArchiveName(informationBackup().namePrefix, QDate(2004, 3, 7)), "Info 7-3-2004.zip");
    EXPECT_EQ(defaultArchiveName(generalBackup().namePrefix, QDate(2005, 1, 1)), "Backup 1-1-2005.zip");
    EXPECT_EQ(defaultArchiveName(priceDataBackup().namePrefix, QDate(2024, 12, 31)), "PriceData 31-12-2024.zip");
}

TEST(BackupRules, appends_zip_only_to_a_name_without_it_in_any_case)
{
    // Only the ending counts: Archive.zip.bak has .zip in the middle and still gains another,
    // while a bare zip lacks the dot and becomes zip.zip.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"Archive", "Archive.zip"},
        {"Archive.ZIP", "Archive.ZIP"},
        {"Archive.Zip", "Archive.Zip"},
        {"Archive.zip.bak", "Archive.zip.bak.zip"},
        {"zip", "zip.zip"},
        {"", ".zip"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withZipExtension(QString::fromLatin1(c.typed)), QString::fromLatin1(c.kept)) << c.typed;
}
