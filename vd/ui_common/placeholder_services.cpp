#include "vd/ui_common/placeholder_services.h"

#include "platform/ui/form.h"
#include "platform/ui/form_instances.h"
#include "vd/html_views/html_view_forms.h"
#include "vd/ui_common/UTIL_modForm.h"

#include <memory>

namespace vd::placeholder {
namespace {

constexpr int kTopToolbarHeight = 405;

class PlaceholderView : public platform::ui::Form {
public:
    explicit PlaceholderView(const QString& name)
        : Form(name, Placement::Hosted)
    {
    }

protected:
    void Form_Load() override { UTIL_modForm::FORMS_FitView(*this); }
};

std::unique_ptr<platform::ui::Form> makePlaceholder(const QString& name)
{
    if (name.startsWith(QLatin1String("VIEW_frm")))
        return std::make_unique<PlaceholderView>(name);
    auto form = std::make_unique<platform::ui::Form>(name, platform::ui::Form::Placement::Hosted);
    if (name == QLatin1String("TOOLBAR_frmTop"))
        form->Move(0, 0, modScreenRes::ScreenRes().Width, kTopToolbarHeight);
    return form;
}

// The market view registers itself (VIEW_frmMarket::registerForm).
bool registersItself(const QString& name) { return name == QLatin1String("VIEW_frmMarket"); }

} // namespace

void ensureInterfaceForm(const QString& name)
{
    // The tests stop at the first that settles the matter, so registerHtmlView is called only for
    // a name that has no factory and is not VIEW_frmMarket; when it returns true, no placeholder
    // is registered.
    if (!platform::ui::hasFormFactory(name) && !registersItself(name) && !html_views::registerHtmlView(name))
        platform::ui::registerFormFactory(name, [name] { return makePlaceholder(name); });
}

} // namespace vd::placeholder
