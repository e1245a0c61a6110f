/*
 * The seam stands between the program and its modal boxes: intercept is asked before a box opens,
 * and gives either an answer to use in its place or an empty optional, which lets the box open.
 * Answers come from queues filled in code or from a file, and the seam records the boxes it has
 * answered. Most tests use a seam of their own; the last goes through the shared one, where
 * ModalScript turns scripted problems into test failures.
 */
#include "platform/ui/modal_seam.h"

#include "tests/support/modal_script.h"
#include "tests/support/printers.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace modal_seam_test {
using namespace platform::ui;

namespace {
// Leaves the title at its default; tests that match on titles set it afterwards.
ModalRecord question(ModalBox box, const QString& text)
{
    ModalRecord record;
    record.box = box;
    record.text = text;
    return record;
}
} // namespace

TEST(ModalSeam, lets_boxes_open_while_no_script_is_active)
{
    ModalSeam seam;
    seam.queueAnswer(ModalBox::MessageBox, 6);
    // Neither the queued 6 nor the fallback 7 is given while scripting is off, and the box is not
    // recorded.
    EXPECT_FALSE(seam.intercept(question(ModalBox::MessageBox, "Quit?"), 7).has_value());
    EXPECT_TRUE(seam.shown().empty());
}

TEST(ModalSeam, answers_each_kind_of_box_from_its_own_queue_in_order)
{
    ModalSeam seam;
    seam.setScriptActive(true);
    seam.queueAnswer(ModalBox::MessageBox, 6);
    seam.queueAnswer(ModalBox::InputBox, QStringLiteral("Growth"));
    seam.queueAnswer(ModalBox::MessageBox, 2);

    EXPECT_EQ(seam.intercept(question(ModalBox::MessageBox, "first"), 1), QVariant(6));
    // The input box is asked for between two message boxes and takes nothing from their queue, so
    // the second message box still gets 2.
    EXPECT_EQ(seam.intercept(question(ModalBox::InputBox, "name"), QString()), QVariant(QStringLiteral("Growth")));
    EXPECT_EQ(seam.intercept(question(ModalBox::MessageBox, "second"), 1), QVariant(2));
    // Nothing left for the date picker: it gets the caller's answer for an unanswered box.
    EXPECT_EQ(seam.intercept(question(ModalBox::DatePicker, "date"), QStringLiteral("none")),
              QVariant(QStringLiteral("none")));

    // Boxes are recorded in the order asked, including the date picker that got only its fallback;
    // answeredByScript tells the two cases apart.
    ASSERT_EQ(seam.shown().size(), 4u);
    EXPECT_EQ(seam.shown()[1].text, "name");
    EXPECT_EQ(seam.shown()[2].answer, QVariant(2));
    EXPECT_TRUE(seam.shown()[2].answeredByScript);
    EXPECT_FALSE(seam.shown()[3].answeredByScript);

    seam.reset();
    EXPECT_FALSE(seam.scriptActive());
    EXPECT_TRUE(seam.shown().empty());
}

// A program that a test starts takes its answers from a file: each goes
// to the first box of its kind and title, so that boxes the test did not
// foresee (answered as unanswered) take none of them.
TEST(ModalSeam, answers_boxes_of_a_kind_and_title_from_a_file)
{
    QTemporaryDir folder;
    QFile file(folder.filePath("answers.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each line is kind, title and answer, separated by tabs, so titles and paths may hold spaces.
    // The last line names an unknown kind, and the other answers must still work beside it.
    file.write("message box\tRestore Confirmation\t6\n"
               "open file dialog\tSelect archive:\t/x/a b.zip\n"
               "save file dialog\tChoose archive location:\t\n"
               "options dialog\tReport\tcmbPortfolioName=1,click=lblOK\n"
               "no such box\tAny\t1\n");
    // Closing writes out the buffered text before the seam opens the file by its path.
    file.close();
    ModalSeam seam;
    seam.answerFromFile(folder.filePath("answers.txt"));
    const auto ask = [&](ModalBox box, const QString& title, const QVariant& unanswered) {
        ModalRecord record = question(box, "text");
        record.title = title;
        return seam.intercept(record, unanswered);
    };
    // The other title gets the fallback 1 and leaves the 6 for "Restore Confirmation", which takes
    // it once; the second such box falls back to 7.
    EXPECT_EQ(ask(ModalBox::MessageBox, "Increase Screen Resolution", 1), QVariant(1));
    EXPECT_EQ(ask(ModalBox::MessageBox, "Restore Confirmation", 7), QVariant(6));
    EXPECT_EQ(ask(ModalBox::MessageBox, "Restore Confirmation", 7), QVariant(7));
    EXPECT_EQ(ask(ModalBox::OpenFileDialog, "Select archive:", QVariant()), QVariant(QStringList{"/x/a b.zip"}));
    // An empty answer in the file still counts as one: the result holds an invalid QVariant, not
    // the fallback list and not an empty optional.
    EXPECT_EQ(ask(ModalBox::SaveFileDialog, "Choose archive location:", QStringList{"kept"}), QVariant());
    // The answer is split at commas and then at the equals sign, and the values stay text: "1",
    // not the number 1.
    EXPECT_EQ(ask(ModalBox::OptionsDialog, "Report", QVariant()),
              QVariant(QVariantMap{{"cmbPortfolioName", "1"}, {"click", "lblOK"}}));
    ASSERT_EQ(seam.shown().size(), 6u);
    EXPECT_FALSE(seam.shown()[0].answeredByScript);
    EXPECT_TRUE(seam.shown()[1].answeredByScript);
}

TEST(ModalSeam, lets_the_boxes_opened_for_the_user_open_until_an_end_makes_every_box_answered)
{
    ModalSeam seam;
    seam.setScriptActive(true);
    // With a title, only that kind and title together open; a kind alone, as on the next line,
    // opens whatever the title.
    seam.openForUser("save file dialog\tChoose archive location:");
    seam.openForUser("input box");
    const auto ask = [&](ModalBox box, const QString& title) {
        ModalRecord record = question(box, "text");
        record.title = title;
        return seam.intercept(record, 2);
    };
    EXPECT_FALSE(ask(ModalBox::SaveFileDialog, "Choose archive location:").has_value());
    EXPECT_EQ(ask(ModalBox::SaveFileDialog, "Elsewhere"), QVariant(2));
    EXPECT_FALSE(ask(ModalBox::InputBox, "Any title").has_value());
    EXPECT_EQ(ask(ModalBox::MessageBox, "Choose archive location:"), QVariant(2));
    // The program's end answers every box.
    seam.setScriptActive(true);
    // Activating the script again drops the exceptions, so the same save dialog that opened above
    // now gets the fallback 2.
    EXPECT_EQ(ask(ModalBox::SaveFileDialog, "Choose archive location:"), QVariant(2));
}

TEST(ModalScript, reports_boxes_without_an_answer_and_answers_never_asked_for)
{
    // The script lives inside the braces so that failures raised when it goes out of scope are
    // caught too. The macro passes only if the block gives exactly one non-fatal failure holding
    // the quoted words.
    EXPECT_NONFATAL_FAILURE(
        {
            ModalScript script;
            modalSeam().intercept(question(ModalBox::MessageBox, "Unexpected"), 1);
        },
        "without a scripted answer");
    EXPECT_NONFATAL_FAILURE(
        {
            ModalScript script;
            script.answerMessageBox(6);
        },
        "never asked for");
    // The shared seam must be left inactive, or later tests would have their boxes answered.
    EXPECT_FALSE(modalSeam().scriptActive());
}
} // namespace modal_seam_test
