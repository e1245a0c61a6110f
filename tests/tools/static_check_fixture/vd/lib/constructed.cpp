// Fixture of the static check: a declaration with a parenthesized list is a
// variable when the list holds values and a function when it holds
// parameters.
#include "counter.h"

#include <QString>

namespace fixture {

extern QString g_declared;
const QString kTitle("untitled");
const int kWidth = 4;

QString g_copy(kTitle); // FAULT
QString g_joined(kTitle + kTitle); // FAULT
QString g_fromDeclared(g_declared); // FAULT
QString g_called(QString::number(kWidth)); // FAULT
QString g_site("https://example.org"); // FAULT
const Frame* g_address(&kFrameElsewhere); // FAULT
int g_first = 1, // FAULT
    g_second = 2; // FAULT
const int kLow = 1, *g_lowest = &kLow; // FAULT
const QString kCopy(kTitle);

QString describe(Frame);
QString describeBoth(Frame, int);
QString label(const Frame&);
int measure(Frame frame, int times);
int count();
auto later(Frame) -> QString;

QString remember(const QString& other)
{
    static QString s_last(other); // FAULT
    static int s_calls = 0, // FAULT
               s_misses; // FAULT
    static const int kOnce(kWidth);
    struct Local {
        static int twice(Frame);
    };
    ++s_calls;
    return s_last + QString::number(s_calls + s_misses + kOnce);
}

} // namespace fixture
