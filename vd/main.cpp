// Entry point of the main program.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vd"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vendrel"));
    window.showMaximized();
    return QApplication::exec();
}
