// The program's entry and start-up, markets, and the file and name helpers
// of the main module.
#pragma once

#include "vd/core/name_tags.h"

#include <QString>
#include <QStringList>

namespace vd::modMain {

// The 32 fixed folders of the data tree, relative to the installation folder.
QStringList FolderStructure();
// Creates each fixed folder that is missing, parents first; a file bearing a
// folder's name counts as present.
void CHECK_FolderStructure();

// Why a market code (blanks around it ignored) cannot be a market: the
// code names a folder in each market folder, so it must be one plain name
// (GuardedFolder::nameRefusal); empty when it can.
QString marketCodeRefusal(const QString& code);

// Points the market folders of the core state (web content, sectors file,
// watch lists, prices, incoming and excluded, information, portfolios,
// filter sets, chart sets) at market `code` below the installation folder.
// A code refused as above changes nothing: false.
bool setMarketPaths(const QString& code);
// The sectors file of market `code` (blanks around it ignored).
QString sectorsFileOf(const QString& code);

// True when an entry of the market list has the code `code` (blanks around
// either are ignored, letter case counts).
bool isListedMarket(const QString& code);
// The market made current when no other is chosen: "ASX" when the market
// list holds it or when there is no market list, else the first listed
// market whose code is not refused.
QString defaultMarket();
// True when `code` (blanks around it ignored) may be made current: a listed
// market, only those have their folders; without a market list, any code
// that is not refused and has at most the 30 characters of a market code.
bool marketCodeAllowed(const QString& code);

// Makes `code` the current market (an empty or refused code becomes the
// default market, also in the caller's variable): the Market setting, the market's folders,
// its ten priority watch-list names and, when the list holds the code, its name.
void LoadMarket(QString& code);

// Reads the market list (creating an empty one when the file is missing) and
// creates every market's eleven folders that are missing. An entry whose
// code is refused is left out of the list, and the user is told once which
// entries were left out and why.
void Startup_Markets();

// The folders whose files the program replaces whole, each through a
// temporary file beside it: the settings, the generated pages, the
// favourites and every listed market's data, lists and sets (not the
// incoming folders, which hold what the user puts there). Absolute, each
// ending in "/".
QStringList ReplacedFileFolders();

// True when the current market holds a price file (information file) of the
// symbol; blanks around the symbol are ignored, its letter case is kept.
bool DataExists(const QString& symbol);
bool InfoExists(const QString& symbol);
// Whether `symbol` has a price file to read: false when none stands at its
// name. A price folder its guard refuses, or anything at the file's name
// that cannot be read (a folder, a fifo, a link, a file this user may not
// read), raises its place error with `notDone`.
bool ReadableDataExists(const QString& symbol, const QString& notDone);

// Each does nothing when the (first) file does not exist. A rename is a copy
// followed by a delete; copy and rename replace a target that exists. A file
// that cannot be deleted or written, or whose folder is refused, raises a
// place error (unusable_place.h) and is left as it was.
void DELETE_File(const QString& path);
void RENAME_File(const QString& oldPath, const QString& newPath);
void COPY_File(const QString& source, const QString& target);

} // namespace vd::modMain
