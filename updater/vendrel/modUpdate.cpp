#include "updater/vendrel/modUpdate.h"

#include "updater/guarded_files.h"
#include "updater/update_registry.h"
#include "updater/vendrel/instruction_commands.h"
#include "updater/vendrel/launcher_errors.h"
#include "updater/vendrel/modInstructions.h"
#include "updater/vendrel/picUpdates.h"
#include "updater/vendrel/undo_journal.h"

#include "arkbel/ARKBELLib.h"
#include "platform/com/bstr.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"
#include "platform/registry/registry.h"
#include "platform/shell/ending_signals.h"
#include "platform/ui/platform_message_box.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation_folders.h"
#include "vd/core/file_steps.h"
#include "vd/core/modRegistry.h"
#include "vd/core/seams_context.h"
#include "vd/core/unusable_place.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <variant>

namespace vendrel::modUpdate {

namespace {

using platform::registry::HKEY_LOCAL_MACHINE;

const QString kProgramSeries = QStringLiteral("_P_");
const QString kHelpSeries = QStringLiteral("_H_");
const QString kUpdateError = QStringLiteral("Update Error");

bool inSeries(const PendingUpdateFile& file)
{
    return file.Name.startsWith(kProgramSeries) || file.Name.startsWith(kHelpSeries);
}

int highestIndex()
{
    return static_cast<int>(launcher().UpdateFiles.size()) - 1;
}

void progressUpdate(int index)
{
    if (launcher().Window)
        launcher().Window->Progress_UPDATE(index, highestIndex());
}

void install(int index)
{
    if (platform::shell::endingRequested())
        return;
    auto& state = launcher();
    state.PatchInHand = state.UpdateFiles.at(static_cast<std::size_t>(index)).Name;
    const auto handedBack = qScopeGuard([&state] { state.PatchInHand.clear(); });
    try {
        if (!trapped("modUpdate", "APPLY_Updates", [index] { INSTALL_Update(index); }))
            state.PatchFailed = true;
    } catch (const EndedBySession&) {
        const QString& patch = launcher().UpdateFiles.at(static_cast<std::size_t>(index)).Name;
        std::fprintf(stderr, "Vendrel: the session ended while the update %s was applied: it was put back, and is "
                             "applied at the next start.\n",
                     qPrintable(patch));
    }
}

// The description of a failed call to the zip library.
void check(platform::com::HRESULT result)
{
    if (platform::com::FAILED(result))
        VD_FAIL(platform::com::failureDescription(result));
}

// The same for the extraction of an entry into the temporary folder: a
// system call that failed beneath it could not write there (a full disk, no
// access), which is that folder's state, raised as its place error.
void checkExtracted(platform::com::HRESULT result, const QString& patch, const vd::GuardedFolder& tempFolder)
{
    if (!platform::com::FAILED(result))
        return;
    const platform::com::Failure failure = platform::com::takeFailure(result);
    if (failure.systemError == 0)
        VD_FAIL(failure.description);
    throw vd::unwritableOpenFolder(tempFolder, failure.systemError,
                                   QStringLiteral("The update %1 was not unpacked; it is kept for the next start.")
                                       .arg(patch));
}

// The folders one patch is applied through, each opened once when the patch
// starts: the update folder that holds the patch, and the temporary folder
// below it that the patch unpacks into, emptied first. A folder reached
// through a link, or not the user's own, is refused before anything in it is
// touched. Everything done with the patch afterwards goes through these
// open folders, wherever their paths lead by then; the unpacked copy goes
// once the patch is applied or rolled back.
struct UnpackedPatch {
    UnpackedPatch()
        : update(vd::GuardedFolder::open(launcher().ProgramFolder, launcher().UpdateFolder))
        , temp(update.subfolder(vd::folders::lastLevel(vd::folders::kUpdateWork)))
    {
        if (!temp.isOpen())
            vd::failAtFolder(temp, QStringLiteral("The updates waiting there are not applied in this start."));
        temp.empty();
    }
    ~UnpackedPatch() { temp.empty(); }
    UnpackedPatch(const UnpackedPatch&) = delete;
    UnpackedPatch& operator=(const UnpackedPatch&) = delete;

    vd::GuardedFolder update;
    vd::GuardedFolder temp;
};

// Removes the patch file from the update folder, and makes the removal
// reach the disk. False when it cannot.
bool removePatchFile(const vd::GuardedFolder& update, const QString& name)
{
    const vd::FileSteps& steps = vd::seams().Files;
    return steps.removeIn(update, name) && steps.flushFolder(update);
}

// A patch that cannot be applied at all goes, and so does its download mark,
// so that the downloader offers it again; its series keeps its revision.
void discardPatch(const PendingUpdateFile& file, const UnpackedPatch& unpacked)
{
    launcher().PatchTakenUp = true;
    removePatchFile(unpacked.update, file.Name);
    vd::modRegistry::RegistryDeleteValue(HKEY_LOCAL_MACHINE, updater::kDownloadMarksKey, file.Name);
}

// The same error with `notDone` saying what was not done because of it.
vd::UnusablePlace withNotDone(const vd::UnusablePlace& place, const QString& notDone)
{
    return vd::UnusablePlace(place.kind(), place.place(), place.cause(), place.problem(), notDone);
}

// The instruction file of the unpacked patch `patch`. One that stands
// there but cannot be read is the state of the temporary folder, not of the
// patch: its place error stops the patch, which is kept for the next start.
bool readInstructionFile(const QString& patch, const vd::GuardedFolder& temp)
{
    auto& state = launcher();
    state.Instructions.assign(1, UpdateInstruction());
    const QString name = QStringLiteral("Instruction.pmi");
    if (temp.exists(name)) {
        bool read = false;
        try {
            read = modInstructions::READ_Instructions(temp, name, state.Instructions);
        } catch (const vd::UnusablePlace& place) {
            throw withNotDone(place, QStringLiteral("The update %1 was not applied; it is kept for the next start.")
                                         .arg(patch));
        }
        if (!read)
            platform::ui::platformMessageBox(
                QStringLiteral("This update does not contain a valid instruction file, this update cannot be applied."),
                kUpdateError);
    } else {
        platform::ui::platformMessageBox(
            QStringLiteral("This update contains no instructions as to what should be done, it is an invalid update file."),
            kUpdateError);
    }
    if (state.Instructions.size() > 1)
        return true;
    platform::ui::platformMessageBox(
        QStringLiteral("This update contains no instructions as to what should be done, it is an invalid update file."),
        QStringLiteral("Error with Update"));
    return false;
}

// Every instruction is checked before the first one runs.
bool instructionsStayInside()
{
    const auto& state = launcher();
    for (std::size_t k = 1; k < state.Instructions.size(); ++k) {
        if (const auto refused = refusalOf(state.Instructions[k], state.patchFolders())) {
            platform::ui::platformMessageBox(QStringLiteral("This update cannot be applied: instruction %1 names "
                                                            "\"%2\", and %3.")
                                                 .arg(k)
                                                 .arg(refused->path, refused->reason),
                                             kUpdateError);
            return false;
        }
    }
    return true;
}

// The error of instruction k of a patch, named so that the user learns
// which patch holds the start and why.
vd::FatalError instructionError(const QString& patch, int k, int count, const std::exception& error)
{
    const auto* fatal = dynamic_cast<const vd::FatalError*>(&error);
    const QString description = fatal ? fatal->description() : QString::fromUtf8(error.what());
    return vd::FatalError(fatal ? fatal->line() : 0,
                          QStringLiteral("Update %1, instruction %2 of %3 (%4): %5")
                              .arg(patch)
                              .arg(k)
                              .arg(count)
                              .arg(instructionText(launcher().Instructions[static_cast<std::size_t>(k)]), description));
}

// What the patch brings once its instructions ran: its revision, when it
// belongs to a series, one above the one read at the start of the pass.
PatchCompletion completionOf(const PendingUpdateFile& file)
{
    const auto& state = launcher();
    if (file.Name.startsWith(kProgramSeries))
        return {file.Name, QStringLiteral("Revision_P"), state.RevisionP + 1};
    if (file.Name.startsWith(kHelpSeries))
        return {file.Name, QStringLiteral("Revision_H"), state.RevisionH + 1};
    return {file.Name, QString(), 0};
}

// Carries out every instruction and records the patch's completion (the
// commit); when a step fails, everything the patch did is put back and the
// error names the patch and the instruction. The patch's files are taken from
// the open temporary folder. The journal is left open: the patch is not done
// until its completion is finished.
PatchCompletion carryOutInstructions(const PendingUpdateFile& file, const vd::GuardedFolder& temp,
                                     UndoJournal& journal)
{
    auto& state = launcher();
    const QString& patch = file.Name;
    try {
        journal.begin();
    } catch (const vd::UnusablePlace& place) {
        throw withNotDone(place, QStringLiteral("The update %1 was not applied; nothing of it was changed.").arg(patch));
    }
    state.PatchTakenUp = true;
    const int count = static_cast<int>(state.Instructions.size()) - 1;
    for (int k = 1; k <= count; ++k) {
        try {
            if (platform::shell::endingRequested())
                throw EndedBySession{};
            if (state.Window)
                state.Window->Progress_INSTRUCTIONS(k, count);
            carryOutInstruction(state.Instructions[k], temp, journal);
        } catch (const vd::UnusablePlace& place) {
            journal.rollBack();
            throw withNotDone(place, QStringLiteral("The update %1 was not applied (instruction %2 of %3, %4): what it "
                                                    "had changed was put back.")
                                         .arg(patch)
                                         .arg(k)
                                         .arg(count)
                                         .arg(instructionText(launcher().Instructions[static_cast<std::size_t>(k)])));
        } catch (const std::exception& error) {
            journal.rollBack();
            throw instructionError(patch, k, count, error);
        } catch (...) {
            journal.rollBack();
            throw;
        }
    }
    const PatchCompletion done = completionOf(file);
    try {
        journal.complete(done);
    } catch (const vd::UnusablePlace& place) {
        journal.rollBack();
        throw withNotDone(place, QStringLiteral("The update %1 was not applied: what it had changed was put back.")
                                     .arg(patch));
    }
    return done;
}

// The registry file that did not take the revision of an applied patch, with
// the system's reason for its failed save.
vd::UnusablePlace unrecordedRevision(const PatchCompletion& done)
{
    const QString file = platform::registry::registryFilePath();
    QString cause = platform::registry::lastSaveFailure();
    if (cause.isEmpty())
        cause = QStringLiteral("it cannot be written");
    return vd::UnusablePlace(vd::UnusablePlace::Kind::File, file, cause,
                             QStringLiteral("The file %1 cannot be written: %2.").arg(file, cause),
                             QStringLiteral("The update %1 was applied, but its revision %2 was not recorded; it will "
                                            "be recorded at the next start.")
                                 .arg(done.patch)
                                 .arg(done.revision));
}

// The steps after the commit, which a later start repeats when they were cut
// short, each as often as it likes: the patch file goes, the revision is
// recorded as the number the completion holds (never raised by one again)
// and read back, the unpacked patch goes, and the journal goes last. A
// revision that did not reach the registry keeps the journal, so that the
// next start finishes the patch; the error names the registry file.
void finishPatch(const PatchCompletion& done, const vd::GuardedFolder& update, const vd::GuardedFolder& temp,
                 UndoJournal& journal)
{
    auto& state = launcher();
    if (!removePatchFile(update, done.patch))
        throw vd::unwritableFileIn(update, done.patch, errno,
                                   QStringLiteral("The update %1 was applied; it is finished at the next start.")
                                       .arg(done.patch));
    if (!done.revisionName.isEmpty()) {
        vd::modRegistry::RegistrySetKeyValue(HKEY_LOCAL_MACHINE, updater::kVendrelKey, done.revisionName,
                                             QString::number(done.revision), 1);
        if (readRevision(done.revisionName) != done.revision) {
            state.PatchUnfinished = true;
            throw unrecordedRevision(done);
        }
        (done.revisionName == QLatin1String("Revision_P") ? state.RevisionP : state.RevisionH) = done.revision;
    }
    if (temp.isOpen())
        temp.empty();
    journal.commit();
}

// Why a recorded completion is not that of the patch the launcher was
// applying (completing "The record of an unfinished update "), or the
// completion when it is: a plain file of the update folder (or one already
// removed), and the revision its name carries in its series, one above the
// recorded one (or the recorded one, when the record was cut short after
// the revision was written); a file of no series brings no revision.
std::variant<QString, PatchCompletion> checkedCompletion(const RecordedCompletion& recorded,
                                                         const vd::GuardedFolder& update)
{
    const QString& patch = recorded.patch;
    if (!vd::GuardedFolder::isName(patch) || updater::isTemporaryName(patch))
        return QStringLiteral("names as its patch \"%1\", which is no file name of the update folder.").arg(patch);
    if (update.exists(patch) && !update.isFile(patch))
        return QStringLiteral("names as its patch %1, which is a folder or a link, not a patch file.").arg(patch);
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,18}$"));
    if (!number.match(recorded.revision).hasMatch())
        return QStringLiteral("gives \"%1\" as the revision of %2, which is no revision number.")
            .arg(recorded.revision, patch);
    const qint64 revision = recorded.revision.toLongLong();
    const QString prefix = recorded.revisionName == QLatin1String("Revision_P")   ? kProgramSeries
                           : recorded.revisionName == QLatin1String("Revision_H") ? kHelpSeries
                                                                                 : QString();
    if (prefix.isEmpty()) {
        if (!recorded.revisionName.isEmpty())
            return QStringLiteral("names the unknown revision \"%1\".").arg(recorded.revisionName);
        if (inSeries({patch, false}) || revision != 0)
            return QStringLiteral("gives no revision for %1, which carries one.").arg(patch);
        return PatchCompletion{patch, QString(), 0};
    }
    if (patch != patchName(prefix, revision))
        return QStringLiteral("gives revision %1 for %2, which carries another.").arg(recorded.revision, patch);
    const qint64 stored = readRevision(recorded.revisionName);
    if (revision != stored && revision != stored + 1)
        return QStringLiteral("gives revision %1 for %2, but the installation stands at revision %3.")
            .arg(recorded.revision, patch)
            .arg(stored);
    return PatchCompletion{patch, recorded.revisionName, revision};
}
// Applies the next patch of one series, or sets the whole series aside with
// its message when that patch is missing.
void applySeries(const QString& prefix, qint64 revision, const QString& gapMessage, bool showSetAside)
{
    auto& files = launcher().UpdateFiles;
    const QString next = patchName(prefix, revision + 1);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i].Applied && files[i].Name.trimmed() == next) {
            progressUpdate(static_cast<int>(i));
            install(static_cast<int>(i));
            return;
        }
    }
    const bool waiting = std::any_of(files.begin(), files.end(), [&](const PendingUpdateFile& file) {
        return !file.Applied && file.Name.startsWith(prefix);
    });
    if (!waiting)
        return;
    platform::ui::platformMessageBox(gapMessage + QString::number(revision + 1) + QLatin1Char('.'), kUpdateError);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i].Name.startsWith(prefix))
            continue;
        if (showSetAside)
            progressUpdate(static_cast<int>(i));
        files[i].Applied = true;
    }
}

// One pass: step 1 to 4.
void applyPass()
{
    auto& state = launcher();
    state.Instructions.assign(1, UpdateInstruction());
    trapped("modUpdate", "APPLY_Updates", [&] {
        state.RevisionP = readRevision(QStringLiteral("Revision_P"));
        state.RevisionH = readRevision(QStringLiteral("Revision_H"));
    });
    for (std::size_t i = 0; i < state.UpdateFiles.size() && !state.PatchUnfinished; ++i) {
        if (!state.UpdateFiles[i].Applied && !inSeries(state.UpdateFiles[i])) {
            progressUpdate(static_cast<int>(i));
            install(static_cast<int>(i));
        }
    }
    if (!state.PatchUnfinished)
        applySeries(kProgramSeries, state.RevisionP,
                    QStringLiteral("Program patching cannot continue because you are missing update #"), true);
    if (!state.PatchUnfinished)
        applySeries(kHelpSeries, state.RevisionH,
                    QStringLiteral("Help Desk patching cannot continue because we are missing update #"), false);
}

} // namespace

qint64 readRevision(const QString& valueName)
{
    const vd::modRegistry::RegistryValue value =
        vd::modRegistry::RegistryGetKeyValue(HKEY_LOCAL_MACHINE, updater::kVendrelKey, valueName);
    if (value.isInteger())
        return value.toInt32();
    bool ok = false;
    const qint64 revision = value.isText() ? value.toText().trimmed().toLongLong(&ok) : 0;
    return ok ? revision : 0;
}

QString patchName(const QString& prefix, qint64 revision)
{
    return prefix + QString::number(revision) + QStringLiteral(".pmu");
}

void APPLY_Updates()
{
    const auto& state = launcher();
    const auto& files = state.UpdateFiles;
    do {
        applyPass();
    } while (!state.PatchUnfinished && !platform::shell::endingRequested()
             && std::any_of(files.begin(), files.end(), [](const PendingUpdateFile& file) { return !file.Applied; }));
}

void INSTALL_Update(int index)
{
    auto& state = launcher();
    PendingUpdateFile& file = state.UpdateFiles.at(static_cast<std::size_t>(index));
    file.Applied = true;
    const UnpackedPatch unpacked;
    UNZIP_Update(file, unpacked.update, unpacked.temp);
    if (!readInstructionFile(file.Name, unpacked.temp) || !instructionsStayInside()) {
        discardPatch(file, unpacked);
        return;
    }
    UndoJournal journal(state.patchFolders());
    const PatchCompletion done = carryOutInstructions(file, unpacked.temp, journal);
    finishPatch(done, unpacked.update, unpacked.temp, journal);
}

void settleInterruptedPatch()
{
    auto& state = launcher();
    UndoJournal journal(state.patchFolders());
    if (journal.pending()) {
        const vd::GuardedFolder update = vd::GuardedFolder::open(state.ProgramFolder, state.UpdateFolder);
        if (!update.isOpen())
            vd::failAtFolder(update, QStringLiteral("The update cut short at the last start is neither finished nor "
                                                    "undone; no update is applied until it is."));
        // The patch's unpacked copy goes however the record is settled.
        const vd::GuardedFolder temp = update.subfolder(vd::folders::lastLevel(vd::folders::kUpdateWork));
        if (const std::optional<RecordedCompletion> recorded = journal.recordedCompletion()) {
            const std::variant<QString, PatchCompletion> done = checkedCompletion(*recorded, update);
            if (const auto* why = std::get_if<QString>(&done))
                journal.refuse(*why);
            else
                finishPatch(std::get<PatchCompletion>(done), update, temp, journal);
        } else {
            journal.rollBack();
        }
        if (temp.isOpen())
            temp.empty();
    }
    journal.clearLeftovers();
}

bool UNZIP_Update(const PendingUpdateFile& file, const vd::GuardedFolder& updateFolder,
                  const vd::GuardedFolder& tempFolder)
{
    auto& state = launcher();
    if (state.Window)
        state.Window->setStatus(QStringLiteral("Unzipping..."));
    // A place the patch cannot be unpacked into stops the patch: it goes
    // to the caller rather than being told here.
    std::optional<vd::UnusablePlace> unusable;
    const bool unpacked = trapped("modUpdate", "UNZIP_Update", [&] {
        using namespace platform::com;
        ComPtr<ARKBELLib::IArchive> archive;
        check(CoCreateInstance(ARKBELLib::CLSID_Archive, nullptr, ARKBELLib::IArchive::iid, archive.outVoid()));
        check(archive->Open(Bstr(updateFolder.handlePath() + file.Name).get()));
        ComPtr<ARKBELLib::IFiles> entries;
        check(archive->get_Files(entries.out()));
        LONG count = 0;
        check(entries->get_Count(&count));
        try {
            for (LONG i = 0; i < count; ++i) {
                ComPtr<ARKBELLib::IFile> entry;
                check(entries->get_Item(i, entry.out()));
                check(entry->put_FullPath(VARIANT_FALSE));
                Bstr written;
                checkExtracted(entry->Extract(Bstr(tempFolder.handlePath()).get(), written.out()), file.Name,
                               tempFolder);
            }
        } catch (const vd::UnusablePlace& place) {
            unusable = place;
        }
        archive->Close();
    });
    // A patch that does not unpack whole is not used at all.
    if (!unpacked || unusable)
        tempFolder.empty();
    if (state.Window)
        state.Window->setStatus(QString());
    if (unusable)
        throw *unusable;
    return unpacked;
}

} // namespace vendrel::modUpdate
