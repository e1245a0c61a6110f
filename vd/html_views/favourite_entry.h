// One link of a favourites heading file ("<heading>.vdu"): 350-byte records
// without header, the link's stored name (50 characters) and its address
// (300 characters), both padded with blanks.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace vd::html_views {

inline constexpr int kFavouriteRecordLength = 350;
inline constexpr int kFavouriteNameWidth = 50;
inline constexpr int kFavouriteUrlWidth = 300;

struct FavouriteEntry {
    QString Name; // fixed width 50 as stored
    QString URL;  // fixed width 300 as stored
    bool operator==(const FavouriteEntry&) const = default;
};

// One heading of the favourites with its links, in file order.
struct FavouriteHeading {
    QString Name;
    QList<FavouriteEntry> Links;
};

FavouriteEntry decodeFavourite(const QByteArray& record);
QByteArray encodeFavourite(const FavouriteEntry& entry);

// The links of a heading file in record order (whole records only); nothing
// when nothing stands at its name. Raises a place error (unusable_place.h)
// when something stands there that cannot be read as a file of links: a
// link (even to nowhere), a folder, a fifo, a file it may not read.
std::optional<QList<FavouriteEntry>> readFavouriteFile(const QString& path);

} // namespace vd::html_views
