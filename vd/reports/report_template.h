// The report templates: HTML files read item by item as comma-separated
// values and cut into the page's header and footer at the split marker.
// Plain text work, without files or widgets.
#pragma once

#include <QString>

#include <optional>

namespace vd::reports {

// Where a template is cut: the header before it, the footer after it.
inline const QString kSplitMarker = QStringLiteral("<!--<SPLIT>-->");

// The template's text with its items joined and nothing between them. An
// item ends at a comma or at the end of a line; blanks and tabs at its start
// are skipped and those at its end dropped. An item that begins with a
// double quote runs to the next double quote (commas and line breaks inside
// stay, the quotes go), and whatever follows the closing quote up to the
// next comma or line end is dropped. So the commas between items and the
// line breaks of the template never reach the page.
QString joinTemplateItems(const QString& text);

struct TemplateParts {
    QString Header;
    QString Footer;
};

// The joined text cut at the exact, case-sensitive marker: the header
// before the first marker, the footer up to a second marker (what follows a
// second marker is dropped). Nothing when the marker is missing.
std::optional<TemplateParts> splitTemplate(const QString& joined);

} // namespace vd::reports
