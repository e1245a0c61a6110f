/*
 * Gives each dialog test a main window, fresh settings and a fixed Australian locale, and takes
 * them down again afterwards. Clicks are sent to labels found by name.
 */
#include "tests/vd/market_data_forms/market_dialog.h"

#include "platform/ui/form_instances.h"
#include "platform/ui/loaded_forms.h"
#include "vd/core/modSettings.h"
#include "vd/core/regional_settings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

void MarketDialog::SetUp()
{
    MarketFolders::SetUp();
    m_mainWindow = std::make_unique<platform::ui::MainWindow>();
    m_mainWindow->setGeometry(0, 0, 1024, 768);
    vd::modSettings::resetRecord();
    vd::RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
}

void MarketDialog::TearDown()
{
    // Objects waiting for deferred deletion are destroyed first, so that they do not count as
    // loaded forms in the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::ui::resetFormInstances();
    vd::RegionalSettings::unpin();
    vd::modSettings::resetRecord();
    m_mainWindow.reset();
    EXPECT_EQ(platform::ui::loadedForms().count(), 0) << "a test left forms loaded";
    MarketFolders::TearDown();
}

void MarketDialog::clickOn(QWidget& form, const QString& name)
{
    QTest::mouseClick(&controlOf<QLabel>(form, name), Qt::LeftButton);
}
