/*
 * Builds an options form out of box and tick descriptions and runs it until it is accepted or
 * cancelled. The order of the boxes given to the constructor is the index shared by the boxes,
 * their defaults and the scripted entries. A run clears the two outcome flags, puts the defaults
 * in, then either plays scripted tries or shows the form modally. Both ways end in the same OK and
 * Exit handlers, which set the flags that tell the run how it ended.
 */
#include "vd/chart_items/options_dialog.h"

#include "platform/ui/clickable_label.h"
#include "platform/ui/form.h"
#include "platform/ui/modal_seam.h"
#include "platform/ui/twips.h"
#include "vd/core/fatal_error.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/UTIL_modForm.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace vd {

namespace {
// All these measures are twips. Row r starts at 600 + 420 * r, so the third row (r = 2) is at
// 1440.
constexpr int kWidth = 4200;
constexpr int kRowTop = 600;
constexpr int kRowHeight = 420;
constexpr int kBoxLeft = 2700;
constexpr int kButtonRows = 3; // the rows the form leaves room for
constexpr int kTickLeft = 120;
constexpr int kTickWidth = 3900;
constexpr int kTickHeight = 300;
} // namespace

OptionsDialog::OptionsDialog(const char* formName, const QString& title, std::initializer_list<Box> boxes,
                             std::optional<Tick> tick)
    : DialogForm(QString::fromLatin1(formName)), m_formName(formName)
{
    // A style sheet selector writes the :: of a namespaced class as two hyphens.
    setStyleSheet(QStringLiteral("vd--OptionsDialog, QWidget#%1 { background: #d8dce6; }").arg(objectName()));
    setAutoFillBackground(true);
    auto* caption = new QLabel(title, this);
    caption->setObjectName(QStringLiteral("lblTitle"));
    caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    platform::ui::placeTwips(*caption, 120, 120, kWidth - 240, 300);

    lblOK = new platform::ui::ClickableLabel(QStringLiteral("lblOK"), this);
    lblOK->setText(QStringLiteral("OK"));
    connect(lblOK, &platform::ui::ClickableLabel::clicked, this, [this] { lblOK_Click(); });
    lblExit = new platform::ui::ClickableLabel(QStringLiteral("lblExit"), this);
    lblExit->setText(QStringLiteral("Exit"));
    connect(lblExit, &platform::ui::ClickableLabel::clicked, this, [this] { lblExit_Click(); });
    // The form is sized before the buttons are placed, since their position is taken from
    // Height(): 600 + 3 * 420 + 480 gives 2340, which puts them at 1920.
    Move(0, 0, kWidth, kRowTop + kButtonRows * kRowHeight + 480);
    platform::ui::placeTwips(*lblOK, kWidth - 1500, Height() - 420, 600, 300);
    platform::ui::placeTwips(*lblExit, kWidth - 780, Height() - 420, 600, 300);

    // The counter runs on from the boxes to the tick, placing it in the row below the last box,
    // and ends as the number of rows in use.
    int row = 0;
    for (const Box& spec : boxes) {
        m_boxes.push_back(addTextBox(QLatin1String(spec.name), QLatin1String(spec.caption), row++));
        m_defaults.push_back(QLatin1String(spec.defaultText));
    }
    if (tick)
        addTick(*tick, row++);
    growForRows(row);
}

QLineEdit* OptionsDialog::addTextBox(const QString& name, const QString& caption, int row)
{
    auto* label = new QLabel(caption, this);
    platform::ui::placeTwips(*label, 120, kRowTop + row * kRowHeight, kBoxLeft - 180, 300);
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    platform::ui::placeTwips(*box, kBoxLeft, kRowTop + row * kRowHeight, kWidth - kBoxLeft - 120, 300);
    // Without the filter the dialog would not see the box gain the focus, and its text would not
    // be highlighted.
    box->installEventFilter(this);
    return box;
}

void OptionsDialog::addTick(const Tick& tick, int row)
{
    m_tick = new QCheckBox(QLatin1String(tick.caption), this);
    m_tick->setObjectName(QLatin1String(tick.name));
    platform::ui::placeTwips(*m_tick, kTickLeft, kRowTop + row * kRowHeight, kTickWidth, kTickHeight);
}

// Rows beyond the third push the bottom down: five rows add 2 * 420 = 840 twips. The height is set
// in twips, but QWidget::move takes pixels, hence the division for the buttons.
void OptionsDialog::growForRows(int rows)
{
    if (rows <= kButtonRows)
        return;
    const int grow = (rows - kButtonRows) * kRowHeight;
    setHeight(Height() + grow);
    for (QWidget* button : {static_cast<QWidget*>(lblOK), static_cast<QWidget*>(lblExit)})
        button->move(button->x(), button->y() + grow / platform::ui::kTwipsPerPixel);
}

QString OptionsDialog::trimmed(int index) const { return box(index)->text().trimmed(); }

// A dialog built without a tick answers false.
bool OptionsDialog::ticked() const { return m_tick && m_tick->isChecked(); }

void OptionsDialog::putDefaults()
{
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(m_defaults[i]);
    if (m_tick)
        m_tick->setChecked(false);
}

// The tick comes last, as "1" or "0", the same order in which typeEntries reads a try back.
QStringList OptionsDialog::entries() const
{
    QStringList typed;
    for (const QLineEdit* edit : m_boxes)
        typed << edit->text();
    if (m_tick)
        typed << (m_tick->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return typed;
}

void OptionsDialog::typeEntries(const QStringList& typed)
{
    // QStringList::value gives an empty text past the end of the list, so a try with too few
    // entries clears the remaining boxes and unticks the check box.
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(typed.value(static_cast<int>(i)));
    if (m_tick)
        m_tick->setChecked(typed.value(static_cast<int>(m_boxes.size())) == QStringLiteral("1"));
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            const QString handler = box->objectName() + QStringLiteral("_GotFocus");
            // The temporary byte array behind constData() lives until the end of this full
            // expression, so the name stays valid throughout the guarded call.
            guarded(m_formName, handler.toLatin1().constData(), [&] { UTIL_modForm::TEXTBOX_Highlight(*box); });
        }
    }
    return DialogForm::eventFilter(watched, event);
}

void OptionsDialog::lblOK_Click()
{
    guarded(m_formName, "lblOK_Click", [&] {
        // On refusal m_hidden stays false: the form remains open for the user, and a scripted run
        // goes round its loop for another try.
        if (!entriesPass()) {
            CD_frmMsgbox::VD_Msgbox(refusalMessage(), CD_frmMsgbox::OkOnly, refusalTitle());
            return;
        }
        // This flag, not the form's visibility, is how run() knows that OK or Exit ended the
        // dialog.
        m_hidden = true;
        Hide();
    });
}

void OptionsDialog::lblExit_Click()
{
    guarded(m_formName, "lblExit_Click", [&] {
        m_cancelled = true;
        m_hidden = true;
        Hide();
    });
}

void OptionsDialog::prepare()
{
    // The defaults go in after loading and before the form is shown, so entries left from an
    // earlier run are replaced.
    Load();
    putDefaults();
    centreOnScreen();
}

void OptionsDialog::run()
{
    m_cancelled = false;
    m_hidden = false;
    prepare();
    bool scripted = false;
    // Each pass offers the current entries to the modal seam as one request. No answer leaves the
    // loop, a null answer presses Exit, and a list is typed in and OK pressed. After a refused try
    // the next request carries the refused entries.
    while (!m_hidden) {
        platform::ui::ModalRecord request;
        request.box = platform::ui::ModalBox::ChartItemOptions;
        request.title = objectName();
        request.text = entries().join(u'\n');
        request.details = {{QStringLiteral("entries"), entries()}};
        const auto typed = platform::ui::modalSeam().intercept(request, QVariant());
        if (!typed)
            break;
        scripted = true;
        if (typed->isNull()) {
            lblExit_Click();
        } else {
            typeEntries(typed->toStringList());
            lblOK_Click();
        }
    }
    // Once a script has answered at least one request the form is not shown modally, even if the
    // answers stop before a try passes; such a run then counts as cancelled.
    if (!scripted)
        ShowModal();
    // Closed by other means than OK or Exit: nothing was accepted.
    if (!m_hidden)
        m_cancelled = true;
}

} // namespace vd
