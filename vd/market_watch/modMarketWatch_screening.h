// The screening run and the opening of a watch list as the program does
// them: values from the indicator registry, progress in the screening
// progress window, messages in the exception list, the result in the market
// view.
#pragma once

#include "vd/market_watch/screening_run.h"

#include <QString>

namespace vd::modMarketWatch {

// The indicator registry of the program as the run sees it.
class RegistryIndicators : public ScreeningIndicators {
public:
    bool isEmpty() const override;
    FilterMember filterOf(const QString& shortName) override;
};

// Filter_WatchList with the registry, the progress window and the market grid.
void Filter_WatchList(const QString& name);

// Opens the watch list `name` in the market view (name becomes its
// file-name form): asks whether to filter it; Yes empties the conditions and
// shows the filter designer, No shows every symbol of the list at once,
// Cancel changes nothing.
void VIEW_WatchList(QString& name);

} // namespace vd::modMarketWatch
