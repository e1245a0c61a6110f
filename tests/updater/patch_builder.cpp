/*
 * Makes the archives and registrations the updater tests start from. Both builders first write the
 * contents to a scratch folder, since the zip library and the Python script each read their input
 * from disk, and the folder disappears when they return. buildPatch goes through the registered
 * COM archive class, so registerStagedLibraries has to have run before it. buildZipWithPython
 * needs only python3 and accepts entry names that could not serve as scratch file names.
 */
#include "tests/updater/patch_builder.h"

#include "arkbel/ARKBELLib.h"
#include "platform/com/bstr.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/server_library.h"
#include "tests/support/program/temp_installation.h"
#include "updater/vendrel/UpdateInstruction.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace platform::com;

QByteArray instructionFile(const std::vector<PatchStep>& steps)
{
    // The records are joined without header or separator, so three steps give 3 x 202 = 606 bytes
    // and an empty list gives an empty file.
    QByteArray file;
    for (const PatchStep& step : steps)
        file += vendrel::encodeUpdateInstruction({step.command, step.source, step.target});
    return file;
}

bool buildPatch(const QString& path, const std::optional<std::vector<PatchStep>>& steps, const PatchPayload& payload,
                const QStringList& executables)
{
    QTemporaryDir scratch;
    PatchPayload files = payload;
    // An empty list of steps still adds an instruction file, of zero bytes; only a missing list
    // leaves it out. It is inserted at the front so that it is the first file added to the
    // archive.
    if (steps)
        files.insert(files.begin(), {QStringLiteral("Instruction.pmi"), instructionFile(*steps)});
    ComPtr<ARKBELLib::IArchive> archive;
    if (CoCreateInstance(ARKBELLib::CLSID_Archive, nullptr, ARKBELLib::IArchive::iid, archive.outVoid()) != S_OK)
        return false;
    QFile::remove(path);
    if (archive->Create(Bstr(path).get()) != S_OK)
        return false;
    ComPtr<ARKBELLib::IFiles> entries;
    if (archive->get_Files(entries.out()) != S_OK)
        return false;
    for (const auto& [name, contents] : files) {
        // The entry name doubles as the scratch file's name and no folders are made, so a name
        // such as "a/b.txt" fails to open and the build returns false.
        QFile file(scratch.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            return false;
        // Closing writes out the buffered data; the library opens the file by name and might
        // otherwise read it incomplete.
        file.close();
        if (executables.contains(name))
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                | QFileDevice::ExeOther);
        if (entries->AddFileByName(Bstr(file.fileName()).get(), 6, VARIANT_FALSE, VARIANT_TRUE) != S_OK)
            return false;
    }
    // The result of Close decides success. The scratch folder was declared first and so is
    // destroyed last, after the archive has been released.
    return archive->Close() == S_OK;
}

bool buildZipWithPython(const QString& path, const PatchPayload& entries)
{
    QTemporaryDir scratch;
    // With -c, sys.argv[1] is the archive's path; entry names follow at 2, 4, 6 and their source
    // files at 3, 5, 7, which the two slices pair up again.
    QStringList arguments{QStringLiteral("-c"),
                          QStringLiteral("import sys, zipfile\n"
                                         "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                                         "    for name, source in zip(sys.argv[2::2], sys.argv[3::2]):\n"
                                         "        z.writestr(name, open(source, 'rb').read())\n"),
                          path};
    int n = 0;
    for (const auto& [name, contents] : entries) {
        // Sources are numbered "0", "1" and so on, so an entry name never touches the file system
        // and may be one such as "../x".
        const QString source = scratch.filePath(QString::number(n++));
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(contents);
        arguments << name << source;
    }
    QProcess python;
    python.start(QStringLiteral("python3"), arguments);
    // An exception in the script ends Python with a nonzero exit code, so it gives false just as a
    // timeout or a crash does.
    return python.waitForFinished(30000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
}

void registerStagedLibraries()
{
    // A failed ASSERT leaves this function at once, so the second library is not registered when
    // the first fails.
    ASSERT_EQ(registerServerLibrary(stagedInstallation() + QStringLiteral("/Arkbel.so")), S_OK);
    ASSERT_EQ(registerServerLibrary(stagedInstallation() + QStringLiteral("/Dravent.so")), S_OK);
}
