// Test helper: a new process that loads the settings of an installation
// from the registry store named by VENDREL_REGISTRY and prints the record.
//
//   vd_core_settings_helper <locale name, e.g. en_AU> <installation folder>
#include "tests/vd/core/settings_record_text.h"

#include "vd/core/installation.h"
#include "vd/core/modSettings.h"
#include "vd/core/regional_settings.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    vd::RegionalSettings::pin(QLocale(QString::fromUtf8(argv[1])));
    vd::setInstallationFolder(QString::fromUtf8(argv[2]));
    vd::modSettings::Setup_Settings();
    std::fputs(settings_test::describe(vd::modSettings::record()).toUtf8().constData(), stdout);
    return 0;
}
