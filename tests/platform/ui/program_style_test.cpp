// The program's style: the skin's focus mark on each kind of standard
// control while it has the keyboard focus, once, and where that control
// shows it.
#include "platform/ui/program_style.h"
#include "platform/ui/skin_style.h"

#include "tests/support/program_style_in_use.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

#include <functional>

namespace {

QRect wholeControl(QWidget& control) { return control.rect(); }

QRect checkBoxBox(QWidget& control)
{
    QStyleOptionButton option;
    option.initFrom(&control);
    return control.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &control);
}

// The pixels of the mark's outer line that are not on the edge of `area`,
// and those of that edge that are not the mark's: zero and zero when the
// picture has the mark on `area` and nowhere else.
int strayMarkPixels(const QImage& picture, const QRect& area)
{
    const QColor mark = platform::ui::skin::colour(platform::ui::skin::Colour::Blue);
    int stray = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool onEdge = area.contains(x, y) && !area.adjusted(1, 1, -1, -1).contains(x, y);
            if ((picture.pixelColor(x, y) == mark) != onEdge)
                ++stray;
        }
    return stray;
}

int markPixels(const QImage& picture) { return strayMarkPixels(picture, QRect()); }

struct Case {
    const char* what;
    std::function<QWidget*(QWidget*)> make;
    std::function<QRect(QWidget&)> markArea;
};

} // namespace

TEST(ProgramStyle, marks_the_keyboard_focus_of_each_kind_of_control_once_where_it_shows)
{
    ProgramStyleInUse style;
    const Case cases[] = {
        {"check box without a caption", [](QWidget* parent) { return new QCheckBox(parent); }, checkBoxBox},
        {"check box with a caption", [](QWidget* parent) { return new QCheckBox(QStringLiteral("show"), parent); },
         checkBoxBox},
        {"text box", [](QWidget* parent) { return new QLineEdit(parent); }, wholeControl},
        {"text box inside a painted field",
         [](QWidget* parent) {
             auto* box = new QLineEdit(parent);
             box->setFrame(false);
             return box;
         },
         wholeControl},
        {"combo box",
         [](QWidget* parent) {
             auto* box = new QComboBox(parent);
             box->addItem(QStringLiteral("White"));
             return box;
         },
         wholeControl},
        {"combo box that takes typing",
         [](QWidget* parent) {
             auto* box = new QComboBox(parent);
             box->setEditable(true);
             return box;
         },
         wholeControl},
        {"button", [](QWidget* parent) { return new QPushButton(QStringLiteral("OK"), parent); }, wholeControl},
        {"text area", [](QWidget* parent) { return new QPlainTextEdit(parent); }, wholeControl},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(300, 200);
        auto* elsewhere = new QLineEdit(&window);
        elsewhere->setGeometry(10, 150, 100, 22);
        QWidget* control = c.make(&window);
        control->setGeometry(10, 10, 160, 90);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << c.what;

        elsewhere->setFocus();
        EXPECT_EQ(markPixels(control->grab().toImage()), 0) << c.what << " without the focus";
        control->setFocus();
        ASSERT_TRUE(control->hasFocus()) << c.what;
        EXPECT_EQ(strayMarkPixels(control->grab().toImage(), c.markArea(*control)), 0) << c.what;
    }
}
