// The options dialog's rules without its window: the checks of the step sizes
// and the charting period, and where each web-content entry and watch list
// goes (included or excluded).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vd::options_rules {

// A step size as typed: a number that, rounded (halves to even), is 0 to
// 32767; nothing when it is not.
std::optional<std::int16_t> stepSize(const QString& text);

// The charting period as typed.
struct PeriodCheck {
    enum Outcome { Valid, NotANumber, BelowThirty } outcome = Valid;
    std::int16_t value = 0;
};
PeriodCheck chartingPeriod(const QString& text);
// The message of a failed check of the charting period.
QString periodMessage(PeriodCheck::Outcome outcome);
// The message of a failed step size: "expand", "contract" or "scroll".
QString stepSizeMessage(const QString& field);

// One entry of the web-content tab: its name and its provider file (without
// the extension), and whether Settings.vdn chooses it.
struct WebContentRow {
    QString Name;
    QString File;
    bool Included = false;
    bool operator==(const WebContentRow&) const = default;
};
// The entries of every provider file of `folder` (names in listing order,
// Settings.vdn and a leftover of its save skipped), placed by the choices of `choices` (100-byte records).
std::vector<WebContentRow> webContentRows(const QString& folder, const QStringList& fileNames,
                                          const QList<QByteArray>& choices);
// The Settings.vdn records of the included rows (provider and name, 50 characters each).
QByteArray choiceFile(const std::vector<WebContentRow>& included);

// One watch list of the symbol-priority tab.
struct WatchListRow {
    QString Name;
    bool Included = false;
    bool operator==(const WatchListRow&) const = default;
};
// The watch lists of the file names of a watch-list folder (".vdl" exactly),
// included when their name is one of the ten priority names.
std::vector<WatchListRow> watchListRows(const QStringList& fileNames, const std::array<QString, 10>& priority);

} // namespace vd::options_rules
