#include "vd/oscillators/oscillator_dialog.h"

#include "platform/ui/clickable_label.h"
#include "platform/ui/form.h"
#include "platform/ui/twips.h"
#include "vd/indicators/indicator_text.h"

#include <QCheckBox>
#include <QLineEdit>

#include <limits>
#include <utility>

namespace vd {

namespace {
constexpr int kTickLeft = 120;
constexpr int kTickTop = 600;
constexpr int kRowHeight = 420;
constexpr int kTickWidth = 3900;
constexpr int kTickHeight = 300;
constexpr int kButtonRows = 3; // the rows the common dialog leaves room for
} // namespace

OscillatorDialog::OscillatorDialog(const char* formName, const QString& title, std::initializer_list<Box> boxes,
                                   std::optional<Tick> tick)
    : OptionsDialog(formName, title)
{
    int row = 0;
    for (const Box& spec : boxes) {
        m_boxes.push_back(addTextBox(QLatin1String(spec.name), QLatin1String(spec.caption), row++));
        m_defaults.push_back(QLatin1String(spec.defaultText));
    }
    if (tick) {
        m_tick = new QCheckBox(QLatin1String(tick->caption), this);
        m_tick->setObjectName(QLatin1String(tick->name));
        platform::ui::placeTwips(*m_tick, kTickLeft, kTickTop + row * kRowHeight, kTickWidth, kTickHeight);
        ++row;
    }
    if (row > kButtonRows) {
        // Taller than the common dialog: the buttons move down with the last row.
        const int grow = (row - kButtonRows) * kRowHeight;
        setHeight(Height() + grow);
        for (QWidget* button : {static_cast<QWidget*>(lblOK), static_cast<QWidget*>(lblExit)})
            button->move(button->x(), button->y() + grow / platform::ui::kTwipsPerPixel);
    }
}

QString OscillatorDialog::trimmed(int index) const { return box(index)->text().trimmed(); }

bool OscillatorDialog::ticked() const { return m_tick && m_tick->isChecked(); }

void OscillatorDialog::putDefaults()
{
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(m_defaults[i]);
    if (m_tick)
        m_tick->setChecked(false);
}

QStringList OscillatorDialog::entries() const
{
    QStringList typed;
    for (const QLineEdit* edit : m_boxes)
        typed << edit->text();
    if (m_tick)
        typed << (m_tick->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return typed;
}

void OscillatorDialog::typeEntries(const QStringList& typed)
{
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(typed.value(static_cast<int>(i)));
    if (m_tick)
        m_tick->setChecked(typed.value(static_cast<int>(m_boxes.size())) == QStringLiteral("1"));
}

namespace dialog_checks {

bool durationPasses(const QString& typed, int lowest)
{
    return indicator_text::wholeNumberTyped(typed, lowest, std::numeric_limits<std::int16_t>::max()).has_value();
}

bool levelPasses(const QString& typed, int lowest, int highest)
{
    return indicator_text::wholeNumberTyped(typed, lowest, highest).has_value();
}

QString levelText(const QString& typed)
{
    const auto value = indicator_text::wholeNumberTyped(typed, std::numeric_limits<std::int16_t>::min(),
                                                        std::numeric_limits<std::int16_t>::max());
    return value ? QString::number(*value) : typed.trimmed();
}

QString extremesText(const QString& bottom, const QString& top)
{
    return QStringLiteral(" days. Extremes, ") + levelText(bottom) + QStringLiteral(" & ") + levelText(top);
}

void smallerFirst(QString& first, QString& second)
{
    const auto firstValue = indicator_text::wholeNumberTyped(first, 2, 32767);
    const auto secondValue = indicator_text::wholeNumberTyped(second, 2, 32767);
    if (firstValue && secondValue && *firstValue >= *secondValue)
        std::swap(first, second);
}

} // namespace dialog_checks

} // namespace vd
