// Test fixture for screening: the market view's folders and windows, a
// filter-set folder, the indicator registry built from the real price
// indicator and oscillator classes with "Price" counted (every Filter call is recorded by
// symbol), and helpers that write price histories and run screenings.
#pragma once

#include "tests/vd/market_watch_forms/market_watch_windows.h"

#include "vd/market_watch/screening_run.h"

#include <QStringList>

#include <initializer_list>

class ScreeningMarket : public MarketWatchWindows {
protected:
    void SetUp() override;
    void TearDown() override;

    // A price file of real bars with these closes on consecutive weekdays from 6 January 2003.
    void storeCloses(const QString& symbol, std::initializer_list<float> closes) const;

    // Makes the filter list hold these conditions: {operand 1, operator, operand 2}.
    static void setConditions(std::initializer_list<std::array<const char*, 3>> conditions);
    // The program's screening of the list `name`, and what it leaves:
    // the symbols of the market list not excluded and the collected messages
    // (the exception list is emptied).
    static void screen(const QString& name);
    static QStringList kept();
    static QStringList takeMessages();

    // The symbols that the counted "Price" entry's Filter was called for, in order.
    static QStringList& priceCalls();
};
