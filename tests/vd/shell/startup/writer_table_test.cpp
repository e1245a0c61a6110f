// Every writer of a data file that a user's action reaches, refused each way
// the user's disk can refuse a write, and met twice in one run: the program
// as a whole process, driven through its windows.
//
// A row is a user's write (user_writes.h), a way and an attempt.
//
// Each attempt shows exactly one box, which names the file by its path
// (never an open folder's handle) and the system's reason; the action is not
// reported as done (the dialog stays open for the second attempt); and the
// file keeps its bytes.
#include "tests/support/program/child_mounts.h"
#include "tests/support/program/immutable_flag.h"
#include "tests/support/program/driven_table.h"
#include "tests/support/program/program_process.h"
#include "tests/vd/shell/startup/user_writes.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QRegularExpression>

#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The ways the user's disk refuses a write of a file that is there.
enum class Refusal { Immutable, NotTheUsers, Full };

struct WayOfRefusing {
    Refusal refusal;
    const char* name;
    const char* cause;
};

constexpr WayOfRefusing kWays[] = {
    {Refusal::Immutable, "immutable", "Operation not permitted"},
    // A file that is the superuser's in a folder its user may not write,
    // the program run by that user.
    {Refusal::NotTheUsers, "not_writable_by_the_user", "Permission denied"},
    {Refusal::Full, "full_disk", "No space left on device"},
};

void PrintTo(const WayOfRefusing& way, std::ostream* out) { *out << way.name; }

// How long the program may take over a step on a loaded machine before it
// counts as stopped.
constexpr int kStallMs = 30000;

class WriterTable : public SeededInstallation, public testing::WithParamInterface<WayOfRefusing> {
protected:
    void TearDown() override
    {
        unplant();
        SeededInstallation::TearDown();
    }

    // Takes the way planted away: the flags and modes as they were, the
    // installation the superuser's again, no folder to fill.
    void unplant()
    {
        for (const QString& file : m_immutable)
            setImmutable(path(file), false);
        m_immutable.clear();
        for (auto it = m_modes.rbegin(); it != m_modes.rend(); ++it)
            ::chmod(it->first.constData(), it->second);
        m_modes.clear();
        if (GetParam().refusal == Refusal::NotTheUsers)
            giveTo(0);
        m_fullFolders.clear();
    }

    // Sets the mode of `at`, keeping the one it had for unplant().
    void changeMode(const QByteArray& at, mode_t mode)
    {
        struct stat status {};
        if (::lstat(at.constData(), &status) == 0)
            m_modes.emplace_back(at, status.st_mode & 07777);
        ::chmod(at.constData(), mode);
    }

    // Plants the way at each of `files` (a folder where the action makes
    // its file); why it cannot here, when it cannot.
    QString plant(const QStringList& files)
    {
        const auto isFolder = [this](const QString& place) { return QFileInfo(path(place)).isDir(); };
        switch (GetParam().refusal) {
        case Refusal::Immutable:
            for (const QString& file : files) {
                if (!setImmutable(path(file), true))
                    return QStringLiteral("this file system or this process cannot make a file immutable");
                m_immutable << file;
            }
            return {};
        case Refusal::NotTheUsers:
            if (::geteuid() != 0)
                return QStringLiteral("a file this user may not write needs a second user, whom only the superuser "
                                      "may become");
            giveToOtherUser();
            // The file is the superuser's, and its folder, the user's own,
            // is not writable (a file replaced whole, written beside itself
            // and renamed over, needs only its folder); a folder where a
            // file is made, the user's own, is not writable.
            for (const QString& file : files) {
                const QByteArray at = QFile::encodeName(path(file));
                if (isFolder(file)) {
                    changeMode(at, 0555);
                    continue;
                }
                ::lchown(at.constData(), 0, 0);
                changeMode(at, 0644);
                changeMode(QFile::encodeName(path(QFileInfo(file).path())), 0555);
            }
            return {};
        case Refusal::Full:
            for (const QString& file : files) {
                const QByteArray folder = QFile::encodeName(path(isFolder(file) ? file : QFileInfo(file).path()));
                if (std::find(m_fullFolders.begin(), m_fullFolders.end(), folder) != m_fullFolders.end())
                    continue;
                m_fullFolders.push_back(folder);
                if (!child_mounts::mayMount(child_mounts::mountFull, m_fullFolders.back().constData()))
                    return QStringLiteral("this process may not mount a file system (a mount namespace of its own "
                                          "needs the right to administer the system)");
            }
            return {};
        }
        return {};
    }

    // What runs in the program's process before it does.
    std::function<void()> inChild() const
    {
        switch (GetParam().refusal) {
        case Refusal::Immutable: return {};
        case Refusal::NotTheUsers:
            return becomeOtherUser;
        case Refusal::Full:
            return [folders = m_fullFolders] {
                if (!child_mounts::ownNamespace())
                    ::_exit(126);
                for (const QByteArray& folder : folders)
                    if (!child_mounts::mountFull(folder.constData()))
                        ::_exit(126);
            };
        }
        return {};
    }

    // Runs the program pressing `steps`, then ends it as the user does; the
    // lines it logged, boxes and steps in their order.
    QStringList run(QStringList steps, const QStringList& answers)
    {
        steps << QStringLiteral("lblClock");
        // A log of this start's own.
        QFile::remove(path(QStringLiteral("boxes.log")));
        m_environment.insert(QStringLiteral("VD_TEST_PRESS_LOG"), path(QStringLiteral("boxes.log")));
        QProcess program;
        startDriven(program, steps.join(u';'), answers.join(u'\n') + u'\n', inChild());
        const auto logged = [&] { return boxes().split(u'\n', Qt::SkipEmptyParts); };
        waitWhileItGoesOn(program, logged, steps.size(), kStallMs);
        m_seenInFullFolders.clear();
        m_stillRunning = program.state() == QProcess::Running;
        if (m_stillRunning) {
            m_seenInFullFolders = filesOfFullFolders(program.processId());
            ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        }
        if (!program.waitForFinished(kStallMs))
            end(program);
        return logged();
    }

    // The hashes of the files in the full folders, relative to the
    // installation, as the running program `pid` sees them through its own
    // mounts: what it wrote there is on a file system of its own, gone when
    // it ends.
    std::map<QString, QByteArray> filesOfFullFolders(qint64 pid) const
    {
        std::map<QString, QByteArray> hashes;
        const QString itsRoot = QStringLiteral("/proc/%1/root%2/").arg(pid).arg(root());
        for (const QByteArray& folder : m_fullFolders) {
            QDirIterator files(QStringLiteral("/proc/%1/root").arg(pid) + QFile::decodeName(folder), QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                QFile file(files.next());
                if (file.open(QIODevice::ReadOnly))
                    hashes[file.fileName().mid(itsRoot.size())] =
                        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
            }
        }
        return hashes;
    }

    // The hash of `file` (relative to the installation) after the run: as
    // the program saw it when the way was a full folder of it; none when
    // it was gone.
    QByteArray hashAfterRun(const QString& file, const std::vector<QByteArray>& fullFolders) const
    {
        const QByteArray at = QFile::encodeName(path(file));
        if (std::none_of(fullFolders.begin(), fullFolders.end(),
                         [&](const QByteArray& folder) { return at.startsWith(folder + '/'); }))
            return QCryptographicHash::hash(readFile(file), QCryptographicHash::Sha1);
        const auto seen = m_seenInFullFolders.find(file);
        return seen == m_seenInFullFolders.end() ? QByteArray() : seen->second;
    }

    // The boxes logged after the `step`-th step (from 1) and before the
    // next; whether that step was pressed (not passed over, nor unreached).
    static QStringList boxesAfter(const QStringList& log, int step, bool& pressed)
    {
        QStringList found;
        int steps = 0;
        pressed = false;
        for (const QString& line : log) {
            if (isDriverStep(line)) {
                if (++steps == step)
                    pressed = line.startsWith(QStringLiteral("pressed\t"));
                continue;
            }
            if (steps == step)
                found << line;
        }
        return found;
    }

    // Judges the attempts of `write`, whose writing steps were the
    // `attempts`-th.
    void judge(const UserWrite& write, const QStringList& log, const std::vector<int>& attempts)
    {
        const QString place = path(write.file);
        for (std::size_t k = 0; k < attempts.size(); ++k) {
            TableRow row{write.action + QStringLiteral(" x ") + QString::fromLatin1(GetParam().name)
                          + QStringLiteral(" x attempt %1").arg(k + 1)};
            bool pressed = false;
            QStringList boxes = boxesAfter(log, attempts[k], pressed);
            // The questions the action asks, which the row answers, are its own.
            for (const QString& answer : write.answers)
                boxes.removeIf([question = answer.section(u'\t', 0, 1) + u'\t'](const QString& box) {
                    return box.startsWith(question);
                });
            if (!pressed)
                row.faults << QStringLiteral("not attempted: the dialog had closed as if it had stored");
            // Other places refused the same way (the files beside it) may
            // be told as well, each once.
            const QStringList naming = boxes.filter(place);
            QStringList distinct = boxes;
            distinct.removeDuplicates();
            if (pressed && (distinct.size() != boxes.size() || naming.size() != 1
                            || !naming.first().contains(GetParam().cause)))
                row.faults << QStringLiteral("not one box naming %1 and \"%2\": %3")
                                  .arg(place, QString::fromLatin1(GetParam().cause),
                                       boxes.isEmpty() ? QStringLiteral("none") : boxes.join(QStringLiteral(" | ")));
            if (!boxes.filter(QStringLiteral("/proc/")).isEmpty() || !boxes.filter(QStringLiteral("Fatal")).isEmpty())
                row.faults << QStringLiteral("a box names a handle or a fatal error: ") + boxes.join(u'|');
            row.shown = boxes.join(QStringLiteral(" | "));
            m_rows.push_back(row);
        }
    }

    // Plants the way at the files of `driven` (or the folders of those the
    // actions make), starts the program once and attempts each write twice
    // in turn, its dialog closed after, then takes the way away again; why
    // the way cannot be planted here, when it cannot (every row skipped).
    QString runStart(const std::vector<UserWrite>& driven)
    {
        QStringList files;
        for (const UserWrite& write : driven)
            files << (write.atFolder ? QFileInfo(write.file).path() : write.file);
        files.removeDuplicates();
        // Every data file, so that a write that stopped short is seen to
        // have taken nothing else with it (a rename that went on would
        // remove the old symbol's information).
        std::map<QString, QByteArray> before;
        QDirIterator seeded(path(QStringLiteral("Data")), QDir::Files, QDirIterator::Subdirectories);
        while (seeded.hasNext()) {
            const QString file = seeded.next().mid(root().size() + 1);
            before[file] = QCryptographicHash::hash(readFile(file), QCryptographicHash::Sha1);
        }
        if (const QString cannot = plant(files); !cannot.isEmpty()) {
            for (const UserWrite& write : driven)
                skipRows(write, cannot);
            return cannot;
        }
        QStringList steps;
        QStringList answers;
        std::vector<std::vector<int>> attempts;
        // The program starts in the desktop view; a row that starts from
        // another view switches to it when it is not shown (the view button
        // of the view shown is hidden).
        int view = kDesktopView;
        for (const UserWrite& write : driven) {
            if (write.view >= 0 && write.view != view)
                steps << QStringLiteral("picView[%1]").arg(write.view);
            view = write.view >= 0 ? write.view : view;
            steps << write.open;
            auto& writeAttempts = attempts.emplace_back();
            for (const QStringList& attempt : {write.write, write.secondAttempt()}) {
                steps << attempt;
                writeAttempts.push_back(static_cast<int>(steps.size()));
            }
            steps << write.close;
            answers << write.answers;
        }
        const QStringList log = run(steps, answers);
        EXPECT_TRUE(m_stillRunning) << "the program ended: " << log.join(u'\n').toStdString();
        const std::vector<QByteArray> fullFolders = m_fullFolders;
        unplant();
        for (std::size_t k = 0; k < driven.size(); ++k)
            judge(driven[k], log, attempts[k]);
        QStringList changed;
        for (const UserWrite& write : driven)
            changed << write.changes;
        for (const auto& [file, hash] : before)
            if (std::none_of(changed.begin(), changed.end(), [&](const QString& kept) { return file.startsWith(kept); })
                && hashAfterRun(file, fullFolders) != hash)
                m_rows.push_back({QStringLiteral("nothing lost x ") + QString::fromLatin1(GetParam().name),
                                  {file + QStringLiteral(" was changed or removed")}});
        return {};
    }

    void skipRows(const UserWrite& write, const QString& why)
    {
        for (int attempt = 1; attempt <= 2; ++attempt)
            m_rows.push_back({write.action + QStringLiteral(" x ") + QString::fromLatin1(GetParam().name)
                                  + QStringLiteral(" x attempt %1").arg(attempt),
                              {}, why});
    }

    void tellRows() { tellTableRows(m_rows, "WRITERS ", GetParam().name); }

    std::vector<TableRow> m_rows;
    QStringList m_immutable;
    std::vector<QByteArray> m_fullFolders;
    std::map<QString, QByteArray> m_seenInFullFolders;
    std::vector<std::pair<QByteArray, mode_t>> m_modes;
    bool m_stillRunning = false;
};

} // namespace

// The program started once for the way: each driven write attempted twice
// in turn, its dialog closed after.
TEST_P(WriterTable, each_attempt_tells_the_file_in_one_box_and_stores_nothing)
{
    seed();
    std::map<int, std::vector<UserWrite>> starts;
    for (const UserWrite& write : userWrites()) {
        if (!write.background.isEmpty())
            continue;
        if (!write.notDriven.isEmpty())
            skipRows(write, write.notDriven);
        else
            starts[write.start].push_back(write);
    }
    for (const auto& [start, driven] : starts)
        if (const QString cannot = runStart(driven); !cannot.isEmpty()) {
            tellRows();
            GTEST_SKIP() << cannot.toStdString();
        }
    tellRows();
}

INSTANTIATE_TEST_SUITE_P(Table, WriterTable, testing::ValuesIn(kWays),
                         [](const testing::TestParamInfo<WayOfRefusing>& info) { return std::string(info.param.name); });
