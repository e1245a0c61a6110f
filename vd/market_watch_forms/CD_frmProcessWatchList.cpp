/*
 * Shows how far a screening run has come, as two bars that uncover a ready-made picture. The run
 * reports to the shared window from instance(): Files_Complete moves the upper bar and
 * Percentage_Complete the lower one, both through setBar. Each also keeps the computed width in
 * twips, which the label itself, sized in whole pixels, could not give back exactly.
 */
#include "vd/market_watch_forms/CD_frmProcessWatchList.h"

#include "platform/ui/form_instances.h"
#include "platform/ui/twips.h"
#include "vd/core/fatal_error.h"
#include "vd/market_watch_forms/watch_list_pictures.h"
#include "vd/ui_common/window_pictures.h"

#include <QLabel>

namespace vd {

namespace {

const QString kFormName = QStringLiteral("CD_frmProcessWatchList");
constexpr char kModule[] = "CD_frmProcessWatchList";

namespace layout = watch_list_pictures::process_watch_list;

// A bar that shows the left part of its picture, as wide as it is set.
QLabel* bar(const QString& name, const QRect& trough, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // The bar starts with width 0 and so shows nothing. Its picture has the full trough size and
    // is held at the left, so widening the label uncovers more of it without scaling.
    label->setGeometry(trough.x(), trough.y(), 0, trough.height());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setPixmap(window_pictures::filledBar(trough.size()));
    return label;
}

// Sets `label` to `current` / `total` of a full bar; answers the width in twips.
double setBar(QLabel& label, std::int32_t current, std::int32_t total)
{
    // Floating-point division would not stop at a zero total by itself, so it is refused before
    // the width is computed.
    if (total == 0)
        VD_FAIL(QStringLiteral("Division by zero"));
    // The cast keeps the fraction, which integer division would drop to 0. For 1 of 3 the width is
    // 1445 twips, a third of 4335, or about 96 of the 289 pixels.
    const double width = static_cast<double>(current) / total * CD_frmProcessWatchList::kFullBarWidth;
    if (width < 0)
        VD_FAIL(QStringLiteral("Invalid property value"));
    label.resize(platform::ui::twipsToPixels(width), label.height());
    return width;
}

} // namespace

CD_frmProcessWatchList::CD_frmProcessWatchList()
    : DialogForm(kFormName)
{
    setFixedSize(layout::kWindow);
    setPicture(watch_list_pictures::picture(QStringLiteral("PROCESSWATCHLIST_BACKGROUND")));
    picFilters = bar(QStringLiteral("picFilters"), layout::kFiltersBar, this);
    picProgress = bar(QStringLiteral("picProgress"), layout::kProgressBar, this);
    lblCurrentFilter = new QLabel(this);
    lblCurrentFilter->setTextFormat(Qt::PlainText);
    lblCurrentFilter->setObjectName(QStringLiteral("lblCurrentFilter"));
    lblCurrentFilter->setGeometry(layout::kFiltersBar.x(), layout::kProgressBar.bottom() + 4,
                                  layout::kFiltersBar.width(), 0);
}

CD_frmProcessWatchList& CD_frmProcessWatchList::instance()
{
    return platform::ui::formInstanceOf<CD_frmProcessWatchList>(kFormName);
}

void CD_frmProcessWatchList::Form_Load()
{
    guarded(kModule, "Form_Load", [&] { centreOnScreen(); });
}

void CD_frmProcessWatchList::Files_Complete(std::int32_t current, std::int32_t total)
{
    // The width is stored only after setBar has accepted the numbers and resized the label.
    guarded(kModule, "Files_Complete", [&] { m_filtersWidth = setBar(*picFilters, current, total); });
}

void CD_frmProcessWatchList::Percentage_Complete(std::int32_t current, std::int32_t total)
{
    guarded(kModule, "Percentage_Complete", [&] { m_progressWidth = setBar(*picProgress, current, total); });
}

} // namespace vd
