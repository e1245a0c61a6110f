// The progress window: a bar that a long operation advances step by step
// (drawing chart items, reading watch lists, checking alerts, backing up).
// The caller shows it, calls StatusPercent after each step and unloads it;
// while it is loaded every other form is disabled.
#pragma once

#include "platform/ui/form.h"

#include <cstdint>

class QLabel;

namespace vd {

class CD_frmProcessing : public platform::ui::Form {
    Q_OBJECT
public:
    CD_frmProcessing();

    // The program's one progress window, made on first use.
    static CD_frmProcessing& instance();

    // Sets the filled part of the bar: the whole bar when both are 0,
    // otherwise Current / Total of it, neither rounded nor held to the bar
    // (more steps than Total give a bar longer than the empty one).
    void StatusPercent(std::int16_t Current, std::int16_t Total);

    // Widths in twips of the empty bar and of its filled part.
    double statusBarWidth() const;
    double currentWidth() const { return m_currentWidth; }

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    QLabel* picStatusBar = nullptr;
    QLabel* picCurrent = nullptr;
    double m_currentWidth = 0;
};

} // namespace vd
