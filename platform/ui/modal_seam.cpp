#include "platform/ui/modal_seam.h"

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
    case ModalBox::PrintDialog:
        return QStringLiteral("print dialog");
    case ModalBox::OptionsDialog:
        return QStringLiteral("options dialog");
    }
    return QStringLiteral("box");
}

std::optional<QVariant> ModalSeam::intercept(ModalRecord request, const QVariant& unanswered)
{
    if (!m_active)
        return std::nullopt;
    auto& queue = m_answers[request.box];
    if (queue.empty()) {
        request.answer = unanswered;
        request.answeredByScript = false;
    } else {
        request.answer = queue.front();
        request.answeredByScript = true;
        queue.pop_front();
    }
    m_shown.push_back(request);
    return request.answer;
}

void ModalSeam::queueAnswer(ModalBox box, const QVariant& answer)
{
    m_answers[box].push_back(answer);
}

int ModalSeam::queuedAnswers(ModalBox box) const
{
    const auto it = m_answers.find(box);
    return it == m_answers.end() ? 0 : static_cast<int>(it->second.size());
}

void ModalSeam::reset()
{
    m_active = false;
    m_answers.clear();
    m_shown.clear();
}

ModalSeam& modalSeam()
{
    static ModalSeam seam;
    return seam;
}

} // namespace platform::ui
