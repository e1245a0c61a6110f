/*
 * Declares the fuzz checks that feed one input through price, information and import file
 * handling.
 */
#pragma once

#include <QByteArrayView>
#include <QString>

namespace vd_fuzz {

void exercisePriceFile(QByteArrayView input, const QString& scratch);
void exerciseInfoFile(QByteArrayView input, const QString& scratch);
void exerciseImportFile(QByteArrayView input, const QString& scratch);

} // namespace vd_fuzz
