// The platform's message box shows its text as written: a file name, a
// setting or a path read from disk that holds tags is drawn with its tags,
// never as markup with live links.
#include "platform/ui/platform_message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QTimer>

namespace platform_message_box_test {
using namespace platform::ui;

namespace {

struct ShownLabel {
    QString text;
    Qt::TextFormat format = Qt::AutoText;
};

// Opens the box for real and reads the label that carries its text.
ShownLabel showAndRead(const QString& text, PlatformBoxIcon icon)
{
    ShownLabel shown;
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() == text)
                shown = {label->text(), label->textFormat()};
        }
        box->accept();
    });
    answer.start();
    platformMessageBox(text, QStringLiteral("Damaged File"), icon);
    return shown;
}

} // namespace

TEST(PlatformMessageBox, shows_tags_in_its_text_literally)
{
    const QString text = QStringLiteral("The file <a href=\"file:///etc/passwd\">settings</a><b>.cfg</b> is damaged.");
    for (const PlatformBoxIcon icon : {PlatformBoxIcon::None, PlatformBoxIcon::Error}) {
        SCOPED_TRACE(static_cast<int>(icon));
        const ShownLabel shown = showAndRead(text, icon);
        ASSERT_EQ(shown.text, text);
        const bool drawnAsMarkup =
            shown.format == Qt::RichText || (shown.format == Qt::AutoText && Qt::mightBeRichText(shown.text));
        EXPECT_FALSE(drawnAsMarkup);
    }
}
} // namespace platform_message_box_test
