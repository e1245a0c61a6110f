// The one seam through which every modal question of the program passes: the
// message box, the name input box, the date picker, the file dialogs, the
// exception list, the print dialog and the chart items' options dialogs.
//
// Each box, before it opens its window, hands the seam a record of what it is
// about to show. Normally the seam lets the box open and the user answers.
// While a script is active (tests), the seam answers instead, from a queue of
// answers kept per kind of box, records what the box would have shown, and no
// window appears. The code that asks the question cannot tell the difference.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace platform::ui {

enum class ModalBox {
    MessageBox,
    InputBox,
    DatePicker,
    OpenFileDialog,
    SaveFileDialog,
    ExceptionList,
    ColourPicker, // answered by QPoint(list 1 to 5, row), or a null QVariant for Escape
    // A dialog that asks for a run's options, or another small modal form with
    // several boxes (the cash add and remove box); the answer lists what the
    // user does in it (see the dialog), an empty answer leaves it with Escape.
    OptionsDialog,
    PrintDialog,
    // A chart item's options dialog: answered by the texts typed into its boxes
    // in order, then OK; a null QVariant for Exit.
    ChartItemOptions,
};

QString modalBoxName(ModalBox box);

// What a box showed, and how it was answered.
struct ModalRecord {
    ModalBox box = ModalBox::MessageBox;
    QString title;
    QString text;
    // The box's own kind number (the message box's buttons, the input box's purpose).
    int type = 0;
    // Anything else the box shows (initial text, length limit, date range, filter).
    QVariantMap details;
    QVariant answer;
    // False when the script held no answer for the box: it got `unanswered` instead.
    bool answeredByScript = false;
};

class ModalSeam {
public:
    // Called by a box before it opens. While a script is active, returns the
    // answer to use (the next queued one for this kind of box, or `unanswered`
    // when the queue is empty) and records the request; otherwise returns
    // nothing and the box opens as usual.
    std::optional<QVariant> intercept(ModalRecord request, const QVariant& unanswered);

    // Scripting. Made active by the program's ends, every box is answered
    // from then on, those opened for the user included.
    void setScriptActive(bool active)
    {
        m_active = active;
        if (active)
            m_openedForUser.clear();
    }
    bool scriptActive() const { return m_active; }
    // Said by the program's ends, when no user is left to answer (a log-out,
    // the display gone): every box is answered as unanswered from then on,
    // the script's queued answers aside, and counts as seen by no one.
    void answerForTheUserGone()
    {
        setScriptActive(true);
        m_userGone = true;
    }
    bool userGone() const { return m_userGone; }
    // `meanwhile`, when given, runs as the box takes the answer: what
    // happens while the box waits for the user (another program at work).
    void queueAnswer(ModalBox box, const QVariant& answer, std::function<void()> meanwhile = {});
    int queuedAnswers(ModalBox box) const;
    const std::vector<ModalRecord>& shown() const { return m_shown; }
    // Ends any script: no queued answers, nothing recorded, boxes open again.
    void reset();
    // Answers every box as unanswered and appends one line per box (kind,
    // title and text, separated by tabs) to the file. A program started by a
    // test runs so when the environment variable VD_MODAL_LOG names a file.
    void answerFromLog(const QString& logPath);
    // Answers the boxes of a kind and title from a file, one answer a line:
    // the kind's name (modalBoxName), the title and the answer, separated by
    // tabs. A message box takes the answer as its button's number, a file
    // dialog as the one path chosen (nothing: cancelled), an options dialog
    // as what the user does in it ("name=value" pairs separated by ",", as
    // "click=lblOK"), any other box as text. Answers of one kind and title
    // are taken in order; a box without one is answered as unanswered. A
    // program started by a test runs so when the environment variable
    // VD_MODAL_ANSWERS names a file.
    void answerFromFile(const QString& answersPath);
    // Lets the boxes of a kind and title open for the user while the script
    // answers the others (given as "<kind's name><tab><title>"; the kind's
    // name alone, or an empty title, for every title of the kind). A program
    // started by a test runs so when the environment variable VD_MODAL_OPEN
    // names a box; such a box is logged as it opens.
    void openForUser(const QString& box);

private:
    void appendToLog(const ModalRecord& request) const;

    bool m_active = false;
    bool m_userGone = false;
    QString m_logPath;
    // An answer, and what runs as a box takes it (mostly nothing).
    struct QueuedAnswer {
        QVariant value;
        std::function<void()> meanwhile;
    };
    std::map<ModalBox, std::deque<QueuedAnswer>> m_answers;
    std::map<std::pair<ModalBox, QString>, std::deque<QueuedAnswer>> m_titledAnswers;
    std::vector<ModalRecord> m_shown;
    std::set<std::pair<ModalBox, QString>> m_openedForUser;
};

ModalSeam& modalSeam();

} // namespace platform::ui
