/*
 * Brings the main interface up, takes it down and switches between its views. ShowMainInterface
 * runs a chain of steps, each reporting its own failure, and one of them enters a view through
 * Switch_View. VD_Hide undoes the changes made to the desktop and stores the screen size, which
 * the next showing compares to decide on a full layout. Switch_View and Toggle_QuickRef work from
 * the view number in core().CurrentView, and the quick-reference pane follows a setting kept per
 * view. A flag in shellContext() separates the first showing from later ones.
 */
#include "vd/shell/modMain_interface.h"

#include "platform/com/automation.h"
#include "platform/ui/form.h"
#include "platform/ui/main_window.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core_modules/modModules.h"
#include "vd/core/modSettings.h"
#include "vd/html_views/HELP_frmQuickReference.h"
#include "vd/html_views/HELP_frmTOTD.h"
#include "vd/html_views/VIEW_frmDesktop.h"
#include "vd/html_views/VIEW_frmHelpDesk.h"
#include "vd/html_views/VIEW_frmWeb.h"
#include "vd/html_views/modDesktop.h"
#include "vd/market_watch_forms/VIEW_frmMarket.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/shell/shell_context.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmManagePortfolios.h"
#include "vd/portfolio_view/VIEW_frmPortfolio.h"
#include "platform/browser/web_browser.h"
#include "vd/shell/CD_frmSystray.h"
#include "vd/shell/CSystrayIcon.h"
#include "platform/ui/clickable_label.h"
#include "vd/shell/TOOLBAR_frmBottom.h"
#include "vd/shell/TOOLBAR_frmTop.h"
#include "vd/shell/interface_forms.h"
#include "vd/shell/interface_tips.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/main_view.h"
#include "vd/ui_common/modScreenRes.h"

#include <QWidget>

namespace vd::modMain {
namespace {

auto& layoutStyles() { return core().ViewLayoutStyle; }

// Runs one step of ShowMainInterface; a failure is reported and the next step runs.
template <class Step>
void showStep(Step&& step)
{
    // The three handlers end in the same box and let nothing of these types out, so one failing
    // step cannot keep the rest of the interface from appearing.
    try {
        step();
    } catch (const platform::com::AutomationError& error) {
        CD_frmMsgbox::VD_Msgbox(shell::maximiseErrorText(error.description(), error.number()), CD_frmMsgbox::OkOnly,
                                QStringLiteral("Maximise Error"));
    } catch (const FatalError& error) {
        // Only an AutomationError brings its own number to the text; this handler and the next
        // give the fixed number 5.
        CD_frmMsgbox::VD_Msgbox(shell::maximiseErrorText(error.description(), 5), CD_frmMsgbox::OkOnly,
                                QStringLiteral("Maximise Error"));
    } catch (const std::exception& error) {
        CD_frmMsgbox::VD_Msgbox(shell::maximiseErrorText(QString::fromUtf8(error.what()), 5), CD_frmMsgbox::OkOnly,
                                QStringLiteral("Maximise Error"));
    }
}

// Guards the per-view tables and forms against a number outside 0 to kMainViewCount - 1.
void checkView(int view)
{
    if (view < 0 || view >= kMainViewCount)
        VD_FAIL(QStringLiteral("Subscript out of range"));
}

// Lays every part of the interface out again for a new screen size.
void layoutEverything()
{
    // The toolbars are laid out first, then each view is fitted and laid out in turn, and the
    // quick-reference pane comes last.
    TOOLBAR_frmTop::instance().Layout();
    TOOLBAR_frmBottom::instance().Layout();
    // Fetches the form through viewForm, which registers a missing factory, so each view is fitted
    // before its own class is asked to lay it out.
    auto fit = [](int view) -> platform::ui::Form& {
        platform::ui::Form& form = shell::viewForm(view);
        UTIL_modForm::FORMS_FitView(form);
        return form;
    };
    fit(Desktop);
    VIEW_frmDesktop::instance().Layout();
    fit(Portfolio);
    // The stored style is passed back in, so a new screen size does not change the layout the user
    // had picked.
    VIEW_frmPortfolio::instance().Layout(layoutStyles()[Portfolio], false);
    fit(Charting);
    VIEW_frmCharting::loaded().Layout_Static();
    VIEW_frmCharting::loaded().Layout(layoutStyles()[Charting]);
    fit(Market);
    VIEW_frmMarket::instance().Layout();
    fit(Web);
    VIEW_frmWeb::instance().Layout_Static();
    VIEW_frmWeb::instance().Layout(layoutStyles()[Web]);
    fit(HelpDesk);
    VIEW_frmHelpDesk::instance().Layout_Static();
    VIEW_frmHelpDesk::instance().Layout(layoutStyles()[HelpDesk]);
    HELP_frmQuickReference::instance().QR_Resize();
}

// Lays the current view out again in the style in force (no static parts).
void relayoutCurrentView(int view)
{
    // Fits the form first, as layoutEverything does, but for one view and without the
    // Layout_Static calls.
    UTIL_modForm::FORMS_FitView(shell::viewForm(view));
    switch (view) {
    case Desktop: VIEW_frmDesktop::instance().Layout(); break;
    case Portfolio: VIEW_frmPortfolio::instance().Layout(layoutStyles()[Portfolio], false); break;
    case Charting: VIEW_frmCharting::loaded().Layout(layoutStyles()[Charting]); break;
    case Market: VIEW_frmMarket::instance().Layout(); break;
    case Web: VIEW_frmWeb::instance().Layout(layoutStyles()[Web]); break;
    // The help desk is the default branch, so any number not listed above would end here;
    // Toggle_QuickRef runs checkView before it calls this.
    default: VIEW_frmHelpDesk::instance().Layout(layoutStyles()[HelpDesk]); break;
    }
}

void applyQuickReference(int view)
{
    auto& pane = HELP_frmQuickReference::instance();
    // at() throws on a number outside the table instead of reading past its end.
    if (modSettings::record().General.QuickRefDisplayed.at(static_cast<std::size_t>(view))) {
        pane.Show();
        // The pane is shared by the views, so it is sent to this view's help whenever it is shown.
        pane.HELP_AutoNavigate(view);
    } else {
        pane.Hide();
    }
}

// Each module's mFirstShow, once, after the first show.
void askModulesFirstShow()
{
    auto& table = modModules::ModuleTable();
    // Starts at 1: slot 0 of the table is not asked.
    for (std::size_t i = 1; i < table.size(); ++i) {
        try {
            const QString result =
                platform::com::callByName(table[i].Object.get(), QStringLiteral("mFirstShow")).toString();
            // An empty answer or "0" counts as success; anything else is shown as the module's
            // error text.
            if (!result.isEmpty() && result != QLatin1String("0"))
                CD_frmMsgbox::VD_Msgbox(QStringLiteral("Module first show error: ") + result, CD_frmMsgbox::OkOnly,
                                        QStringLiteral("FirstShow Error"));
        } catch (const platform::com::AutomationError& error) {
            // A module without this member is reported and the loop goes on to the next. Any other
            // error leaves the loop, so later modules are not asked, and ends up in the box of
            // showStep.
            if (error.number() != platform::com::errMemberNotSupported)
                throw;
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("Module ") + table[i].Name
                                        + QStringLiteral(" does not support the mFirstShow property, please obtain a "
                                                         "more recent version from the module creator."),
                                    CD_frmMsgbox::OkOnly, QStringLiteral("Module Error"));
        }
    }
}

QString portfolioNameField()
{
    const auto& list = portfolios().PortfolioList;
    const auto current = static_cast<std::size_t>(portfolios().CurrentPortfolio);
    // Portfolio 0 stands for none. The cast to an unsigned type turns a negative number into a
    // huge one, so the second test catches that as well as a number past the end. The blanks
    // returned make trayTip leave the name out.
    if (current == 0 || current >= list.size())
        return QString(30, QLatin1Char(' '));
    return list[current].Name.text();
}

QString webAddress()
{
    return VIEW_frmWeb::instance().Browser().LocationURL();
}

} // namespace

bool InterfaceShownOnce() { return shellContext().InterfaceShownOnce; }

void resetInterfaceState() { shellContext().InterfaceShownOnce = false; }

void ShowMainInterface()
{
    // Read once, so the small-screen warning and the comparison with the remembered size judge the
    // same values.
    const ScreenSize screen = modScreenRes::ScreenRes();
    showStep([&] {
        if (shell::screenTooSmall(screen))
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("Vendrel operates best on screen resolutions above 800x600 pixels. "
                                                   "It is strongly recommended that you increase your screen "
                                                   "resolution."),
                                    CD_frmMsgbox::OkOnly, QStringLiteral("Increase Screen Resolution"));
    });
    showStep([&] {
        // The remembered size is the one VD_Hide stored. If it is unchanged, the existing layout
        // still fits and the costly pass over all views is skipped.
        if (screen.Width != core().RememberedScreenWidth || screen.Height != core().RememberedScreenHeight)
            layoutEverything();
    });
    showStep([] { modModules::MODULES_ShowAll(); });
    // VD_Hide reverses both of these calls; a change to one place needs its counterpart in the
    // other.
    showStep([] {
        modDesktop::Startmenu_Hide();
        modDesktop::DisableCtrlAltDelete(true);
    });
    showStep([] {
        // A window merely sized to the screen is moved or shrunk by window
        // managers that keep their panel free.
        if (auto* window = platform::ui::MainWindow::current())
            window->showWholeScreen();
        TOOLBAR_frmBottom::instance().Show();
        TOOLBAR_frmTop::instance().Show();
    });
    showStep([] {
        // The return leaves this step only, so the step after it still runs on later showings.
        // They reopen the view that was current when the interface was hidden, not the start-up
        // view.
        if (shellContext().InterfaceShownOnce) {
            Switch_View(core().CurrentView);
            return;
        }
        Switch_View(modSettings::record().General.DefaultStartupView);
        // Set before the two calls below: if either throws, the next showing still counts as a
        // later one and does not repeat them.
        shellContext().InterfaceShownOnce = true;
        CD_frmExceptionHandler::EXCEPTION_Display();
        askModulesFirstShow();
    });
    showStep([] {
        if (modSettings::record().UserSettings.General.ShowTOTD)
            HELP_frmTOTD::instance().TOTD();
    });
}

void VD_Hide()
{
    guarded("modMain", "VD_Hide", [] {
        const int view = core().CurrentView;
        // The tip is built while the view is still up. The name and the address are fetched only
        // for the view that uses them, so hiding from another view does not touch the web form for
        // its address.
        CD_frmSystray::instance().SysIcon().SetTip(
            shell::trayTip(view, view == Portfolio ? portfolioNameField() : QString(),
                           view == Web ? webAddress() : QString()));
        modModules::MODULES_HideAll();
        modDesktop::Startmenu_Show();
        modDesktop::DisableCtrlAltDelete(false);
        UTIL_modForm::FORMS_Hide();
        if (auto* window = platform::ui::MainWindow::current()) {
            // Without a notification area nothing could bring a hidden window
            // back: minimise it instead, so the desktop can.
            if (CD_frmSystray::instance().SysIcon().trayAvailable())
                window->hide();
            else
                window->showMinimized();
        }
        // Stored for the next ShowMainInterface. If the user hides at 1024 pixels wide and returns
        // at 1280, the sizes differ and everything is laid out again.
        const ScreenSize size = modScreenRes::ScreenRes();
        core().RememberedScreenHeight = size.Height;
        core().RememberedScreenWidth = size.Width;
    });
}

// Returns false only when the user agrees to add a portfolio. True covers two cases, portfolios
// exist or the offer was declined, so Switch_View looks at the list size again to tell them apart.
bool PORTFOLIOCHECK_Switch_View()
{
    return guarded("modMain", "PORTFOLIOCHECK_Switch_View", [] {
        // Slot 0 of the list is not a portfolio, so a size of 1 means there are none.
        if (portfolios().PortfolioList.size() > 1)
            return true;
        const int answer = CD_frmMsgbox::VD_Msgbox(
            QStringLiteral("No portfolios could be found. Would you like to add a portfolio now?"), CD_frmMsgbox::YesNo,
            QStringLiteral("No Portfolios Found"));
        if (answer == CD_frmMsgbox::No)
            return true;
        platform::ui::Form& view = shell::viewForm(Portfolio);
        // Looked up by object name, and a pane that is not found is skipped. With the panes hidden
        // and the form cleared, the portfolio view is blank behind the dialog that Switch_View
        // opens next.
        for (const char* pane : {"PCContainer", "PPContainer", "PV", "PS"})
            if (auto* widget = view.findChild<QWidget*>(QString::fromLatin1(pane)))
                widget->hide();
        view.Cls();
        return false;
    });
}

void Switch_View(int view)
{
    guarded("modMain", "Switch_View", [view] {
        // Comes before anything is shown or hidden, so a wrong number leaves the display as it
        // was.
        checkView(view);
        const int current = core().CurrentView;
        TOOLBAR_frmTop& toolbar = TOOLBAR_frmTop::instance();
        if (view == Portfolio) {
            const bool portfoliosExistOrDeclined = PORTFOLIOCHECK_Switch_View();
            // No portfolios and the offer declined: the request is dropped and the current view
            // stays. If that is the portfolio view itself, which has nothing to show, the desktop
            // takes its place. That inner call skips the portfolio branch, so it goes no deeper.
            if (portfolios().PortfolioList.size() <= 1 && portfoliosExistOrDeclined) {
                if (current == Portfolio)
                    Switch_View(Desktop);
                return;
            }
            // The user wants to add a portfolio: the blank portfolio view is put up without its
            // toolbar, and the dialog for managing portfolios opens over it.
            if (!portfoliosExistOrDeclined) {
                if (current != Portfolio) {
                    shell::viewForm(current).Hide();
                    toolbar.picToolBar(current).hide();
                }
                shell::viewForm(Portfolio).Show();
                toolbar.picToolBar(Portfolio).hide();
                PORTFOLIO_frmManagePortfolios::Invoke(-1);
                return;
            }
        }
        if (view == Desktop)
            VIEW_frmDesktop::instance().DESKTOP_Update();
        shell::viewForm(view).Show();
        // Without this test, switching to the view already on display would hide the form just
        // shown.
        if (current != view)
            shell::viewForm(current).Hide();
        applyQuickReference(view);
        // Old view first, new view second: when both are the same, the later call wins, leaving
        // the toolbar picture shown and the picView hidden.
        toolbar.picToolBar(current).hide();
        toolbar.picToolBar(view).show();
        toolbar.picView(current).show();
        toolbar.picView(view).hide();
        // Written last, so if a step above throws, CurrentView still names the view that was left.
        core().CurrentView = static_cast<std::int16_t>(view);
    });
}

void Toggle_QuickRef()
{
    guarded("modMain", "Toggle_QuickRef", [] {
        const int view = core().CurrentView;
        checkView(view);
        // A reference into the settings record, so the flip below changes the stored choice for
        // this view and Switch_View finds it the next time the view is entered.
        auto& choice = modSettings::record().General.QuickRefDisplayed.at(static_cast<std::size_t>(view));
        choice = !choice;
        // Runs after the flip, so the setting already has its new value while the view is laid
        // out, and before the pane itself appears or goes.
        relayoutCurrentView(view);
        if (choice) {
            HELP_frmQuickReference::instance().Show();
            HELP_frmQuickReference::instance().HELP_AutoNavigate(view);
        } else {
            HELP_frmQuickReference::instance().Hide();
        }
    });
}

} // namespace vd::modMain
