#include "platform/ui/program_fonts.h"

#include <QApplication>

namespace platform::ui::fonts {

const std::vector<std::pair<QString, QStringList>>& standIns()
{
    // Liberation Sans has Arial's metrics; MS Sans Serif, a bitmap face of
    // about the same widths, is drawn in it too.
    static const std::vector<std::pair<QString, QStringList>> table{
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
    };
    return table;
}

QFont face(const QString& name, qreal points, bool bold)
{
    QStringList families{name};
    for (const auto& [named, installed] : standIns())
        if (named == name)
            families += installed;
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont controlFont() { return face(QStringLiteral("MS Sans Serif"), 8); }

void useProgramFonts()
{
    for (const auto& [face, installed] : standIns())
        QFont::insertSubstitutions(face, installed);
    QApplication::setFont(controlFont());
}

} // namespace platform::ui::fonts
