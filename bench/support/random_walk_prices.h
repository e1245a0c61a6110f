// Made-up daily prices for the benchmarks: a random walk of closes, one
// record a weekday, encoded as the bytes of a price file.
#pragma once

#include <QDate>
#include <QString>

#include <random>
#include <vector>

namespace vd::bench {

// The next weekday after `day`.
QDate nextWeekday(QDate day);

struct RandomWalk {
    std::vector<char> bytes; // the price file
    double lastClose = 0;
    QDate lastDay;
};

// `days` weekday records of `symbol` from the weekday `first`, each close
// moving from the one before by a normal step of 2%, starting from
// `firstClose`; the volume counts up from 1000.
RandomWalk randomWalkPrices(const QString& symbol, QDate first, int days, double firstClose, std::mt19937& random);

} // namespace vd::bench
