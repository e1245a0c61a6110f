#include "platform/ui/clickable_label.h"

#include <gtest/gtest.h>

// Captions can be names read from files: tags in them are shown, not obeyed.
TEST(ClickableLabel, a_caption_holding_tags_is_shown_as_typed)
{
    platform::ui::ClickableLabel label(QStringLiteral("lblName"), nullptr);
    label.setText(QStringLiteral("<b>X</b><img src='file:///etc/passwd'>"));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.text(), QStringLiteral("<b>X</b><img src='file:///etc/passwd'>"));
}
