/*
 * Checks the form helpers at three levels: placement and twips arithmetic on plain values, calls
 * that act on the shared list of loaded forms, and text selection in edit boxes. Tests under
 * FormHelpers use the InterfaceTest fixture, whose main window measures 1024 x 768 pixels; at 15
 * twips per pixel that is the 15360 x 11520 found in the expected values. The list of loaded forms
 * outlives a single call, so tests that load forms end with a forced unload. VetoForm supplies
 * forms that can refuse, and its journal shows the order in which forms really went.
 */
#include "vd/ui_common/UTIL_modForm.h"

#include "interface_fixture.h"
#include "platform/ui/form.h"
#include "tests/support/printers.h"
#include "vd/ui_common/modScreenRes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using platform::ui::Form;
using platform::ui::formInstance;
using platform::ui::loadedForms;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
namespace UTIL_modForm_test {
using namespace vd;
using namespace vd::UTIL_modForm;

namespace {

using Journal = std::vector<std::string>;

// A form that can refuse to unload and writes its name into a journal once its unload goes
// through. A refused unload leaves no entry, so the journal tells an attempt from a success.
class VetoForm : public Form {
public:
    VetoForm(const QString& name, Journal& journal)
        : Form(name, Placement::Window)
        , m_journal(journal)
    {
    }
    // Read at each unload query, not fixed at load, so a test can refuse first and later lift the
    // refusal to clean up.
    bool veto = false;

protected:
    void Form_QueryUnload(bool& cancel) override { cancel = veto; }
    void Form_Unload(bool&) override { m_journal.push_back(Name().toStdString()); }

private:
    // Held by reference and written during unload, so the journal has to be declared before the
    // forms that use it and thus outlive them.
    Journal& m_journal;
};

// Gives the names in the order the list holds them, which the startup test compares with the load
// order.
QStringList loadedNames()
{
    QStringList names;
    for (const Form* form : loadedForms().all())
        names << form->Name();
    return names;
}

using FormHelpers = InterfaceTest;

} // namespace

TEST(ViewPlacement, fills_the_space_between_the_toolbars)
{
    const ScreenSize screen{15360, 11520};
    const struct {
        bool quickReferenceShown;
        // With the pane shown, its 3015 twips come off the width: 15360 - 3015 = 12345.
        int width;
    } cases[] = {{false, 15360}, {true, 15360 - 3015}};
    for (const auto& c : cases) {
        // The toolbar height of 405 counts twice: the view starts 405 down and also stops 405
        // above the bottom edge, so 11520 - 810 = 10710 remains.
        const ViewPlacement placement = fitViewPlacement(screen, 405, 3015, c.quickReferenceShown);
        EXPECT_EQ(placement.Left, 0);
        EXPECT_EQ(placement.Top, 405);
        EXPECT_EQ(placement.Height, 11520 - 810);
        EXPECT_EQ(placement.Width, c.width);
    }
}

TEST(ViewPlacement, finds_the_view_by_its_form_name)
{
    EXPECT_EQ(mainViewOfForm(QStringLiteral("VIEW_frmDesktop")), Desktop);
    EXPECT_EQ(mainViewOfForm(QStringLiteral("VIEW_frmPortfolio")), Portfolio);
    EXPECT_EQ(mainViewOfForm(QStringLiteral("VIEW_frmCharting")), Charting);
    EXPECT_EQ(mainViewOfForm(QStringLiteral("VIEW_frmMarket")), Market);
    EXPECT_EQ(mainViewOfForm(QStringLiteral("VIEW_frmWeb")), Web);
    EXPECT_EQ(mainViewOfForm(QStringLiteral("VIEW_frmHelpDesk")), HelpDesk);
    // A form that is no main view falls back to Desktop, so a result of Desktop alone does not
    // prove that the name was recognised.
    EXPECT_EQ(mainViewOfForm(QStringLiteral("CD_frmMsgbox")), Desktop);
    EXPECT_EQ(mainViewOfForm(QStringLiteral("view_frmweb")), Desktop); // names are exact
}

TEST(ScreenRes, multiplies_pixels_by_twips_per_pixel_rounding_halves_to_even)
{
    EXPECT_EQ(modScreenRes::screenSizeInTwips(QSize(1024, 768), 15, 15).Width, 15360);
    EXPECT_EQ(modScreenRes::screenSizeInTwips(QSize(1024, 768), 15, 15).Height, 11520);
    // 1 x 12.5 = 12.5 goes down to the even 12, while 3 x 12.5 = 37.5 goes up to the even 38.
    // Rounding halves upwards would give 13 for the first and break this line only.
    EXPECT_EQ(modScreenRes::screenSizeInTwips(QSize(1, 3), 12.5, 12.5).Width, 12);
    EXPECT_EQ(modScreenRes::screenSizeInTwips(QSize(1, 3), 12.5, 12.5).Height, 38);
}

TEST_F(FormHelpers, ScreenRes_measures_the_main_window_anew_each_time)
{
    EXPECT_EQ(modScreenRes::ScreenRes().Width, 15360);
    EXPECT_EQ(modScreenRes::ScreenRes().Height, 11520);
    // 800 x 15 = 12000 and 600 x 15 = 9000. A size remembered from the first call would still give
    // 15360 x 11520 here.
    mainWindow().resize(800, 600);
    EXPECT_EQ(modScreenRes::ScreenRes().Width, 12000);
    EXPECT_EQ(modScreenRes::ScreenRes().Height, 9000);
}

TEST_F(FormHelpers, startup_loads_the_views_and_the_quick_reference_pane_hidden_in_order)
{
    // A view whose subsystem registered its own form is loaded as that form.
    Form* registeredWeb = nullptr;
    platform::ui::registerFormFactory(QStringLiteral("VIEW_frmWeb"), [&registeredWeb] {
        auto web = std::make_unique<Form>(QStringLiteral("VIEW_frmWeb"), Form::Placement::Hosted);
        // The raw pointer is taken before the return passes ownership to the caller; it serves
        // only to compare identities later.
        registeredWeb = web.get();
        return web;
    });
    FORMS_Startup();
    // The chart window sets the top toolbar's chart strip and sends the
    // quick-reference pane its page as it loads: both load with it.
    EXPECT_EQ(loadedNames(), (QStringList{"VIEW_frmPortfolio", "VIEW_frmCharting", "TOOLBAR_frmTop",
                                          "HELP_frmQuickReference", "VIEW_frmWeb", "VIEW_frmMarket",
                                          "VIEW_frmHelpDesk"}));
    // Compares the object, not just its name: a plain form created under the same name would pass
    // the name list above but fail here.
    EXPECT_EQ(formInstance(QStringLiteral("VIEW_frmWeb")), registeredWeb);
    for (Form* form : loadedForms().all()) {
        EXPECT_TRUE(form->isHidden()) << form->Name().toStdString();
        EXPECT_EQ(form->parentWidget(), &mainWindow()) << form->Name().toStdString();
    }
    FORMS_UnloadAll(true);
}

TEST_F(FormHelpers, FitView_places_a_view_below_the_top_toolbar_beside_the_quick_reference_pane)
{
    // Has to be set before startup, because the views read the flag when they place themselves on
    // loading.
    modSettings::record().General.QuickRefDisplayed[Charting] = true;
    FORMS_Startup();
    // The view forms place themselves when they load.
    EXPECT_EQ(formInstance(QStringLiteral("VIEW_frmPortfolio"))->geometry(), QRect(0, 27, 1024, 714));
    // In pixels, 405 twips are 27 and 3015 twips are 201, so the height is 768 - 2 x 27 = 714.
    // Only the chart view is narrower, which shows that the flag is kept per view.
    EXPECT_EQ(formInstance(QStringLiteral("VIEW_frmCharting"))->geometry(), QRect(0, 27, 1024 - 201, 714));

    // Any other form is placed as the desktop view, by the desktop's flag.
    Form other(QStringLiteral("frmOther"), Form::Placement::Hosted);
    other.Load();
    FORMS_FitView(other);
    EXPECT_EQ(other.geometry(), QRect(0, 27, 1024, 714));
    modSettings::record().General.QuickRefDisplayed[Desktop] = true;
    FORMS_FitView(other);
    EXPECT_EQ(other.geometry(), QRect(0, 27, 1024 - 201, 714));
    // The pixel width 1024 - 201 = 823 gives 823 x 15 = 12345 twips, the same as 15360 - 3015.
    EXPECT_EQ(other.Width(), 15360 - 3015);
    FORMS_UnloadAll(true);
}

TEST_F(FormHelpers, UnloadAll_goes_from_the_last_form_to_the_first_and_stops_at_a_refusal)
{
    // Forms load as A, B, C and unload from C back. If B refuses without force, C is already gone,
    // A is never asked and no exit step runs. With force, B still stays loaded, but the walk goes
    // on to A and the exit steps run.
    const struct {
        const char* what;
        bool force;
        int refusing; // index of the form that refuses, -1 for none
        std::vector<std::string> unloaded;
        QStringList remaining;
        std::vector<std::string> steps;
    } cases[] = {
        {"all go", false, -1, {"frmC", "frmB", "frmA"}, {}, {"files", "modules", "indicators"}},
        {"the last refuses", false, 2, {}, {"frmA", "frmB", "frmC"}, {}},
        {"a middle one refuses", false, 1, {"frmC"}, {"frmA", "frmB"}, {}},
        {"forced past a refusal", true, 1, {"frmC", "frmA"}, {"frmB"}, {"files", "modules", "indicators"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Journal unloaded;
        std::vector<std::string> steps;
        // Set anew in each round, because the lambdas refer to the step list of that round.
        setExitSteps({[&] { steps.push_back("files"); }, [&] { steps.push_back("modules"); },
                      [&] { steps.push_back("indicators"); }});
        std::vector<std::unique_ptr<VetoForm>> forms;
        for (const char* name : {"frmA", "frmB", "frmC"}) {
            forms.push_back(std::make_unique<VetoForm>(QString::fromLatin1(name), unloaded));
            forms.back()->Load();
        }
        if (c.refusing >= 0)
            forms[static_cast<std::size_t>(c.refusing)]->veto = true;

        FORMS_UnloadAll(c.force);
        EXPECT_EQ(unloaded, c.unloaded);
        EXPECT_EQ(loadedNames(), c.remaining);
        EXPECT_EQ(steps, c.steps);
        for (auto& form : forms)
            form->veto = false;
        // Empties the list of loaded forms for the next case. It stands after the checks because
        // forms that had stayed loaded now write to the journal too.
        FORMS_UnloadAll(true);
    }
}

TEST_F(FormHelpers, UnloadAll_without_forms_closes_files_and_a_failing_step_does_not_stop_the_next)
{
    std::vector<std::string> steps;
    setExitSteps({[&] { steps.push_back("files"); },
                  [&] {
                      // The entry is made before the throw, so the list shows that the failing
                      // step was reached. The exception must stay inside FORMS_UnloadAll, or the
                      // third step would be missing.
                      steps.push_back("modules");
                      throw std::runtime_error("a module would not go");
                  },
                  [&] { steps.push_back("indicators"); }});
    FORMS_UnloadAll(false);
    EXPECT_THAT(steps, ElementsAre("files", "modules", "indicators"));
}

TEST_F(FormHelpers, Hide_and_Enable_reach_every_loaded_form)
{
    Journal journal;
    VetoForm first(QStringLiteral("frmFirst"), journal);
    VetoForm second(QStringLiteral("frmSecond"), journal);
    first.Show();
    second.Show();
    // The first argument is the form that stays enabled; every other loaded form is disabled.
    FORMS_Disable(second, QStringLiteral("CD_frmSystray"));
    EXPECT_FALSE(first.isEnabled());
    EXPECT_TRUE(second.isEnabled());
    FORMS_Enable();
    EXPECT_TRUE(first.isEnabled());
    EXPECT_TRUE(second.isEnabled());
    FORMS_Hide();
    EXPECT_FALSE(first.isVisible());
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(loadedForms().count(), 2); // hidden, not unloaded
    FORMS_UnloadAll(true);
}

TEST(TextBoxHighlight, selects_the_whole_text)
{
    QLineEdit line(QStringLiteral("Growth Portfolio"));
    // Puts the cursor in the middle, so that a selection running only from the cursor to the end
    // would be noticed.
    line.setCursorPosition(3);
    TEXTBOX_Highlight(line);
    EXPECT_EQ(line.selectionStart(), 0);
    EXPECT_EQ(line.selectedText(), "Growth Portfolio");

    // An empty box is valid input and simply ends up with an empty selection.
    QLineEdit empty;
    TEXTBOX_Highlight(empty);
    EXPECT_EQ(empty.cursorPosition(), 0);
    EXPECT_EQ(empty.selectedText(), "");

    QPlainTextEdit notes(QStringLiteral("first line\nsecond line"));
    TEXTBOX_Highlight(notes);
    EXPECT_EQ(notes.textCursor().selectionStart(), 0);
    // QTextCursor returns a paragraph break as U+2029 and not as a newline, so the expected text
    // has to be built with that character.
    EXPECT_EQ(notes.textCursor().selectedText(), QStringLiteral("first line") + QChar(0x2029) + "second line");
}
} // namespace UTIL_modForm_test
