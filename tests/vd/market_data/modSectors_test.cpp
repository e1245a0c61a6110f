/*
 * Checks how the sector file of 104-byte records becomes the program's list of sectors with their
 * sub-sectors. A test writes records into a temporary installation, runs STARTUP_Sectors and
 * compares the resulting list through outline(). Entries count from 1 on both levels, with element
 * 0 kept as a blank. The loader finds its file through the shared core context, so the path has to
 * be set before it runs.
 */
#include "vd/market_data/modSectors.h"

#include "vd/core/core_context.h"
#include "vd/core/record_codec.h"

#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/support/program/temp_installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// One record is 100 bytes of name, then two 16-bit flags at offsets 100 and 102, which makes 104
// bytes. The tests use both -1 and 1 as "in use", and 0 as unused.
QByteArray sectorRecord(const QString& name, std::int16_t inUse, std::int16_t isSector)
{
    vd::RecordWriter record(104);
    record.putText(0, 100, name);
    record.putInt16(100, inUse);
    record.putInt16(102, isSector);
    return record.bytes();
}

class Sectors : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        vd::core().reset();
        QDir().mkpath(path("Data/Sectors/ASX"));
        // Just the folder is created. The file itself is left to each test, as one of them needs
        // it to be missing.
        vd::core().SectorsFile = path("Data/Sectors/ASX/Sectors.vds");
    }
    void TearDown() override
    {
        vd::core().reset();
        TempInstallation::TearDown();
    }

    // The list as "Sector: sub, sub" lines, names trimmed.
    static QStringList outline()
    {
        QStringList lines;
        // Starting at 1 leaves out the blank element 0, here and in the inner loop.
        for (qsizetype s = 1; s < vd::SectorList().size(); ++s) {
            QStringList subs;
            for (qsizetype t = 1; t < vd::SectorList()[s].SubSectors.size(); ++t)
                subs << vd::SectorList()[s].SubSectors[t].trimmed();
            lines << vd::SectorList()[s].Name.trimmed() + ": " + subs.join(", ");
        }
        return lines;
    }
};
} // namespace

TEST_F(Sectors, sub_sectors_join_the_sector_begun_last_and_unused_records_are_passed_over)
{
    // Gas is marked with 1 instead of -1 and must still be taken. Retail is unused, and passing it
    // over must not end the sector Banks, so Regional still joins it.
    writeFile("Data/Sectors/ASX/Sectors.vds",
              sectorRecord("Energy", -1, -1) + sectorRecord("Oil", -1, 0) + sectorRecord("Gas", 1, 0)
                  + sectorRecord("Banks", -1, -1) + sectorRecord("Retail", 0, 0) + sectorRecord("Regional", -1, 0));
    vd::modSectors::STARTUP_Sectors();
    EXPECT_EQ(outline(), (QStringList{"Energy: Oil, Gas", "Banks: Regional"}));
    EXPECT_EQ(vd::SectorList()[1].Name.size(), 100); // names keep their blanks
    EXPECT_TRUE(vd::SectorList()[0].Name.isEmpty());
}

TEST_F(Sectors, missing_file_is_created_empty_and_gives_element_zero_alone)
{
    vd::modSectors::STARTUP_Sectors();
    // The size counts element 0, so 1 means that there are no sectors.
    EXPECT_EQ(vd::SectorList().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(vd::core().SectorsFile));
}

TEST_F(Sectors, record_count_rounds_and_a_sub_sector_without_sector_is_passed_over)
{
    // Orphan comes before the first sector and has nothing to join. The file is 372 bytes long,
    // and 372 / 104 is about 3.58, which rounds up to four records.
    writeFile("Data/Sectors/ASX/Sectors.vds", sectorRecord("Orphan", -1, 0) + sectorRecord("Energy", -1, -1)
                                                  + sectorRecord("Oil", -1, 0) + sectorRecord("Gas", -1, 0).left(60));
    vd::modSectors::STARTUP_Sectors();
    // 104 x 3 + 60 bytes are four records; the fourth, cut before its flags,
    // reads as not in use.
    EXPECT_EQ(outline(), (QStringList{"Energy: Oil"}));
}

TEST_F(Sectors, installed_sector_list_reads_as_the_eleven_sectors)
{
    const QString installed = stagedInstallation() + "/Data/Sectors/ASX/Sectors.vds";
    ASSERT_TRUE(QFileInfo::exists(installed)) << installed.toStdString();
    // Read as a start reads it: in the installation it came with.
    QDir().mkpath(path("Data/Sectors/ASX"));
    // The loader works on a copy, so nothing it does can change the staged installation.
    ASSERT_TRUE(QFile::copy(installed, path("Data/Sectors/ASX/Sectors.vds")));
    vd::core().SectorsFile = path("Data/Sectors/ASX/Sectors.vds");
    vd::modSectors::STARTUP_Sectors();
    // Eleven sectors and element 0.
    ASSERT_EQ(vd::SectorList().size(), 12);
    EXPECT_EQ(vd::SectorList()[1].Name.trimmed(), QString("Energy"));
    EXPECT_EQ(vd::SectorList()[11].Name.trimmed(), QString("Real Estate"));
    // value() gives an empty name when there is no entry 1, so a short list fails the comparison
    // instead of ending the test program.
    EXPECT_EQ(vd::SectorList()[7].SubSectors.value(1).trimmed(), QString("Banks"));
}

// A symbol's information record keeps its sector number in 16 bits, so the
// list holds at most 32,767 records: one more and the file is set aside with
// one message (its bytes kept beside it) instead of giving sectors whose
// numbers wrap. Every record but the last is unused, so the files stay sparse.
TEST_F(Sectors, a_file_past_the_sixteen_bit_count_is_set_aside_with_one_message)
{
    // The number of records in the file, the outline expected from it, and whether the file is to
    // be set aside.
    struct Case {
        qint64 records;
        QStringList outline;
        bool setAside;
    };
    for (const Case& c : {Case{32'767, {"Last: "}, false}, Case{32'768, {}, true}}) {
        SCOPED_TRACE(c.records);
        const QString file = path("Data/Sectors/ASX/Sectors.vds");
        // Files of the case before are removed, including a copy that was set aside, so the count
        // of kept files below belongs to this case alone.
        for (const QString& kept : QDir(path("Data/Sectors/ASX")).entryList(QDir::Files))
            QFile::remove(path("Data/Sectors/ASX/" + kept));
        {
            // The inner block closes the file before the loader opens it, so that all bytes have
            // been handed over.
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            // Growing the file fills it with zeros, and a zero flag means unused. For 32,767
            // records that is 32,766 x 104 bytes, and the one real record written behind them
            // completes the length.
            ASSERT_TRUE(out.resize((c.records - 1) * 104));
            ASSERT_TRUE(out.seek((c.records - 1) * 104));
            out.write(sectorRecord("Last", -1, -1));
        }
        ModalScript script;
        // An answer is lined up just for the file that is too long, as the other must load without
        // a box.
        if (c.setAside)
            script.answerMessageBox(1);
        vd::modSectors::STARTUP_Sectors();
        EXPECT_EQ(outline(), c.outline);
        const QStringList kept = QDir(path("Data/Sectors/ASX")).entryList({"Sectors.vds.damaged-*"}, QDir::Files);
        // The pattern finds the copy under its new name, so 0 also shows that a file of exactly
        // 32,767 records is not set aside.
        EXPECT_EQ(kept.size(), c.setAside ? 1 : 0);
        if (c.setAside) {
            EXPECT_EQ(QFileInfo(file).size(), 0) << "an empty list takes the damaged one's place";
            const auto boxes = script.shown(platform::ui::ModalBox::MessageBox);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(boxes[0].text.contains("32768 sector records")) << boxes[0].text.toStdString();
        }
    }
}
