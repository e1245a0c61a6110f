/*
 * Tests the message box at three levels: the button positions as a plain calculation, the real
 * window answered by mouse and keyboard, and scripted answers that need no window. VD_Msgbox
 * returns only when the box has been answered, so ask() queues an action on a zero timer and
 * passes it the box once that is on display. An action can read labels, sizes and positions, but
 * it must end by answering or closing the box, or ask() would keep waiting. The scripted tests
 * queue their answers first and then read back what each box would have shown.
 */
#include "vd/ui_common/CD_frmMsgbox.h"

#include "interface_fixture.h"
#include "platform/ui/modal_seam.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "vd/core/fatal_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

namespace CD_frmMsgbox_test {
using namespace vd;
using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

namespace {

using Action = std::function<void(CD_frmMsgbox&)>;

// Gives the box on top, so with one box opened from inside another it is the inner one. The result
// is null when the active modal window is of another class or there is none.
CD_frmMsgbox* boxOnDisplay()
{
    return qobject_cast<CD_frmMsgbox*>(QApplication::activeModalWidget());
}

// Shows a real box and lets `act` deal with it once it is on display.
int ask(int kind, const Action& act, const QString& message = QStringLiteral("Message"),
        const QString& title = QStringLiteral("Title"))
{
    // Must be queued before VD_Msgbox blocks. The action is copied into the timer's function, so a
    // temporary one may be passed.
    QTimer::singleShot(0, [act] {
        CD_frmMsgbox* box = boxOnDisplay();
        if (!box) {
            ADD_FAILURE() << "no message box on display";
            // Hides any other modal window, so that the wait below can end and the failure be
            // reported.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->hide();
            return;
        }
        act(*box);
    });
    return CD_frmMsgbox::VD_Msgbox(message, kind, title);
}

// Returns an action to be run later. It keeps the bare pointer, so the name must be a literal or
// other text that lasts until then.
Action click(const char* button)
{
    return [button](CD_frmMsgbox& box) {
        QTest::mouseClick(box.findChild<QWidget*>(QString::fromLatin1(button)), Qt::LeftButton, {}, QPoint(20, 10));
    };
}

// Keys count wherever the focus is inside the box: here they go to the message.
Action release(Qt::Key key)
{
    return [key](CD_frmMsgbox& box) { QTest::keyClick(box.findChild<QWidget*>(QStringLiteral("lblMsg")), key); };
}

// The visible buttons of the box on display and their left edges in twips.
std::map<QString, int> visibleButtons(const CD_frmMsgbox& box)
{
    std::map<QString, int> lefts;
    for (const char* name : {"picOK", "picYes", "picNo", "picCancel"}) {
        const auto* button = box.findChild<QWidget*>(QString::fromLatin1(name));
        // A child counts as visible only while its window is shown, so this has to be called from
        // inside an action. The factor 15 turns pixels into twips at 96 dots per inch (1440 / 96):
        // x = 218 gives 3270.
        if (button->isVisible())
            lefts[QString::fromLatin1(name)] = button->x() * 15;
    }
    return lefts;
}

using MessageBox = InterfaceTest;

} // namespace

TEST(MessageBoxLayout, buttons_stand_against_the_message_edge_sixty_twips_apart)
{
    using msgbox::ButtonPlace;
    auto lefts = [](int kind) {
        std::vector<std::pair<std::string, int>> places;
        for (const ButtonPlace& place : msgbox::buttonPlaces(kind, 4275, 1005))
            places.emplace_back(place.button.toStdString(), place.left);
        return places;
    };
    // The buttons are placed from the right: 4275 - 1005 = 3270 for the last one, then 3270 - 60 -
    // 1005 = 2205, and 2205 - 60 - 1005 = 1140.
    EXPECT_THAT(lefts(CD_frmMsgbox::OkOnly), ElementsAre(Pair("picOK", 3270)));
    EXPECT_THAT(lefts(CD_frmMsgbox::YesNo), ElementsAre(Pair("picYes", 2205), Pair("picNo", 3270)));
    EXPECT_THAT(lefts(CD_frmMsgbox::YesNoCancel),
                ElementsAre(Pair("picYes", 1140), Pair("picNo", 2205), Pair("picCancel", 3270)));
    // The layout answers an unknown kind with no buttons; it is VD_Msgbox that treats such a kind
    // as a fatal error.
    EXPECT_TRUE(lefts(1).empty());
}

TEST_F(MessageBox, answers_every_button_and_key_of_every_kind)
{
    // Escape gives the most cautious answer a kind has: Cancel with three buttons, No with two, Ok
    // with one. Enter gives Yes, or Ok where that is the only button; both Enter keys are tried.
    const struct {
        const char* what;
        int kind;
        Action act;
        int answer;
    } cases[] = {
        {"OK clicked", CD_frmMsgbox::OkOnly, click("picOK"), CD_frmMsgbox::Ok},
        {"OK box, Escape", CD_frmMsgbox::OkOnly, release(Qt::Key_Escape), CD_frmMsgbox::Ok},
        {"OK box, Enter", CD_frmMsgbox::OkOnly, release(Qt::Key_Return), CD_frmMsgbox::Ok},
        {"Yes/No/Cancel, Yes clicked", CD_frmMsgbox::YesNoCancel, click("picYes"), CD_frmMsgbox::Yes},
        {"Yes/No/Cancel, No clicked", CD_frmMsgbox::YesNoCancel, click("picNo"), CD_frmMsgbox::No},
        {"Yes/No/Cancel, Cancel clicked", CD_frmMsgbox::YesNoCancel, click("picCancel"), CD_frmMsgbox::Cancel},
        {"Yes/No/Cancel, Escape", CD_frmMsgbox::YesNoCancel, release(Qt::Key_Escape), CD_frmMsgbox::Cancel},
        {"Yes/No/Cancel, Enter", CD_frmMsgbox::YesNoCancel, release(Qt::Key_Enter), CD_frmMsgbox::Yes},
        {"Yes/No, Yes clicked", CD_frmMsgbox::YesNo, click("picYes"), CD_frmMsgbox::Yes},
        {"Yes/No, No clicked", CD_frmMsgbox::YesNo, click("picNo"), CD_frmMsgbox::No},
        {"Yes/No, Escape", CD_frmMsgbox::YesNo, release(Qt::Key_Escape), CD_frmMsgbox::No},
        {"Yes/No, Enter", CD_frmMsgbox::YesNo, release(Qt::Key_Return), CD_frmMsgbox::Yes},
        // Closed by the window system: as Escape.
        {"Yes/No, closed", CD_frmMsgbox::YesNo, [](CD_frmMsgbox& box) { box.close(); }, CD_frmMsgbox::No},
    };
    for (const auto& c : cases) {
        // Adds the case's description to a failure message, since all cases share the one check
        // below.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ask(c.kind, c.act), c.answer);
    }
    // Each box must be unloaded after its answer, whether it was clicked, answered by key or
    // closed.
    EXPECT_EQ(platform::ui::loadedForms().count(), 0);
}

TEST_F(MessageBox, other_keys_and_clicks_outside_the_buttons_give_no_answer)
{
    int answer = ask(CD_frmMsgbox::YesNo, [](CD_frmMsgbox& box) {
        QTest::keyClick(box.findChild<QWidget*>(QStringLiteral("lblMsg")), Qt::Key_Y);
        QTest::mouseClick(box.findChild<QWidget*>(QStringLiteral("lblTitle")), Qt::LeftButton);
        // Noted before the click on No, which closes the box and would make the check fail.
        const bool stillOpen = box.isVisible();
        QTest::mouseClick(box.findChild<QWidget*>(QStringLiteral("picNo")), Qt::LeftButton);
        EXPECT_TRUE(stillOpen);
    });
    // Had the Y key counted as an answer, this would be Yes.
    EXPECT_EQ(answer, CD_frmMsgbox::No);
}

TEST_F(MessageBox, shows_only_the_buttons_of_its_kind_in_their_places)
{
    std::vector<std::map<QString, int>> shown;
    // Notes the buttons while the box is still up, then closes it with Escape so that ask() can
    // return.
    const Action look = [&shown](CD_frmMsgbox& box) {
        shown.push_back(visibleButtons(box));
        release(Qt::Key_Escape)(box);
    };
    ask(CD_frmMsgbox::YesNoCancel, look);
    ask(CD_frmMsgbox::OkOnly, look); // a fresh box: the previous kind's buttons are gone
    ask(CD_frmMsgbox::YesNo, look);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_THAT(shown[0], UnorderedElementsAre(Pair("picYes", 1140), Pair("picNo", 2205), Pair("picCancel", 3270)));
    // OK stands where the last button of the other kinds stands, at 3270.
    EXPECT_THAT(shown[1], UnorderedElementsAre(Pair("picOK", 3270)));
    EXPECT_THAT(shown[2], UnorderedElementsAre(Pair("picYes", 2205), Pair("picNo", 3270)));
}

TEST_F(MessageBox, shows_trimmed_texts_in_a_box_that_never_grows)
{
    QString message, title;
    QSize boxSize, messageSize;
    Qt::WindowModality modality = Qt::NonModal;
    // Twenty times 22 characters, 440 in all, so that a box which fitted itself to its text would
    // clearly grow.
    const QString longMessage = QStringLiteral("A long line of words. ").repeated(20);
    ask(
        CD_frmMsgbox::OkOnly,
        [&](CD_frmMsgbox& box) {
            // Everything is copied out while the box is on display; the checks run after ask() has
            // returned and the box is closed.
            message = box.findChild<QLabel*>(QStringLiteral("lblMsg"))->text();
            title = box.findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
            boxSize = box.size();
            messageSize = box.findChild<QLabel*>(QStringLiteral("lblMsg"))->size();
            modality = box.windowModality();
            release(Qt::Key_Return)(box);
        },
        QStringLiteral("   ") + longMessage, QStringLiteral("  Notice  "));
    EXPECT_EQ(message, longMessage.trimmed());
    EXPECT_EQ(title, "Notice");
    EXPECT_EQ(boxSize, QSize(296, 128));
    EXPECT_EQ(messageSize, QSize(276, 58));
    EXPECT_EQ(modality, Qt::ApplicationModal);

    ask(CD_frmMsgbox::OkOnly, [&](CD_frmMsgbox& box) {
        title = box.findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
        release(Qt::Key_Escape)(box);
    }, QStringLiteral("Done"), QString());
    // `title` still held "Notice" from the first box, so an empty value shows that the second box
    // really had no title.
    EXPECT_EQ(title, "");
}

TEST_F(MessageBox, a_box_opened_from_inside_another_gives_each_its_own_answer)
{
    int inner = 0;
    bool innerOnTop = false;
    const int outer = ask(
        CD_frmMsgbox::YesNoCancel,
        [&](CD_frmMsgbox& outerBox) {
            // The inner ask() runs inside the outer box's action, so the outer box stays open and
            // unanswered until the inner one has returned.
            inner = ask(
                CD_frmMsgbox::YesNo,
                [&](CD_frmMsgbox& innerBox) {
                    // The two must be separate objects, with the outer one still visible and the
                    // inner one carrying its own text.
                    innerOnTop = &innerBox != &outerBox && outerBox.isVisible() &&
                                 innerBox.findChild<QLabel*>(QStringLiteral("lblMsg"))->text() == "Inner";
                    release(Qt::Key_Escape)(innerBox);
                },
                QStringLiteral("Inner"), QStringLiteral("Inner"));
            click("picYes")(outerBox);
        },
        QStringLiteral("Outer"), QStringLiteral("Outer"));
    EXPECT_TRUE(innerOnTop);
    EXPECT_EQ(inner, CD_frmMsgbox::No);
    // Different answers are used on purpose: if the boxes shared one result, No from the inner box
    // would show up here or Yes would show up there.
    EXPECT_EQ(outer, CD_frmMsgbox::Yes);
}

TEST_F(MessageBox, is_dragged_by_its_surface)
{
    QPoint moved;
    ask(CD_frmMsgbox::OkOnly, [&moved](CD_frmMsgbox& box) {
        const QPoint start = box.pos();
        QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(4, 120));
        // The points are relative to the box: from (4, 120) to (34, 100) is 30 to the right and 20
        // up, which is the move expected below.
        QTest::mouseMove(&box, QPoint(34, 100));
        QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(34, 100));
        // Measured before Escape closes the box.
        moved = box.pos() - start;
        release(Qt::Key_Escape)(box);
    });
    EXPECT_EQ(moved, QPoint(30, -20));
}

TEST(MessageBoxScript, answers_without_a_window_and_records_what_the_box_showed)
{
    ModalScript script;
    // Answers are used in the order they were queued: Yes for the quit question, Ok for the save
    // notice.
    script.answerMessageBox(CD_frmMsgbox::Yes).answerMessageBox(CD_frmMsgbox::Ok);
    EXPECT_EQ(CD_frmMsgbox::VD_Msgbox(QStringLiteral("  Are you sure you want to quit?  "), CD_frmMsgbox::YesNo,
                                      QStringLiteral(" Quit Confirmation ")),
              CD_frmMsgbox::Yes);
    EXPECT_EQ(CD_frmMsgbox::VD_Msgbox(QStringLiteral("Saved."), CD_frmMsgbox::OkOnly, QStringLiteral("Save")),
              CD_frmMsgbox::Ok);
    ASSERT_EQ(script.shown().size(), 2u);
    const auto& quit = script.shown()[0];
    EXPECT_EQ(quit.box, platform::ui::ModalBox::MessageBox);
    // The record holds the trimmed texts, as the real box would show them.
    EXPECT_EQ(quit.text, "Are you sure you want to quit?");
    EXPECT_EQ(quit.title, "Quit Confirmation");
    EXPECT_EQ(quit.type, CD_frmMsgbox::YesNo);
}

TEST(MessageBoxScript, a_box_without_a_scripted_answer_gets_the_escape_answer)
{
    auto& seam = platform::ui::modalSeam();
    // Switches scripting on with no answer queued. The box must then answer as Escape would, and
    // the record notes that no scripted answer was used.
    seam.setScriptActive(true);
    EXPECT_EQ(CD_frmMsgbox::VD_Msgbox(QStringLiteral("Keep?"), CD_frmMsgbox::YesNoCancel, QStringLiteral("Keep")),
              CD_frmMsgbox::Cancel);
    ASSERT_EQ(seam.shown().size(), 1u);
    EXPECT_FALSE(seam.shown()[0].answeredByScript);
    // The seam is shared by all tests, so its active state and its records are cleared again.
    seam.reset();
}

TEST_F(MessageBox, an_unknown_kind_or_an_impossible_scripted_answer_is_fatal)
{
    // Keeps scripting on, so neither call below opens a window that would wait for a user.
    ModalScript script;
    try {
        // Kind 1 must throw before any answer is given, which skips the failure on the next line.
        CD_frmMsgbox::VD_Msgbox(QStringLiteral("Hello"), 1, QStringLiteral("Title"));
        ADD_FAILURE() << "kind 1 was accepted";
    } catch (const vd::FatalError& error) {
        EXPECT_EQ(error.module(), "CD_frmMsgbox");
        EXPECT_EQ(error.procedure(), "VD_Msgbox");
    }
    // Cancel is not among the answers of a Yes/No box. It has to be rejected, or a test could go
    // on with a result the real box cannot return.
    script.answerMessageBox(CD_frmMsgbox::Cancel);
    EXPECT_THROW(CD_frmMsgbox::VD_Msgbox(QStringLiteral("Quit?"), CD_frmMsgbox::YesNo, QStringLiteral("Quit")),
                 vd::FatalError);
}
} // namespace CD_frmMsgbox_test
