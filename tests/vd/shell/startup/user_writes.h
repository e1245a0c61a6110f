// The user's writes that the writer tables drive: the steps that reach each
// caller of a file writer, and the installation they start from.
#pragma once

#include "tests/support/program/program_process.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

inline const QString kInfoFile = QStringLiteral("Data/Info/ASX/_ZQA.vdi");
inline const QString kPriceFile = QStringLiteral("Data/Price Data/ASX/_ZQA.vdd");
inline const QString kRenamedInfoFile = QStringLiteral("Data/Info/ASX/_ZQB.vdi");
inline const QString kColumnsFile = QStringLiteral("Data/Settings/list_0.vd_");
inline const QString kBalanceInfoFile = QStringLiteral("Data/Info/ASX/_ZQC.vdi");
inline const QString kInstalmentInfoFile = QStringLiteral("Data/Info/ASX/_ZQD.vdi");
inline const QString kWebContentChoices = QStringLiteral("Data/Web Content/ASX/Settings.vdn");
inline const QString kFilterSetFile = QStringLiteral("Data/Filter Sets/ASX/FilterSets.vdf");
inline const QString kWatchList = QStringLiteral("Data/Watch Lists/ASX/Kept.vdl");
inline const QString kReportPage = QStringLiteral("Data/HTML/Report.html");
inline const QString kReportTemplate = QStringLiteral("Data/HTML/TEMPLATE_Report/Portfolio_Performance.html");
// The name the user gives a new set or list, and the report's options taken as they are.
inline const QString kNamed = QStringLiteral("input box\t\tMine");
inline const QString kReportOptions = QStringLiteral("options dialog\tREPORT_frmPortfolioPerformance\tclick=lblOK");

// The steps of a purchase and of an instalment, each a whole attempt.
inline const QStringList kBuy = {QStringLiteral("lblTransactions"),  QStringLiteral("lstMenu=Buy"),
                                 QStringLiteral("txtSymbol=ZQA"),    QStringLiteral("txtPrice=2"),
                                 QStringLiteral("txtQuantity=10"),   QStringLiteral("txtStopLoss=1"),
                                 QStringLiteral("txtTargetPrice=3"), QStringLiteral("lblDate"),
                                 QStringLiteral("lblOK")};
inline const QStringList kPayInstalment = {QStringLiteral("lstPV=ZQD"), QStringLiteral("picInstalment"),
                                           QStringLiteral("lstMenu=Instalment: Interim"),
                                           QStringLiteral("txtInstalment=0.5"), QStringLiteral("lblDate"),
                                           QStringLiteral("lblOK")};

// The last weekday before today: its bar is not stored yet.
QDate lastWeekday();

// How the user reaches a caller's write: the steps that open its dialog;
// the steps of one attempt, whose last writes; those of the second attempt,
// when they are not the first's (by default its writing step again, pressed
// only where the dialog is still open); the steps that close the dialog;
// the answers to the questions the action asks; the file written; and the
// files the action changes as the user asked (kept out of the check that
// nothing is lost). A caller that no user's action reaches says what does
// reach it (`background`); one the table does not drive says why
// (`notDriven`): its rows are skipped with that reason.
struct UserWrite {
    QString caller;
    QString action;
    QString file = {};
    QStringList open = {};
    QStringList write = {};
    QStringList close = {};
    QStringList answers = {};
    QString notDriven = {};
    QString background = {};
    QStringList again = {};
    QStringList changes = {};
    // The view its steps start from (the number of its view button), or
    // -1: any.
    int view = -1;
    // Whether the way is planted at the folder of `file`: the action makes
    // it, so no immutable file can stand there.
    bool atFolder = false;
    // The start of the program it is driven in: rows whose refused files
    // would stop the other rows' actions first have a start of their own.
    int start = 0;
    // The write step that commits the action, as the step log writes it
    // ("<kind> <path below Data>"): the last of its own files placed, or a
    // set's commit marker renamed into place. From there on the action is
    // done (refused_row_rule.h).
    QString commit = {};

    QStringList secondAttempt() const { return again.isEmpty() ? QStringList{u'?' + write.last()} : again; }
};

// The view buttons of the views the rows start from.
inline constexpr int kDesktopView = 0;
inline constexpr int kPortfolioView = 1;
inline constexpr int kMarketView = 3;

std::vector<UserWrite> userWrites();

// The user's actions that store through the writers the actions above
// reach, and that the refused-write table drives besides them: the
// favourites, a holding deleted, a portfolio renamed, the managers' rename
// and remove, and an import. They start from the seed with seedForMoreActions().
std::vector<UserWrite> moreUserActions();

class SeededInstallation : public ProgramProcess {
protected:
    // The installation of a user who holds ZQA, an index, and keeps its
    // information and a month of its prices, the information of ZQB, and
    // two warrants held, ZQC and ZQD, with their prices.
    void seed();
    // What the actions of moreUserActions() start from besides: the
    // favourites heading "News" of one link, a chart set "Other" of ZQA, and
    // a file of the last weekday's bar of ZQA waiting to be imported.
    void seedForMoreActions();
};
