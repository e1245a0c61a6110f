/*
 * Declares the fuzz checks for registry file and update list texts.
 */
#pragma once

#include <QByteArrayView>
#include <QString>

namespace vd_fuzz {

void exerciseRegistryFile(QByteArrayView input, const QString& scratch);
void exerciseUpdateList(QByteArrayView input, const QString& scratch);

} // namespace vd_fuzz
