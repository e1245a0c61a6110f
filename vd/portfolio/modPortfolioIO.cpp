/*
 * Converts between the staging lists in portfolios() and fixed-length record files, entry 0 of
 * each list being a placeholder that never reaches the disk. The readers share readRecords, the
 * writers encodeRecords. Trouble met while reading is gathered in the context, as ReadFindings or
 * UnopenedFile, and Startup_Portfolios judges it once all three reads are done. It therefore
 * clears both beforehand, and calls settleInterruptedSave first so that no half-finished save is
 * read. PORTFOLIO_Save goes through WRITE_fileSet, which replaces the files together, whereas a
 * WRITE_data routine replaces one file alone.
 */
#include "vd/portfolio/modPortfolioIO.h"

#include "vd/core/core_context.h"
#include "vd/core/damaged_file.h"
#include "vd/core/fatal_error.h"
#include "vd/core/record_file.h"
#include "vd/portfolio/portfolio_context.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace vd::modPortfolioIO {

namespace {

constexpr char kModule[] = "modPortfolioIO";

const QString kPortfolioName = QStringLiteral("Portfolio.vdp");
const QString kHoldingName = QStringLiteral("Portfolio.vde");
const QString kTransactionName = QStringLiteral("Portfolio.vdt");
// Both the file set and settleInterruptedSave build on this name; they must agree, or an
// interrupted save would not be found.
const QString kCommitName = QStringLiteral("Portfolio.commit");

void noteFinding(const QString& path, damaged_set::FileFinding::Kind kind, qint64 records)
{
    portfolios().ReadFindings.push_back({QFileInfo(path).fileName(), kind, records});
}

// The records of a file, entry k holding record k; a missing file is created
// empty, and one that cannot be opened reads as none and is noted. The file is read a block of records at a time, so that memory grows
// with the records read and a large file is never held twice.
template <typename Record, typename Decode>
std::vector<Record> readRecords(const QString& path, int recordLength, Decode decode, qint64 most = kMostRecords)
{
    using Kind = damaged_set::FileFinding::Kind;
    QFile file;
    if (!openForUpdate(file, path)) {
        // Only the first file that fails to open is recorded, with its error. A non-empty
        // UnopenedFile makes Startup_Portfolios leave the whole set unread.
        if (portfolios().UnopenedFile.isEmpty()) {
            portfolios().UnopenedFile = path;
            portfolios().UnopenedError = errno;
        }
        return std::vector<Record>(1);
    }
    const qint64 count = roundedRecordCount(file.size(), recordLength);
    std::vector<Record> records(1);
    // Tested before the first block is read, so an oversized file costs no memory.
    if (count > most) {
        noteFinding(path, Kind::TooLarge, count);
        return records;
    }
    // Such a file is noted but still read; count already settles whether the tail becomes a record
    // or is left out.
    if (file.size() % recordLength != 0)
        noteFinding(path, Kind::PartialRecord, count);
    constexpr qint64 kBlockRecords = 256;
    QByteArray block;
    // Records count from 1: 600 of them are read as blocks of 256, 256 and 88.
    for (qint64 first = 1; first <= count; first += kBlockRecords) {
        const qint64 wanted = std::min(kBlockRecords, count - first + 1);
        block = file.read(wanted * recordLength);
        // Records decoded from earlier blocks are given up too, so a read error never leaves a
        // partly filled list.
        if (file.error() != QFileDevice::NoError) {
            noteFinding(path, Kind::Unreadable, count);
            return std::vector<Record>(1);
        }
        for (qint64 k = 0; k < wanted; ++k) {
            // A partial last record decodes its missing bytes as zero.
            const qsizetype offset = std::min<qsizetype>(k * recordLength, block.size());
            // Both bounds are clamped to the bytes really read. With 100-byte records and a last
            // block of 160 bytes, the second record starts at 100 and gets 60 bytes.
            records.push_back(decode(QByteArrayView(block).sliced(offset).first(
                std::min<qsizetype>(recordLength, block.size() - offset))));
        }
    }
    return records;
}

template <typename Record, typename Encode>
QByteArray encodeRecords(const std::vector<Record>& list, int recordLength, Encode encode)
{
    QByteArray bytes;
    // The size is unsigned, so a list without even entry 0 must not reach the subtraction, which
    // would wrap round.
    bytes.reserve(static_cast<qsizetype>(list.size() > 0 ? list.size() - 1 : 0) * recordLength);
    for (std::size_t k = 1; k < list.size(); ++k)
        bytes.append(encode(list[k]));
    return bytes;
}

void writeWhole(const QString& path, const QByteArray& bytes)
{
    if (!rewriteFileAtomically(path, bytes))
        failWriting(path, errno, QStringLiteral("The portfolios were not saved."));
}

// Plain concatenation: PortfolioPath has to end with a separator.
QString inPortfolioFolder(const QString& name) { return core().PortfolioPath + name; }

} // namespace

// Doubling the remainder compares it with half a record without fractions. For 100-byte records,
// 249 and 250 bytes give 2 (a half stays at the even 2), 251 gives 3, and 350 gives 4 (a half
// leaves the odd 3). recordLength must not be zero.
qint64 roundedRecordCount(qint64 size, int recordLength)
{
    const qint64 whole = size / recordLength;
    const qint64 rest2 = (size % recordLength) * 2;
    if (rest2 > recordLength || (rest2 == recordLength && whole % 2 == 1))
        return whole + 1;
    return whole;
}

QString portfolioFilePath() { return inPortfolioFolder(kPortfolioName); }
QString holdingFilePath() { return inPortfolioFolder(kHoldingName); }
QString transactionFilePath() { return inPortfolioFolder(kTransactionName); }

// WRITE_fileSet passes its contents by position, so the order of these names must match the order
// there.
FileSet portfolioFileSet(const QString& folder)
{
    return FileSet(folder, {kPortfolioName, kHoldingName, kTransactionName}, kCommitName);
}

FileSet portfolioFileSet() { return portfolioFileSet(core().PortfolioPath); }

void settleInterruptedSave()
{
    guarded(kModule, "settleInterruptedSave", [] {
        if (!damaged_file::settleSettingAsideMarker(portfolioFileSet(), core().PortfolioPath + kCommitName))
            failWritingIn(core().PortfolioPath, errno,
                          QStringLiteral("The interrupted save of the portfolios was not finished."));
    });
}

bool fitsItsReaders(qint64 portfolios, qint64 holdings, qint64 transactions)
{
    // The && stops at the first file past its limit, so the user sees a single box.
    return record_limit::fits(portfolioFilePath(), portfolios, kMostPortfolios, QStringLiteral("portfolios"))
        && record_limit::fits(holdingFilePath(), holdings, kMostRecords, QStringLiteral("holdings"))
        && record_limit::fits(transactionFilePath(), transactions, kMostRecords, QStringLiteral("transactions"));
}

FileSet::Outcome WRITE_fileSet(bool keepNone)
{
    // An absent content stands for a file to remove. Otherwise the staging lists must already be
    // filled, as the bytes are taken from them and not from PortfolioList.
    if (keepNone)
        return portfolioFileSet().replace({std::nullopt, std::nullopt, std::nullopt});
    return portfolioFileSet().replace({portfolioFileBytes(), holdingFileBytes(), transactionFileBytes()});
}

void READ_dataPortfolio()
{
    guarded(kModule, "READ_dataPortfolio", [] {
        // The tighter limit applies here because portfolio numbers are 16-bit; the other two
        // readers use the default of readRecords.
        portfolios().PortfolioFileList = readRecords<PortfolioRecord>(portfolioFilePath(), kPortfolioRecordLength,
                                                                      decodePortfolioRecord, kMostPortfolios);
    });
}

void READ_dataEntry()
{
    guarded(kModule, "READ_dataEntry", [] {
        portfolios().HoldingFileList = readRecords<HoldingRecord>(holdingFilePath(), kHoldingRecordLength,
                                                                  decodeHoldingRecord);
    });
}

void READ_dataTransaction()
{
    guarded(kModule, "READ_dataTransaction", [] {
        portfolios().TransactionFileList = readRecords<TransactionRecord>(
            transactionFilePath(), kTransactionRecordLength, decodeTransactionRecord);
    });
}

QByteArray portfolioFileBytes()
{
    return encodeRecords(portfolios().PortfolioFileList, kPortfolioRecordLength, encodePortfolioRecord);
}

QByteArray holdingFileBytes()
{
    return encodeRecords(portfolios().HoldingFileList, kHoldingRecordLength, encodeHoldingRecord);
}

QByteArray transactionFileBytes()
{
    return encodeRecords(portfolios().TransactionFileList, kTransactionRecordLength, encodeTransactionRecord);
}

void WRITE_dataPortfolio()
{
    guarded(kModule, "WRITE_dataPortfolio", [] { writeWhole(portfolioFilePath(), portfolioFileBytes()); });
}

void WRITE_dataEntry()
{
    guarded(kModule, "WRITE_dataEntry", [] { writeWhole(holdingFilePath(), holdingFileBytes()); });
}

void WRITE_dataTransaction()
{
    guarded(kModule, "WRITE_dataTransaction", [] { writeWhole(transactionFilePath(), transactionFileBytes()); });
}

} // namespace vd::modPortfolioIO
