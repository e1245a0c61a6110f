/*
 * Adds one entry to the favourites grid, either a heading or a link placed under a heading. The
 * type box decides which: cmbType_Click switches the address and heading fields between the two
 * modes, and lblSave_Click picks saveHeading or saveLink. Both check everything first, and only
 * then ask modBrowser for the grid to change, write the row, save and unload. A refused entry
 * shows a message and leaves the dialog open with its text.
 */
#include "vd/html_views/WEB_frmAddURL.h"

#include "platform/grid/grid.h"
#include "platform/ui/key_codes.h"
#include "vd/core/fatal_error.h"
#include "vd/html_views/favourites_grid_rules.h"
#include "vd/html_views/html_views_context.h"
#include "vd/html_views/modBrowser.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/UTIL_modForm.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace vd {
namespace {

constexpr const char* kModule = "WEB_frmAddURL";
const QString kBodyItem = QStringLiteral("Body Item");
const QString kHeadingItem = QStringLiteral("Heading Item");
const QString kNotApplicable = QStringLiteral("N/A");
const QString kCreateError = QStringLiteral("Create Error");
const QString kNameErrorText = QStringLiteral("There appears to be an entry in the favourites that has the same name "
                                              "as the one you proposed, please choose another.");

void message(const QString& text, const QString& title)
{
    CD_frmMsgbox::VD_Msgbox(text, 0, title);
}

// True when the favourites grid holds one row more; otherwise the user is told.
bool roomForRow(const platform::grid::Grid& grid)
{
    if (grid.Rows() < html_views::kMostFavouriteRows)
        return true;
    // Reports the number of rows the grid would have had with the new one.
    html_views::reportFavouritesFull(grid.Rows() + 1);
    return false;
}

} // namespace

WEB_frmAddURL::WEB_frmAddURL()
    : FavouriteDialog(kModule)
    , m_cmbType(new QComboBox(this))
    , m_cmbHeader(new QComboBox(this))
{
    m_cmbType->setObjectName(QStringLiteral("cmbType"));
    m_cmbHeader->setObjectName(QStringLiteral("cmbHeader"));
    layOut(QStringLiteral("Add Favourite"), {{QStringLiteral("Type:"), m_cmbType}, {QStringLiteral("Heading:"), m_cmbHeader}});
    txtName().installEventFilter(this);
    // Qt sends currentIndexChanged for changes made in code as well, so cmbType_Click also runs
    // while Form_Load fills the box; m_ready holds it back.
    connect(m_cmbType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) { cmbType_Click(); });
}

WEB_frmAddURL& WEB_frmAddURL::create()
{
    // Uses the same slot that current() reads, so an open dialog can be found from elsewhere.
    return createOne(htmlViews().AddUrlDialog);
}

WEB_frmAddURL* WEB_frmAddURL::current()
{
    return htmlViews().AddUrlDialog.data();
}

void WEB_frmAddURL::prefill(const QString& name, const QString& address)
{
    txtName().setText(name);
    txtURL().setText(address);
}

void WEB_frmAddURL::Form_Load()
{
    guarded(kModule, "Form_Load", [&] {
        // Stays false until both boxes are filled and m_linkMode is set, so that the signals sent
        // meanwhile do not switch the fields.
        m_ready = false;
        m_cmbType->clear();
        m_cmbType->addItems({kBodyItem, kHeadingItem});
        m_cmbType->setCurrentIndex(0);
        m_cmbHeader->clear();
        m_cmbHeader->addItems(html_views::headingNames(modBrowser::favouritesGrid()));
        // Qt selects the first item when an empty box is filled. Taking that back leaves the text
        // empty, which is how SelectCorrectHeading sees that no heading was matched.
        m_cmbHeader->setCurrentIndex(-1);
        SelectCorrectHeading();
        m_linkMode = true;
        m_ready = true;
        centreOnScreen();
    });
}

// Preselects the heading that the grid's selected row belongs to, so a new link lands in the group
// the user was looking at. The heading's row is turned into its trimmed name, and that name is
// looked up in the box. If nothing is chosen by then, the first heading is taken.
void WEB_frmAddURL::SelectCorrectHeading()
{
    guarded(kModule, "SelectCorrectHeading", [&] {
        if (m_cmbHeader->count() == 0)
            return;
        const platform::grid::Grid& grid = modBrowser::favouritesGrid();
        const int selected = grid.SelectedRow();
        const int heading = selected == 0 ? 0 : html_views::headingRowAtOrAbove(grid, selected);
        if (heading != 0) {
            const QString text = grid.CellText(heading, 1).trimmed();
            for (int i = 0; i < m_cmbHeader->count(); ++i) {
                if (m_cmbHeader->itemText(i).trimmed() == text) {
                    m_cmbHeader->setCurrentIndex(i);
                    break;
                }
            }
        }
        if (grid.Rows() > 0 && m_cmbHeader->currentText().isEmpty())
            m_cmbHeader->setCurrentIndex(0);
    });
}

void WEB_frmAddURL::cmbType_Click()
{
    guarded(kModule, "cmbType_Click", [&] {
        if (!m_ready)
            return;
        const bool heading = m_cmbType->currentText() == kHeadingItem;
        // m_linkMode says which state the fields are in now. Without it a repeated "Heading Item"
        // would store "N/A" over the address set aside and add a second "N/A" to the headings.
        if (heading && m_linkMode) {
            m_setAsideURL = txtURL().text();
            txtURL().setText(kNotApplicable);
            txtURL().setEnabled(false);
            m_cmbHeader->setEnabled(false);
            m_cmbHeader->addItem(kNotApplicable);
            m_cmbHeader->setCurrentIndex(m_cmbHeader->count() - 1);
            m_linkMode = false;
        } else if (!heading && !m_linkMode) {
            txtURL().setText(m_setAsideURL);
            txtURL().setEnabled(true);
            m_cmbHeader->setEnabled(true);
            // Takes out the "N/A" that the other branch added as the last item, so nothing else
            // may be appended to this box in between.
            m_cmbHeader->removeItem(m_cmbHeader->count() - 1);
            SelectCorrectHeading();
            m_linkMode = true;
        }
    });
}

bool WEB_frmAddURL::refusedHeadingKey(int keyCode, int shift) const
{
    static const QList<int> refused{106, 111, 186, 188, 190, 191, 192, 220, 222};
    constexpr int kEight = 56;
    // Key 56 is refused only when shift is the one modifier held, so the digit 8 can still be
    // typed in a heading.
    return refused.contains(keyCode) || (keyCode == kEight && shift == platform::ui::kShiftMask);
}

bool WEB_frmAddURL::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the press, not the release: returning true stops the key before the line edit
    // inserts its character. Link names are not restricted this way.
    if (watched == &txtName() && event->type() == QEvent::KeyPress && m_cmbType->currentText() == kHeadingItem) {
        const auto& key = static_cast<QKeyEvent&>(*event);
        if (refusedHeadingKey(platform::ui::keyCode(key), platform::ui::shiftState(key.modifiers()))) {
            message(QStringLiteral("You cannot include these characters in a header name * : ; ? / < > \\ | , . ~ ` \""),
                    QStringLiteral("Error"));
            txtName().setCursorPosition(static_cast<int>(txtName().text().size()));
            return true;
        }
    }
    return DialogForm::eventFilter(watched, event);
}

void WEB_frmAddURL::lblSave_Click()
{
    guarded(kModule, "lblSave_Click", [&] {
        if (m_cmbType->currentText() == kHeadingItem)
            saveHeading();
        else
            saveLink();
    });
}

void WEB_frmAddURL::saveHeading()
{
    const QString name = txtName().text();
    if (name.isEmpty()) {
        message(QStringLiteral("Please fill out all fields appropriately (see help for more information)."), kCreateError);
        return;
    }
    platform::grid::Grid& grid = modBrowser::favouritesGrid();
    if (!roomForRow(grid))
        return;
    // A heading may not share its name with any row, link or heading. Case and outer spaces are
    // ignored, so " news" collides with "News".
    for (int row = 1; row <= grid.Rows(); ++row) {
        if (grid.CellText(row, 1).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            message(kNameErrorText, QStringLiteral("Name Error"));
            return;
        }
    }
    // Two headings must not share one file.
    if (html_views::storedHeadingNameTaken(grid, name, 0)) {
        message(kNameErrorText, QStringLiteral("Name Error"));
        return;
    }
    platform::grid::Grid& changed = modBrowser::favouritesGridToChange();
    // Writes one past the last row, which appends it: with 4 rows the heading becomes row 5. Icon
    // 2 differs from the 1 that saveLink takes as the sign of a heading whose links are hidden.
    changed.CellDetails(changed.Rows() + 1, 1, name.trimmed(), platform::grid::kTextSingleLineWordEllipsis, 2,
                        palette().color(QPalette::Button), QColor(), nullptr, html_views::kHeadingIndent);
    modBrowser::URL_Save();
    Unload();
}

void WEB_frmAddURL::saveLink()
{
    if (txtName().text().isEmpty() || txtURL().text().isEmpty()) {
        message(QStringLiteral("Please fill out all fields appropriately (see help for more information)."), kCreateError);
        return;
    }
    platform::grid::Grid& grid = modBrowser::favouritesGrid();
    if (!roomForRow(grid))
        return;
    int heading = 0;
    // Stops at the first heading whose trimmed name equals the chosen one. Link rows are skipped,
    // so a link with that name cannot be taken for the heading.
    for (int row = 1; row <= grid.Rows() && heading == 0; ++row) {
        if (html_views::isHeadingRow(grid, row) && grid.CellText(row, 1).trimmed() == m_cmbHeader->currentText())
            heading = row;
    }
    if (heading == 0) {
        message(QStringLiteral("You cannot create a body item without selecting a heading item to place it under."),
                kCreateError);
        return;
    }
    // A link added under a heading with icon 1 is hidden as well, so it does not stand out alone
    // in a closed group.
    const bool shown = grid.CellIcon(heading, 1) != 1;
    platform::grid::Grid& changed = modBrowser::favouritesGridToChange();
    // The link goes directly below its heading, ahead of the links already there. For a heading in
    // row 3 it takes row 4 and the old row 4 moves to 5. If the heading is the last row there is
    // nothing to move, and CellDetails writes past the end as in saveHeading.
    const int row = heading + 1;
    if (row <= changed.Rows())
        changed.AddRow(row);
    changed.CellDetails(row, 1, txtName().text().trimmed(), platform::grid::kTextSingleLineWordEllipsis, 7, QColor(),
                        QColor(), nullptr, html_views::kLinkIndent);
    changed.setCellText(row, 2, txtURL().text().trimmed());
    changed.setRowVisible(row, shown);
    modBrowser::URL_Save();
    Unload();
}

} // namespace vd
