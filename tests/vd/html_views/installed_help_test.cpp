// The help installed with the program: every page the program opens is
// there, and every local link of every installed page leads to a file.
#include "vd/core/installation.h"
#include "vd/html_views/help_pages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace installed_help_test {
using namespace vd::help_pages;

namespace {

// The macro has to expand to a string literal, since it is joined to the one after it. The closing
// slash lets callers append a relative page name directly.
QString helpFolder() { return QStringLiteral(VD_TEST_STAGE_DIR "/Data/Help/"); }

// The dialogs with a help button.
const char* const kDialogs[] = {
    "OPTIONS_frmOptions", "MARKET_frmEditWatchList", "MARKET_frmFilterDesigner", "MARKET_frmManageWatchLists",
    "CHARTING_frmManageChartSets", "WEB_frmEditURL", "WEB_frmAddURL", "CD_frmAlerts", "CD_frmInformationManager",
    "CD_frmQuickAdd", "CD_frmRenameCompany", "CD_frmBackup", "CD_frmRestore", "CD_frmEquityLookup", "CD_frmInfo",
    "CD_frmModifyListBox", "CD_frmStockInfoWizard", "CD_frmIntelligentManualDataEntry", "CD_frmSplitAdjustment",
    "PORTFOLIO_frmBuy", "PORTFOLIO_frmSell", "PORTFOLIO_frmCashDividend", "PORTFOLIO_frmReinvestDividend",
    "PORTFOLIO_frmPortfolioDetails", "PORTFOLIO_frmExercise", "PORTFOLIO_frmAddIssue", "PORTFOLIO_frmInstalment",
    "PORTFOLIO_frmInstalmentFinal", "PORTFOLIO_frmModifyHoldings", "PORTFOLIO_frmModifyHoldingsInput",
    "PORTFOLIO_frmUpdateBalance", "PORTFOLIO_frmTransactionInfo", "PORTFOLIO_frmManagePortfolios",
    "PORTFOLIO_frmTransferCash", "PORTFOLIO_frmAddPortfolio", "PORTFOLIO_frmAddRemoveCash"};

// The local files that the href and src attributes of `html` name: no
// scheme, no in-page anchor; the fragment and the query left off.
QStringList localTargets(const QString& html)
{
    // Capture 1 is the value between the quotes, which may be single or double; a value without
    // quotes is not matched. Ignoring case is what finds SRC= as well as src=.
    static const QRegularExpression attribute(QStringLiteral(R"((?:href|src)\s*=\s*["']([^"']*)["'])"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    QStringList targets;
    for (auto match = attribute.globalMatch(html); match.hasNext();) {
        QString target = match.next().captured(1);
        // In-page anchors are dropped here, before the fragment is cut off; cut first, "#x" would
        // become an empty name.
        if (target.isEmpty() || target.startsWith(QLatin1Char('#')) || scheme.match(target).hasMatch())
            continue;
        // The cuts come before the percent decoding, so an encoded # stays part of the file name:
        // "a%23b.html#x" becomes "a%23b.html" and then "a#b.html".
        target = target.section(QLatin1Char('#'), 0, 0).section(QLatin1Char('?'), 0, 0);
        targets << QUrl::fromPercentEncoding(target.toUtf8());
    }
    return targets;
}

} // namespace

TEST(InstalledHelp, LinkCheckerFindsTheLocalTargets)
{
    // Of the five attributes two remain: the first loses its fragment and has %20 decoded to a
    // space, the second shows that capitals and single quotes are accepted. The anchor and the two
    // targets with a scheme are left out.
    EXPECT_EQ(localTargets(QStringLiteral(R"(<a href="a%20b.html#x">x</a> <img SRC='i.gif'> <a href="#VD_QUICKREF_CLOSE">)"
                                          R"(<a href="https://example.com/">w</a> <a href="mailto:x@y">m</a>)")),
              QStringList({QStringLiteral("a b.html"), QStringLiteral("i.gif")}));
}

TEST(InstalledHelp, EveryPageTheProgramOpensIsInstalled)
{
    QStringList pages{welcomePage(), missingPage(), navigationPage()};
    pages << viewPages();
    for (const char* dialog : kDialogs)
        pages << dialogPage(QString::fromLatin1(dialog), QString());
    for (const QString& page : pages)
        EXPECT_TRUE(QFileInfo::exists(helpFolder() + page)) << page.toStdString();
    // A topic folder that does not exist lists no files, so this fails for a missing folder as
    // well as for one without pages. The folder passed to topics() can be empty because only the
    // number of entries matters.
    for (const char* topic : {"Modules/", "Knowledge Base/", "Tutorials/"}) {
        const QStringList names = QDir(helpFolder() + QString::fromLatin1(topic)).entryList(QDir::Files);
        EXPECT_FALSE(topics(QString(), names).empty()) << topic;
    }
    // The installation folder is state that outlives this test, so it is set just for the tip
    // check. EXPECT_GE does not leave the function on failure, so the reset below still runs.
    vd::setInstallationFolder(QStringLiteral(VD_TEST_STAGE_DIR));
    EXPECT_GE(tipNames(QDir(tipFolder()).entryList(QDir::Files)).size(), 2);
    vd::setInstallationFolder(QString());
}

TEST(InstalledHelp, EveryLocalLinkOfTheInstalledPagesLeadsToAFile)
{
    int pagesRead = 0;
    for (QDirIterator it(helpFolder(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        if (!isPageName(file))
            continue;
        QFile page(file);
        // An unreadable page ends the whole test here, while the checks below carry on, so one run
        // reports all broken links of the pages it reads.
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << file.toStdString();
        const QString html = QString::fromUtf8(page.readAll());
        EXPECT_FALSE(html.contains(QLatin1String("<script"), Qt::CaseInsensitive)) << file.toStdString();
        // Relative links start from the folder of the page that holds them, not from the help
        // folder: "../x.html" in Main/Market/_main.html means Main/x.html.
        const QDir folder = QFileInfo(file).dir();
        for (const QString& target : localTargets(html))
            EXPECT_TRUE(QFileInfo::exists(folder.filePath(target)))
                << file.toStdString() << " links to a missing " << target.toStdString();
        ++pagesRead;
    }
    // Without this the test would pass on an empty or missing help folder, where the loop checks
    // nothing; at least 51 pages must have been read.
    EXPECT_GT(pagesRead, 50);
}
} // namespace installed_help_test
