// The launcher's update window: a borderless grey band of 5,655 by 2,295
// twips in the middle of the screen with two bars, one for the patch files
// and one for the instructions of the current patch (15 twips wide at
// start, 5,415 twips when full), and a status line.
#pragma once

#include "platform/ui/form.h"

class QLabel;

namespace vendrel {

class picUpdates : public platform::ui::Form {
    Q_OBJECT
public:
    picUpdates();

    static constexpr int kBarLeft = 120;
    static constexpr int kBarHeight = 255;
    static constexpr int kFullBar = 5415;
    static constexpr int kEmptyBar = 15;

    // `current` is the 0-based index of the patch file being applied, `total`
    // the highest index of the list.
    void Progress_UPDATE(int current, int total);
    // `current` is the 1-based number of the instruction carried out, `total`
    // the number of instructions.
    void Progress_INSTRUCTIONS(int current, int total);
    // The text of lblStatus.
    void setStatus(const QString& text);

    int updateBarWidth() const { return m_updateWidth; }
    int instructionBarWidth() const { return m_instructionWidth; }
    QString statusText() const;

private:
    void setBar(QLabel* bar, int top, int& width, double fraction);

    QLabel* m_updates = nullptr;
    QLabel* m_instructions = nullptr;
    QLabel* m_status = nullptr;
    int m_updateWidth = kEmptyBar;
    int m_instructionWidth = kEmptyBar;
};

} // namespace vendrel
