/*
 * Paints the pictures in code and computes where the fields of a detail panel lie. Two tables hold
 * the texts, and their keys are the picture names, so a new entry becomes a new picture without
 * further registration. securityInfoPictures() pairs each name with a size and a painting
 * function, and both addPictures() and picture() hand on what it builds. paintPanel() takes its
 * boxes from panelField(), the function the header offers for placing controls, so painted boxes
 * and controls agree as long as both go through it.
 */
#include "vd/security_info_forms/security_info_pictures.h"

#include "platform/ui/skin.h"
#include "platform/ui/skin_style.h"

#include <QPainter>

#include <map>

namespace vd::security_info_pictures {
namespace {

using namespace platform::ui::skin;

// Row geometry within a panel, counted from its top left corner. The longest list has eleven
// captions: row 10 starts at 40 + 10 * 24 = 280 and ends at 299, inside the panel's 305 pixels. A
// twelfth row would start at 304 and run out of the picture, so a longer list needs a smaller
// step.
constexpr int kFirstRowTop = 40;
constexpr int kRowStep = 24;
constexpr int kFieldLeft = 168;
constexpr int kFieldWidth = 144;
constexpr int kFieldHeight = 20;
constexpr int kSearchWidth = 40;

// The index of a caption is its row number, so reordering captions moves the fields as well. The
// title is a plain Latin-1 literal, converted when it is painted.
struct PanelPicture {
    const char* title;
    QStringList captions;
};

// Built on first use and constant afterwards, so iterators and references into it stay valid. A
// panel with an empty caption list is legitimate: paintPanel() then writes a message in place of
// fields.
const std::map<QString, PanelPicture>& panels()
{
    static const std::map<QString, PanelPicture> table = {
        {QStringLiteral("STOCKINFOWIZARD_OPTIONS_EQUITY"),
         {"Options: Equity",
          {"Market call code", "Underlying instrument", "Option type", "Exercise style", "Contract size",
           "Expiry date", "Exercise price ($)"}}},
        {QStringLiteral("STOCKINFOWIZARD_OPTIONS_INDEX"),
         {"Options: Index",
          {"Market call code", "Underlying instrument", "Option type", "Exercise style", "Index multiplier ($)",
           "Expiry date", "Exercise level (points)"}}},
        {QStringLiteral("STOCKINFOWIZARD_RIGHTS"),
         {"Rights",
          {"Underlying instrument", "Expiry date", "Exercise price ($)", "Conversion ratio (n : 1)",
           "Market call code"}}},
        {QStringLiteral("STOCKINFOWIZARD_SHARES_ORDPREFDEF"),
         {"Shares: Ordinary, Preference, Deferred",
          {"Market call code", "EPS (cents)", "EPS growth rate (%)", "NTA per share (cents)", "Debt to equity (%)",
           "Shares on issue", "Ex-dividend date", "Dividend date", "Dividend per share (cents)",
           "Dividend yield (%)", "Franking (%)"}}},
        {QStringLiteral("STOCKINFOWIZARD_WARRANTS_EQUITY"),
         {"Warrants: Equity",
          {"Market call code", "Underlying instrument", "Warrant type", "Exercise style", "Expiry date",
           "Exercise price ($)", "Conversion ratio (n : 1)", "Barrier level ($)", "Cap level ($)"}}},
        {QStringLiteral("STOCKINFOWIZARD_WARRANTS_INDEX"),
         {"Warrants: Index",
          {"Market call code", "Underlying instrument", "Warrant type", "Exercise style", "Expiry date",
           "Exercise level (points)", "Index multiplier ($)", "Barrier level (points)"}}},
        {QStringLiteral("STOCKINFOWIZARD_WARRANTS_INSTALMENT"),
         {"Warrants: Instalment",
          {"Market call code", "Underlying instrument", "Exercise style", "Expiry date", "Exercise price ($)",
           "Conversion ratio (n : 1)"}}},
        {QStringLiteral("STOCKINFOWIZARD_WARRANTS_ENDOWMENT"),
         {"Warrants: Endowment",
          {"Market call code", "Underlying instrument", "Exercise style", "Expiry date", "Outstanding balance ($)",
           "Conversion ratio (n : 1)"}}},
        {QStringLiteral("STOCKINFOWIZARD_SHARES_CONTRIBUTION"),
         {"Shares: Contribution",
          {"Market call code", "Underlying instrument", "Date of final payment", "Outstanding balance ($)"}}},
        {QStringLiteral("STOCKINFOWIZARD_NOINFO"), {"No Detailed Information", {}}},
    };
    return table;
}

const std::map<QString, const char*>& titles()
{
    static const std::map<QString, const char*> table = {
        {QStringLiteral("STOCKINFO_TITLE_MENU"), "Menu"},
        {QStringLiteral("STOCKINFO_TITLE_BASIC"), "Basic Information"},
        {QStringLiteral("STOCKINFO_TITLE_DETAILED"), "Detailed Information"},
        {QStringLiteral("STOCKINFO_TITLE_MANUALDATA"), "Manual Price Data"},
        {QStringLiteral("STOCKINFO_TITLE_ALERTS"), "Alerts"},
        {QStringLiteral("STOCKINFO_TITLE_NOTES"), "Notes"},
    };
    return table;
}

// Leaves its font and pen set on the painter, so callers enclose it in save() and restore().
void drawText(QPainter& painter, const QRect& box, const QString& text, Colour ink, bool bold, qreal points,
              int flags = Qt::AlignLeft | Qt::AlignVCenter)
{
    painter.setFont(captionFont(points, bold));
    painter.setPen(colour(ink));
    painter.drawText(box, flags, text);
}

} // namespace

namespace stock_info_wizard {

// Rows count from 0 and are not checked against a panel's captions. Row 3, for instance, gives top
// 40 + 3 * 24 = 112 and a box from 168 to 311 across.
QRect panelField(int row)
{
    return {kFieldLeft, kFirstRowTop + row * kRowStep, kFieldWidth, kFieldHeight};
}

QRect panelFieldBesideSearch(int row)
{
    // Takes the button's 40 pixels and a gap of 4 off the right end: the field keeps 100 of its
    // 144 pixels and ends at 267, while the button starts at 272.
    return panelField(row).adjusted(0, 0, -(kSearchWidth + 4), 0);
}

QRect panelSearchButton(int row)
{
    const QRect field = panelField(row);
    // QRect::right() is the last pixel inside the box, hence the + 1: 311 - 40 + 1 = 272, so field
    // and button end on the same column. The button stands one pixel over the field above and
    // below, 22 high, which still fits the row step of 24.
    return {field.right() - kSearchWidth + 1, field.top() - 1, kSearchWidth, field.height() + 2};
}

// The names come in the map's sorted key order, not in the order of the wizard's sections.
QStringList titlePictureNames()
{
    QStringList names;
    for (const auto& [name, title] : titles())
        names << name;
    return names;
}

QStringList panelPictureNames()
{
    QStringList names;
    for (const auto& [name, panel] : panels())
        names << name;
    return names;
}

// An unknown name and a panel without fields both give an empty list, so the result alone does not
// tell them apart.
QStringList panelCaptions(const QString& picture)
{
    const auto it = panels().find(picture);
    return it == panels().end() ? QStringList() : it->second.captions;
}

} // namespace stock_info_wizard

namespace {

using namespace stock_info_wizard;

void paintBackground(QPainter& painter, const QRect& area)
{
    painter.save();
    paintDialogBackground(painter, area, kTitleBandHeight, kHelp.top() - 8);
    // The larger rectangle goes first and the content area is filled over it, which leaves a dark
    // frame two pixels wide.
    painter.fillRect(kContent.adjusted(-2, -2, 2, 2), colour(Colour::GreyDark));
    painter.fillRect(kContent, colour(Colour::Mist));
    paintButton(painter, kHelp, QStringLiteral("?"), ButtonTone::Secondary);
    paintButton(painter, kMenu, QStringLiteral("Menu"), ButtonTone::Secondary);
    paintButton(painter, kBack, QStringLiteral("< Back"), ButtonTone::Secondary);
    paintButton(painter, kNext, QStringLiteral("Next >"), ButtonTone::Secondary);
    paintButton(painter, kFinish, QStringLiteral("Finish"), ButtonTone::Primary);
    paintButton(painter, kExit, QStringLiteral("Exit"), ButtonTone::Secondary);
    painter.restore();
}

void paintTitle(QPainter& painter, const QRect& area, const QString& picture)
{
    const auto it = titles().find(picture);
    painter.save();
    painter.fillRect(area, colour(Colour::DeepBlue));
    // bottom() is the last row, so starting one above it puts the two-pixel line on the last two
    // rows, 16 and 17 of a title 18 high. The text box below ends two pixels short to stay clear
    // of it.
    painter.fillRect(QRect(area.left(), area.bottom() - 1, area.width(), 2), colour(Colour::SkyBlue));
    // A name that has no title still gets its band, with no text.
    drawText(painter, area.adjusted(6, 0, -4, -2), QString::fromLatin1(it == titles().end() ? "" : it->second),
             Colour::Paper, true, 10);
    painter.restore();
}

void paintPanel(QPainter& painter, const QRect& area, const QString& picture)
{
    const auto it = panels().find(picture);
    painter.save();
    painter.fillRect(area, colour(Colour::PaleBlue));
    painter.setPen(colour(Colour::Navy));
    // An outline drawn with a one-pixel pen reaches one pixel beyond its rectangle's width and
    // height. Without the reduction the right and bottom edges would fall outside the picture.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    const QRect band(area.left() + 1, area.top() + 1, area.width() - 2, 26);
    painter.fillRect(band, colour(Colour::Blue));
    // An unknown name leaves the bare panel with its empty heading band.
    if (it != panels().end()) {
        drawText(painter, band.adjusted(8, 0, -8, 0), QString::fromLatin1(it->second.title), Colour::Paper, true, 10);
        const QStringList& captions = it->second.captions;
        for (int row = 0; row < captions.size(); ++row) {
            const QRect field = panelField(row);
            paintFieldCaption(painter, field, 10, captions[row]);
            paintField(painter, field);
        }
        // The loop above painted nothing in this case. The inset of 40 at the top keeps the
        // wrapped message below the heading band, which ends at row 26.
        if (captions.isEmpty())
            drawText(painter, area.adjusted(24, 40, -24, -40),
                     QStringLiteral("There is no detailed information to enter for this kind of security."),
                     Colour::Ink, false, 10, Qt::AlignCenter | Qt::TextWordWrap);
    }
    painter.restore();
}

// The symbol search: the search text with its face, the results, and the
// buttons along the bottom.
DialogFace equityLookup()
{
    namespace place = equity_lookup;
    return {QStringLiteral("Symbol Search"), place::kTitleBandHeight, 0,
            {
                captionAbove(place::kInput, QStringLiteral("Symbol, name or note")),
                field(place::kInput),
                field(place::kResults),
                primaryButton(place::kLookup, QStringLiteral("Search")),
                button(place::kHelp, QStringLiteral("?")),
                primaryButton(place::kApply, QStringLiteral("Apply")),
                button(place::kQuit, QStringLiteral("Close")),
            }};
}

// The stock information wizard's background, section titles and detail
// panels, and the symbol search's background.
platform::ui::SkinPictureTable securityInfoPictures()
{
    platform::ui::SkinPictureTable pictures;
    pictures.emplace(QStringLiteral("STOCKINFOWIZARD_BACKGROUND"),
                     platform::ui::SkinPictureSource{stock_info_wizard::kWindow, paintBackground});
    for (const QString& name : titlePictureNames())
        pictures.emplace(name, platform::ui::SkinPictureSource{kTitle.size(), [name](QPainter& painter, const QRect& area) {
                                                                   paintTitle(painter, area, name);
                                                               }});
    for (const QString& name : panelPictureNames())
        pictures.emplace(name, platform::ui::SkinPictureSource{kPanelSize, [name](QPainter& painter, const QRect& area) {
                                                                   paintPanel(painter, area, name);
                                                               }});
    const DialogFace lookup = equityLookup();
    // The face is likewise copied into the function, since the local one ends with this call.
    pictures.emplace(QStringLiteral("EQUITYLOOKUP_BACKGROUND"),
                     platform::ui::SkinPictureSource{equity_lookup::kWindow, [lookup](QPainter& painter, const QRect& area) {
                                                         paintDialogFace(painter, area, lookup);
                                                     }});
    return pictures;
}

} // namespace

void addPictures()
{
    platform::ui::addSkinPictures(securityInfoPictures());
}

QPixmap picture(const QString& name)
{
    // Passes the builder itself, not a finished table, so building is left to skinPicture().
    return platform::ui::skinPicture(name, &securityInfoPictures);
}

} // namespace vd::security_info_pictures
