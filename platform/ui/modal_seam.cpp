/*
 * Decides for each modal question whether its window opens or a ready answer is returned.
 * intercept asks in turn whether a script is active, whether the box is left to the user, whether
 * its title has an answer queued and whether its kind has one, and last falls back on the caller's
 * default. The one shared seam takes its starting state from environment variables on first use.
 */
#include "platform/ui/modal_seam.h"

#include <QFile>

namespace platform::ui {

QString modalBoxName(ModalBox box)
{
    switch (box) {
    case ModalBox::MessageBox:
        return QStringLiteral("message box");
    case ModalBox::InputBox:
        return QStringLiteral("input box");
    case ModalBox::DatePicker:
        return QStringLiteral("date picker");
    case ModalBox::OpenFileDialog:
        return QStringLiteral("open file dialog");
    case ModalBox::SaveFileDialog:
        return QStringLiteral("save file dialog");
    case ModalBox::ExceptionList:
        return QStringLiteral("exception list");
    case ModalBox::ColourPicker:
        return QStringLiteral("colour picker");
    case ModalBox::OptionsDialog:
        return QStringLiteral("options dialog");
    case ModalBox::PrintDialog:
        return QStringLiteral("print dialog");
    case ModalBox::ChartItemOptions:
        return QStringLiteral("chart item options dialog");
    }
    return QStringLiteral("box");
}

std::optional<QVariant> ModalSeam::intercept(ModalRecord request, const QVariant& unanswered)
{
    if (!m_active)
        return std::nullopt;
    // An empty title stands for every title of the kind.
    if (m_openedForUser.count({request.box, request.title}) != 0 || m_openedForUser.count({request.box, {}}) != 0) {
        if (!m_logPath.isEmpty())
            appendToLog(request);
        return std::nullopt;
    }
    auto titled = m_titledAnswers.find({request.box, request.title});
    // An answer for the title goes before one for the kind; once the title's queue is used up, the
    // kind's queue serves. operator[] makes an empty queue for a kind that has none yet.
    auto& queue = titled != m_titledAnswers.end() && !titled->second.empty() ? titled->second : m_answers[request.box];
    std::function<void()> meanwhile;
    if (queue.empty()) {
        request.answer = unanswered;
        request.answeredByScript = false;
    } else {
        request.answer = queue.front().value;
        // Taken out before pop_front destroys the entry, so that it can still run below.
        meanwhile = std::move(queue.front().meanwhile);
        request.answeredByScript = true;
        queue.pop_front();
    }
    if (!m_logPath.isEmpty())
        appendToLog(request);
    m_shown.push_back(request);
    // Runs last, with the answer taken and the record stored, so it may queue answers or raise
    // another box. request is this call's own copy, so the returned answer stays the same.
    if (meanwhile)
        meanwhile();
    return request.answer;
}

void ModalSeam::queueAnswer(ModalBox box, const QVariant& answer, std::function<void()> meanwhile)
{
    m_answers[box].push_back({answer, std::move(meanwhile)});
}

int ModalSeam::queuedAnswers(ModalBox box) const
{
    // Counts the kind's own queue only; answers read from a file for a title are left out.
    const auto it = m_answers.find(box);
    return it == m_answers.end() ? 0 : static_cast<int>(it->second.size());
}

void ModalSeam::reset()
{
    m_active = false;
    m_userGone = false;
    m_answers.clear();
    m_titledAnswers.clear();
    m_shown.clear();
    m_openedForUser.clear();
}

void ModalSeam::answerFromLog(const QString& logPath)
{
    m_logPath = logPath;
    m_active = !logPath.isEmpty();
}

namespace {
// The box kind of a name as modalBoxName writes it.
std::optional<ModalBox> boxNamed(const QString& name)
{
    // ChartItemOptions has to stay the last enumerator or this bound has to move, as a kind beyond
    // it would not be found by name.
    for (int kind = 0; kind <= static_cast<int>(ModalBox::ChartItemOptions); ++kind) {
        if (modalBoxName(static_cast<ModalBox>(kind)) == name)
            return static_cast<ModalBox>(kind);
    }
    return std::nullopt;
}

QVariant answerOf(ModalBox box, const QString& text)
{
    switch (box) {
    case ModalBox::MessageBox:
        // Text that is not a number gives 0.
        return text.toInt();
    case ModalBox::OpenFileDialog:
    case ModalBox::SaveFileDialog:
        return text.isEmpty() ? QVariant() : QVariant(QStringList{text});
    case ModalBox::OptionsDialog: {
        // What the user does in the dialog, "name=value" a deed, "," between.
        QVariantMap deeds;
        // Only the first "=" divides a deed: "a=b=c" gives a the value "b=c". A name given twice
        // keeps its last value.
        for (const QString& deed : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
            deeds.insert(deed.section(QLatin1Char('='), 0, 0), deed.section(QLatin1Char('='), 1));
        return deeds;
    }
    default:
        return text;
    }
}
} // namespace

void ModalSeam::answerFromFile(const QString& answersPath)
{
    QFile file(answersPath);
    if (answersPath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    m_active = true;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // An empty answer still needs the tab before it to make three fields; other lines are
        // skipped.
        if (const auto box = boxNamed(fields.value(0)); box && fields.size() == 3)
            m_titledAnswers[{*box, fields[1]}].push_back({answerOf(*box, fields[2]), {}});
    }
}

void ModalSeam::openForUser(const QString& box)
{
    // Without a tab the title comes out empty, which intercept takes as every title; an unknown
    // kind adds nothing.
    if (const auto kind = boxNamed(box.section(QLatin1Char('\t'), 0, 0)))
        m_openedForUser.insert({*kind, box.section(QLatin1Char('\t'), 1)});
}

void ModalSeam::appendToLog(const ModalRecord& request) const
{
    QFile log(m_logPath);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QString text = request.text;
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    log.write((modalBoxName(request.box) + QLatin1Char('\t') + request.title + QLatin1Char('\t') + text
               + QLatin1Char('\n'))
                  .toUtf8());
}

ModalSeam& modalSeam()
{
    static ModalSeam seam = [] {
        ModalSeam made;
        // The log comes first because answerFromLog assigns the active flag: run later with no
        // path, it would switch off what answerFromFile turned on.
        made.answerFromLog(qEnvironmentVariable("VD_MODAL_LOG"));
        made.answerFromFile(qEnvironmentVariable("VD_MODAL_ANSWERS"));
        made.openForUser(qEnvironmentVariable("VD_MODAL_OPEN"));
        return made;
    }();
    return seam;
}

} // namespace platform::ui
