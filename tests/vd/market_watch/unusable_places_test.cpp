// Watch lists and filter sets whose folder or file cannot be used: a link
// where the market's folder stands, a file at its name, a folder others may
// write; a folder, a fifo, a link to nowhere or an unreadable file where a
// list or the sets are kept. Each operation the user starts tells it in one
// box naming the place and why, says what was not done, waits on nothing,
// ends no program and leaves the place, and what a link leads to, as it was.
#include "tests/vd/market_watch/watch_list_folder.h"

#include "tests/support/modal_script.h"
#include "tests/support/program/file_step_hook.h"
#include "tests/support/program/planted_place.h"
#include "tests/support/program/planted_place_snapshot.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/market_watch/filter_list.h"
#include "vd/market_watch/filter_sets.h"
#include "vd/market_watch/modMarketWatch.h"

#include <QDir>

#include <functional>
#include <iostream>

namespace unusable_places_test {
using namespace vd;
using namespace vd::modMarketWatch;

namespace {

struct Operation {
    const char* what;
    std::function<void()> run;
    FileUse use; // of a file planted where the operation's file stands
    const char* notDone;
};

constexpr Plant kPlants[] = {Plant::LinkToFolderOutside, Plant::FileAtFolderName, Plant::FolderOpenToOthers,
                             Plant::FolderAtFileName,    Plant::Fifo,             Plant::LinkToNowhere,
                             Plant::Unreadable};

class UnusablePlaces : public WatchListFolder {
protected:
    void SetUp() override
    {
        WatchListFolder::SetUp();
        core().FilterSetPath = path("Data/Filter Sets/ASX/");
    }

    // Runs each operation as a user's action with each plant at `folder`
    // (a folder plant) or at `file` (a file plant) of it, from a state
    // with the folder made and `prepare` run.
    void expectOneBoxEach(const QString& folder, const QString& file, const std::vector<Operation>& operations,
                          const std::function<void()>& prepare = {})
    {
        for (const Plant plant : kPlants) {
            for (const Operation& operation : operations) {
                SCOPED_TRACE(testing::Message() << operation.what << " with a " << plant);
                QDir(path("Data")).removeRecursively();
                QDir(path("outside")).removeRecursively();
                QDir().mkpath(path(folder));
                if (prepare)
                    prepare();
                const QString place = path(plantsAFolder(plant) ? folder : folder + "/" + file);
                if (const auto skipped = plantAt(place, plant, path("outside"))) {
                    std::cout << "[  SKIPPED ] " << operation.what << " with a " << plant << ": "
                              << skipped->toStdString() << "\n";
                    continue;
                }
                const QString before = standingAt(place);
                {
                    ModalScript script;
                    script.answerMessageBox(1);
                    EXPECT_NO_THROW(guarded("test", "Click", operation.run)) << "a fatal error";
                    ASSERT_EQ(script.shown().size(), 1u);
                    const auto& box = script.shown().front();
                    EXPECT_EQ(box.title, plantsAFolder(plant) ? "Unusable Folder" : "Unusable File");
                    EXPECT_EQ(box.text, toldOfPlace(place, plant, operation.use) + ' ' + operation.notDone);
                }
                EXPECT_EQ(standingAt(place), before);
                EXPECT_EQ(standingAt(path("outside")), "a folder of mode 755 holding []");
            }
        }
    }
};

} // namespace

TEST_F(UnusablePlaces, a_watch_list_added_or_opened_is_told_in_one_box_and_left_as_it_stands)
{
    expectOneBoxEach("Data/Watch Lists/ASX", "Mine.vdl",
                     {{"adding \"Mine\"",
                       [] {
                           WATCHLIST_ENTRYCLEARALL();
                           WATCHLIST_SAVE("Mine");
                       },
                       FileUse::Written, "The watch list \"Mine\" was not saved."},
                      {"opening \"Mine\"",
                       [] {
                           QString name = "Mine";
                           WATCHLIST_LOAD(name);
                       },
                       FileUse::Read, "The watch list \"Mine\" was not opened."}});
}

TEST_F(UnusablePlaces, the_filter_sets_listed_saved_or_deleted_are_told_in_one_box_and_left_as_they_stand)
{
    expectOneBoxEach("Data/Filter Sets/ASX", "FilterSets.vdf",
                     {{"opening the filter designer", [] { (void)filterSetNames(); }, FileUse::Read,
                       "The filter sets were not read."},
                      {"saving \"A\"",
                       [] {
                           Filter_CLEAR();
                           Filter_ADD("X1 ()", ">", "1");
                           FILTERSET_Save("A");
                       },
                       FileUse::Read, "The filter set \"A\" was not saved."},
                      {"deleting \"A\"", [] { FILTERSET_Delete("A"); }, FileUse::Read,
                       "The filter set \"A\" was not deleted."}});
}

// On a full disk a watch list's save and a filter set's save are told in
// one box with the cause, and the files keep what they held.
TEST_F(UnusablePlaces, on_a_full_disk_a_watch_list_or_a_filter_set_keeps_what_it_held)
{
    writeList("Mine.vdl", {"BHP"});
    QDir().mkpath(core().FilterSetPath);
    Filter_ADD("X1 ()", ">", "1");
    FILTERSET_Save("A");
    const QByteArray sets = readFile("Data/Filter Sets/ASX/FilterSets.vdf");
    const testing_steps::DiskFull full;
    ModalScript script;
    script.answerMessageBox(1).answerMessageBox(1);
    WATCHLIST_ENTRYCLEARALL();
    WATCHLIST_ADD("NAB");
    EXPECT_NO_THROW(guarded("test", "Click", [] { WATCHLIST_SAVE("Mine"); }));
    EXPECT_NO_THROW(guarded("test", "Click", [] { FILTERSET_Save("B"); }));
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown().at(0).text, "The file " + listFile("Mine.vdl")
                                             + " cannot be written: No space left on device. The watch list \"Mine\" "
                                               "was not saved.");
    EXPECT_EQ(script.shown().at(1).text, "The file " + path("Data/Filter Sets/ASX/FilterSets.vdf")
                                             + " cannot be written: No space left on device. The filter set \"B\" "
                                               "was not saved.");
    EXPECT_EQ(readFile("Data/Watch Lists/ASX/Mine.vdl"), QByteArray("BHP").leftJustified(15, ' '));
    EXPECT_EQ(readFile("Data/Filter Sets/ASX/FilterSets.vdf"), sets);
}

} // namespace unusable_places_test
