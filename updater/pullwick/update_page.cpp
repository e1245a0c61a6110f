/*
 * Builds a fixed HTML page in which only the update count varies; it goes in as plain digits, so
 * nothing needs escaping. The legend describes the icons drawn by stateIcons() and has to change
 * together with them.
 */
#include "updater/pullwick/update_page.h"

namespace pullwick {

QString summaryPage(int updates)
{
    return QStringLiteral("<html><body><b>There are ") + QString::number(updates)
           + QStringLiteral(" update(s) available for download.</b><br>Simply click on an update file to view "
                            "information on it. To designate an update file for download click on the checkbox to "
                            "the left of the update's name.<br>A green tick denotes that the update file will be "
                            "downloaded; A red cross denotes that the update will not be downloaded; A document with "
                            "a 'C' superscript denotes that the update is compulsory, a 'S' superscript denotes a "
                            "suggested update.</body></html>");
}

} // namespace pullwick
