/*
 * Routes fatal errors to the reporter held in seams(), looked up at each report, so a newly
 * installed one serves the next error.
 */
#include "vd/core/fatal_error.h"

#include "vd/core/seams_context.h"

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

} // namespace

void setFatalReporter(FatalReporter reporter) { seams().Reporter = reporter; }

// A null reporter selects the aborting default, so callers can invoke the result unchecked.
FatalReporter fatalReporter() { return seams().Reporter ? seams().Reporter : &abortingReporter; }

void reportFatal(const QString& module, const QString& procedure, int line, const QString& description)
{
    fatalReporter()(module, procedure, line, description);
}

} // namespace vd
