// Moves the three portfolio files of the current market whole between disk
// and the staging lists of the portfolio context.
//
// A file's record count is its length divided by the record length,
// rounded to the nearest whole number with halves to the even neighbour; a
// partial last record that the count includes reads zero-filled. A missing
// file is created empty (0 bytes) and reads as no records. A file that is
// not a whole number of records, holds more than kMostRecords (a lifetime's
// transactions are a few thousand) or cannot be
// read is noted in the context's ReadFindings (the last two read as no
// records). A save replaces the three files as one set, all or nothing. Any
// other file error is fatal, reported under "modPortfolioIO" and the
// routine's name.
#pragma once

#include "vd/core/file_set.h"
#include "vd/core/record_limit.h"

#include <QByteArray>
#include <QString>

namespace vd::modPortfolioIO {

// The portfolios are numbered with a 16-bit number, by which every holding
// and transaction names its own: the portfolio file holds at most this many.
// Its reader notes a larger file as too large, and no portfolio is added
// past it.
inline constexpr qint64 kMostPortfolios = record_limit::kMost16BitCount;

// The files' full paths in the current market's portfolio folder.
QString portfolioFilePath();   // "Portfolio.vdp"
QString holdingFilePath();     // "Portfolio.vde"
QString transactionFilePath(); // "Portfolio.vdt"

// Replace a staging list with the records of its file.
void READ_dataPortfolio();
void READ_dataEntry();
void READ_dataTransaction();

// Write a staging list's entries 1 to n as the whole file.
void WRITE_dataPortfolio();
void WRITE_dataEntry();
void WRITE_dataTransaction();

// The bytes each writer writes.
QByteArray portfolioFileBytes();
QByteArray holdingFileBytes();
QByteArray transactionFileBytes();

// The three files, in the order above, as one set: in the current market's
// folder, or in `folder` (ending with a separator), as a restore writes them.
FileSet portfolioFileSet();
FileSet portfolioFileSet(const QString& folder);

// Finishes or discards a save that was interrupted; fatal when a step fails.
void settleInterruptedSave();

// True when files of `portfolios`, `holdings` and `transactions` records lie
// within what their readers take (kMostPortfolios, kMostRecords and
// kMostRecords). Otherwise the user is told, with one "File Full" box naming
// the first file past its limit, that nothing was saved: a save never writes
// files the next start would set aside.
bool fitsItsReaders(qint64 portfolios, qint64 holdings, qint64 transactions);

// Replaces the three files with the staging lists' records, all or nothing;
// with `keepNone`, removes the three (see FileSet::replace).
FileSet::Outcome WRITE_fileSet(bool keepNone);

// The record count of a file of `size` bytes.
qint64 roundedRecordCount(qint64 size, int recordLength);

} // namespace vd::modPortfolioIO
