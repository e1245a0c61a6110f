// Scripts the program's modal questions for a test: say in advance how each
// message box (input box, date picker, file dialog) is to be answered, run
// the code, then read what the boxes showed. While a script lives no box
// window opens. When it ends it reports, as a test failure, every box that
// found no answer and every answer that no box took.
//
//   ModalScript script;
//   script.answerMessageBox(CD_frmMsgbox::Yes);
//   runTheCode();
//   EXPECT_EQ(script.shown().at(0).text, "Are you sure you want to quit?");
#pragma once

#include "platform/ui/modal_seam.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QPoint>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <ostream>
#include <vector>

namespace platform::ui {
inline void PrintTo(const ModalRecord& record, std::ostream* os)
{
    *os << modalBoxName(record.box).toStdString() << " of kind " << record.type << " titled \""
        << record.title.toStdString() << "\": \"" << record.text.toStdString() << "\" answered "
        << record.answer.toString().toStdString() << (record.answeredByScript ? "" : " (no scripted answer)");
}
} // namespace platform::ui

class ModalScript {
public:
    ModalScript()
    {
        seam().reset();
        seam().setScriptActive(true);
    }
    ~ModalScript()
    {
        verify();
        seam().reset();
    }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    ModalScript& answer(platform::ui::ModalBox box, const QVariant& value)
    {
        seam().queueAnswer(box, value);
        return *this;
    }
    // 1 OK, 2 Cancel, 6 Yes, 7 No.
    ModalScript& answerMessageBox(int value) { return answer(platform::ui::ModalBox::MessageBox, value); }
    // The exception list is closed with OK; its messages are in the record's details ("messages").
    ModalScript& closeExceptionList() { return answer(platform::ui::ModalBox::ExceptionList, true); }
    // The name input box: one try, the text typed before OK. A refused name
    // keeps the box open for the next try; a box without tries left is cancelled.
    ModalScript& typeName(const QString& typed) { return answer(platform::ui::ModalBox::InputBox, typed); }
    ModalScript& cancelInputBox() { return answer(platform::ui::ModalBox::InputBox, QVariant()); }
    // The date picker: one click on a day. A refused day keeps the picker open
    // for the next click; a picker without clicks left is closed without a pick.
    ModalScript& clickDay(const QDate& day) { return answer(platform::ui::ModalBox::DatePicker, day); }
    ModalScript& closeDatePicker() { return answer(platform::ui::ModalBox::DatePicker, QVariant()); }
    // The file dialogs: the full paths of the chosen files, or a cancel.
    ModalScript& chooseFiles(const QStringList& paths)
    {
        return answer(platform::ui::ModalBox::OpenFileDialog, paths);
    }
    // `meanwhile` runs while the dialog waits for the user.
    ModalScript& chooseSaveFile(const QString& path, std::function<void()> meanwhile = {})
    {
        seam().queueAnswer(platform::ui::ModalBox::SaveFileDialog, QStringList{path}, std::move(meanwhile));
        return *this;
    }
    ModalScript& cancelFileDialog(platform::ui::ModalBox box) { return answer(box, QVariant()); }
    // The chart colour popup: a mouse button released over row `row` of list
    // `list` (1 to 5), or Escape.
    ModalScript& pickColour(int list, int row) { return answer(platform::ui::ModalBox::ColourPicker, QPoint(list, row)); }
    ModalScript& escapeColourPicker() { return answer(platform::ui::ModalBox::ColourPicker, QVariant()); }
    // An options dialog: what the user does in it, by control name, in the
    // order the dialog documents (for example {"chkIncludeCash", false},
    // {"cmbPortfolioName", 2}, {"key", "Enter"}); cancelOptionsDialog presses Escape.
    ModalScript& answerOptionsDialog(const QVariantMap& actions)
    {
        return answer(platform::ui::ModalBox::OptionsDialog, actions);
    }
    ModalScript& cancelOptionsDialog() { return answer(platform::ui::ModalBox::OptionsDialog, QVariant()); }
    // The print dialog: print to a PDF file at `path`, or cancel.
    ModalScript& printToPdf(const QString& path) { return answer(platform::ui::ModalBox::PrintDialog, path); }
    ModalScript& cancelPrintDialog() { return answer(platform::ui::ModalBox::PrintDialog, QVariant()); }

    // A chart item's options dialog: one try, the texts typed into its boxes
    // (or the entry picked from its list) before OK or Enter. A refused try
    // keeps the dialog open for the next; a dialog without tries left is left
    // with Exit, as is one answered by exitOptions (Exit or Escape).
    ModalScript& typeOptions(const QStringList& typed) { return answer(platform::ui::ModalBox::ChartItemOptions, typed); }
    ModalScript& exitOptions() { return answer(platform::ui::ModalBox::ChartItemOptions, QVariant()); }

    // Every box shown so far, in order.
    const std::vector<platform::ui::ModalRecord>& shown() const { return seam().shown(); }
    std::vector<platform::ui::ModalRecord> shown(platform::ui::ModalBox box) const
    {
        std::vector<platform::ui::ModalRecord> records;
        for (const auto& record : seam().shown()) {
            if (record.box == box)
                records.push_back(record);
        }
        return records;
    }
    // The messages of the last exception list shown; none when none was.
    QStringList lastExceptionList() const
    {
        const auto lists = shown(platform::ui::ModalBox::ExceptionList);
        return lists.empty() ? QStringList() : lists.back().details.value(QStringLiteral("messages")).toStringList();
    }

    // Reports unanswered boxes and unused answers now (the end of the script does it otherwise).
    void verify()
    {
        if (m_verified)
            return;
        m_verified = true;
        for (const auto& record : seam().shown()) {
            if (!record.answeredByScript)
                ADD_FAILURE() << "A box was shown without a scripted answer: " << ::testing::PrintToString(record);
        }
        for (const auto box : {platform::ui::ModalBox::MessageBox, platform::ui::ModalBox::InputBox,
                               platform::ui::ModalBox::DatePicker, platform::ui::ModalBox::OpenFileDialog,
                               platform::ui::ModalBox::SaveFileDialog, platform::ui::ModalBox::ExceptionList,
                               platform::ui::ModalBox::ColourPicker, platform::ui::ModalBox::OptionsDialog,
                               platform::ui::ModalBox::PrintDialog, platform::ui::ModalBox::ChartItemOptions}) {
            if (const int left = seam().queuedAnswers(box); left > 0)
                ADD_FAILURE() << left << " scripted answer(s) for the " << platform::ui::modalBoxName(box).toStdString()
                              << " were never asked for";
        }
    }

private:
    static platform::ui::ModalSeam& seam() { return platform::ui::modalSeam(); }

    bool m_verified = false;
};
