// The table of the stored settings: for each one the registry key and value
// that keep it, the field of the settings record that holds it and the
// values it allows. The settings reader, the settings writer and the options
// dialog all go through this one table, so a value the writer stores is one
// the reader takes back unchanged, and a value either refuses is refused by
// both.
#pragma once

#include "vd/core/modRegistry.h"
#include "vd/core/modSettings.h"
#include "vd/core/setting_checks.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

namespace vd::settings_table {

// The texts a setting allows: `leastCharacters` to `mostCharacters` once the
// blanks around them are trimmed, without control characters, and passing
// `alsoNeeds` when there is one (a file name, a market of the list).
struct TextRule {
    int leastCharacters = 0;
    int mostCharacters = 0;
    std::function<bool(const QString&)> alsoNeeds;
    bool allows(const QString& text) const;
};

// What a setting allows: any value of its type (the Booleans), the numbers of
// a range (16-bit and floating-point settings) or the texts of a rule.
using Rule = std::variant<std::monostate, setting_checks::Range, TextRule>;
using Field = std::variant<std::int16_t*, bool*, double*, QString*>;

struct Setting {
    QString keyPath;
    QString valueName;
    Field field;
    Rule rule = {};
    // The priority names are read, with the same rule, when their market is
    // made current (modMain::LoadMarket).
    bool readAtStart = true;
};

// Every setting of `record`, in the order of the sections and of their
// values; the priority names under the key of the record's market.
std::vector<Setting> settingsOf(modSettings::SettingsRecord& record);
// The record's settings that have a default set to it; the others keep what they hold.
void setDefaults(modSettings::SettingsRecord& record);

// True when the setting's field holds a value its rule allows.
bool fieldAllowed(const Setting& setting);
// Copies the field of `from` into that of `to`: the same setting of another record.
void copyField(const Setting& from, const Setting& to);
// Reads one setting from the registry. A missing value reads as 0, False or
// "". A stored value that does not convert to the field's type, or that its
// rule refuses, gives the field of `byDefault` (the same setting of a record
// holding the defaults), and the user is told once.
void readSetting(const Setting& setting, const Setting& byDefault);
// The registry write that stores the field as text in the form its reader
// takes back unchanged.
modRegistry::RegistryWrite settingWrite(const Setting& setting);

} // namespace vd::settings_table
