/*
 * Runs a modal options dialog around two flags: fillPortfolioNames clears them, lblOK_Click and
 * lblExit_Click set them, and confirmedByUser turns them into its result. Scripted answers and
 * real input both end in the same two click handlers, so they leave the same state behind. The
 * list must be filled before each call of confirmedByUser, because nothing else clears the flags.
 */
#include "vd/reports/report_options_form.h"

#include "platform/ui/clickable_label.h"
#include "platform/ui/modal_seam.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/reports/report_pictures.h"

#include <QComboBox>

namespace vd::reports {

namespace {

platform::ui::ClickableLabel* clickArea(const QString& name, const QRect& place, QWidget* parent)
{
    auto* area = new platform::ui::ClickableLabel(name, parent);
    area->setGeometry(place);
    return area;
}

} // namespace

ReportOptionsForm::ReportOptionsForm(const QString& name, const QString& picture, const QRect& list, const QRect& ok)
    : DialogForm(name)
{
    // The picture fixes the window's size, so the places of the list and of the click areas are in
    // the picture's pixel coordinates.
    const QPixmap background = vd::report_pictures::picture(picture);
    setFixedSize(background.size());
    setPicture(background);

    cmbPortfolioName = new QComboBox(this);
    cmbPortfolioName->setObjectName(QStringLiteral("cmbPortfolioName"));
    cmbPortfolioName->setEditable(false);
    cmbPortfolioName->setGeometry(list);

    lblExit = clickArea(QStringLiteral("lblExit"), vd::report_pictures::report_settings::kExit, this);
    lblOK = clickArea(QStringLiteral("lblOK"), ok, this);
    connect(lblExit, &platform::ui::ClickableLabel::clicked, this, &ReportOptionsForm::lblExit_Click);
    connect(lblOK, &platform::ui::ClickableLabel::clicked, this, &ReportOptionsForm::lblOK_Click);
}

void ReportOptionsForm::fillPortfolioNames(const QStringList& storedNames)
{
    // Needed when the form is used again: lblOK_Click does not clear Cancelled, so a value left
    // from an earlier run would turn a later OK into a cancel.
    Cancelled = false;
    m_answered = false;
    cmbPortfolioName->clear();
    for (const QString& name : storedNames)
        cmbPortfolioName->addItem(trimBlanks(name));
    cmbPortfolioName->setCurrentIndex(storedNames.isEmpty() ? -1 : 0);
}

std::int16_t ReportOptionsForm::chosenPortfolio() const
{
    // The first entry, index 0, gives 1; with nothing selected the index is -1 and the result is
    // 0.
    return static_cast<std::int16_t>(cmbPortfolioName->currentIndex() + 1);
}

void ReportOptionsForm::lblOK_Click()
{
    // Returning early leaves m_answered false and the dialog open. The names were trimmed when the
    // list was filled, so a blank name is an empty text here, and so is an empty list.
    guarded(qPrintable(Name()), "lblOK_Click", [&] {
        // A portfolio whose name is all blanks cannot be confirmed.
        if (cmbPortfolioName->currentText().isEmpty())
            return;
        m_answered = true;
        Hide();
    });
}

void ReportOptionsForm::lblExit_Click()
{
    guarded(qPrintable(Name()), "lblExit_Click", [&] {
        Cancelled = true;
        m_answered = true;
        Hide();
    });
}

QVariantMap ReportOptionsForm::shownState() const
{
    QStringList names;
    for (int i = 0; i < cmbPortfolioName->count(); ++i)
        names << cmbPortfolioName->itemText(i);
    return {{QStringLiteral("portfolios"), names},
            {QStringLiteral("cmbPortfolioName"), cmbPortfolioName->currentIndex()}};
}

void ReportOptionsForm::applyScriptedChoice(const QString& control, const QVariant& value)
{
    if (control == QLatin1String("cmbPortfolioName"))
        cmbPortfolioName->setCurrentIndex(value.toInt());
}

void ReportOptionsForm::applyScriptedAnswer(const QVariant& answer)
{
    if (!answer.isValid()) {
        cancelAction();
        return;
    }
    // All control choices are applied before the key or click is looked at, so lblOK_Click already
    // sees the new portfolio even though both come in one answer.
    const QVariantMap actions = answer.toMap();
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        if (it.key() != QLatin1String("key") && it.key() != QLatin1String("click"))
            applyScriptedChoice(it.key(), it.value());
    }
    const QString key = actions.value(QStringLiteral("key")).toString();
    const QString click = actions.value(QStringLiteral("click")).toString();
    // An answer with neither a known key nor a known click sets no flag, and confirmedByUser then
    // asks for the next one.
    if (key == QLatin1String("Enter") || click == QLatin1String("lblOK"))
        okAction();
    else if (key == QLatin1String("Escape") || click == QLatin1String("lblExit"))
        cancelAction();
}

bool ReportOptionsForm::confirmedByUser()
{
    centreOnScreen();
    bool scripted = false;
    while (!m_answered) {
        platform::ui::ModalRecord request;
        request.box = platform::ui::ModalBox::OptionsDialog;
        request.title = Name();
        // Taken anew on each turn, so the record shows what the earlier answers changed.
        request.details = shownState();
        const auto answer = platform::ui::modalSeam().intercept(request, QVariant());
        if (!answer)
            break;
        scripted = true;
        applyScriptedAnswer(*answer);
    }
    // The window is shown only if no scripted answer came at all. A script that runs out before OK
    // or Exit skips this and ends below as cancelled.
    if (!scripted)
        ShowModal();
    // Closed by other means than its two areas and keys: nothing was chosen.
    if (!m_answered)
        Cancelled = true;
    return !Cancelled;
}

} // namespace vd::reports
