// The data processor's merge done the plain way, as a reference: every bar
// is merged by itself through the store's own readers (count, first and
// last record, the whole file when it moves) and written record by record
// into the price file. The batch import must leave exactly the same bytes.
#pragma once

#include "vd/market_data/modDataProcessor.h"

#include <QStringList>

// Imports the files (paths, in order) into the current market's price folder.
void importRecordByRecord(const QStringList& files, const vd::modDataProcessor::ParseOptions& options);
