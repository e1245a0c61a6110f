// The action buttons of the holdings pane and the brokerage pictures of the
// buy, sell and exercise dialogs.
#include "vd/portfolio_display/portfolio_display.h"

#include "vd/core/fatal_error.h"
#include "vd/core/modSettings.h"
#include "vd/portfolio/action_buttons.h"
#include "vd/portfolio_display/brokerage_pictures.h"
#include "vd/portfolio_display/portfolio_surface.h"

#include <QLabel>
#include <QWidget>

namespace vd::modPortfolio {

namespace {

// Passed to guarded with the procedure's name in each public action here.
constexpr char kModule[] = "modPortfolio";

QWidget* buttonWidget(PortfolioSurface& s, action_buttons::Button button)
{
    using enum action_buttons::Button;
    // Every button needs its case: showRow uses the returned pointer without a null test, so a new
    // Button value must be added here as well.
    switch (button) {
    case Buy: return s.picBuy;
    case Sell: return s.picSell;
    case Dividend: return s.picDividend;
    case Exercise: return s.picExercise;
    case Instalment: return s.picInstalment;
    case Contribute: return s.picContribute;
    case OBalance: return s.picOBalance;
    }
    return nullptr;
}

// Lays the row of buttons of a kind from the holdings pane's right edge and shows them.
void showRow(const char* procedure, int primary, std::int32_t secondary)
{
    guarded(kModule, procedure, [primary, secondary] {
        PortfolioSurface* s = portfolioSurface();
        // Without a portfolio window there is nothing to lay out, and the call does nothing.
        if (!s)
            return;
        std::vector<QWidget*> buttons;
        std::vector<int> widths;
        for (action_buttons::Button button : action_buttons::row(primary, secondary)) {
            buttons.push_back(buttonWidget(*s, button));
            widths.push_back(buttons.back()->width());
        }
        // All widths must be known before any button can be placed, hence the two loops; lefts[i]
        // belongs to buttons[i]. Only the horizontal place changes. Buttons outside the row are
        // not hidden here: PORTFOLIO_Display hides them all beforehand.
        const std::vector<int> lefts = action_buttons::lefts(s->PV->width(), widths);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            buttons[i]->move(lefts[i], buttons[i]->y());
            buttons[i]->show();
        }
    });
}

template <typename Control>
Control& named(QWidget& dialog, const char* name)
{
    // The search covers nested children and needs both the object name and the control's type to
    // match. VD_FAIL must not return, since the pointer is dereferenced next.
    auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
    if (!control)
        VD_FAIL(QStringLiteral("The form has no control named %1").arg(QString::fromLatin1(name)));
    return *control;
}

} // namespace

// The second argument is the primary type that action_buttons::row uses to choose the buttons, so
// these numbers must stay in step with it.
void ContextSensitiveActions_Shares(std::int32_t secondary) { showRow("ContextSensitiveActions_Shares", 0, secondary); }
void ContextSensitiveActions_Options(std::int32_t secondary) { showRow("ContextSensitiveActions_Options", 1, secondary); }
void ContextSensitiveActions_Warrants(std::int32_t secondary)
{
    showRow("ContextSensitiveActions_Warrants", 2, secondary);
}
void ContextSensitiveActions_Rights(std::int32_t secondary) { showRow("ContextSensitiveActions_Rights", 3, secondary); }
// Managed funds take no secondary type from the caller; 0 is passed in its place.
void ContextSensitiveActions_ManagedFund() { showRow("ContextSensitiveActions_ManagedFund", 5, 0); }

void Update_BrokersFeeIcons(QWidget& dialog)
{
    guarded(kModule, "Update_BrokersFeeIcons", [&dialog] {
        // The mode is read from the settings and not from the dialog, so a switch must store the
        // new mode before calling this. In dollar mode the dollar box can be typed in and the
        // percent picture clicked; in percent mode it is the reverse.
        const bool dollar = modSettings::record().Portfolio.DefaultFeeIsDollar;
        auto& dollarPicture = named<QLabel>(dialog, "picBrokersFeeDollar");
        auto& percentPicture = named<QLabel>(dialog, "picBrokersFeePercent");
        dollarPicture.setPixmap(brokerage_pictures::picture(dollar ? QStringLiteral("BROKERSFEE_DOLLAR_ON")
                                                                   : QStringLiteral("BROKERSFEE_DOLLAR_OFF")));
        percentPicture.setPixmap(brokerage_pictures::picture(dollar ? QStringLiteral("BROKERSFEE_PERCENT_OFF")
                                                                    : QStringLiteral("BROKERSFEE_PERCENT_ON")));
        // The chosen form's picture cannot be clicked; only the other one switches.
        dollarPicture.setEnabled(!dollar);
        percentPicture.setEnabled(dollar);
        // Looked up as plain widgets, so the boxes may be of any widget class as long as their
        // names match.
        named<QWidget>(dialog, "txtBrokersFeeDollar").setEnabled(dollar);
        named<QWidget>(dialog, "txtBrokersFeePercent").setEnabled(!dollar);
    });
}

} // namespace vd::modPortfolio
