/*
 * Runs a tool in a child process under a fixed locale and ends the benchmark when the run fails.
 */
#include "bench/support/run_tool.h"

#include "bench/support/child_process.h"

#include <cstdlib>

namespace vd::bench {

void runTool(const std::vector<std::string>& arguments)
{
    std::vector<std::string> environment = {"LC_ALL=C"};
    for (std::string& entry : currentEnvironment()) {
        // An inherited LC_ALL is left out, so that the list does not hold two.
        if (entry.rfind("LC_ALL=", 0) != 0)
            environment.push_back(std::move(entry));
    }
    if (!runProcess(arguments, std::move(environment)))
        std::abort();
}

void catFiles(const QStringList& files)
{
    std::vector<std::string> arguments{"cat"};
    for (const QString& file : files)
        arguments.push_back(file.toStdString());
    runTool(arguments);
}

} // namespace vd::bench
