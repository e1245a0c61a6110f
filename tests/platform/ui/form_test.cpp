/*
 * Forms, clickable labels and the two program-wide registries behind them are driven here with
 * real widgets and synthetic Qt events. Test forms append each handler call to a journal owned by
 * the test, so one comparison at the end checks both which handlers ran and their order. Positions
 * given to and reported by forms are in twips, 15 to a pixel, while Qt's own geometry stays in
 * pixels. The list of loaded forms and the form factories outlive a single test, so the tests that
 * compare the whole list or register factories rely on nothing being left over from earlier ones.
 */
#include "platform/ui/clickable_label.h"
#include "platform/ui/form.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/loaded_forms.h"
#include "platform/ui/main_window.h"
#include "platform/ui/surface_drag.h"

#include "tests/support/printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace form_test {
using namespace platform::ui;
using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

namespace {

// A form that writes what happens to it into a journal.
class JournalForm : public Form {
public:
    // The journal is kept by reference and must outlive the form; the tests declare it first so
    // that it is destroyed last.
    JournalForm(const QString& name, Journal& journal, Placement placement = Placement::Window)
        : Form(name, placement)
        , m_journal(journal)
    {
    }
    // Read each time an unload is asked for, so a test can refuse one attempt and allow the next
    // on the same form.
    bool refuseUnload = false;
    bool dragOnLeftButton = false;

protected:
    void Form_Load() override { note("load"); }
    // Writes no journal entry, so a refused unload shows only as a missing "unload" line.
    void Form_QueryUnload(bool& cancel) override { cancel = refuseUnload; }
    void Form_Unload(bool&) override { note("unload"); }
    void Form_KeyUp(int keyCode, int shift) override
    {
        note("key up " + std::to_string(keyCode) + " shift " + std::to_string(shift));
    }
    // The coordinates arrive in twips: a press at pixel 10,10 is noted as 150,150.
    void Form_MouseDown(int button, int, int x, int y) override
    {
        note("mouse down " + std::to_string(button) + " at " + std::to_string(x) + "," + std::to_string(y));
        // The press is noted before the drag starts, and other buttons are noted without moving
        // the window.
        if (dragOnLeftButton && button == kLeftButton)
            startSurfaceDrag(this);
    }

private:
    void note(const std::string& what) { m_journal.push_back(Name().toStdString() + ": " + what); }
    Journal& m_journal;
};

// A text box that notes the key releases it receives.
class JournalLineEdit : public QLineEdit {
public:
    JournalLineEdit(QWidget* parent, Journal& journal)
        : QLineEdit(parent)
        , m_journal(journal)
    {
    }

protected:
    void keyReleaseEvent(QKeyEvent* event) override
    {
        // Noted before the base class handles the key, so the journal shows whether the form saw
        // the release earlier than the box did.
        m_journal.push_back("text box: key up " + std::to_string(keyCode(*event)));
        QLineEdit::keyReleaseEvent(event);
    }

private:
    Journal& m_journal;
};

// Gives the names in the order the registry holds them, which the tests compare with the order of
// loading.
QStringList loadedNames()
{
    QStringList names;
    for (const Form* form : loadedForms().all())
        names << form->Name();
    return names;
}

} // namespace

TEST(LoadedForms, keep_load_order_and_close_up_when_a_form_goes)
{
    Journal journal;
    JournalForm first(QStringLiteral("frmFirst"), journal);
    JournalForm second(QStringLiteral("frmSecond"), journal);
    // Held by pointer so that the test can destroy it in mid-test while it is still loaded.
    auto third = std::make_unique<JournalForm>(QStringLiteral("frmThird"), journal);
    first.Load();
    second.Load();
    third->Load();
    second.Load(); // loading again changes nothing
    EXPECT_EQ(loadedNames(), (QStringList{"frmFirst", "frmSecond", "frmThird"}));

    EXPECT_TRUE(second.Unload());
    EXPECT_EQ(loadedNames(), (QStringList{"frmFirst", "frmThird"}));
    // The entries after a removed one move down: frmThird had index 2 and now has index 1.
    EXPECT_EQ(loadedForms().at(1)->Name(), "frmThird");

    // A form destroyed while loaded leaves no dangling entry behind.
    third.reset();
    EXPECT_EQ(loadedNames(), (QStringList{"frmFirst"}));

    // A refusal makes Unload return false and keeps the form loaded, without running Form_Unload;
    // that is why the journal holds a single "frmFirst: unload", from the second attempt.
    first.refuseUnload = true;
    EXPECT_FALSE(first.Unload());
    EXPECT_TRUE(first.isLoaded());
    first.refuseUnload = false;
    EXPECT_TRUE(first.Unload());
    EXPECT_EQ(loadedForms().count(), 0);
    // frmSecond has one "load" although Load was called twice, and frmThird has no "unload"
    // because it was destroyed rather than unloaded.
    EXPECT_THAT(journal, ElementsAre("frmFirst: load", "frmSecond: load", "frmThird: load", "frmSecond: unload",
                                     "frmFirst: unload"));
}

TEST(LoadedForms, closing_a_window_unloads_it_unless_the_form_refuses)
{
    Journal journal;
    JournalForm form(QStringLiteral("frmClose"), journal);
    form.Show();
    form.refuseUnload = true;
    // Qt's close() goes through the same question as Unload: a refusal makes it return false, and
    // consent both unloads and hides the window.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isLoaded());
    form.refuseUnload = false;
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isLoaded());
    EXPECT_FALSE(form.isVisible());
}

TEST(FormGeometry, hosted_forms_sit_in_the_main_window_and_windows_are_placed_on_its_area)
{
    MainWindow main;
    // The main window is put away from the screen's origin so that an offset from its area can be
    // told from an absolute screen position.
    main.setGeometry(50, 40, 1024, 768);
    Journal journal;
    JournalForm view(QStringLiteral("VIEW_frmTest"), journal, Form::Placement::Hosted);
    view.Load();
    // The form was given no parent; being hosted is what puts it in the main window, and loading
    // alone does not show it.
    EXPECT_EQ(view.parentWidget(), &main);
    EXPECT_TRUE(view.isHidden());
    view.Move(0, 405, 15360, 10710);
    // Twips divided by 15 give pixels inside the main window: 405 / 15 = 27, 15360 / 15 = 1024 and
    // 10710 / 15 = 714.
    EXPECT_EQ(view.geometry(), QRect(0, 27, 1024, 714));
    EXPECT_EQ(view.Top(), 405);
    EXPECT_EQ(view.Height(), 10710);

    JournalForm dialog(QStringLiteral("frmDialog"), journal);
    dialog.Move(150, 300, 3000, 1500);
    // A window form is offset by the main window's corner: 50 + 150 / 15 = 60 across and 40 + 300
    // / 15 = 60 down. Left and Top still report the twips that were passed in, without that
    // offset.
    EXPECT_EQ(dialog.geometry(), QRect(60, 60, 200, 100));
    EXPECT_EQ(dialog.Left(), 150);
    EXPECT_EQ(dialog.Top(), 300);
    dialog.centreOnScreen();
    // Half of the space left over in the main window: (1024 - 200) / 2 = 412 and (768 - 100) / 2 =
    // 334, added to its corner.
    EXPECT_EQ(dialog.pos(), QPoint(50 + 412, 40 + 334));
}

TEST(FormDrawing, copies_stay_on_the_surface_until_cleared)
{
    Journal journal;
    JournalForm form(QStringLiteral("frmDraw"), journal);
    form.resize(40, 30);
    QPixmap red(10, 10);
    red.fill(Qt::red);
    QPixmap blue(4, 4);
    blue.fill(Qt::blue);
    form.BitBlt(5, 5, 10, 10, red);
    form.BitBlt(7, 7, 2, 2, blue); // only the 2 x 2 corner of the source is copied
    form.PaintPicture(blue, 30, 20);
    form.resize(80, 60);           // growing keeps what was drawn
    QImage surface = form.drawingSurface();
    // Red covers pixels 5 to 14 both ways and the blue copy only 7 and 8, so 8,8 is blue while 9,9
    // is still red. The 4 x 4 picture painted at 30,20 ends at 33,23, and a pixel never drawn on
    // stays transparent.
    EXPECT_EQ(surface.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(surface.pixelColor(8, 8), QColor(Qt::blue));
    EXPECT_EQ(surface.pixelColor(9, 9), QColor(Qt::red));
    EXPECT_EQ(surface.pixelColor(33, 23), QColor(Qt::blue));
    EXPECT_EQ(surface.pixelColor(0, 0).alpha(), 0);

    form.Cls();
    EXPECT_EQ(form.drawingSurface().pixelColor(5, 5).alpha(), 0);
}

TEST(KeyPreview, the_form_sees_a_released_key_before_the_focused_control)
{
    Journal journal;
    JournalForm form(QStringLiteral("frmKeys"), journal);
    auto* box = new JournalLineEdit(&form, journal);
    form.setKeyPreview(true);
    form.Show();
    QTest::keyClick(box, Qt::Key_Escape);
    // QTest also presses and releases Shift itself around the Return key. Return is released while
    // Shift is down (13 with shift 1), then Shift's own release follows as key 16 with shift 0.
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    // A control that does not take the key passes it up: the form still sees it once.
    auto* caption = new QLabel(QStringLiteral("caption"), &form);
    QTest::keyClick(caption, Qt::Key_F1);
    EXPECT_THAT(journal, ElementsAre("frmKeys: load", "frmKeys: key up 27 shift 0", "text box: key up 27",
                                     "frmKeys: key up 13 shift 1", "text box: key up 13",
                                     "frmKeys: key up 16 shift 0", "text box: key up 16",
                                     "frmKeys: key up 112 shift 0"));
}

TEST(KeyPreview, without_preview_keys_of_a_control_stay_with_it)
{
    Journal journal;
    JournalForm form(QStringLiteral("frmKeys"), journal);
    auto* box = new JournalLineEdit(&form, journal);
    form.Show();
    QTest::keyClick(box, Qt::Key_Escape);
    // Sent to the form itself, so its handler runs even without preview; the Escape sent to the
    // box above reached only the box.
    QTest::keyClick(&form, Qt::Key_Escape);
    // A repeated key's releases are not key releases of the user.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&form, &repeat);
    EXPECT_THAT(journal, ElementsAre("frmKeys: load", "text box: key up 27", "frmKeys: key up 27 shift 0"));
}

TEST(SurfaceDrag, a_left_press_on_the_surface_moves_the_window_with_the_pointer)
{
    Journal journal;
    JournalForm form(QStringLiteral("frmDrag"), journal);
    form.dragOnLeftButton = true;
    auto* label = new QLabel(QStringLiteral("caption"), &form);
    // Lies clear of the points pressed on the form below, so those presses land on the bare
    // surface.
    label->setGeometry(100, 0, 50, 20);
    form.setGeometry(100, 100, 200, 120);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(&form, QPoint(40, 30));
    QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(40, 30));
    // The window moves by the pointer's path from the press, 30 across and 20 down, from 100,100
    // to 130,120.
    EXPECT_EQ(form.pos(), QPoint(130, 120));

    // A press on a control is the control's: the form's surface handler does not run.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(&form, Qt::RightButton, {}, QPoint(20, 30));
    // The click on the label leaves no entry. The right press at 20,30 is noted as 300,450 twips
    // and leaves the window where the drag put it.
    EXPECT_THAT(journal, ElementsAre("frmDrag: load", "frmDrag: mouse down 1 at 150,150",
                                     "frmDrag: mouse down 2 at 300,450"));
    EXPECT_EQ(form.pos(), QPoint(130, 120));
}

TEST(ModalForm, blocks_the_program_until_it_is_hidden)
{
    Journal journal;
    JournalForm form(QStringLiteral("frmModal"), journal);
    QWidget* modalWhileShown = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    // Must be queued before ShowModal, which does not return while the form is shown; the timer
    // fires in the event loop running inside it, and Hide is what lets the call return.
    QTimer::singleShot(0, [&] {
        modalWhileShown = QApplication::activeModalWidget();
        modality = form.windowModality();
        form.Hide();
    });
    form.ShowModal();
    EXPECT_EQ(modalWhileShown, &form);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_FALSE(form.isVisible());
    // Hiding ends the modal wait but does not unload the form.
    EXPECT_TRUE(form.isLoaded());
}

TEST(ClickableLabel, clicks_on_a_left_press_and_release_over_it)
{
    QWidget parent;
    auto* button = new ClickableLabel(QStringLiteral("lblOK"), &parent);
    button->setGeometry(0, 0, 60, 20);
    parent.show();
    QSignalSpy clicks(button, &ClickableLabel::clicked);
    QSignalSpy presses(button, &ClickableLabel::mouseDown);

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(button, Qt::RightButton, {}, QPoint(10, 10));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(100, 10)); // released elsewhere
    EXPECT_EQ(clicks.count(), 1);
    // Each press is signalled whatever the button and wherever the release falls: left, right, and
    // the left one released at x 100, beyond the label's 60 pixels.
    ASSERT_EQ(presses.count(), 3);
    EXPECT_EQ(presses.at(0).at(0).toInt(), kLeftButton);
    EXPECT_EQ(presses.at(0).at(2).toInt(), 150); // x in twips
    EXPECT_EQ(presses.at(1).at(0).toInt(), kRightButton);
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
}

TEST(FormInstances, are_made_once_by_their_factory_and_go_on_reset)
{
    int made = 0;
    // The factory refers to the local counter, so it must be gone before the test returns;
    // resetFormInstances below drops it.
    registerFormFactory(QStringLiteral("TOOLBAR_frmTest"), [&made] {
        ++made;
        return std::make_unique<Form>(QStringLiteral("TOOLBAR_frmTest"), Form::Placement::Hosted);
    });
    registerFormFactory(QStringLiteral("frmWrong"),
                        [] { return std::make_unique<Form>(QStringLiteral("frmOther"), Form::Placement::Hosted); });
    Form* toolbar = formInstance(QStringLiteral("TOOLBAR_frmTest"));
    EXPECT_EQ(formInstance(QStringLiteral("TOOLBAR_frmTest")), toolbar);
    EXPECT_EQ(made, 1);
    // Asking for an instance makes the form but does not load it.
    EXPECT_FALSE(toolbar->isLoaded());
    EXPECT_THROW(formInstance(QStringLiteral("frmUnknown")), std::invalid_argument);
    // A factory must make a form of the name it is registered under; here it makes frmOther for
    // frmWrong.
    EXPECT_THROW(formInstance(QStringLiteral("frmWrong")), std::logic_error);

    // A QPointer turns null when its object is destroyed, so the check never touches the deleted
    // form.
    const QPointer<Form> watch(toolbar);
    resetFormInstances();
    EXPECT_TRUE(watch.isNull());
    EXPECT_FALSE(hasFormFactory(QStringLiteral("TOOLBAR_frmTest")));
}

TEST(FormInstances, destroyed_but_one_are_made_afresh_by_the_factories_they_keep)
{
    int made = 0;
    for (const QString& name : {QStringLiteral("VIEW_frmKept"), QStringLiteral("VIEW_frmRemade")})
        registerFormFactory(name, [&made, name] {
            ++made;
            return std::make_unique<Form>(name, Form::Placement::Hosted);
        });
    Form* kept = formInstance(QStringLiteral("VIEW_frmKept"));
    Form* remade = formInstance(QStringLiteral("VIEW_frmRemade"));
    // Loaded first, so that its destruction must also take it off the list of loaded forms.
    remade->Load();
    const QPointer<Form> watch(remade);

    destroyFormInstancesExcept(kept);
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(loadedForms().find(QStringLiteral("VIEW_frmRemade")), nullptr);
    EXPECT_EQ(existingFormInstance(QStringLiteral("VIEW_frmKept")), kept);
    // existingFormInstance only looks: it gives null although the factory is still registered,
    // while formInstance on the next line makes a new form.
    EXPECT_EQ(existingFormInstance(QStringLiteral("VIEW_frmRemade")), nullptr);
    EXPECT_NE(formInstance(QStringLiteral("VIEW_frmRemade")), nullptr);
    // One for the kept form and two for the remade one.
    EXPECT_EQ(made, 3);
    resetFormInstances();
}
} // namespace form_test
