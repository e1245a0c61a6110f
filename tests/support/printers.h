// Lets GoogleTest print Qt values in failure messages.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads must sit in the
// namespace of the Qt types, which this macro opens when Qt is built with one.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& value, std::ostream* os) { *os << '"' << value.toStdString() << '"'; }
inline void PrintTo(const QDate& value, std::ostream* os) { *os << value.toString(Qt::ISODate).toStdString(); }
inline void PrintTo(const QDateTime& value, std::ostream* os) { *os << value.toString(Qt::ISODate).toStdString(); }
inline void PrintTo(const QByteArray& value, std::ostream* os) { *os << "bytes(" << value.toHex().toStdString() << ')'; }
QT_END_NAMESPACE
