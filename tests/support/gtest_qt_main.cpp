// Shared main of every test program: runs GoogleTest inside a QApplication on
// the offscreen platform, with the registry store and the user's folders
// redirected into a temporary folder for the whole run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QtGlobal>

#include <unistd.h>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // The web engine refuses to start its sandbox as root (as on the build machines).
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    QTemporaryDir runRoot;
    if (!runRoot.isValid())
        return 2;
    // Nothing a test does may reach the user's own registry or settings.
    qputenv("VD_TEST_RUN_ROOT", runRoot.path().toUtf8());
    qputenv("VENDREL_REGISTRY", (runRoot.path() + QStringLiteral("/registry.reg")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (runRoot.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (runRoot.path() + QStringLiteral("/runtime")).toUtf8());

    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
