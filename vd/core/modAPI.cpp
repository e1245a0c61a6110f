/*
 * Answers questions about the system through Qt; the network answer comes from the first source
 * that has one: the value pinned in the shared seams, Qt's reachability backend, then the network
 * interfaces.
 */
#include "vd/core/modAPI.h"

#include "vd/core/seams_context.h"

#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QSysInfo>

namespace vd::modAPI {

QString GetWinVersion(bool withMinor)
{
    // value() gives an empty string for a missing part, where indexing would be out of range;
    // "6.1.0" splits into "6", "1" and "0".
    const QStringList parts = QSysInfo::kernelVersion().split(u'.');
    const QString major = parts.value(0);
    return withMinor ? major + QLatin1Char('.') + parts.value(1) : major;
}

QString SystemDescription()
{
    return QSysInfo::prettyProductName() + QStringLiteral(", kernel ") + QSysInfo::kernelVersion();
}

void pinInternetConnection(std::optional<bool> connected)
{
    seams().PinnedConnection = connected;
}

bool InternetConnection()
{
    // Tests whether an answer is pinned, not what it is, so a pinned false is returned too.
    if (const auto& pinned = seams().PinnedConnection)
        return *pinned;
    if (QNetworkInformation::instance() || QNetworkInformation::loadDefaultBackend()) {
        const auto reachability = QNetworkInformation::instance()->reachability();
        // Unknown falls through to the interfaces below; Local and Site, which stop short of the
        // internet, give false.
        if (reachability != QNetworkInformation::Reachability::Unknown)
            return reachability == QNetworkInformation::Reachability::Online;
    }
    // Without a reachability backend: on line when any interface other than
    // the loopback is up and running.
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}

} // namespace vd::modAPI
