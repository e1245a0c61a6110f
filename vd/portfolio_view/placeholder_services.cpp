// PLACEHOLDER: see placeholder_services.h.
#include "vd/portfolio_view/placeholder_services.h"

#include "platform/ui/form.h"
#include "platform/ui/form_instances.h"
#include "vd/core/core_context.h"
#include "vd/core/modSettings_placeholders.h"
#include "vd/ui_common/UTIL_modForm.h"

#include <memory>

namespace vd::portfolio_view_placeholder {
namespace {

const QString kFormName = QStringLiteral("VIEW_frmPortfolio");

// A hosted form that adds no controls; on loading it only has itself fitted to the view area.
class PortfolioViewStandIn : public platform::ui::Form {
public:
    PortfolioViewStandIn()
        : Form(kFormName, Placement::Hosted)
    {
    }

protected:
    void Form_Load() override { UTIL_modForm::FORMS_FitView(*this); }
};

} // namespace

void registerPortfolioView()
{
    // A second call finds the factory of the first and leaves it in place. The form is built when
    // the factory runs, not here.
    if (!platform::ui::hasFormFactory(kFormName))
        platform::ui::registerFormFactory(kFormName, [] { return std::make_unique<PortfolioViewStandIn>(); });
}

void Layout(std::int16_t style, bool flag)
{
    (void)flag;
    // Only entry 1 of the layout styles is written.
    core().ViewLayoutStyle[1] = style;
}

void hidePanes()
{
    // Without an instance there is nothing to clear.
    if (platform::ui::Form* view = platform::ui::existingFormInstance(kFormName))
        view->Cls();
}

// There is no grid to select from, so the answer is the one for no selection.
QString selectedHolding() { return {}; }

} // namespace vd::portfolio_view_placeholder
