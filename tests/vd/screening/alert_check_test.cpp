// The alert check on real information and price files with the real price
// indicators: the flags it sets, the conditions it evaluates and the
// messages of those it cannot, and the check of the whole market behind the
// progress window.
#include "vd/market_watch/modAlerts.h"
#include "vd/market_watch_forms/modAlerts_program.h"
#include "vd/market_watch_forms/modMarketWatch_screening.h"

#include "platform/ui/form_instances.h"
#include "tests/vd/screening/screening_market.h"
#include "vd/market_data/modStockData.h"
#include "vd/security_info/alert_slots.h"
#include "vd/ui_common/CD_frmProcessing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gmock/gmock.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace alert_check_test {
using namespace vd;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct Condition {
    const char* operand1;
    std::int16_t code;
    const char* operand2;
};
using Slots = std::map<int, Condition>;

struct Flags {
    int active, reserved, defined;
    bool operator==(const Flags&) const = default;
};
void PrintTo(const Flags& f, std::ostream* os) { *os << "{" << f.active << ", " << f.reserved << ", " << f.defined << "}"; }

Flags flagsOf(const CompanyInfoRecord& record) { return {record.AlertActive, record.AlertReserved, record.HasAlerts}; }

class AlertCheck : public ScreeningMarket {
protected:
    // An information record of `symbol` with these conditions and flags.
    void storeConditions(const QString& symbol, const Slots& conditions, Flags stored = {0, 0, 0}) const
    {
        CompanyInfoRecord record = modStockData::READ_Info(symbol);
        for (const auto& [slot, c] : conditions)
            alert_slots::fill(record.Alerts[static_cast<std::size_t>(slot)], QString::fromLatin1(c.operand1), c.code,
                              QString::fromLatin1(c.operand2));
        record.AlertActive = static_cast<std::int16_t>(stored.active);
        record.AlertReserved = static_cast<std::int16_t>(stored.reserved);
        record.HasAlerts = static_cast<std::int16_t>(stored.defined);
        storeRecord(record);
    }
    QString infoFile(const QString& symbol) const { return path("Data/Info/ASX/_" + symbol + ".vdi"); }
};

// The progress the check of every symbol shows.
struct RecordedProgress : modMarketWatch::ListBuildProgress {
    QStringList events;
    void show() override { events << "show"; }
    void step(std::int16_t current, std::int16_t total) override
    {
        events << QStringLiteral("step %1/%2").arg(current).arg(total);
    }
    void passMessageLoop() override { events << "loop"; }
    void unload() override { events << "unload"; }
};

} // namespace

TEST_F(AlertCheck, sets_the_flags_from_the_conditions_evaluated_in_slot_order)
{
    storeCloses("ABC", {1.25f, 1.5f, 1.5f});  // MA (2 days) 1.5, MA (3 days) cannot be computed
    storeCloses("LOW", {1.0f, 1.0f, 1.5f});   // MA (2 days) 1.25
    const char* const kNotEnough = "[ALERT EXCLUDED] ABC- MOVING AVERAGE (3 days) - Not enough data for this duration.";
    const struct Case {
        const char* what;
        const char* symbol;
        Slots conditions;
        Flags stored;
        Flags expected;
        QStringList messages;
    } cases[] = {
        {"no conditions clears every flag", "ABC", {}, {-1, -1, -1}, {0, 0, 0}, {}},
        {"the first that holds stops the check", "ABC",
         {{2, {"Price ()", 3, "1.5"}}, {7, {"Price ()", 2, "MA (3 days)"}}}, {0, 0, 0}, {-1, 0, -1}, {}},
        {"none holding resets a stored alerts active", "ABC",
         {{2, {"Price ()", 2, "2"}}, {7, {"Price ()", 4, "1"}}}, {-1, -1, -1}, {0, 0, -1}, {}},
        {"numbers are compared, not texts", "ABC", {{0, {"Price ()", 0, "1.50"}}}, {}, {-1, 0, -1}, {}},
        {"a second item compares two averages", "LOW", {{0, {"MA (2 days)", 2, "MA [Linear] (2 days)"}}}, {},
         {0, 0, -1}, {}},
        {"a second average that holds", "ABC", {{0, {"Price ()", 3, "MA (2 days)"}}}, {}, {-1, 0, -1}, {}},
        {"a second item that cannot be computed", "ABC", {{0, {"MA (2 days)", 2, "MA (3 days)"}}}, {}, {0, 0, -1},
         {kNotEnough}},
        {"the stop loss holds at the price", "ABC", {{0, {"Price ()", 5, "1.50"}}}, {}, {-1, 0, -1}, {}},
        {"the stop loss without price data", "XYZ", {{0, {"Price ()", 5, "1.50"}}}, {}, {0, 0, -1},
         {"[ALERT UNCHECKED] Price () <= 1.50 - PRICE ERROR: No data for XYZ"}},
        {"a blank operand 1 is a condition in use", "ABC", {{4, {"", 0, "1"}}}, {}, {0, 0, -1},
         {"[ALERT UNCHECKED]  = 1 - ABC-  - Unknown indicator."}},
        {"an operator code outside the table holds nothing", "ABC", {{0, {"Price ()", 6, "1.5"}}}, {}, {0, 0, -1},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString symbol = QString::fromLatin1(c.symbol);
        QFile::remove(infoFile(symbol));
        storeConditions(symbol, c.conditions, c.stored);
        const CompanyInfoRecord before = modStockData::READ_Info(symbol);

        modAlerts::ALERTS_Check(symbol);

        const CompanyInfoRecord after = modStockData::READ_Info(symbol);
        EXPECT_EQ(flagsOf(after), c.expected);
        EXPECT_EQ(after.Alerts, before.Alerts) << "the slots, their Triggered flags included, stay as stored";
        EXPECT_EQ(takeMessages(), c.messages);
    }
}

TEST_F(AlertCheck, a_symbol_without_an_information_file_gets_one_with_every_flag_clear)
{
    ASSERT_FALSE(QFileInfo::exists(infoFile("NEW")));
    modAlerts::ALERTS_Check(QStringLiteral("NEW"));
    ASSERT_TRUE(QFileInfo::exists(infoFile("NEW")));
    const CompanyInfoRecord record = modStockData::READ_Info(QStringLiteral("NEW"));
    EXPECT_EQ(flagsOf(record), (Flags{0, 0, 0}));
    EXPECT_EQ(record.Symbol.trimmed(), "NEW");
}

// Operands that the wizard never writes but a record from elsewhere may hold
// are not evaluated as some other indicator: each is an unknown indicator.
TEST_F(AlertCheck, an_operand_without_a_known_screening_item_is_never_met)
{
    storeCloses("ABC", {1.5f});
    const struct Case {
        const char* what;
        Condition condition;
        const char* message;
    } cases[] = {
        {"no entry of that name", {"Nonsense (3)", 2, "1"},
         "[ALERT UNCHECKED] Nonsense (3) > 1 - ABC- Nonsense (3) - Unknown indicator."},
        {"an entry without a screening value", {"Bol. Bands (20 days)", 2, "1"},
         "[ALERT UNCHECKED] Bol. Bands (20 days) > 1 - ABC- Bol. Bands (20 days) - Unknown indicator."},
        {"no parenthesis", {"Price", 3, "1"}, "[ALERT UNCHECKED] Price >= 1 - ABC- Price - Unknown indicator."},
        {"a second operand of neither kind", {"Price ()", 3, "Stochastics (5)"},
         "[ALERT EXCLUDED] ABC- Stochastics (5) - Unknown indicator."},
        {"a second operand that is no number", {"Price ()", 3, "cheap"}, "[ALERT EXCLUDED] ABC- cheap - Unknown indicator."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(modAlerts::ALERTS_CheckSingle(QStringLiteral("ABC "), QString::fromLatin1(c.condition.operand1)
                                                    + QString(20, QLatin1Char(' ')),
                                                c.condition.code, QString::fromLatin1(c.condition.operand2)),
                  0);
        EXPECT_THAT(takeMessages(), ElementsAre(QString::fromLatin1(c.message)));
    }
}

// Conditions stored in an information file are held to what the options
// dialogs let the user type: a refused one never holds and is named once
// with its file at each check of the symbol, which only an action of the
// user runs, and the slots after it are still checked.
TEST_F(AlertCheck, a_condition_with_refused_options_is_reported_once_at_each_check_and_the_check_goes_on)
{
    storeCloses("ABC", {1.25f, 1.5f, 1.5f});
    storeConditions("ABC", {{0, {"MA (1 days)", 2, "0"}},
                            {1, {"Price ()", 4, "Momentum (0 days)"}},
                            {2, {"Price ()", 3, "MA (2 days)"}}});
    const QString file = QDir::cleanPath(infoFile("ABC"));
    const QStringList refusals{
        "[ALERT REFUSED] MA (1 days) > 0 in " + file + " is not used, its options (1 days) are refused. The "
        "Duration for a Moving Average must be a whole number between 2 and 32767 (inclusive).",
        "[ALERT REFUSED] Price () < Momentum (0 days) in " + file + " is not used, its options (0 days) are refused. "
        "The Duration for Momentum must be a whole number between 2 and 32767 (inclusive)."};

    modAlerts::ALERTS_Check("ABC");
    EXPECT_EQ(flagsOf(modStockData::READ_Info("ABC")), (Flags{-1, 0, -1})) << "slot 2 holds";
    EXPECT_EQ(takeMessages(), refusals);

    modAlerts::ALERTS_Check("ABC");
    EXPECT_EQ(flagsOf(modStockData::READ_Info("ABC")), (Flags{-1, 0, -1}));
    EXPECT_EQ(takeMessages(), refusals) << "each check tells each refusal again";
}

TEST_F(AlertCheck, checks_every_information_file_of_the_market_once)
{
    storeCloses("ABC", {2.0f});
    storeConditions("ABC", {{0, {"Price ()", 2, "1"}}});
    storeConditions("DEF", {{0, {"Price ()", 2, "1"}}});
    QFile::rename(infoFile("DEF"), path("Data/Info/ASX/_DEF.VDI"));
    writeFile("Data/Info/ASX/readme.txt", "not an information file");
    writeFile("Data/Info/ASX/_.vdi", QByteArray(3290, '\0'));
    const QByteArray strayBefore = readFile("Data/Info/ASX/_.vdi");

    RecordedProgress progress;
    int handedBack = 0;
    modMarketWatch::RegistryIndicators indicators;
    modAlerts::checkAllSymbols({{indicators, [](const QString&) {}}, progress, [&] { ++handedBack; }});

    // One step only, for ABC, at its index in the folder's order.
    ASSERT_EQ(progress.events.size(), 4);
    EXPECT_EQ(progress.events.front(), "show");
    EXPECT_EQ(progress.events[1], "loop");
    EXPECT_TRUE(progress.events[2].startsWith("step ") && progress.events[2].endsWith("/3"));
    EXPECT_EQ(progress.events.back(), "unload");
    EXPECT_EQ(handedBack, 1);
    EXPECT_EQ(modStockData::READ_Info(QStringLiteral("ABC")).AlertActive, -1);
    EXPECT_EQ(readFile("Data/Info/ASX/_.vdi"), strayBefore);
    EXPECT_FALSE(QFileInfo::exists(infoFile("DEF")));
}

TEST_F(AlertCheck, a_single_file_fills_the_bar_and_an_empty_folder_shows_nothing)
{
    RecordedProgress progress;
    modMarketWatch::RegistryIndicators indicators;
    const modAlerts::AlertCheckAllServices services{{indicators, [](const QString&) {}}, progress, [] {}};
    modAlerts::checkAllSymbols(services);
    EXPECT_THAT(progress.events, IsEmpty());

    storeConditions("ABC", {});
    modAlerts::checkAllSymbols(services);
    EXPECT_THAT(progress.events, ElementsAre("show", "loop", "step 0/0", "unload"));
}

TEST_F(AlertCheck, the_program_check_hands_the_input_back_to_the_import_window)
{
    storeConditions("ABC", {{0, {"Price ()", 2, "1"}}});
    platform::ui::registerFormFactory(QStringLiteral("CD_frmDataProcessor"), [] {
        return std::make_unique<platform::ui::Form>(QStringLiteral("CD_frmDataProcessor"),
                                                    platform::ui::Form::Placement::Window);
    });
    platform::ui::Form& import = *platform::ui::formInstance(QStringLiteral("CD_frmDataProcessor"));
    import.Load();

    modAlerts::ALERTS_CheckAll();

    EXPECT_FALSE(CD_frmProcessing::instance().isLoaded());
    EXPECT_DOUBLE_EQ(CD_frmProcessing::instance().currentWidth(), CD_frmProcessing::instance().statusBarWidth());
    EXPECT_TRUE(import.isEnabled());
    EXPECT_FALSE(tray().isEnabled());
    EXPECT_THAT(takeMessages(), ElementsAre("[ALERT UNCHECKED] Price () > 1 - PRICE ERROR: No data for ABC"));
    import.Unload();
}

// A file that already holds what the check would write is left alone; any
// other, a longer one included, is replaced by exactly the record.
TEST_F(AlertCheck, rewrites_only_a_file_that_would_change)
{
    storeConditions("ABC", {});
    const QByteArray record = readFile("Data/Info/ASX/_ABC.vdi");
    writeFile("Data/Info/ASX/_ABC.vdi", record + "tail");
    modAlerts::ALERTS_Check(QStringLiteral("ABC"));
    EXPECT_EQ(readFile("Data/Info/ASX/_ABC.vdi"), record);

    const QDateTime written = QFileInfo(infoFile("ABC")).lastModified();
    QFile file(infoFile("ABC"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(written.addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    modAlerts::ALERTS_Check(QStringLiteral("ABC"));
    EXPECT_EQ(QFileInfo(infoFile("ABC")).lastModified(), written.addSecs(-60));
    EXPECT_EQ(readFile("Data/Info/ASX/_ABC.vdi"), record);
}

// A damaged information file costs nothing but its own missing bytes: the
// check reads a short file with them as zero, writes its record back whole
// and goes on with the symbols after it.
TEST_F(AlertCheck, a_short_information_file_is_checked_and_the_check_goes_on)
{
    storeCloses("DEF", {2.0f});
    storeConditions("ABC", {{0, {"Price ()", 2, "1"}}}, {-1, -1, -1});
    storeConditions("DEF", {{0, {"Price ()", 2, "1"}}});
    const QByteArray kept = readFile("Data/Info/ASX/_ABC.vdi").left(100);
    writeFile("Data/Info/ASX/_ABC.vdi", kept);

    RecordedProgress progress;
    modMarketWatch::RegistryIndicators indicators;
    modAlerts::checkAllSymbols({{indicators, [](const QString&) {}}, progress, [] {}});

    EXPECT_EQ(modStockData::READ_Info(QStringLiteral("DEF")).AlertActive, -1);
    const QByteArray written = readFile("Data/Info/ASX/_ABC.vdi");
    ASSERT_EQ(written.size(), kCompanyInfoRecordLength);
    EXPECT_EQ(flagsOf(decodeCompanyInfoRecord(written)), (Flags{0, 0, 0})) << "the slots were cut off";
    EXPECT_EQ(written.mid(6, 100 - 6), kept.mid(6)) << "the bytes that were there stay";
    EXPECT_EQ(written.mid(100), QByteArray(kCompanyInfoRecordLength - 100, '\0'));
}

// The record goes back to the file it came from: the symbol stored inside it
// may be empty or name another symbol, whose file must not be touched.
TEST_F(AlertCheck, writes_back_to_the_file_it_read_whatever_symbol_the_record_holds)
{
    storeCloses("ABC", {2.0f});
    storeConditions("DEF", {{3, {"Price ()", 4, "5"}}});
    const QByteArray otherFile = readFile("Data/Info/ASX/_DEF.vdi");
    const struct Case {
        const char* what;
        QString storedSymbol;
    } cases[] = {
        {"an empty symbol field", QString()},
        {"a blank symbol field", QStringLiteral(" ")},
        {"another symbol's name", QStringLiteral("DEF")},
        {"a name that cannot name a file", QStringLiteral("../DEF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompanyInfoRecord record;
        record.Symbol.assign(c.storedSymbol);
        alert_slots::fill(record.Alerts[0], QStringLiteral("Price ()"), 2, QStringLiteral("1"));
        writeFile("Data/Info/ASX/_ABC.vdi", encodeCompanyInfoRecord(record));

        RecordedProgress progress;
        modMarketWatch::RegistryIndicators indicators;
        modAlerts::checkAllSymbols({{indicators, [](const QString&) {}}, progress, [] {}});

        const CompanyInfoRecord checked = decodeCompanyInfoRecord(readFile("Data/Info/ASX/_ABC.vdi"));
        EXPECT_EQ(flagsOf(checked), (Flags{-1, 0, -1}));
        EXPECT_EQ(checked.Symbol, record.Symbol) << "the record is written back as it was read";
        EXPECT_EQ(readFile("Data/Info/ASX/_DEF.vdi").mid(6), otherFile.mid(6)) << "DEF's conditions are its own";
        EXPECT_EQ(QDir(path("Data/Info/ASX")).entryList(QDir::Files), (QStringList{"_ABC.vdi", "_DEF.vdi"}));
    }
}

namespace {

// An indicator whose value flips between 0 and 1 with every round of the
// check, so that every round changes every file.
struct FlippingIndicators : modMarketWatch::ScreeningIndicators {
    int round = 0;
    bool isEmpty() const override { return false; }
    FilterMember filterOf(const QString&) override
    {
        return [this](const QString&, const QString&) { return QString::number(round % 2); };
    }
};

// Checks the market in round `round`.
void checkRound(int round)
{
    FlippingIndicators indicators;
    indicators.round = round;
    RecordedProgress progress;
    modAlerts::checkAllSymbols({{indicators, [](const QString&) {}}, progress, [] {}});
}

// Checks the market round after round until killed, writing a byte to
// `placed` as each round's files are placed.
[[noreturn]] void checkUntilKilled(int placed)
{
    for (int round = 1;; ++round) {
        checkRound(round);
        const char one = 1;
        if (::write(placed, &one, 1) != 1)
            ::_exit(1);
    }
}

// Reads one byte from `fd`; false at its end or on an error.
bool readByte(int fd)
{
    char byte = 0;
    ssize_t got = 0;
    do
        got = ::read(fd, &byte, 1);
    while (got < 0 && errno == EINTR);
    return got == 1;
}

} // namespace

// A check killed at any moment leaves every information file exactly as the
// last round or the one before wrote it, never cut or mixed.
TEST_F(AlertCheck, a_check_killed_at_any_moment_leaves_every_file_old_or_new)
{
    constexpr int kFiles = 20;
    constexpr int kKills = 60;
    QStringList symbols;
    for (int s = 0; s < kFiles; ++s) {
        symbols << QStringLiteral("S%1").arg(s, 2, 10, QLatin1Char('0'));
        storeConditions(symbols.back(), {{0, {"Level ()", 2, "0"}}}, {0, 0, -1});
    }
    const auto stateWith = [&](const QString& symbol, int active) {
        CompanyInfoRecord record = modStockData::READ_Info(symbol);
        record.AlertActive = static_cast<std::int16_t>(active);
        record.AlertReserved = 0;
        record.HasAlerts = -1;
        return encodeCompanyInfoRecord(record);
    };
    std::map<QString, std::pair<QByteArray, QByteArray>> states;
    for (const QString& symbol : symbols)
        states[symbol] = {stateWith(symbol, 0), stateWith(symbol, -1)};

    // Two rounds here: they give the two states, and the time a round takes
    // under the machine's present load, over which the kills are spread.
    const auto started = std::chrono::steady_clock::now();
    checkRound(1);
    ASSERT_EQ(readFile("Data/Info/ASX/_S00.vdi"), states["S00"].second);
    checkRound(2);
    ASSERT_EQ(readFile("Data/Info/ASX/_S00.vdi"), states["S00"].first);
    const auto round = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started) / 2;
    std::mt19937 random(4117);
    std::uniform_int_distribution<long> delayMicroseconds(0, round.count() + 2000);
    for (int kill = 0; kill < kKills; ++kill) {
        int placed[2];
        ASSERT_EQ(::pipe(placed), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(placed[0]);
            checkUntilKilled(placed[1]);
        }
        ::close(placed[1]);
        // A third of the kills come in the child's first round, a third once
        // it has placed its first (every file held), a third once it has
        // placed its second (every file clear): however slowly the disk
        // flushes under load, the kills fall while files are rewritten in
        // both directions.
        bool roundsPlaced = true;
        for (int waited = 0; waited < kill % 3 && roundsPlaced; ++waited)
            roundsPlaced = readByte(placed[0]);
        if (roundsPlaced)
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        ::close(placed[0]);
        ASSERT_TRUE(roundsPlaced) << "kill " << kill << ": the check ended before placing its round";
        for (const QString& symbol : symbols) {
            const QByteArray stored = readFile("Data/Info/ASX/_" + symbol + ".vdi");
            const auto& [clear, held] = states[symbol];
            ASSERT_TRUE(stored == clear || stored == held) << "kill " << kill << ": " << symbol.toStdString()
                                                            << " holds " << stored.size() << " bytes of neither state";
        }
    }
}
} // namespace alert_check_test
