/*
 * Declares the exercises for the user's own data files, with one signature so the target table can
 * hold them. All but the report template one prepare the scratch market before reading.
 */
#pragma once

#include <QByteArrayView>
#include <QString>

namespace vd_fuzz {

void exercisePortfolioFiles(QByteArrayView input, const QString& scratch);
void exerciseWatchList(QByteArrayView input, const QString& scratch);
void exerciseScheduleFile(QByteArrayView input, const QString& scratch);
void exerciseColumnTables(QByteArrayView input, const QString& scratch);
void exerciseFavourites(QByteArrayView input, const QString& scratch);
void exerciseDesktopTemplate(QByteArrayView input, const QString& scratch);
void exerciseReportTemplate(QByteArrayView input, const QString& scratch);

} // namespace vd_fuzz
