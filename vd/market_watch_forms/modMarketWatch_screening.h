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
    QString refusedOptions(const QString& shortName, const QString& options) override;
};

// The screening progress window as the run drives it, with a turn of the
// message loop for each pass.
class ProgressWindow : public ScreeningProgress {
public:
    void show() override;
    void Files_Complete(std::int32_t current, std::int32_t total) override;
    void Percentage_Complete(std::int32_t current, std::int32_t total) override;
    void passMessageLoop() override;
    void unload() override;
};

// Filter_WatchList with the registry, the progress window (or `progress`)
// and the market grid.
void Filter_WatchList(const QString& name);
void Filter_WatchList(const QString& name, ScreeningProgress& progress);

// Opens the watch list `name` in the market view (name becomes its
// file-name form): asks whether to filter it; Yes empties the conditions and
// shows the filter designer, No shows every symbol of the list at once,
// Cancel changes nothing.
void VIEW_WatchList(QString& name);

} // namespace vd::modMarketWatch
