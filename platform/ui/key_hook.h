// The program-wide key-up hook: while switched on, it reports every key
// released in any window of the program, whichever control has the focus,
// with the key code and shift state of key_codes.h.
#pragma once

#include <QObject>

#include <functional>

namespace platform::ui {

class KeyHook : public QObject {
    Q_OBJECT
public:
    explicit KeyHook(QObject* parent = nullptr);
    ~KeyHook() override;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    std::function<void(int keyCode, int shift)> onKeyUp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_enabled = false;
};

} // namespace platform::ui
