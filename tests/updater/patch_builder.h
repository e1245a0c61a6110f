// Update patches for the updater tests: zip archives holding an instruction
// file "Instruction.pmi" and the files it names, made with the zip library
// (as the maker's tools would) or, for names the zip library would never
// write, with Python's zipfile.
#pragma once

#include "updater/vendrel/UpdateInstruction.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct PatchStep {
    std::int16_t command;
    QString source;
    QString target;
};

using PatchPayload = std::vector<std::pair<QString, QByteArray>>;

// The 202-byte records of the steps.
QByteArray instructionFile(const std::vector<PatchStep>& steps);

// Writes the patch with the zip library: "Instruction.pmi" (unless `steps`
// is nothing) and the payload files under their names, those named in
// `executables` with mode 0755, the others 0644. False on failure.
bool buildPatch(const QString& path, const std::optional<std::vector<PatchStep>>& steps,
                const PatchPayload& payload = {}, const QStringList& executables = {});

// Writes a zip archive with Python's zipfile, entries stored under exactly
// the names given.
bool buildZipWithPython(const QString& path, const PatchPayload& entries);

// Registers the staged zip and transfer libraries in the test's registry.
void registerStagedLibraries();
