// Fixture of the static check: the toolkit's global statics, in a .hpp file.
#pragma once

#include <QGlobalStatic>
#include <QString>

Q_GLOBAL_STATIC(QString, g_globalName) // FAULT
Q_GLOBAL_STATIC_WITH_ARGS(QString, g_globalTitle, ("title")); // FAULT
Q_GLOBAL_STATIC(const QString, kGlobalConstant)

inline int g_inlineCount = 0; // FAULT
