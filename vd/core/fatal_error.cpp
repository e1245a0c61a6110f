#include "vd/core/fatal_error.h"

#include <cstdio>
#include <cstdlib>

namespace vd {

namespace {
void abortingReporter(const QString& module, const QString& procedure, int line, const QString& description)
{
    std::fprintf(stderr, "Fatal error in %s.%s, line %d: %s\n", qPrintable(module), qPrintable(procedure), line,
                 qPrintable(description));
    std::abort();
}

FatalReporter& installedReporter()
{
    static FatalReporter reporter = &abortingReporter;
    return reporter;
}
} // namespace

void setFatalReporter(FatalReporter reporter) { installedReporter() = reporter ? reporter : &abortingReporter; }

FatalReporter fatalReporter() { return installedReporter(); }

void reportFatal(const QString& module, const QString& procedure, int line, const QString& description)
{
    installedReporter()(module, procedure, line, description);
}

} // namespace vd
