#include "tests/vd/security_info_forms/wizard_fixture.h"

#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/core/core_context.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data/modSectors.h"
#include "vd/ui_common/main_view.h"

#include <gtest/gtest.h>

using namespace vd;

namespace {

class FakeItem : public IndicatorHandler {
public:
    FakeItem(QString className, std::int32_t kind) : m_className(std::move(className)), m_kind(kind) {}
    std::int32_t Operations() const override { return m_kind; }
    QString Options() override
    {
        WizardTest::optionsAsked() << m_className;
        QStringList& answers = WizardTest::optionAnswers();
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }

private:
    QString m_className;
    std::int32_t m_kind;
};

bool isScreening(std::int32_t kind)
{
    return kind == IndicatorKind::ScreeningOnly || kind == IndicatorKind::PricePaneAndScreening
           || kind == IndicatorKind::OscillatorAndScreening;
}

} // namespace

QStringList& WizardTest::optionAnswers()
{
    static QStringList answers;
    return answers;
}

QStringList& WizardTest::optionsAsked()
{
    static QStringList asked;
    return asked;
}

void WizardTest::SetUp()
{
    UpkeepWindows::SetUp();
    optionAnswers().clear();
    optionsAsked().clear();
    // Every class of the table, answering its row's kind.
    chartItems().reset();
    for (const IndicatorTableRow& row : indicatorTable()) {
        const QString className = QString::fromLatin1(row.ClassName);
        const std::int32_t kind = row.Kind;
        chartItems().Factories.add(className, [className, kind] { return std::make_unique<FakeItem>(className, kind); });
    }
    chartItems().Registry.build(chartItems().Factories);
    // Sector 1 has two sub-sectors, sector 2 none.
    SectorListEntry energy;
    energy.Name = QStringLiteral("Energy");
    energy.SubSectors << QStringLiteral("Oil") << QStringLiteral("Gas");
    SectorListEntry banks;
    banks.Name = QStringLiteral("Banks");
    SectorList() = SectorListType{SectorListEntry{}, energy, banks};
    // The forms below the wizard (the information window) open it through
    // the hook, which the program's shell fills the same way.
    windowHooks().openStockInformation = [](const StockInformationRequest& request) {
        CD_frmStockInfoWizard::Invoke(request.symbol, request.section, request.refreshedGrid != nullptr,
                                      request.refreshedGrid, request.refreshedForm != nullptr, request.refreshedForm);
    };
    // What Finish asks of the windows above the wizard, recorded in order.
    WindowHooks& hooks = windowHooks();
    hooks.checkAlerts = [this](const QString& s) { calls << QStringLiteral("alerts ") + s; };
    hooks.updateMarketRow = [this](const QString& s) { calls << QStringLiteral("market ") + s; };
    hooks.redrawSymbolCharts = [this](const QString& s) { calls << QStringLiteral("charts ") + s; };
    hooks.refreshDesktop = [this] { calls << QStringLiteral("desktop"); };
    hooks.informationStored = [this](const QString& s) { calls << QStringLiteral("portfolio ") + s; };
    // The desktop is the main view, so Finish has its page written again.
    core().CurrentView = MainView::Desktop;
}

void WizardTest::TearDown()
{
    if (CD_frmStockInfoWizard* open = CD_frmStockInfoWizard::current())
        open->Unload();
    chartItems().Registry.release();
    chartItems().reset();
    SectorList() = SectorListType{SectorListEntry{}};
    windowHooks() = {};
    UpkeepWindows::TearDown();
}

CD_frmStockInfoWizard& WizardTest::open(const QString& symbol, int view, platform::grid::Grid* grid,
                                        platform::ui::Form* form)
{
    m_wizard = CD_frmStockInfoWizard::Invoke(symbol, view, grid != nullptr, grid, form != nullptr, form);
    if (!m_wizard)
        throw std::runtime_error("the wizard did not open");
    return *m_wizard;
}

void WizardTest::choose(QComboBox& list, int position)
{
    list.setCurrentIndex(position);
    emit list.activated(position);
}

int WizardTest::visibleSection()
{
    int shown = -1;
    for (int i = 0; i < vd::kStockInfoSectionCount; ++i) {
        if (!control<QWidget>(*m_wizard, QStringLiteral("picContent(%1)").arg(i)).isHidden()) {
            if (shown != -1)
                return -1;
            shown = i;
        }
    }
    return shown;
}

QStringList WizardTest::screeningNames() const
{
    QStringList names;
    for (const IndicatorTableRow& row : indicatorTable())
        if (isScreening(row.Kind))
            names << QString::fromLatin1(row.ShortName);
    return names;
}

QStringList WizardTest::chartOnlyNames() const
{
    QStringList names;
    for (const IndicatorTableRow& row : indicatorTable())
        if (!isScreening(row.Kind))
            names << QString::fromLatin1(row.ShortName);
    return names;
}
