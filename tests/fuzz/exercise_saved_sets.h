/*
 * Declares two exercises whose shared signature lets the target table point at them.
 */
#pragma once

#include <QByteArrayView>
#include <QString>

namespace vd_fuzz {

void exerciseChartSet(QByteArrayView input, const QString& scratch);
void exerciseFilterSet(QByteArrayView input, const QString& scratch);

} // namespace vd_fuzz
