/*
 * Tells whether some event loop runs inside the application's own, by joining two counts.
 * runNestedLoop keeps the program's count around each loop it is given, and the toolkit keeps a
 * loop level for the thread. runApplicationLoop sets a flag so that nestedLoopRunning can take the
 * application's own loop out of that level. The state is one plain static object without a lock,
 * so these calls belong on the main thread.
 */
#include "platform/ui/nested_loops.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <set>

namespace platform::ui {
namespace {

// The nested loops of the process: how many of the program's places run
// now, one inside another, the places already logged, and whether the
// application's own loop runs.
struct NestedLoops {
    int running = 0;
    std::set<NestedLoop> logged;
    bool applicationLoopRunning = false;
};

NestedLoops& nestedLoops()
{
    static NestedLoops loops;
    return loops;
}

// Appends the place's name to the log of nested loops, the first time only.
void logFirstEntry(NestedLoop place)
{
    static const QString logPath = qEnvironmentVariable("VD_NESTED_LOOP_LOG");
    // With no log path the set stays untouched. Otherwise the place is marked before the file is
    // opened, so a failed open is not tried again.
    if (logPath.isEmpty() || !nestedLoops().logged.insert(place).second)
        return;
    QFile log(logPath);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write((nestedLoopName(place) + QLatin1Char('\n')).toUtf8());
}

} // namespace

const std::vector<NestedLoop>& nestedLoopPlaces()
{
    // Kept by hand: a new enumerator needs an entry here and a case in nestedLoopName.
    static const std::vector<NestedLoop> places{
        NestedLoop::SaveFileDialog, NestedLoop::OpenFileDialog,     NestedLoop::MessageBox,
        NestedLoop::InputBox,       NestedLoop::DatePicker,         NestedLoop::ColourChoice,
        NestedLoop::ModalForm,      NestedLoop::ExceptionList,      NestedLoop::PlatformMessageBox,
        NestedLoop::PrintDialog,    NestedLoop::ProgressWindow,
    };
    return places;
}

QString nestedLoopName(NestedLoop place)
{
    switch (place) {
    case NestedLoop::SaveFileDialog:
        return QStringLiteral("save file dialog");
    case NestedLoop::OpenFileDialog:
        return QStringLiteral("open file dialog");
    case NestedLoop::MessageBox:
        return QStringLiteral("message box");
    case NestedLoop::InputBox:
        return QStringLiteral("input box");
    case NestedLoop::DatePicker:
        return QStringLiteral("date picker");
    case NestedLoop::ColourChoice:
        return QStringLiteral("colour choice");
    case NestedLoop::ModalForm:
        return QStringLiteral("modal form");
    case NestedLoop::ExceptionList:
        return QStringLiteral("exception list");
    case NestedLoop::PlatformMessageBox:
        return QStringLiteral("platform message box");
    case NestedLoop::PrintDialog:
        return QStringLiteral("print dialog");
    case NestedLoop::ProgressWindow:
        return QStringLiteral("progress window");
    }
    return QStringLiteral("nested loop");
}

int runNestedLoop(NestedLoop place, const std::function<int()>& loop)
{
    logFirstEntry(place);
    ++nestedLoops().running;
    // The destructor lowers the count after loop() has given its result, and also when loop()
    // throws.
    struct Leaving {
        ~Leaving() { --nestedLoops().running; }
    } leaving;
    return loop();
}

void passEventsDuringWork()
{
    runNestedLoop(NestedLoop::ProgressWindow, [] {
        QCoreApplication::processEvents();
        return 0;
    });
}

int runApplicationLoop()
{
    nestedLoops().applicationLoopRunning = true;
    struct Leaving {
        // Once cleared, a dialog run after the application's loop has ended counts in full: level
        // 1 less 0 is 1.
        ~Leaving() { nestedLoops().applicationLoopRunning = false; }
    } leaving;
    return QCoreApplication::exec();
}

bool nestedLoopRunning()
{
    const QCoreApplication* application = QCoreApplication::instance();
    const int applicationLoops = nestedLoops().applicationLoopRunning ? 1 : 0;
    // A menu open under the application's loop gives level 2 less 1, so 1. Between setting the
    // flag and entering exec the result is -1, hence the test for more than 0. A dialog may be in
    // both counts, which does no harm as they are never added.
    const int toolkitLoops = application ? application->thread()->loopLevel() - applicationLoops : 0;
    return toolkitLoops > 0 || nestedLoops().running > 0;
}

} // namespace platform::ui
