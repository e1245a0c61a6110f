// The folders of the current market that the store, the import and the
// watch lists work in. The start-up code fills them when a market becomes
// current; nothing below hard-codes them.
#pragma once

#include <QString>

namespace vd {

struct MarketPaths {
    QString priceData;  // price files (.vdd): Data/Price Data/<market>
    QString info;       // information files (.vdi): Data/Info/<market>
    QString incoming;   // import files waiting: Data/Incoming/<market>
    QString excluded;   // incoming files that are not import files: <incoming>/Excluded
    QString watchLists; // watch-list files (.vdl): Data/Watch Lists/<market>

    // Import files already processed.
    QString processed() const { return inFolder(incoming, QStringLiteral("Processed")); }

    // `name` inside `folder`, whether or not the folder ends with "/".
    static QString inFolder(const QString& folder, const QString& name)
    {
        return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
    }
};

} // namespace vd
