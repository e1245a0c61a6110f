// The program's own message box: a borderless box with a title, a message of
// up to about four lines and the buttons of its kind, shown modally. Every
// notice and question of the program goes through VD_Msgbox.
#pragma once

#include "platform/ui/form.h"

#include <QString>

#include <vector>

class QLabel;

namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class CD_frmMsgbox : public platform::ui::Form {
    Q_OBJECT
public:
    // Kinds of box.
    static constexpr int OkOnly = 0;
    static constexpr int YesNoCancel = 3;
    static constexpr int YesNo = 4;
    // Answers.
    static constexpr int Ok = 1;
    static constexpr int Cancel = 2;
    static constexpr int Yes = 6;
    static constexpr int No = 7;

    CD_frmMsgbox();

    // Shows `mMessage` under `mTitle` (both without leading and trailing
    // blanks) with the buttons of kind `mType` and returns the answer once the
    // user has given it. A kind other than 0, 3 and 4 is a fault.
    static int VD_Msgbox(const QString& mMessage, int mType, const QString& mTitle);

    // Sets the box up for a message (buttons placed, texts set), ready to show.
    void prepare(const QString& message, int type, const QString& title);
    // The answer given so far, 0 while there is none.
    int answer() const { return m_answer; }

protected:
    void Form_KeyUp(int keyCode, int shift) override;
    void Form_MouseDown(int button, int shift, int x, int y) override;

private:
    void picOK_Click();
    void picYes_Click();
    void picNo_Click();
    void picCancel_Click();
    void answerWith(int answer);

    QLabel* lblTitle;
    QLabel* lblMsg;
    platform::ui::ClickableLabel* picYes;
    platform::ui::ClickableLabel* picNo;
    platform::ui::ClickableLabel* picCancel;
    platform::ui::ClickableLabel* picOK;
    int m_type = OkOnly;
    int m_answer = 0;
};

namespace msgbox {

// Where the buttons of a kind go: each shown button's name and its left edge
// in twips, placed from `rightEdge` leftwards, 60 twips apart.
struct ButtonPlace {
    QString button;
    int left;
};
std::vector<ButtonPlace> buttonPlaces(int type, int rightEdge, int buttonWidth);

// The answer that Escape and Enter give in a box of kind `type`.
int escapeAnswer(int type);
int enterAnswer(int type);
bool isKnownKind(int type);
bool isAnswerOf(int type, int answer);

} // namespace msgbox
} // namespace vd
