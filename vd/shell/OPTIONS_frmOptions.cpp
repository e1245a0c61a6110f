/*
 * Builds the settings dialog in code and carries the user's settings from the shared record into
 * its controls and back. Opening it unloads an earlier dialog, registers the new one in the shell
 * context, loads it and fills its panels. Moving rows between lists changes only the grids. Saving
 * copies the controls into the record and writes the web content file. Only when the fields pass
 * their checks does it unload the dialog, store the settings and refresh charts and desktop.
 */
#include "vd/shell/OPTIONS_frmOptions.h"

#include "platform/com/automation.h"
#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/ui/clickable_label.h"
#include "vd/charting/modCharting.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/installation_folders.h"
#include "vd/core/modFileManip.h"
#include "vd/core/modMain.h"
#include "vd/core_modules/modModules.h"
#include "vd/core/modSettings.h"
#include "vd/core/record_file.h"
#include "vd/core/unusable_place.h"
#include "vd/html_views/VIEW_frmDesktop.h"
#include "vd/html_views/help_pages.h"
#include "vd/html_views/modBrowser.h"
#include "vd/html_views/modHelp.h"
#include "vd/market_watch/modMarketWatch.h"
#include "vd/shell/options_rules.h"
#include "vd/shell/shell_context.h"
#include "vd/shell/shell_pictures.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/dialog_controls.h"
#include "vd/ui_common/modListView.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

namespace vd {
namespace {

// 0 when a plain file stands at the web content's choice file `path` (made
// empty when missing), else why not (errno): reached through its folder's
// guard and without following a link, so that a link or a folder at the
// name is neither read nor replaced. A file that stands is only opened for
// reading: the choices still show on a disk that cannot be written.
int choiceFileRefusal(const QString& path)
{
    const GuardedFolder folder = GuardedFolder::holding(installationFolder(), path);
    if (!folder.isOpen())
        return ENOTDIR;
    const QString name = QFileInfo(path).fileName();
    // A missing file is created empty, so a first opening finds no choices rather than an error.
    // Success counts as 0 here because the file just made needs no further check.
    if (!folder.exists(name)) {
        QFile file;
        return openForUpdate(file, path) ? 0 : errno;
    }
    // O_NONBLOCK keeps the open from waiting when the name turns out to be a pipe with no writer.
    // The kind of file is checked only afterwards.
    const posix_file::Descriptor opened(folder.openFile(name, O_RDONLY | O_NONBLOCK));
    if (opened.get() < 0)
        return errno;
    // The open descriptor is examined, not the name, so the answer is about the very file that was
    // opened even if the name changes meanwhile.
    struct stat standing {};
    if (::fstat(opened.get(), &standing) != 0)
        return errno;
    // Anything but a regular file, such as a folder or a device, is reported as EINVAL, since no
    // system call has failed and errno would say nothing.
    return S_ISREG(standing.st_mode) ? 0 : EINVAL;
}

const QString kFormName = QStringLiteral("OPTIONS_frmOptions");
constexpr const char* kModule = "OPTIONS_frmOptions";
constexpr int kListIcon = 35;
constexpr int kModuleIcon = 6;
constexpr int kTextFormat = 0x40020;
// This colour doubles as a mark. Local_Populate_Modules gives it to modules that answer that they
// cannot be configured, and lblModuleSettings_Click compares a row's colour with it, so both must
// keep using this constant.
const QColor kGreyText(0xBE, 0xBE, 0xBE);

// Captions, title pictures and the calls at the end of makeTabs share one index. A tab that is
// added or moved must change in all three places, or a caption opens the wrong panel or title.
const char* const kTabCaptions[] = {"general", "modules", "symbol priority", "charting", "web content"};
const char* const kTabTitles[] = {"SETTINGS_TITLE_GENERAL", "SETTINGS_TITLE_MODULES", "SETTINGS_TITLE_SYMBOLPRIORITY",
                                  "SETTINGS_TITLE_CHARTING", "SETTINGS_TITLE_WEBCONTENT"};

// A QPointer turns null by itself when the dialog is destroyed, so no dangling address stays in
// the shell context.
QPointer<OPTIONS_frmOptions>& current() { return shellContext().OptionsDialog; }

QString templateFolder() { return folders::pathOf(folders::kDesktopTemplates); }

void notice(const QString& text, const QString& title) { CD_frmMsgbox::VD_Msgbox(text, CD_frmMsgbox::OkOnly, title); }

QLabel* caption(const QString& text, const QRect& area, QWidget* parent)
{
    // The parent owns the label and deletes it, so callers may ignore the returned pointer.
    auto* label = new QLabel(text, parent);
    label->setGeometry(area);
    return label;
}

platform::grid::Grid* makeList(const QString& name, const QRect& area, QWidget* parent, bool withFileColumn)
{
    auto* grid = new platform::grid::Grid(name, parent);
    grid->setGeometry(area);
    grid->setHeaderVisible(false);
    grid->setImageList(&platform::grid::sharedImageList());
    grid->setHighlightColors(QColor(0x0a, 0x24, 0x6a), Qt::white);
    grid->AddColumn(QStringLiteral("Main"));
    // Only the web content lists ask for this second column. It holds the file behind each row,
    // which the save needs and the visible name does not give.
    if (withFileColumn)
        grid->AddColumn(QStringLiteral("File"), QString(), 0, -1, -1, false);
    return grid;
}

void addRow(platform::grid::Grid& grid, const QString& text, int icon)
{
    // Rows count from 1, so right after AddRow the row count is also the number of the new row.
    // Later code relies on this when it colours or extends the row just added.
    grid.AddRow();
    grid.CellDetails(grid.Rows(), 1, text, kTextFormat, icon);
}

bool rowSelected(const platform::grid::Grid& grid)
{
    // Both ends are checked: a selection below 1 means no row, and one past the last row would
    // name a row that is no longer there.
    return grid.SelectedRow() >= 1 && grid.SelectedRow() <= grid.Rows();
}

// The members of a module, called by name, with the "Module Error" boxes.
bool callModule(const modModules::ModuleEntry& module, const QString& member, bool& result)
{
    // The return value says whether the module answered, and result carries what it answered. When
    // an AutomationError is thrown, result keeps the caller's value, the user is told and false
    // comes back. Exceptions of other types pass on to the caller.
    try {
        result = platform::com::callByName(module.Object.get(), member).toBool();
        return true;
    } catch (const platform::com::AutomationError& error) {
        if (error.number() == platform::com::errMemberNotSupported)
            notice(QStringLiteral("The module ") + module.Name + QStringLiteral(" does not support the ") + member
                       + QStringLiteral(" method. Please obtain an updated version of this module, or contact the "
                                        "module supplier."),
                   QStringLiteral("Module Error"));
        else
            notice(QStringLiteral("Unknown module error while calling ") + member + QStringLiteral(" for ")
                       + module.Name + QStringLiteral(", please contact technical support for this module."),
                   QStringLiteral("Module Error"));
        return false;
    }
}

} // namespace

OPTIONS_frmOptions::OPTIONS_frmOptions()
    : DialogForm(kFormName)
{
    // The dialog is made with new and deletes itself on unload, so nobody else may delete it, and
    // code that runs after Unload must not touch its members.
    setDeleteOnUnload(true);
    const QPixmap background = shell_pictures::picture(QStringLiteral("SETTINGS_BACKGROUND"));
    // The fixed size follows the background picture, while the controls are placed at fixed pixel
    // positions. A picture of another size would leave them out of line with it.
    setFixedSize(background.size());
    setPicture(background);
    m_picTitle = new QLabel(this);
    m_picTitle->setObjectName(QStringLiteral("picTitle"));
    m_picTitle->setGeometry(4, 4, 400, 33);
    makeTabs();
    using dialog_controls::buttonOver;
    auto* lblHelp = buttonOver(QStringLiteral("lblHelp"), QRect(380, 328, 40, 24), QStringLiteral("help"), this);
    lblHelp->setText(QStringLiteral("?"));
    auto* lblSave = buttonOver(QStringLiteral("lblSave"), QRect(424, 328, 40, 24), QStringLiteral("apply"), this);
    lblSave->setText(QStringLiteral("\u2714"));
    auto* lblExit = buttonOver(QStringLiteral("lblExit"), QRect(468, 328, 44, 24), QStringLiteral("close"), this);
    lblExit->setText(QStringLiteral("close"));
    connect(lblHelp, &platform::ui::ClickableLabel::clicked, this, [this] { lblHelp_Click(); });
    connect(lblSave, &platform::ui::ClickableLabel::clicked, this, [this] { lblSave_Click(); });
    connect(lblExit, &platform::ui::ClickableLabel::clicked, this, [this] { lblExit_Click(); });
}

OPTIONS_frmOptions::~OPTIONS_frmOptions() = default;

void OPTIONS_frmOptions::makeTabs()
{
    for (int i = 0; i < kTabCount; ++i) {
        // Each tab sits 30 pixels below the one before and is 26 high, which leaves a gap of 4.
        // Tab 2, for instance, starts at 50 + 2 * 30 = 110.
        auto* tab = dialog_controls::buttonOver(QStringLiteral("lblTab"), QRect(8, 50 + i * 30, 108, 26),
                                                QString(), this);
        tab->setText(QString::fromLatin1(kTabCaptions[i]));
        tab->setProperty("Index", i);
        // The index is captured by value, since the loop variable is gone by the time a tab is
        // clicked.
        connect(tab, &platform::ui::ClickableLabel::clicked, this, [this, i] { lblTab_Click(i); });
        m_lblTab[static_cast<std::size_t>(i)] = tab;
        auto* panel = new QWidget(this);
        panel->setObjectName(QStringLiteral("picOptions"));
        panel->setProperty("Index", i);
        panel->setGeometry(124, 46, 388, 274);
        // All panels share the same area, so each starts hidden and populate shows the first one
        // through lblTab_Click.
        panel->hide();
        m_picOptions[static_cast<std::size_t>(i)] = panel;
    }
    // The panels must exist before they are filled, so these calls follow the loop.
    makeGeneralTab(m_picOptions[0]);
    makeModulesTab(m_picOptions[1]);
    makePriorityTab(m_picOptions[2]);
    makeChartingTab(m_picOptions[3]);
    makeWebContentTab(m_picOptions[4]);
}

void OPTIONS_frmOptions::makeGeneralTab(QWidget* tab)
{
    m_chkShowTOTD = new QCheckBox(tab);
    m_chkShowTOTD->setObjectName(QStringLiteral("chkShowTOTD"));
    m_chkShowTOTD->setGeometry(8, 12, 20, 20);
    caption(QStringLiteral("show tips of the day"), QRect(32, 12, 200, 20), tab);
    auto* reset = dialog_controls::buttonOver(QStringLiteral("lblResetTOTD"), QRect(8, 44, 160, 22), QString(), tab);
    reset->setText(QStringLiteral("reset tips of the day"));
    connect(reset, &platform::ui::ClickableLabel::clicked, this, [this] { lblResetTOTD_Click(); });
    caption(QStringLiteral("desktop view template"), QRect(8, 84, 200, 20), tab);
    m_cmbDesktopTemplate = new QComboBox(tab);
    m_cmbDesktopTemplate->setObjectName(QStringLiteral("cmbDesktopTemplate"));
    m_cmbDesktopTemplate->setGeometry(8, 106, 220, 22);
}

void OPTIONS_frmOptions::makeModulesTab(QWidget* tab)
{
    m_lstModules = makeList(QStringLiteral("lstModules"), QRect(8, 8, 372, 222), tab, false);
    // A double click does the same as the settings button, including its checks for a missing
    // selection and a greyed row.
    connect(m_lstModules, &platform::grid::Grid::DblClick, this, [this](int, int) { lblModuleSettings_Click(); });
    auto* uninstall = dialog_controls::buttonOver(QStringLiteral("lblUninstall"), QRect(8, 240, 90, 24), QString(), tab);
    uninstall->setText(QStringLiteral("uninstall"));
    auto* settings =
        dialog_controls::buttonOver(QStringLiteral("lblModuleSettings"), QRect(104, 240, 90, 24), QString(), tab);
    settings->setText(QStringLiteral("settings"));
    connect(uninstall, &platform::ui::ClickableLabel::clicked, this, [this] { lblUninstall_Click(); });
    connect(settings, &platform::ui::ClickableLabel::clicked, this, [this] { lblModuleSettings_Click(); });
}

void OPTIONS_frmOptions::makePriorityTab(QWidget* tab)
{
    m_chkIncludeCurrent = new QCheckBox(tab);
    m_chkIncludeCurrent->setObjectName(QStringLiteral("chkIncludeCurrent"));
    m_chkIncludeCurrent->setGeometry(8, 8, 20, 20);
    caption(QStringLiteral("include current portfolio holdings"), QRect(32, 8, 300, 20), tab);
    m_chkIncludePrior = new QCheckBox(tab);
    m_chkIncludePrior->setObjectName(QStringLiteral("chkIncludePrior"));
    m_chkIncludePrior->setGeometry(8, 32, 20, 20);
    caption(QStringLiteral("include prior portfolio holdings"), QRect(32, 32, 300, 20), tab);
    caption(QStringLiteral("exclude watchlist"), QRect(8, 60, 160, 18), tab);
    caption(QStringLiteral("include watchlist"), QRect(220, 60, 160, 18), tab);
    m_lstExclude = makeList(QStringLiteral("lstExclude"), QRect(8, 80, 160, 186), tab, false);
    m_lstInclude = makeList(QStringLiteral("lstInclude"), QRect(220, 80, 160, 186), tab, false);
    auto* include = dialog_controls::buttonOver(QStringLiteral("lblInclude"), QRect(176, 130, 36, 24),
                                                QStringLiteral("include"), tab);
    include->setText(QStringLiteral(">"));
    auto* exclude = dialog_controls::buttonOver(QStringLiteral("lblExclude"), QRect(176, 170, 36, 24),
                                                QStringLiteral("exclude"), tab);
    exclude->setText(QStringLiteral("<"));
    connect(include, &platform::ui::ClickableLabel::clicked, this, [this] { lblInclude_Click(); });
    connect(exclude, &platform::ui::ClickableLabel::clicked, this, [this] { lblExclude_Click(); });
}

void OPTIONS_frmOptions::makeChartingTab(QWidget* tab)
{
    // Places a caption and its edit box on the same line and hands back the box, so that populate
    // and storeSettings can reach the text through a member.
    auto field = [tab](const char* name, const char* text, int top) {
        caption(QString::fromLatin1(text), QRect(8, top, 220, 20), tab);
        auto* box = new QLineEdit(tab);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(236, top, 80, 20);
        return box;
    };
    m_txtZoomExpand = field("txtZoomExpand", "default expand period (days)", 12);
    m_txtZoomContract = field("txtZoomContract", "default contract period (days)", 40);
    m_txtZoomScroll = field("txtZoomScroll", "default frameshift period (days)", 68);
    m_txtDefaultChartingPeriod = field("txtDefaultChartingPeriod", "default charting period (days)", 96);
    caption(QStringLiteral("colour scheme"), QRect(8, 132, 220, 20), tab);
    m_cmbChartingColourScheme = new QComboBox(tab);
    m_cmbChartingColourScheme->setObjectName(QStringLiteral("cmbChartingColourScheme"));
    m_cmbChartingColourScheme->setGeometry(236, 132, 144, 22);
}

void OPTIONS_frmOptions::makeWebContentTab(QWidget* tab)
{
    caption(QStringLiteral("exclude"), QRect(8, 4, 100, 18), tab);
    // The exclude list stands above the include list on this tab, which is why the include button
    // carries a down arrow and the exclude button an up arrow.
    m_lstWebExclude = makeList(QStringLiteral("lstWebExclude"), QRect(8, 22, 372, 106), tab, true);
    auto* include = dialog_controls::buttonOver(QStringLiteral("lblWebInclude"), QRect(150, 134, 36, 22),
                                                QStringLiteral("include"), tab);
    include->setText(QStringLiteral("\u2193"));
    auto* exclude = dialog_controls::buttonOver(QStringLiteral("lblWebExclude"), QRect(196, 134, 36, 22),
                                                QStringLiteral("exclude"), tab);
    exclude->setText(QStringLiteral("\u2191"));
    connect(include, &platform::ui::ClickableLabel::clicked, this, [this] { lblWebInclude_Click(); });
    connect(exclude, &platform::ui::ClickableLabel::clicked, this, [this] { lblWebExclude_Click(); });
    caption(QStringLiteral("include"), QRect(8, 156, 100, 18), tab);
    m_lstWebInclude = makeList(QStringLiteral("lstWebInclude"), QRect(8, 174, 372, 94), tab, true);
}

OPTIONS_frmOptions* OPTIONS_frmOptions::Invoke()
{
    return guarded(kModule, "Invoke", []() -> OPTIONS_frmOptions* {
        // Only one dialog is kept at a time. An earlier one is unloaded before the new one is
        // made, and whatever was changed in it without saving is lost.
        if (current())
            current()->Unload();
        auto* dialog = new OPTIONS_frmOptions;
        // Registered before Load, so code that runs during loading already finds this dialog
        // through existing().
        current() = dialog;
        dialog->Load();
        // The lists are only added to and never cleared, so populate must run once per dialog. It
        // comes before Show so that the window appears already filled.
        dialog->populate();
        dialog->centreOnScreen();
        dialog->Show();
        return dialog;
    });
}

// Null while no options dialog is open.
OPTIONS_frmOptions* OPTIONS_frmOptions::existing() { return current(); }

int OPTIONS_frmOptions::beepCount() { return shellContext().OptionsBeeps; }

void OPTIONS_frmOptions::populate()
{
    // The values come from the record in memory, not from the file, so the dialog shows the
    // settings the program is using now.
    const auto& settings = modSettings::record().UserSettings;
    lblTab_Click(0);
    Local_Populate_Modules();
    m_chkShowTOTD->setChecked(settings.General.ShowTOTD);
    Local_Populate_DesktopTemplates();
    m_chkIncludeCurrent->setChecked(settings.SymbolPriority.IncludeCurrentHoldings);
    m_chkIncludePrior->setChecked(settings.SymbolPriority.IncludePriorHoldings);
    Local_Populate_WatchLists();
    m_txtZoomExpand->setText(QString::number(settings.Charting.ZOOM_ViewExpand));
    m_txtZoomContract->setText(QString::number(settings.Charting.ZOOM_ViewContract));
    m_txtZoomScroll->setText(QString::number(settings.Charting.ZOOM_ViewScroll));
    m_txtDefaultChartingPeriod->setText(QString::number(settings.Charting.DefaultChartingPeriod));
    m_cmbChartingColourScheme->addItem(QStringLiteral("VD (Blue and Grey)"));
    m_cmbChartingColourScheme->addItem(QStringLiteral("White"));
    // The stored scheme number is the position in this list: 0 picks the blue and grey scheme, 1
    // picks white. The items must be added first, because an empty box cannot take an index, and
    // their order must not change.
    m_cmbChartingColourScheme->setCurrentIndex(settings.Charting.ColourScheme);
    Local_Populate_WebContent();
}

void OPTIONS_frmOptions::Local_Populate_DesktopTemplates()
{
    // Listed only from a folder of this user's that no one else may write,
    // never through a link: one that is not is told, and the dialog opens
    // without templates to choose from.
    const GuardedFolder folder = GuardedFolder::openIfPresent(installationFolder(), templateFolder());
    // A folder that is not open but gives no refusal passes without a message. The flag then stays
    // unset, and a later save reports that no template is selected.
    if (!folder.isOpen() && !folder.refusal().isEmpty()) {
        // Tells storeSettings that the empty box is not the user's doing, so the template in use
        // is kept and no error is raised.
        m_templatesUnread = true;
        tellUnusablePlace(refusedFolderPlace(
            folder, QStringLiteral("No desktop template can be chosen; the one in use is kept.")));
    }
    QStringList templates;
    if (folder.isOpen())
        modFileManip::FilesToArray(folder.handlePath(), false, false, templates);
    for (const QString& name : templates) {
        // The match is case-sensitive, and 5 is the length of ".html". "Plain.html" is listed as
        // "Plain", while "Plain.HTML" is passed over.
        if (name.endsWith(QLatin1String(".html")))
            m_cmbDesktopTemplate->addItem(name.left(name.size() - 5).trimmed());
    }
    // Adding the first item to an empty box selects it. Clearing the selection keeps a template
    // that is no longer in the folder from silently turning into the first one listed.
    m_cmbDesktopTemplate->setCurrentIndex(-1);
    const QString inUse = modSettings::record().UserSettings.General.DesktopTemplate.trimmed();
    for (int i = 0; i < m_cmbDesktopTemplate->count(); ++i) {
        if (m_cmbDesktopTemplate->itemText(i).trimmed() == inUse) {
            m_cmbDesktopTemplate->setCurrentIndex(i);
            break;
        }
    }
}

void OPTIONS_frmOptions::Local_Populate_Modules()
{
    const auto& table = modModules::ModuleTable();
    // Entry 0 of the table is left out here and in lblModuleSettings_Click, so the first row of
    // the list is entry 1.
    for (std::size_t i = 1; i < table.size(); ++i) {
        bool configurable = false;
        const bool answered = callModule(table[i], QStringLiteral("mConfigureCheck"), configurable);
        addRow(*m_lstModules, table[i].Name.trimmed(), kModuleIcon);
        // Grey needs a clear "no" from the module. One whose check failed keeps the normal colour,
        // so its settings can still be tried, and the user has already been told of the failure.
        if (answered && !configurable)
            m_lstModules->setCellForeColor(m_lstModules->Rows(), 1, kGreyText);
    }
    modListView::LISTVIEW_FitFirstColumn(*m_lstModules);
}

void OPTIONS_frmOptions::Local_Populate_WatchLists()
{
    // The watch list files are set against the stored priority names, and each resulting row goes
    // to exactly one of the two lists.
    const auto rows = options_rules::watchListRows(modMarketWatch::watchListFiles(),
                                                   modSettings::record().UserSettings.SymbolPriority.SymbolPriority);
    for (const auto& row : rows)
        addRow(row.Included ? *m_lstInclude : *m_lstExclude, row.Name, kListIcon);
    modListView::LISTVIEW_FitFirstColumn(*m_lstInclude);
    modListView::LISTVIEW_FitFirstColumn(*m_lstExclude);
}

void OPTIONS_frmOptions::Local_Populate_WebContent()
{
    const QString folder = core().WebContentPath;
    const QString choicePath = folder + QStringLiteral("Settings.vdn");
    QList<QByteArray> choices;
    const int refused = choiceFileRefusal(choicePath);
    // The read is tried only when the check found a plain file. The message therefore takes its
    // reason from the check when that refused, and from errno when the read itself failed.
    if (refused != 0 || !readAllRecords(choicePath, 100, choices)) {
        // Told at each opening of the options: the user's action met it.
        tellUnusablePlace(unreadablePlace(choicePath, refused != 0 ? refused : errno,
                                          QStringLiteral("It is left as it is. No web content is shown as chosen.")));
        // Drops records read before a failure, so a half-read file does not show some providers as
        // chosen.
        choices.clear();
    }
    // Whole records only: a short last record is damage, not a choice.
    choices = choices.mid(0, static_cast<int>(recordCount(choicePath, 100)));
    QStringList files;
    modFileManip::FilesToArray(folder, false, false, files);
    for (const auto& row : options_rules::webContentRows(folder, files, choices)) {
        platform::grid::Grid& grid = row.Included ? *m_lstWebInclude : *m_lstWebExclude;
        addRow(grid, row.Name, kModuleIcon);
        // The file name goes into the hidden-purpose column 2, from where moveWebRow carries it
        // along and writeWebContentChoice reads it back.
        grid.setCellText(grid.Rows(), 2, row.File);
    }
    modListView::LISTVIEW_FitFirstColumn(*m_lstWebExclude);
    modListView::LISTVIEW_FitFirstColumn(*m_lstWebInclude);
}

void OPTIONS_frmOptions::Form_Unload(bool& /*cancel*/)
{
    // The entry is cleared only when it still names this dialog, so a late unload of an older one
    // cannot wipe out the registration of its successor.
    if (current() == this)
        current() = nullptr;
}

void OPTIONS_frmOptions::lblTab_Click(int index)
{
    guarded(kModule, "lblTab_Click", [this, index] {
        QWidget* shown = m_picOptions.at(static_cast<std::size_t>(index));
        // The chosen panel shows before the others hide: the keyboard focus
        // on a control of a panel that hides then moves on to a control that
        // can be seen, rather than staying, unseen, where keys still reach it.
        shown->show();
        for (QWidget* panel : m_picOptions)
            if (panel != shown)
                panel->hide();
        // The name is kept beside the picture because the label itself holds only pixels.
        m_titlePicture = QString::fromLatin1(kTabTitles[index]);
        m_picTitle->setPixmap(shell_pictures::picture(m_titlePicture));
    });
}

void OPTIONS_frmOptions::lblInclude_Click()
{
    guarded(kModule, "lblInclude_Click", [this] {
        if (!rowSelected(*m_lstExclude)) {
            notice(QStringLiteral("No watch list selected, please select a watch list to include and try again."),
                   QStringLiteral("Include Error"));
            return;
        }
        // storeSettings fills no more than this many priority slots. Without the check here, a
        // further list would look included but be dropped at the save.
        if (m_lstInclude->Rows() >= kMaximumPriorityLists) {
            notice(QStringLiteral(
                       "You can have a maximum of 10 watch lists included in the smart symbol selection process."),
                   QStringLiteral("Include Error"));
            return;
        }
        const int row = m_lstExclude->SelectedRow();
        // The text is read before the row is removed. The list goes to the end of the included
        // rows and so takes the last place in the priority order.
        addRow(*m_lstInclude, m_lstExclude->CellText(row, 1).trimmed(), kListIcon);
        m_lstExclude->RemoveRow(row);
        modListView::LISTVIEW_FitFirstColumn(*m_lstInclude);
        modListView::LISTVIEW_FitFirstColumn(*m_lstExclude);
    });
}

void OPTIONS_frmOptions::lblExclude_Click()
{
    // No limit is needed in this direction. The rows below the removed one move up, so with lists
    // A, B and C included, excluding B saves A in slot 0 and C in slot 1. Including B again puts
    // it after C.
    guarded(kModule, "lblExclude_Click", [this] {
        if (!rowSelected(*m_lstInclude)) {
            notice(QStringLiteral("No watch list selected, please select a watch list to exclude and try again."),
                   QStringLiteral("Exclude Error"));
            return;
        }
        const int row = m_lstInclude->SelectedRow();
        addRow(*m_lstExclude, m_lstInclude->CellText(row, 1).trimmed(), kListIcon);
        m_lstInclude->RemoveRow(row);
        modListView::LISTVIEW_FitFirstColumn(*m_lstInclude);
        modListView::LISTVIEW_FitFirstColumn(*m_lstExclude);
    });
}

namespace {
// Copies both columns, because the file name in column 2 is what ties the row to its content. The
// caller must have checked the selection, as the selected row is used here without a test, and it
// is removed last, once its texts are copied.
void moveWebRow(platform::grid::Grid& from, platform::grid::Grid& to)
{
    const int row = from.SelectedRow();
    addRow(to, from.CellText(row, 1), kModuleIcon);
    to.CellDetails(to.Rows(), 2, from.CellText(row, 2), kTextFormat, kModuleIcon);
    from.RemoveRow(row);
}
} // namespace

void OPTIONS_frmOptions::lblWebInclude_Click()
{
    // Only the grids change here. The choice file is written by the save, so closing the dialog
    // leaves the earlier choice in force.
    guarded(kModule, "lblWebInclude_Click", [this] {
        if (!rowSelected(*m_lstWebExclude)) {
            notice(QStringLiteral("Please select a content provider to include."), QStringLiteral("Include Error"));
            return;
        }
        moveWebRow(*m_lstWebExclude, *m_lstWebInclude);
    });
}

void OPTIONS_frmOptions::lblWebExclude_Click()
{
    guarded(kModule, "lblWebExclude_Click", [this] {
        if (!rowSelected(*m_lstWebInclude)) {
            notice(QStringLiteral("Please select a content provider to exclude."), QStringLiteral("Exclude Error"));
            return;
        }
        moveWebRow(*m_lstWebInclude, *m_lstWebExclude);
    });
}

void OPTIONS_frmOptions::lblModuleSettings_Click()
{
    guarded(kModule, "lblModuleSettings_Click", [this] {
        if (m_lstModules->SelectedRow() <= 0) {
            notice(QStringLiteral("Please select the module that you wish to configure."),
                   QStringLiteral("Module Configuration Error"));
            return;
        }
        const int row = m_lstModules->SelectedRow();
        // The row's colour stands for the module's earlier answer, so the module is not asked
        // again. The refusal is a beep, counted in the shell context where beepCount reads it.
        if (m_lstModules->CellForeColor(row, 1) == kGreyText) {
            ++shellContext().OptionsBeeps;
            QApplication::beep();
            return;
        }
        const QString name = m_lstModules->CellText(row, 1).trimmed();
        const auto& table = modModules::ModuleTable();
        // The row holds no table index, so the module is found again by name. Both sides are
        // trimmed because the list was filled with trimmed names, and when no name matches nothing
        // happens.
        for (std::size_t i = 1; i < table.size(); ++i) {
            if (table[i].Name.trimmed() == name) {
                // The module's answer is of no use here, and callModule tells the user itself when
                // the call fails.
                bool ignored = false;
                callModule(table[i], QStringLiteral("mConfigure"), ignored);
                return;
            }
        }
    });
}

void OPTIONS_frmOptions::lblUninstall_Click()
{
    guarded(kModule, "lblUninstall_Click", [] {
        notice(QStringLiteral("The uninstall option is not valid for this module."), QStringLiteral("Uninstall"));
    });
}

void OPTIONS_frmOptions::lblResetTOTD_Click()
{
    guarded(kModule, "lblResetTOTD_Click", [] {
        // Anything but Yes leaves the tips as they are.
        if (CD_frmMsgbox::VD_Msgbox(QStringLiteral("Reseting the Tips of the Day will place all excluded items back "
                                                   "into circulation. Are you sure you wish to continue?"),
                                    CD_frmMsgbox::YesNo, QStringLiteral("Reset Confirmation"))
            != CD_frmMsgbox::Yes)
            return;
        const QString tips = help_pages::tipFolder();
        const QString excludedTips = help_pages::excludedTipFolder();
        QStringList excluded;
        modFileManip::FilesToArray(excludedTips, false, false, excluded);
        // An excluded tip is simply a file in the other folder, so renaming it back under the same
        // name puts it into circulation. An empty folder means there is nothing to do.
        for (const QString& name : excluded)
            modMain::RENAME_File(excludedTips + name, tips + name);
    });
}

bool OPTIONS_frmOptions::storeSettings()
{
    // This is the live record, not a copy: each accepted value is in force for the program at
    // once, while the settings file waits for Save_Settings.
    auto& user = modSettings::record().UserSettings;
    bool allValid = true;
    // A failure is noted and the checks go on, so one save gathers the messages of every bad
    // field, and lblSave_Click shows them together.
    auto fail = [&allValid](const QString& message) {
        CD_frmExceptionHandler::EXCEPTION_Add(message);
        allValid = false;
    };
    // With the template folder unread nothing could be chosen: the
    // template in use stays.
    if (m_cmbDesktopTemplate->currentIndex() >= 0)
        user.General.DesktopTemplate = m_cmbDesktopTemplate->currentText();
    else if (!m_templatesUnread)
        fail(QStringLiteral("[SETTINGS ERROR - GENERAL] No desktop template selected."));
    user.General.ShowTOTD = m_chkShowTOTD->isChecked();
    user.SymbolPriority.IncludeCurrentHoldings = m_chkIncludeCurrent->isChecked();
    user.SymbolPriority.IncludePriorHoldings = m_chkIncludePrior->isChecked();
    user.Charting.ColourScheme = static_cast<std::int16_t>(m_cmbChartingColourScheme->currentIndex());
    auto& priority = user.SymbolPriority.SymbolPriority;
    // The slots are emptied first so that a shorter list leaves no old names behind. If four lists
    // were stored and two are included now, slots 0 and 1 are filled and slots 2 and 3 end up
    // empty.
    priority.fill(QString());
    // Grid rows count from 1 and slots from 0, hence k - 1. The row order is the priority order.
    for (int k = 1; k <= m_lstInclude->Rows() && k <= kMaximumPriorityLists; ++k)
        priority[static_cast<std::size_t>(k - 1)] = m_lstInclude->CellText(k, 1);
    const std::pair<QLineEdit*, std::int16_t*> steps[] = {
        {m_txtZoomExpand, &user.Charting.ZOOM_ViewExpand},
        {m_txtZoomContract, &user.Charting.ZOOM_ViewContract},
        {m_txtZoomScroll, &user.Charting.ZOOM_ViewScroll},
    };
    // These names go into the error messages and must stand in the same order as the steps above,
    // or a message would blame the wrong field.
    const char* const fields[] = {"expand", "contract", "scroll"};
    for (int i = 0; i < 3; ++i) {
        // A refused text leaves the previous step size in the record.
        if (const auto value = options_rules::stepSize(steps[i].first->text()))
            *steps[i].second = *value;
        else
            fail(options_rules::stepSizeMessage(QString::fromLatin1(fields[i])));
    }
    // The outcome says more than valid or not: it also picks the message, so the user learns why
    // the period was refused.
    const auto period = options_rules::chartingPeriod(m_txtDefaultChartingPeriod->text());
    if (period.outcome == options_rules::PeriodCheck::Valid)
        user.Charting.DefaultChartingPeriod = period.value;
    else
        fail(options_rules::periodMessage(period.outcome));
    return allValid;
}

void OPTIONS_frmOptions::writeWebContentChoice()
{
    std::vector<options_rules::WebContentRow> included;
    // Rows are taken in the order the list shows them, each with its name and file. Every one is
    // marked as included, since it comes from that list.
    for (int k = 1; k <= m_lstWebInclude->Rows(); ++k)
        included.push_back({m_lstWebInclude->CellText(k, 1), m_lstWebInclude->CellText(k, 2), true});
    // The name is joined without a separator, so WebContentPath has to end with one.
    // Local_Populate_WebContent builds the same path, and the two must stay alike.
    const QString path = core().WebContentPath + QStringLiteral("Settings.vdn");
    // A link or a folder at the name is told and left as it is, never
    // replaced by a file.
    const QByteArray chosen = options_rules::choiceFile(included);
    // The old content is ignored and replaced as a whole, so providers moved out of the list
    // vanish from the file. The new bytes are built beforehand and only handed over here.
    if (!updatePlainFile(path, [&chosen](const QByteArray&) { return chosen; })) {
        // Told at every save, and the rest of the options are still saved.
        tellUnusablePlace(unwritablePlace(path, errno, QStringLiteral("The web content choices were not saved.")));
        return;
    }
    // Reads the choices back in for the browser side. After a failed write this is skipped, and
    // the choices already loaded stay in use.
    modBrowser::ReadWebContent();
}

void OPTIONS_frmOptions::lblSave_Click()
{
    guarded(kModule, "lblSave_Click", [this] {
        // The save reads the web content choices and the desktop's files
        // again: what it cannot read is told at every save.
        const ToldAtAction toldAtSave;
        const bool allValid = storeSettings();
        // Written whether or not the other fields passed, so a bad number on the charting tab does
        // not hold back the web content choices.
        writeWebContentChoice();
        if (!allValid) {
            // The dialog stays open with the user's entries, so the fields named in the messages
            // can be corrected and saved again.
            CD_frmExceptionHandler::EXCEPTION_Display();
            return;
        }
        // The controls are no longer needed, since everything was copied into the record. From
        // here on only the record and other modules are used, because the dialog deletes itself on
        // unload.
        Unload();
        const auto& charting = modSettings::record().UserSettings.Charting;
        // The period as the chart view reads it at the next start: the stored
        // value, or its default when the value is refused.
        if (modSettings::storedSettings().UserSettings.Charting.DefaultChartingPeriod != charting.DefaultChartingPeriod)
            notice(QStringLiteral("The changes made to the Default Charting Period will not take effect until "
                                  "Vendrel is restarted."),
                   QStringLiteral("Default Charting Period"));
        // Has to follow the comparison above: once the new period is stored, the two values would
        // be equal and the restart notice would not appear.
        modSettings::Save_Settings();
        // The charts and the desktop are refreshed from the new settings only now, after the save,
        // so a refused save does not redraw them.
        modCharting::cChart_SetColourScheme(charting.ColourScheme);
        VIEW_frmDesktop::instance().DESKTOP_Update();
        modCharting::cChart_FixToolTips();
    });
}

void OPTIONS_frmOptions::lblExit_Click()
{
    // Leaves without calling storeSettings, so entries and moved rows that were not saved go with
    // the dialog.
    guarded(kModule, "lblExit_Click", [this] { Unload(); });
}

void OPTIONS_frmOptions::lblHelp_Click()
{
    guarded(kModule, "lblHelp_Click", [this] { modHelp::INVOKE_Help(*this, QString()); });
}

} // namespace vd
