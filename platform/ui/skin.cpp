#include "platform/ui/skin.h"

#include "platform/ui/skin_stock_info.h"
#include "platform/ui/skin_style.h"

#include <QPainter>

#include <functional>
#include <map>
#include <stdexcept>

namespace platform::ui {
namespace {

using Painter = std::function<void(QPainter&, const QRect&)>;

struct SkinPicture {
    QSize size;
    Painter paint;
};

Painter button(const QString& caption, skin::ButtonTone tone)
{
    return [caption, tone](QPainter& painter, const QRect& area) { skin::paintButton(painter, area, caption, tone); };
}

Painter inputBoxHeader(const QString& caption)
{
    return [caption](QPainter& painter, const QRect& area) { skin::paintInputBoxHeader(painter, area, caption); };
}

Painter rangePanel(bool leftSide, bool white)
{
    return [=](QPainter& painter, const QRect& area) { skin::paintChartRangePanel(painter, area, leftSide, white); };
}

Painter axisPanel(bool white)
{
    return [=](QPainter& painter, const QRect& area) { skin::paintChartAxisPanel(painter, area, white); };
}

// A header band naming what a pane shows.
Painter paneHeader(const QString& caption)
{
    return [caption](QPainter& painter, const QRect& area) {
        skin::paintDialogBackground(painter, area, area.height(), area.bottom() + 1);
        painter.save();
        painter.setFont(skin::captionFont(11, true));
        painter.setPen(skin::colour(skin::Colour::Paper));
        painter.drawText(area.adjusted(12, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
        painter.restore();
    };
}

// A chart-strip button of the top toolbar: a framed square with a sign.
Painter chartButton(const QString& sign, bool active)
{
    return [sign, active](QPainter& painter, const QRect& area) {
        skin::paintButton(painter, area, QString(), active ? skin::ButtonTone::Primary : skin::ButtonTone::Secondary);
        painter.save();
        painter.setFont(skin::captionFont(7, true));
        painter.setPen(skin::colour(skin::Colour::Paper));
        painter.drawText(area, Qt::AlignCenter, sign);
        painter.restore();
    };
}

void addShellPictures(std::map<QString, SkinPicture>& pictures)
{
    const QSize chartButtonSize(23, 23);
    const struct {
        const char* name;
        const char* sign;
        bool active;
    } chartButtons[] = {
        {"CHARTING_NOZOOM", "Z-", false},       {"CHARTING_ZOOM", "Z", true},
        {"CHARTING_REVERSEZOOM", "Z<", true},   {"CHARTING_CLEARZOOM", "Zx", true},
        {"CHARTING_NOLABEL", "L-", false},      {"CHARTING_LABEL", "L", true},
        {"CHARTING_LABELANDLINE", "L+", true},  {"CHARTING_CLEARPERSISTENT", "Lx", true},
        {"CHARTING_VIEWDESIGN", "D", false},    {"CHARTING_VIEWCHART", "C", true},
        {"CHARTING_CLEAR", "X", true},
    };
    for (const auto& button : chartButtons)
        pictures[QString::fromLatin1(button.name)] = {chartButtonSize,
                                                      chartButton(QString::fromLatin1(button.sign), button.active)};
    // The chart strip's background in either mode: the toolbar's own band,
    // so the strip's buttons sit on the bar.
    for (const char* strip : {"CHARTING_TOOLBARDISPLAY", "CHARTING_TOOLBARDESIGN"})
        pictures[QString::fromLatin1(strip)] = {QSize(250, 27), skin::paintToolbarTile};
    const struct {
        const char* name;
        const char* caption;
    } titles[] = {
        {"SETTINGS_TITLE_GENERAL", "settings - general"},
        {"SETTINGS_TITLE_MODULES", "settings - modules"},
        {"SETTINGS_TITLE_SYMBOLPRIORITY", "settings - symbol priority"},
        {"SETTINGS_TITLE_CHARTING", "settings - charting"},
        {"SETTINGS_TITLE_WEBCONTENT", "settings - web content"},
    };
    for (const auto& title : titles)
        pictures[QString::fromLatin1(title.name)] = {QSize(400, 33), paneHeader(QString::fromLatin1(title.caption))};
    pictures[QStringLiteral("SETTINGS_BACKGROUND")] = {
        QSize(520, 360), [](QPainter& painter, const QRect& area) {
            skin::paintDialogBackground(painter, area, 40, area.bottom() - 36);
        }};
}

std::map<QString, SkinPicture> buildCatalogue(std::map<QString, SkinPicture> pictures)
{
    addShellPictures(pictures);
    return pictures;
}

const std::map<QString, SkinPicture>& catalogue()
{
    static const std::map<QString, SkinPicture> pictures = buildCatalogue({
        // Toolbar background, placed every 74 pixels along both toolbars.
        {QStringLiteral("SKIN_TILE"), {QSize(75, 27), skin::paintToolbarTile}},
        // The message box: its background (title band over lblTitle, button
        // shelf under the buttons' row at pixel 99) and its four buttons.
        // The splash window (6045 x 3750 twips) and the about box (4680 x 3240 twips).
        {QStringLiteral("SPLASH"),
         {QSize(403, 250),
          [](QPainter& painter, const QRect& area) {
              skin::paintProductPicture(painter, area, QStringLiteral("Portfolio, charting and market data"));
          }}},
        {QStringLiteral("ABOUT"),
         {QSize(312, 216),
          [](QPainter& painter, const QRect& area) {
              skin::paintProductPicture(painter, area, QStringLiteral("Pemrick Solutions"));
          }}},
        {QStringLiteral("MSGBOX_BACKGROUND"),
         {QSize(296, 128),
          [](QPainter& painter, const QRect& area) { skin::paintDialogBackground(painter, area, 30, 93); }}},
        {QStringLiteral("MSGBOX_OK"), {QSize(67, 27), button(QStringLiteral("OK"), skin::ButtonTone::Primary)}},
        {QStringLiteral("MSGBOX_YES"), {QSize(67, 27), button(QStringLiteral("Yes"), skin::ButtonTone::Primary)}},
        {QStringLiteral("MSGBOX_NO"), {QSize(67, 27), button(QStringLiteral("No"), skin::ButtonTone::Secondary)}},
        {QStringLiteral("MSGBOX_CANCEL"),
         {QSize(67, 27), button(QStringLiteral("Cancel"), skin::ButtonTone::Secondary)}},
        // The headers of the name input box, one for each purpose.
        {QStringLiteral("INPUTBOX_RENAMEPORTFOLIO"), {QSize(207, 73), inputBoxHeader(QStringLiteral("Rename Portfolio"))}},
        {QStringLiteral("INPUTBOX_ADDWATCHLIST"), {QSize(207, 73), inputBoxHeader(QStringLiteral("New Watch List"))}},
        {QStringLiteral("INPUTBOX_RENAMEWATCHLIST"),
         {QSize(207, 73), inputBoxHeader(QStringLiteral("Rename Watch List"))}},
        {QStringLiteral("INPUTBOX_ADDFILTER"), {QSize(207, 73), inputBoxHeader(QStringLiteral("Save Filter Set"))}},
        {QStringLiteral("INPUTBOX_RENAMEFILTER"), {QSize(207, 73), inputBoxHeader(QStringLiteral("Rename Filter Set"))}},
        {QStringLiteral("INPUTBOX_ADDCHARTSET"), {QSize(207, 73), inputBoxHeader(QStringLiteral("Save Chart Set"))}},
        {QStringLiteral("INPUTBOX_RENAMECHARTSET"),
         {QSize(207, 73), inputBoxHeader(QStringLiteral("Rename Chart Set"))}},
        // The symbol information window.
        {QStringLiteral("INFO_BACKGROUND"),
         {QSize(296, 320), [](QPainter& painter, const QRect& area) { skin::paintInfoWindowBackground(painter, area); }}},
        // The data processor before and after Start.
        {QStringLiteral("DATAPROCESSOR_SETTINGS"), {skin::data_processor::kWindow, skin::paintDataProcessorSettings}},
        {QStringLiteral("DATAPROCESSOR_MAIN"), {skin::data_processor::kWindow, skin::paintDataProcessorMain}},
        // The symbol upkeep dialogs: information manager, quick add, symbol rename.
        {QStringLiteral("INFOMANAGER_BACKGROUND"),
         {skin::information_manager::kWindow, skin::paintInformationManager}},
        {QStringLiteral("QUICKADD_BACKGROUND"), {skin::quick_add::kWindow, skin::paintQuickAdd}},
        {QStringLiteral("RENAMECOMPANY_BACKGROUND"), {skin::rename_company::kWindow, skin::paintRenameCompany}},
        // Manual data entry and split adjustment.
        {QStringLiteral("MANUALENTRY_BACKGROUND"), {skin::manual_entry::kWindow, skin::paintManualEntryBackground}},
        // The chart panes' button panels in the two colour schemes.
        {QStringLiteral("CHARTING_CONTROLPANELLEFT_VDDEFAULT"), {QSize(16, 98), rangePanel(true, false)}},
        {QStringLiteral("CHARTING_CONTROLPANELRIGHT_VDDEFAULT"), {QSize(16, 98), rangePanel(false, false)}},
        {QStringLiteral("CHARTING_CONTROLPANELLEFT_WHITE"), {QSize(16, 98), rangePanel(true, true)}},
        {QStringLiteral("CHARTING_CONTROLPANELRIGHT_WHITE"), {QSize(16, 98), rangePanel(false, true)}},
        // The design bar: its header, the oscillator palette's header and the trash.
        {QStringLiteral("CHARTING_DESIGNTOOLBAR"), {QSize(113, 73), skin::paintChartDesignHeader}},
        {QStringLiteral("CHARTING_OSCILLATORHEADER"), {QSize(113, 26), skin::paintChartOscillatorHeader}},
        {QStringLiteral("CHARTING_TRASH"), {QSize(113, 41), skin::paintChartTrash}},
        {QStringLiteral("CHARTING_AXISCTRL_VD"), {QSize(14, 30), axisPanel(false)}},
        {QStringLiteral("CHARTING_AXISCTRL_WHITE"), {QSize(14, 30), axisPanel(true)}},
        // The colour popup's background (1935 x 1965 twips).
        {QStringLiteral("CHARTING_COLOURPICKER"),
         {QSize(129, 131), [](QPainter& painter, const QRect& area) { skin::paintDialogBackground(painter, area, 20, 122); }}},
        {QStringLiteral("SPLITADJUSTMENT_BACKGROUND"),
         {skin::split_adjustment::kWindow, skin::paintSplitAdjustmentBackground}},
        // The brokerage entry switch of the buy, sell and exercise dialogs: the
        // chosen form (an amount or a percentage) shows its "on" picture.
        {QStringLiteral("BROKERSFEE_DOLLAR_ON"), {QSize(21, 21), button(QStringLiteral("$"), skin::ButtonTone::Primary)}},
        {QStringLiteral("BROKERSFEE_DOLLAR_OFF"),
         {QSize(21, 21), button(QStringLiteral("$"), skin::ButtonTone::Secondary)}},
        {QStringLiteral("BROKERSFEE_PERCENT_ON"), {QSize(21, 21), button(QStringLiteral("%"), skin::ButtonTone::Primary)}},
        {QStringLiteral("BROKERSFEE_PERCENT_OFF"),
         {QSize(21, 21), button(QStringLiteral("%"), skin::ButtonTone::Secondary)}},
        // The options dialogs of the reports.
        {QStringLiteral("REPORT_TRANSHISTORYOPTIONS"),
         {skin::report_settings::kHistoryWindow, skin::paintHistoryReportSettings}},
        {QStringLiteral("REPORT_PORTFOLIOPERFORMANCE"),
         {skin::report_settings::kPerformanceWindow, skin::paintPerformanceReportSettings}},
        // The watch-list editor and manager, and the market view's column chooser button.
        {QStringLiteral("EDITWATCHLIST_BACKGROUND"), {skin::edit_watch_list::kWindow, skin::paintEditWatchList}},
        {QStringLiteral("MANAGECHARTSETS_BACKGROUND"), {skin::manage_chart_sets::kWindow, skin::paintManageChartSets}},
        {QStringLiteral("MANAGEWATCHLISTS_BACKGROUND"),
         {skin::manage_watch_lists::kWindow, skin::paintManageWatchLists}},
        // The filter designer and the screening progress window.
        {QStringLiteral("FILTERDESIGNER_BACKGROUND"), {skin::filter_designer::kWindow, skin::paintFilterDesigner}},
        {QStringLiteral("PROCESSWATCHLIST_BACKGROUND"),
         {skin::process_watch_list::kWindow, skin::paintProcessWatchList}},
        {QStringLiteral("BACKUP_BACKGROUND"), {skin::backup_wizard::kWindow, skin::paintBackupWizard}},
        {QStringLiteral("RESTORE_BACKGROUND"), {skin::restore_wizard::kWindow, skin::paintRestoreWizard}},
        {QStringLiteral("MARKET_COLUMNCONTROL"), {skin::kColumnControlSize, skin::paintColumnControl}},
        // The portfolio window's buttons: the action buttons of the selected
        // holding, the alert mark, the portfolio's three small buttons and
        // the column chooser button.
        {QStringLiteral("PORTFOLIO_BUY"), {QSize(70, 17), button(QStringLiteral("Buy"), skin::ButtonTone::Primary)}},
        {QStringLiteral("PORTFOLIO_SELL"), {QSize(70, 17), button(QStringLiteral("Sell"), skin::ButtonTone::Primary)}},
        {QStringLiteral("PORTFOLIO_DIVIDEND"),
         {QSize(70, 17), button(QStringLiteral("Dividend"), skin::ButtonTone::Secondary)}},
        {QStringLiteral("PORTFOLIO_INSTALMENT"),
         {QSize(70, 17), button(QStringLiteral("Instalment"), skin::ButtonTone::Secondary)}},
        {QStringLiteral("PORTFOLIO_CONTRIBUTE"),
         {QSize(70, 17), button(QStringLiteral("Contribute"), skin::ButtonTone::Secondary)}},
        {QStringLiteral("PORTFOLIO_EXERCISE"),
         {QSize(70, 17), button(QStringLiteral("Exercise"), skin::ButtonTone::Secondary)}},
        {QStringLiteral("PORTFOLIO_OBALANCE"),
         {QSize(70, 17), button(QStringLiteral("Balance"), skin::ButtonTone::Secondary)}},
        {QStringLiteral("PORTFOLIO_ALERTS"),
         {QSize(129, 16), button(QStringLiteral("Alert triggered"), skin::ButtonTone::Primary)}},
        {QStringLiteral("PORTFOLIO_DETAILS"), {QSize(20, 20), button(QStringLiteral("i"), skin::ButtonTone::Primary)}},
        {QStringLiteral("PORTFOLIO_NOTES"), {QSize(20, 20), button(QStringLiteral("N"), skin::ButtonTone::Primary)}},
        {QStringLiteral("PORTFOLIO_MODIFYHOLDINGS"),
         {QSize(20, 20), button(QStringLiteral("M"), skin::ButtonTone::Secondary)}},
        {QStringLiteral("PORTFOLIO_COLUMNCONTROL"), {QSize(36, 16), skin::paintColumnControl}},
        // The help desk's side pane: one header for each tab (249 x 33 pixels).
        {QStringLiteral("HELPDESK_HELPDESK"), {QSize(249, 33), paneHeader(QStringLiteral("Help Desk"))}},
        {QStringLiteral("HELPDESK_MODULEHELP"), {QSize(249, 33), paneHeader(QStringLiteral("Module Help"))}},
        {QStringLiteral("HELPDESK_KNOWLEDGEBASE"), {QSize(249, 33), paneHeader(QStringLiteral("Knowledge Base"))}},
        {QStringLiteral("HELPDESK_TUTORIALS"), {QSize(249, 33), paneHeader(QStringLiteral("Tutorials"))}},
        // The tip-of-the-day window (297 x 273 pixels) and its two buttons.
        {QStringLiteral("TOTD_BACKGROUND"),
         {QSize(297, 273),
          [](QPainter& painter, const QRect& area) { skin::paintDialogBackground(painter, area, 6, 244); }}},
        {QStringLiteral("TOTD_CLOSE"), {QSize(41, 25), button(QStringLiteral("Close"), skin::ButtonTone::Primary)}},
        {QStringLiteral("TOTD_EXCLUDE"),
         {QSize(129, 25), button(QStringLiteral("Don't show this tip"), skin::ButtonTone::Secondary)}},
        // The symbol search.
        {QStringLiteral("EQUITYLOOKUP_BACKGROUND"), {skin::equity_lookup::kWindow, skin::paintEquityLookup}},
    });
    return pictures;
}

// The stock information wizard's background, section titles and detail panels.
std::map<QString, SkinPicture> stockInfoWizardPictures()
{
    namespace wizard = skin::stock_info_wizard;
    std::map<QString, SkinPicture> pictures;
    pictures.emplace(QStringLiteral("STOCKINFOWIZARD_BACKGROUND"), SkinPicture{wizard::kWindow, wizard::paintBackground});
    for (const QString& name : wizard::titlePictureNames())
        pictures.emplace(name, SkinPicture{wizard::kTitle.size(), [name](QPainter& painter, const QRect& area) {
                                               wizard::paintTitle(painter, area, name);
                                           }});
    for (const QString& name : wizard::panelPictureNames())
        pictures.emplace(name, SkinPicture{wizard::kPanelSize, [name](QPainter& painter, const QRect& area) {
                                               wizard::paintPanel(painter, area, name);
                                           }});
    return pictures;
}

const SkinPicture* find(const QString& name)
{
    if (const auto it = catalogue().find(name); it != catalogue().end())
        return &it->second;
    static const std::map<QString, SkinPicture> wizard = stockInfoWizardPictures();
    if (const auto it = wizard.find(name); it != wizard.end())
        return &it->second;
    return nullptr;
}

const SkinPicture& entry(const QString& name)
{
    const SkinPicture* picture = find(name);
    if (!picture)
        throw std::invalid_argument("No picture is named " + name.toStdString());
    return *picture;
}

} // namespace

bool hasSkinPicture(const QString& name)
{
    return find(name) != nullptr;
}

QStringList skinPictureNames()
{
    QStringList names;
    for (const auto& [name, picture] : catalogue())
        names << name;
    for (const auto& [name, picture] : stockInfoWizardPictures())
        names << name;
    return names;
}

QSize skinPictureSize(const QString& name)
{
    return entry(name).size;
}

QPixmap skinPicture(const QString& name)
{
    static std::map<QString, QPixmap> drawn;
    if (const auto it = drawn.find(name); it != drawn.end())
        return it->second;
    const SkinPicture& picture = entry(name);
    QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        picture.paint(painter, image.rect());
    }
    return drawn.emplace(name, QPixmap::fromImage(image)).first->second;
}

} // namespace platform::ui
