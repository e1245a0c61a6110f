// The texts that the indicator and oscillator classes answer and read:
// screening values (decimal text and the general text of a double), the
// words of an options text, the SeriesList of a drawn item and the messages
// for values that cannot be computed.
#pragma once

#include "vd/core/decimal.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace vd::indicator_text {

// The decimal's plain text (no exponent, no grouping, no trailing zeros,
// "-" when negative) with the user's decimal separator: "12.5", "12,5".
QString decimalText(const Decimal& value);
// A float's text at 7 significant digits, shortest form: the float nearest
// to 0.1 gives "0.1".
QString floatText(float value);
// A double's general text: up to 15 significant digits, the user's separator.
QString generalText(double value);

// The words of an options text split at every single blank (two blanks
// give an empty word between them).
QStringList optionWords(const QString& options);

// A text read as a number (the user's format or "." as separator); none when
// it is not a finite number.
std::optional<double> numberText(const QString& text);
// Word `index` read as a number (the user's format or "." as separator);
// none when the word is missing or not a number.
std::optional<double> numberWord(const QStringList& words, int index);
// Word `index` as a duration: the number rounded half to even, from 1 to
// 32767; none otherwise.
std::optional<std::int16_t> durationWord(const QStringList& words, int index);
// Word `index` as a 4-byte float; none when missing or not a number.
std::optional<float> floatWord(const QStringList& words, int index);

// A number a user typed, rounded half to even, when it lies from `lowest`
// to `highest`; none for anything else (not a number, out of range).
std::optional<std::int32_t> wholeNumberTyped(const QString& typed, std::int32_t lowest, std::int32_t highest);

// The SeriesList of a drawn item: the chart group with one leading blank,
// then "-" and each series: " 1-3", " 2-4-5-6".
QString seriesList(std::int16_t group, std::initializer_list<std::int32_t> series);

// The result of Indicator when the loaded records cannot give the item with
// these options: "ERROR_InadequateData%-%Cannot add <symbol> to the chart,
// there is an inadequate amount of data in the data file to calculate a
// <item> with the selected options. (<options>)".
QString inadequateDataToken(const QString& symbol, const QString& item, const QString& options);
// The result of Indicator when the options text holds values that the
// item's options dialog refuses (a damaged or hand-edited chart set):
// "ERROR_OptionsRefused%-%Cannot add <symbol> to the chart, its options
// (<options>) are refused. <the dialog's message>".
QString refusedOptionsToken(const QString& symbol, const QString& options, const QString& dialogMessage);
// The result of Filter when the history is too short (or the options cannot
// give a value): "<symbol>- <WORDS> (<options>) - Not enough data for this duration.".
QString notEnoughDataText(const QString& symbol, const QString& words, const QString& options);

// The symbol with the blanks around it removed.
QString trimmedSymbol(const QString& symbol);

} // namespace vd::indicator_text
