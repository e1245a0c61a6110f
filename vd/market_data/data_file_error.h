// A failure that the program cannot go on from (a data file that cannot be
// written, a damaged record file, a folder that vanished). It carries the
// module and procedure names under which the fatal error reporter shows it;
// the procedure that the user's action started catches it and reports it.
#pragma once

#include <QString>

#include <stdexcept>

namespace vd {

class DataFileError : public std::runtime_error {
public:
    DataFileError(const char* module, const char* procedure, const QString& description)
        : std::runtime_error(description.toStdString()), m_module(module), m_procedure(procedure)
    {
    }

    const char* module() const { return m_module; }
    const char* procedure() const { return m_procedure; }

private:
    const char* m_module;
    const char* m_procedure;
};

} // namespace vd
