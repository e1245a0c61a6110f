// Moves the three portfolio files of the current market whole between disk
// and the staging lists of the portfolio context.
//
// A file's record count is its length divided by the record length,
// rounded to the nearest whole number with halves to the even neighbour; a
// partial last record that the count includes reads zero-filled. A missing
// file is created empty (0 bytes) and reads as no records. Every write
// replaces its file atomically; any file error is fatal, reported under
// "modPortfolioIO" and the routine's name.
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace vd::modPortfolioIO {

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

// Writes every file beside its target first and puts them in place only when
// all are complete. When any write fails, every target keeps its old bytes,
// the files written beside them are removed, and false is returned.
bool replaceFilesTogether(const std::vector<std::pair<QString, QByteArray>>& files);

// The record count of a file of `size` bytes.
qint64 roundedRecordCount(qint64 size, int recordLength);

} // namespace vd::modPortfolioIO
