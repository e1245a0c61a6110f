/*
 * Runs the web view: an address box and the favourites grid both feed one browser, whose title and
 * status changes come back into the line under the box. Enter in the box and a pick from its
 * history navigate after a connection check, as does a double click on a link in the grid. The
 * add, edit and remove buttons hand over to the favourite dialogs and modBrowser, which do the
 * changing. Layout_Static sets the tops and heights and Layout the widths, each keeping the
 * other's values as it finds them, so Layout_Static has to run first on load.
 */
#include "vd/html_views/VIEW_frmWeb.h"

#include "platform/browser/web_browser.h"
#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/twips.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modAPI.h"
#include "vd/core/modSettings.h"
#include "vd/core/core_context.h"
#include "vd/html_views/WEB_frmAddURL.h"
#include "vd/html_views/WEB_frmEditURL.h"
#include "vd/html_views/modBrowser.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/modGraphics.h"
#include "vd/ui_common/modListView.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace vd {
namespace {

constexpr const char* kModule = "VIEW_frmWeb";
const QString kFormName = QStringLiteral("VIEW_frmWeb");
// Index of this view in the core's ViewLayoutStyle table.
constexpr int kWebView = 4;
constexpr int kPaneWidth = 2295;
constexpr int kButtonSize = 375;
// The status strip holds two rows within its 795 twips: the box from 60 to 375 and the label from
// 420 to 675.
constexpr int kStatusHeight = 795;
constexpr int kComboTop = 60;
constexpr int kComboHeight = 315;
constexpr int kLabelTop = 420;
constexpr int kLabelHeight = 255;

using platform::ui::placeTwips;
using platform::ui::pixelsToTwips;


} // namespace

VIEW_frmWeb::VIEW_frmWeb()
    : Form(kFormName, Placement::Hosted)
    , m_picStatus(new QWidget(this))
    , m_cmbURL(new QComboBox(m_picStatus))
    , m_lblStatus(new QLabel(m_picStatus))
    , m_browser(new platform::browser::WebBrowser(this))
    , m_picBase(new QWidget(this))
    , m_picToolBar(new QWidget(m_picBase))
    , m_lblAdd(new platform::ui::ClickableLabel(QStringLiteral("lblAdd"), m_picToolBar))
    , m_lblEdit(new platform::ui::ClickableLabel(QStringLiteral("lblEdit"), m_picToolBar))
    , m_lblRemove(new platform::ui::ClickableLabel(QStringLiteral("lblRemove"), m_picToolBar))
    , m_lstURLs(new platform::grid::Grid(QStringLiteral("lstURLs"), m_picBase))
{
    m_picStatus->setObjectName(QStringLiteral("picStatus"));
    m_cmbURL->setObjectName(QStringLiteral("cmbURL"));
    // Has to come before the event filter is installed below, because a combo box has a line edit
    // only while it is editable.
    m_cmbURL->setEditable(true);
    // Keeps Qt from adding typed text by itself on Enter; the history grows through addToHistory
    // alone.
    m_cmbURL->setInsertPolicy(QComboBox::NoInsert);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    // Titles and status texts come from web pages, so any markup in them is shown as characters
    // and not rendered by the label.
    m_lblStatus->setTextFormat(Qt::PlainText);
    m_browser->setObjectName(QStringLiteral("Browser"));
    m_picBase->setObjectName(QStringLiteral("picBase"));
    m_picToolBar->setObjectName(QStringLiteral("picToolBar"));
    m_lstURLs->setHeaderVisible(false);

    placeTwips(*m_picStatus, 240, 240, 9000, kStatusHeight);
    placeTwips(*m_cmbURL, 120, kComboTop, 8760, kComboHeight);
    placeTwips(*m_lblStatus, 120, kLabelTop, 8760, kLabelHeight);
    // 1275 is 240 + 795 + 240, the top that Layout_Static works out from the strip's height.
    placeTwips(*m_picBase, 240, 1275, kPaneWidth, 6000);
    placeTwips(*m_picToolBar, 0, 0, kPaneWidth, kButtonSize);
    placeTwips(*m_lstURLs, 0, kButtonSize, kPaneWidth, 6000 - kButtonSize);
    const struct {
        platform::ui::ClickableLabel* button;
        const char* tip;
        const char* face;
    } buttons[] = {{m_lblAdd, "add favourite", "+"}, {m_lblEdit, "edit favourite", "E"},
                   {m_lblRemove, "remove favourite", "-"}};
    int left = 0;
    for (const auto& b : buttons) {
        placeTwips(*b.button, left, 0, kButtonSize, kButtonSize);
        b.button->setToolTip(QString::fromLatin1(b.tip));
        b.button->setText(QString::fromLatin1(b.face));
        b.button->setAlignment(Qt::AlignCenter);
        left += kButtonSize;
    }

    connect(m_lblAdd, &platform::ui::ClickableLabel::clicked, this, [this] { lblAdd_Click(); });
    connect(m_lblEdit, &platform::ui::ClickableLabel::clicked, this, [this] { lblEdit_Click(); });
    connect(m_lblRemove, &platform::ui::ClickableLabel::clicked, this, [this] { lblRemove_Click(); });
    connect(m_lstURLs, &platform::grid::Grid::DblClick, this, [this](int row, int column) { lstUrls_DblClick(row, column); });
    // Qt sends activated only for a choice by the user, so the setEditText in refreshStatus does
    // not start a navigation.
    connect(m_cmbURL, QOverload<int>::of(&QComboBox::activated), this, [this](int) { cmbURL_Click(); });
    // Key events go to the inner line edit and not to the combo box, so that is the object to
    // watch.
    m_cmbURL->lineEdit()->installEventFilter(this);
    connect(m_browser, &platform::browser::WebBrowser::TitleChange, this,
            [this](const QString& text) { Browser_TitleChange(text); });
    connect(m_browser, &platform::browser::WebBrowser::StatusTextChange, this,
            [this](const QString& text) { Browser_StatusTextChange(text); });
}

VIEW_frmWeb::~VIEW_frmWeb() = default;

VIEW_frmWeb& VIEW_frmWeb::instance()
{
    return platform::ui::formInstanceOf<VIEW_frmWeb>(kFormName);
}

void VIEW_frmWeb::Form_Load()
{
    guarded(kModule, "Form_Load", [&] {
        UTIL_modForm::FORMS_FitView(*this);
        modBrowser::URL_Load();
        m_lstURLs->setImageList(&platform::grid::sharedImageList());
        m_browser->Navigate(QStringLiteral("about:blank"));
        Layout_Static();
        // The saved setting is used directly as the style: 1 opens the favourites pane, any other
        // value leaves it closed.
        Layout(modSettings::record().Browser.BrowserURLsOut);
    });
}

void VIEW_frmWeb::Layout(std::int16_t Style)
{
    guarded(kModule, "Layout", [&] {
        m_style = Style;
        core().ViewLayoutStyle[kWebView] = Style;
        // The borders belong to the form's own surface, so they are cleared here and drawn again
        // after each part has its new place.
        Cls();
        const int width = Width();
        const QRect status = m_picStatus->geometry();
        placeTwips(*m_picStatus, pixelsToTwips(status.x()), pixelsToTwips(status.y()), width - 480,
                   pixelsToTwips(status.height()));
        // The strip is the view's width less two margins of 240, and its contents leave a further
        // 120 at each side: a width of 12000 gives a strip of 11520 and a label of 11280.
        const int labelWidth = width - 480 - 240;
        placeTwips(*m_lblStatus, 120, kLabelTop, labelWidth, kLabelHeight);
        placeTwips(*m_cmbURL, 120, kComboTop, labelWidth, kComboHeight);
        modGraphics::Border_Object(*this, *m_picStatus);
        const QRect browser = m_browser->geometry();
        if (Style == 1) {
            m_picBase->show();
            // The pane's left edge plus its width and one gap: 240 + 2295 + 240 = 2775. With a
            // width of 12000 the browser gets 8985 and ends at 11760, one margin short of the
            // edge.
            const int left = pixelsToTwips(m_picBase->x()) + kPaneWidth + 240;
            placeTwips(*m_browser, left, pixelsToTwips(browser.y()), width - kPaneWidth - 720,
                       pixelsToTwips(browser.height()));
            modGraphics::Border_Object(*this, *m_picBase);
        } else {
            m_picBase->hide();
            placeTwips(*m_browser, 240, pixelsToTwips(browser.y()), width - 480, pixelsToTwips(browser.height()));
        }
        modGraphics::Border_Object(*this, *m_browser);
    });
}

void VIEW_frmWeb::Layout_Static()
{
    guarded(kModule, "Layout_Static", [&] {
        const int statusHeight = pixelsToTwips(m_picStatus->height());
        placeTwips(*m_picStatus, 240, 240, pixelsToTwips(m_picStatus->width()), statusHeight);
        const int top = 240 + statusHeight + 240;
        // The 720 covers three gaps of 240: above the strip, below it and at the bottom. With a
        // height of 9000 and a strip of 795 the top is 1275 and the height 7485, ending at 8760.
        const int height = Height() - statusHeight - 720;
        placeTwips(*m_browser, pixelsToTwips(m_browser->x()), top, pixelsToTwips(m_browser->width()), height);
        placeTwips(*m_picBase, 240, top, kPaneWidth, height);
        // The grid reaches 10 twips past the bottom of the pane, which is its parent and so cuts
        // it off there.
        placeTwips(*m_lstURLs, 0, kButtonSize, kPaneWidth, height - kButtonSize + 10);
    });
}

void VIEW_frmWeb::addToHistory(const QString& address)
{
    m_cmbURL->addItem(address);
}

// Only looks at key releases in the address box and passes each event on, so normal editing still
// works.
bool VIEW_frmWeb::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_cmbURL->lineEdit() && event->type() == QEvent::KeyRelease)
        cmbURL_KeyUp(platform::ui::keyCode(static_cast<QKeyEvent&>(*event)));
    return Form::eventFilter(watched, event);
}

void VIEW_frmWeb::cmbURL_KeyUp(int keyCode)
{
    guarded(kModule, "cmbURL_KeyUp", [&] {
        constexpr int kEnter = 13;
        // This runs for every key released in the box; all but Enter end here, before the
        // connection is tested.
        if (keyCode != kEnter)
            return;
        if (!modAPI::InternetConnection()) {
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("Unable to detect an Internet connection."), 0,
                                    QStringLiteral("Aborting Connection"));
            return;
        }
        const QString address = m_cmbURL->currentText().trimmed();
        m_browser->Navigate(address);
        // The history records what was typed, not the address the browser ends up at, and does not
        // wait to see whether the page loads.
        addToHistory(address);
    });
}

void VIEW_frmWeb::cmbURL_Click()
{
    guarded(kModule, "cmbURL_Click", [&] {
        // Without a connection the choice is dropped with no message, unlike Enter. A pick adds
        // nothing to the history, as the address is already in it.
        if (modAPI::InternetConnection())
            m_browser->Navigate(m_cmbURL->currentText().trimmed());
    });
}

// Title and status arrive separately, so each handler stores its own part and refreshStatus builds
// the line from the latest of both.
void VIEW_frmWeb::Browser_TitleChange(const QString& text)
{
    m_title = text;
    refreshStatus();
}

void VIEW_frmWeb::Browser_StatusTextChange(const QString& text)
{
    m_statusText = text;
    refreshStatus();
}

void VIEW_frmWeb::refreshStatus()
{
    // With the title "News" and the status "Done" the line reads "News - Done"; the separator
    // stays while either part is empty.
    m_lblStatus->setText(m_title + QStringLiteral(" - ") + m_statusText);
    m_cmbURL->setEditText(m_browser->LocationURL());
}

void VIEW_frmWeb::lblAdd_Click()
{
    guarded(kModule, "lblAdd_Click", [&] {
        WEB_frmAddURL& dialog = WEB_frmAddURL::create();
        const QString location = m_browser->LocationURL();
        // With no page address the dialog opens with its fields as they are. Prefilling before
        // Show is fine because the dialog's Form_Load does not touch the name and address fields.
        if (!location.isEmpty())
            dialog.prefill(m_browser->LocationName(), location);
        dialog.Show();
    });
}

void VIEW_frmWeb::lblEdit_Click()
{
    guarded(kModule, "lblEdit_Click", [&] {
        const int row = m_lstURLs->SelectedRow();
        // Row numbers start at 1, and 0 means that nothing is selected.
        if (row == 0) {
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("Please select an entry to edit"), 0, QStringLiteral("Edit Error"));
            return;
        }
        WEB_frmEditURL::create().Edit_Entry(row);
    });
}

void VIEW_frmWeb::lblRemove_Click()
{
    guarded(kModule, "lblRemove_Click", [&] {
        const int row = m_lstURLs->SelectedRow();
        if (row == 0) {
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("Please select an entry to remove"), 0,
                                    QStringLiteral("Remove Error"));
            return;
        }
        // The grid is not changed here; modBrowser gets the row number and does the removal.
        modBrowser::URL_Remove(row);
    });
}

void VIEW_frmWeb::lstUrls_DblClick(int row, int column)
{
    (void)column;
    guarded(kModule, "lstUrls_DblClick", [&] {
        if (row == 0)
            return;
        // ListView_Control gets the row's icon and answers with the kind of row. Only "Body" goes
        // on to the browser, so a double click on a heading opens no page.
        const QString kind = modListView::ListView_Control(
            row, *m_lstURLs, static_cast<std::int16_t>(m_lstURLs->CellIcon(row, 1)), 1);
        if (kind != QLatin1String("Body"))
            return;
        if (modAPI::InternetConnection())
            m_browser->Navigate(m_lstURLs->CellText(row, 2));
        else
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("Unable to detect Internet Connection"), 0,
                                    QStringLiteral("Abort Connection"));
    });
}

} // namespace vd
