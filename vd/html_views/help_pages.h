// Where the help pages live below the help folder, and the rules that choose
// them: a dialog's own page, each view's quick-reference and full page, the
// entries of the topic lists and the choice of a tip. Plain rules without the
// browser, so they are tested on their own.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace vd::help_pages {

// Pages opened by the help desk, relative to the help folder.
QString welcomePage();        // "Error/Welcome.html"
QString missingPage();        // "Error/ERROR_NoFile.html"
QString navigationPage();     // "Main/navpane2.htm"
QString tipFolder();          // the tips' folder, below the installation folder
QString excludedTipFolder();  // the excluded tips' folder, below the installation folder

// The page of the dialog named `formName` (prefix "_" "frm" name), relative
// to the help folder: "Main/<P>/<P>_<N without its first three characters>.html"
// followed by `extra` trimmed. The prefix is the text before the first "_",
// the name the text up to the next "_" (or the end), both trimmed.
QString dialogPage(const QString& formName, const QString& extra);

// The quick-reference page of main view `view` (for the chart view the
// display or design page by `chartDisplayMode`); empty outside 0 to 5.
QString quickReferencePage(int view, bool chartDisplayMode);
// The full help page of main view `view`; empty outside 0 to 5.
QString fullPage(int view);
// Every page the two tables above name.
QStringList viewPages();

// True for a file name ending in ".htm" or ".html" (exact case).
bool isPageName(const QString& fileName);

struct Topic {
    QString title; // the file name up to its first "."
    QString path;  // the folder followed by the file name
};
// The topic entries of the files `names` of `folder`, in the order given:
// the page names only.
std::vector<Topic> topics(const QString& folder, const QStringList& names);

// The tip names among `names`, in the order given.
QStringList tipNames(const QStringList& names);
// The index of the tip for a draw `r` in [0, 1) among `count` tips:
// r x (count - 1) rounded to the nearest whole number, a half to the even one.
int tipIndex(double r, int count);

} // namespace vd::help_pages
