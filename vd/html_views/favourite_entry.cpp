#include "vd/html_views/favourite_entry.h"

#include "vd/core/record_codec.h"
#include "vd/core/record_file.h"
#include "vd/core/unusable_place.h"

#include <QFileInfo>

#include <cerrno>

namespace vd::html_views {

FavouriteEntry decodeFavourite(const QByteArray& record)
{
    const RecordReader reader(record);
    return {reader.textAt(0, kFavouriteNameWidth), reader.textAt(kFavouriteNameWidth, kFavouriteUrlWidth)};
}

QByteArray encodeFavourite(const FavouriteEntry& entry)
{
    RecordWriter writer(kFavouriteRecordLength);
    writer.putText(0, kFavouriteNameWidth, entry.Name);
    writer.putText(kFavouriteNameWidth, kFavouriteUrlWidth, entry.URL);
    return writer.bytes();
}

std::optional<QList<FavouriteEntry>> readFavouriteFile(const QString& path)
{
    // A link, even one to nowhere, a folder or a fifo at the name is not
    // missing: the read below refuses it.
    if (const QFileInfo standing(path); !standing.exists() && !standing.isSymLink())
        return std::nullopt;
    // Whole records only: a short last record is the trace of a damaged
    // write, not a link.
    QList<QByteArray> records;
    if (!readAllRecords(path, kFavouriteRecordLength, records))
        failReading(path, errno, QStringLiteral("It is left as it is; its links are not shown."));
    QList<FavouriteEntry> entries;
    const qint64 whole = recordCount(path, kFavouriteRecordLength);
    for (qint64 i = 0; i < whole && i < records.size(); ++i)
        entries.push_back(decodeFavourite(records.at(static_cast<int>(i))));
    return entries;
}

} // namespace vd::html_views
