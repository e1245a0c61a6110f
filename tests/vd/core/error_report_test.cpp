/*
 * Builds the mail link of an error report and compares it whole, because the details stand at its
 * end as bare lines known by their position alone; a line moved or left out would change the
 * meaning of those after it.
 */
#include "vd/core/error_report.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

TEST(ErrorReport, link_carries_the_nine_detail_lines_unencoded_after_the_fixed_text)
{
    vd::ErrorReportDetails details;
    details.helpContext = 0;
    details.lastSystemError = 2;
    details.number = 53;
    details.source = "Vd";
    details.module = "modMain";
    details.procedure = "Startup";
    details.line = 104;
    details.description = "File not found & 100% gone?";
    const QString link = vd::errorReportLink(details, "12/12/2026", {1, 4, 48});

    // Line breaks are written into the link as %0D.
    const QString br = "%0D";
    const QString expected =
        "mailto:support@pemrick.example?subject=bugreport (12/12/2026)&body="
        "Dear User," + br + "Thank you for helping us improve this product by submitting an error report." + br + br
        + "--- PLEASE DESCRIBE BELOW WHAT YOU WERE DOING IMMEDIATELY PRIOR TO THE PROGRAM ERROR ---" + br
        + "<please insert details here>" + br + br + br
        + "--- END DESCRIPTION --- " + br + br + "Your time is greatly appreciated." + br + br
        + " - The Pemrick Solutions' Development Team" + br.repeated(18)
        + "--- ERROR DETAILS (PLEASE DO NOT MODIFY) ---" + br
        + "0" + br + "2" + br + "53" + br + "Vd" + br + "modMain" + br + "Startup" + br + "104" + br
        + "File not found & 100% gone?" + br + "1448" + br
        + "--- END ERROR DETAILS ---" + br;
    EXPECT_EQ(link, expected);
}

TEST(ErrorReport, negative_numbers_keep_their_sign)
{
    vd::ErrorReportDetails details;
    details.number = -2147024894;
    // The breaks on both sides show that the number, sign included, fills its line.
    EXPECT_TRUE(vd::errorReportLink(details, "d", {1, 0, 0}).contains("%0D-2147024894%0D"));
}
