/*
 * Asks for names through InptBox and checks both the returned text and the message boxes shown on
 * the way. Most tests queue answers in a ModalScript, which are used up in order: a refused name
 * takes one answer for the message and another for the next try. The others open the real box and
 * act on it from a zero timer, because InptBox does not return until the box has closed. The names
 * already in use come from a temporary folder and two string lists, handed over as functions.
 * Cancelling gives back the text the caller passed in.
 */
#include "vd/ui_common/CD_frmInput.h"

#include "interface_fixture.h"
#include "platform/ui/loaded_forms.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace CD_frmInput_test {
using namespace vd;
using platform::ui::ModalBox;

namespace {

// Each test has its own temporary folder, deleted along with the fixture, so a file made by one
// test cannot make a name taken in another.
class NameInputBox : public InterfaceTest {
protected:
    void SetUp() override
    {
        InterfaceTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // that could not be created.
        ASSERT_TRUE(m_folder.isValid());
        chartSetFolder = folder("Chart Sets");
        watchListFolder = folder("Watch Lists");
    }

    // Creates the subfolder and returns its path with a slash at the end, so that tests can append
    // a file name directly.
    QString folder(const QString& name)
    {
        QDir(m_folder.path()).mkpath(name);
        return m_folder.path() + QLatin1Char('/') + name + QLatin1Char('/');
    }
    // An empty file will do, since only file names are listed. A failed ASSERT leaves this
    // function but not the calling test.
    static void touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // What the box's callers hand it: the files of the two folders and the
    // stored names, as their owners list them.
    inputbox::NameSources namesInUse() const
    {
        // The inner function keeps its own copy of the path because it runs after filesIn has
        // returned. It reads the folder at each call and so sees files touched after the fixture
        // was set up.
        const auto filesIn = [](const QString& folder) {
            return [folder] { return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot); };
        };
        // The two string lists are read through `this` when they are asked for, so a test can fill
        // them at any point before ask(). The fixture must outlive the returned object.
        return {.chartSetFiles = filesIn(chartSetFolder),
                .watchListFiles = filesIn(watchListFolder),
                .filterSetNames = [this] { return filterSets; },
                .portfolioNames = [this] { return portfolios; }};
    }
    QString ask(std::int16_t kind, const QString& given) const
    {
        return CD_frmInput::InptBox(kind, 30, given, namesInUse());
    }

    QString chartSetFolder;
    QString watchListFolder;
    QStringList filterSets;
    QStringList portfolios;

private:
    QTemporaryDir m_folder;
};

// Shows a real box (no script) and lets `act` deal with it once it is on display.
QString askForReal(std::int16_t kind, const QString& given, const std::function<void(CD_frmInput&)>& act,
                   const inputbox::NameSources& namesInUse = {})
{
    // Queued first because InptBox blocks below. `act` is copied into the timer's function and has
    // to close the box, or InptBox would not return.
    QTimer::singleShot(0, [act] {
        // The cast gives null both when no modal window is up and when the one on top is of
        // another class.
        auto* box = qobject_cast<CD_frmInput*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no input box on display";
            // Takes down whatever modal window is there instead, so that the wait can end and the
            // failure be reported.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->hide();
            return;
        }
        act(*box);
    });
    return CD_frmInput::InptBox(kind, 30, given, namesInUse);
}

QLineEdit* textBox(CD_frmInput& box) { return box.findChild<QLineEdit*>(QStringLiteral("txtInput")); }

} // namespace

TEST_F(NameInputBox, a_chart_set_name_of_31_characters_is_refused_and_one_of_30_accepted)
{
    ModalScript script;
    // The three answers are one refused try, the OK to its message and a second try: 31 characters
    // are one over the limit, 30 just meet it.
    script.typeName(QString(31, u'c')).answerMessageBox(CD_frmMsgbox::Ok).typeName(QString(30, u'c'));
    EXPECT_EQ(ask(kAddChartSet, QString()), QString(30, u'c'));
    const auto messages = script.shown(ModalBox::MessageBox);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "New chart-layout name must be between 1 and 30 characters long");
    EXPECT_EQ(messages[0].title, "Rename error");
    EXPECT_EQ(messages[0].type, CD_frmMsgbox::OkOnly);
    // No form may stay loaded, neither the input box nor the message box.
    EXPECT_EQ(platform::ui::loadedForms().count(), 0);
}

TEST_F(NameInputBox, shows_its_purpose_and_the_given_name_selected)
{
    ModalScript script;
    // What the box showed is the point here, so it is simply cancelled and the returned text is
    // ignored.
    script.cancelInputBox();
    ask(kRenameWatchList, QStringLiteral("Banks"));
    const auto shown = script.shown(ModalBox::InputBox);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].type, kRenameWatchList);
    EXPECT_EQ(shown[0].text, "Banks");
    EXPECT_EQ(shown[0].details.value("selectedText").toString(), "Banks");
    EXPECT_EQ(shown[0].details.value("header").toString(), "INPUTBOX_RENAMEWATCHLIST");
    EXPECT_EQ(shown[0].details.value("maxLength").toInt(), 30);
}

TEST_F(NameInputBox, a_reserved_watch_list_name_is_refused_and_a_slash_comes_back_tagged)
{
    ModalScript script;
    script.typeName("ALL").answerMessageBox(CD_frmMsgbox::Ok).typeName(" my/list ");
    // The blanks around the name go and the slash becomes %F: " my/list " turns into "my/list" and
    // then "my%Flist".
    EXPECT_EQ(ask(kAddWatchList, QString()), "my%Flist");
    const auto messages = script.shown(ModalBox::MessageBox);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Cannot name a watchlist ALL, this is a reserved keyword");
    EXPECT_EQ(messages[0].title, "Error");
    // The second try found the refused name still typed, all of it selected.
    const auto tries = script.shown(ModalBox::InputBox);
    ASSERT_EQ(tries.size(), 2u);
    EXPECT_EQ(tries[1].text, "ALL");
    EXPECT_EQ(tries[1].details.value("selectedText").toString(), "ALL");
}

TEST_F(NameInputBox, a_list_file_of_the_same_name_in_another_case_refuses_the_name)
{
    // List files carry the tagged name. The typed "TECH/MEDIA" has to be tagged as "TECH%FMEDIA"
    // before it can match "Tech%FMedia" with case ignored.
    touch(watchListFolder + "Tech%FMedia.vdl");
    ModalScript script;
    script.typeName("TECH/MEDIA").answerMessageBox(CD_frmMsgbox::Ok).cancelInputBox();
    // Cancelling after a refusal returns the given text, which is empty when a list is being
    // added.
    EXPECT_EQ(ask(kAddWatchList, QString()), QString());
    ASSERT_EQ(script.shown(ModalBox::MessageBox).size(), 1u);
    EXPECT_EQ(script.shown(ModalBox::MessageBox)[0].text, "A market watch list with that name already exists.");
    EXPECT_EQ(script.shown(ModalBox::MessageBox)[0].title, "Renaming Error");
}

TEST_F(NameInputBox, a_filter_set_differing_only_in_case_is_in_use)
{
    filterSets = {QStringLiteral("Breakouts")};
    ModalScript script;
    // Whole names are compared: "BREAKOUTS" is taken, while "Breakouts 2" passes although it
    // starts with a name in use.
    script.typeName("BREAKOUTS").answerMessageBox(CD_frmMsgbox::Ok).typeName("Breakouts 2");
    EXPECT_EQ(ask(kAddFilterSet, QString()), "Breakouts 2");
    ASSERT_EQ(script.shown(ModalBox::MessageBox).size(), 1u);
    EXPECT_EQ(script.shown(ModalBox::MessageBox)[0].text, "A filter-set of that name already exists");
    EXPECT_EQ(script.shown(ModalBox::MessageBox)[0].title, "Error");
}

TEST_F(NameInputBox, a_refused_rename_puts_the_old_name_back_selected)
{
    touch(chartSetFolder + "Daily.vdc");
    ModalScript script;
    script.typeName("daily").answerMessageBox(CD_frmMsgbox::Ok).cancelInputBox();
    EXPECT_EQ(ask(kRenameChartSet, QStringLiteral("Intraday")), "Intraday");
    const auto tries = script.shown(ModalBox::InputBox);
    ASSERT_EQ(tries.size(), 2u);
    // When renaming, the box returns to the given name after a refusal. When adding, as in the
    // reserved-name test, it keeps the refused text.
    EXPECT_EQ(tries[1].text, "Intraday");
    EXPECT_EQ(tries[1].details.value("selectedText").toString(), "Intraday");
}

TEST_F(NameInputBox, a_portfolio_of_the_market_refuses_its_name)
{
    // Stored names are padded to 30 characters.
    portfolios = {QStringLiteral("Income").leftJustified(30)};
    ModalScript script;
    // The stored name is "Income" followed by 24 blanks, so the padding must be left out of the
    // comparison for the typed name to match.
    script.typeName("Income").answerMessageBox(CD_frmMsgbox::Ok).cancelInputBox();
    EXPECT_EQ(ask(kRenamePortfolio, QStringLiteral("Growth")), "Growth");
    ASSERT_EQ(script.shown(ModalBox::MessageBox).size(), 1u);
    EXPECT_EQ(script.shown(ModalBox::MessageBox)[0].text, "A portfolio of that name already exists");
}

TEST_F(NameInputBox, blanks_only_are_refused_as_an_empty_name)
{
    ModalScript script;
    // The four blanks are trimmed before the length is checked, so the message is the one for an
    // empty name.
    script.typeName("    ").answerMessageBox(CD_frmMsgbox::Ok).cancelInputBox();
    EXPECT_EQ(ask(kRenamePortfolio, QStringLiteral("Growth")), "Growth");
    ASSERT_EQ(script.shown(ModalBox::MessageBox).size(), 1u);
    EXPECT_EQ(script.shown(ModalBox::MessageBox)[0].text, "Invalid name, please enter a name above zero characters");
}

TEST_F(NameInputBox, cancel_and_the_cancel_marker_give_back_the_given_text)
{
    {
        ModalScript script;
        script.cancelInputBox();
        EXPECT_EQ(ask(kRenameFilterSet, QStringLiteral("Gaps")), "Gaps");
    }
    {
        ModalScript script;
        // Typing this marker counts as a cancel: the result is the given "Gaps", not the typed
        // text.
        script.typeName("%%OldText%%");
        EXPECT_EQ(ask(kRenameFilterSet, QStringLiteral("Gaps")), "Gaps");
    }
}

TEST_F(NameInputBox, an_unknown_kind_is_a_fatal_error_of_the_box)
{
    ModalScript script;
    try {
        // The call must throw, which skips the failure on the next line. The error has to name the
        // box and its procedure as its source.
        ask(2, QString());
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalError& error) {
        EXPECT_EQ(error.module(), "CD_frmInput");
        EXPECT_EQ(error.procedure(), "InptBox");
    }
}

// The real box, answered by the keyboard and the mouse.
TEST_F(NameInputBox, escape_returns_the_given_text_and_enter_accepts_the_typed_name)
{
    EXPECT_EQ(askForReal(kRenameWatchList, "Banks",
                         [](CD_frmInput& box) {
                             // The text is changed before Escape, so getting "Banks" back shows
                             // that the edit was dropped.
                             textBox(box)->setText("Miners");
                             QTest::keyClick(textBox(box), Qt::Key_Escape);
                         }),
              "Banks");
    EXPECT_EQ(askForReal(kRenameWatchList, "Banks",
                         [](CD_frmInput& box) {
                             // The box opens with "Banks" selected, so the typed keys replace it
                             // without any clearing. The dot is then tagged as %L, which gives
                             // "Gold%L".
                             QTest::keyClicks(textBox(box), "Gold.");
                             QTest::keyClick(textBox(box), Qt::Key_Return);
                         }),
              "Gold%L");
    EXPECT_EQ(platform::ui::loadedForms().count(), 0);
}

TEST_F(NameInputBox, the_labels_confirm_and_cancel_and_closing_the_window_cancels)
{
    // Builds an action that types a name and clicks the given label. The pointer is kept until the
    // box is up, so it must refer to text that lasts, such as a literal.
    auto click = [](const char* label) {
        return [label](CD_frmInput& box) {
            textBox(box)->setText("Energy");
            QTest::mouseClick(box.findChild<QWidget*>(QString::fromLatin1(label)), Qt::LeftButton);
        };
    };
    EXPECT_EQ(askForReal(kAddFilterSet, "", click("lblOK")), "Energy");
    // "Energy" was typed here as well, so an empty result means that the given text came back.
    EXPECT_EQ(askForReal(kAddFilterSet, "", click("lblQuit")), "");
    // Closing the window must not let the typed text through; it ends like the cancel label.
    EXPECT_EQ(askForReal(kAddFilterSet, "", [](CD_frmInput& box) {
                  textBox(box)->setText("Unchecked");
                  box.close();
              }),
              "");
}
} // namespace CD_frmInput_test
