// The current market's installed list of industry sectors and their
// sub-sectors (Data/Sectors/<market>/Sectors.vds). Information records store
// a symbol's sector and sub-sector as numbers into this list.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vd {

struct SectorListEntry {
    QString Name;           // 100 characters, trailing blanks included
    QStringList SubSectors{QString()}; // element 0 empty, then the sub-sectors in file order
};

// Element 0 is an empty entry; elements 1 to S are the sectors in file order.
using SectorListType = QList<SectorListEntry>;

// The list of the market data context (vd::marketData().sectors).
SectorListType& SectorList();

namespace modSectors {

// Replaces SectorList with the contents of the current market's sector file
// (vd::core().SectorsFile); a missing file is created empty. A record that
// is not in use is passed over; a sub-sector before the first sector has no
// sector to join and is passed over too. A file of more records than a
// 16-bit count holds (32,767) is set aside as damaged, with one message, and
// an empty list takes its place.
void STARTUP_Sectors();

} // namespace modSectors
} // namespace vd
