/*
 * Declares the fuzz check that carries out and rolls back patch instructions.
 */
#pragma once

#include <QByteArrayView>
#include <QString>

namespace vd_fuzz {

void exerciseInstructionFile(QByteArrayView input, const QString& scratch);

} // namespace vd_fuzz
