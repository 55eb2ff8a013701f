// The text field and the new-name dialog, driven through the input state as
// the window layer feeds it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GlWindow.h"
#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"
#include "ui/JDIALOGEDIT.h"
#include "render/JFONT.h"
#include "ui/JTEXTBOX.h"
#include "app/ST_INPUT.h"
#include "TestSupport.h"
#include "app/VirtualKeys.h"

namespace {

using namespace ZEM::VK;

class TextEntry : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(win.ok());
        in = INPUTNAME;
        // No glyph file: only the cell size matters here (20 pixels).
        font = std::make_unique<ZEM::JFONT>((dir / "none.xml").c_str(), 0);
        font->height = 20;
    }

    // One frame: the events, the control's update, the input ageing.
    template <class Control>
    int Frame(Control& c) {
        int r = c.Update(win.game().GetDt());
        in->Update(0);
        return r;
    }

    // A key press (and release in the next frame) as the window layer makes it.
    template <class Control>
    int Press(Control& c, int vk, const std::u16string& text = u"") {
        if (!text.empty()) in->SetCharText(text.c_str());
        in->EventKeyDown(vk);
        int r = Frame(c);
        in->EventKeyUp(vk);
        Frame(c);
        return r;
    }

    // Types a script: "<BS>", "<DEL>", "<L>", "<R>", "<HOME>", "<END>", "<F5>",
    // "<PGUP>" are keys; any other character is typed as text. Returns the
    // result of the last key.
    int Type(JTEXTBOX& box, const std::u16string& script) {
        int r = 0;
        for (size_t i = 0; i < script.size(); ++i) {
            if (script[i] == u'<') {
                size_t end = script.find(u'>', i);
                std::u16string key = script.substr(i + 1, end - i - 1);
                i = end;
                int vk = key == u"BS" ? BACK : key == u"DEL" ? DELETE_ : key == u"L" ? LEFT : key == u"R" ? RIGHT
                         : key == u"HOME" ? HOME : key == u"END" ? END : key == u"F5" ? F1 + 4 : PRIOR;
                r = Press(box, vk);
            } else {
                r = Press(box, 'A', script.substr(i, 1));
            }
        }
        return r;
    }

    testsupport::GlWindow win{800, 600};
    testsupport::TempDir dir;
    ZEM::ST_INPUT* in = nullptr;
    std::unique_ptr<ZEM::JFONT> font;
};

} // namespace

TEST_F(TextEntry, FieldSizeFollowsTheFontCell) {
    JTEXTBOX box("missing.png", font.get());
    EXPECT_EQ(box.charWidth, 20);
    EXPECT_FLOAT_EQ(box.height, 34.0f);
    EXPECT_EQ(box.maxChars, 9); // 200 / 20 - 1
    box.SetWidth(400);
    EXPECT_EQ(box.maxChars, 19);
}

TEST_F(TextEntry, KeySequencesGiveTextAndMark) {
    struct Case {
        std::u16string script, text;
        int mark, lastResult;
    } cases[] = {
        {u"abc", u"abc", 3, 1},
        {u"Маша", u"Маша", 4, 1},
        {u"Zoë_7-x", u"Zoë_7-x", 7, 1},
        {u"abc<BS>", u"ab", 2, 2},
        {u"<BS>", u"", 0, 2},                       // Backspace at 0 changes nothing
        {u"ab<HOME><BS>", u"ab", 0, 2},
        {u"abc<L><L>X", u"aXbc", 2, 1},             // inserted at the mark
        {u"abc<HOME><DEL>", u"bc", 0, 3},
        {u"abc<DEL>", u"abc", 3, 3},                // Delete at the end changes nothing
        {u"abc<L><L><L><L><R>", u"abc", 1, 0},      // arrows stop at both ends
        {u"abc<HOME><END>", u"abc", 3, 0},
        {u"abcdefghijk", u"abcdefghi", 9, 1},       // the field holds 9
        {u"abcdefghi<L>z", u"abcdefghi", 8, 1},     // full: nothing goes in
        {u"a.b%c/d\\e f*g:h", u"abcde fgh", 9, 1},  // refused signs; a space between letters
        {u" a  b<HOME> ", u"a b", 0, 1},             // no space first or beside another
        {u"a<F5><PGUP>", u"a", 1, 1},               // keys without text type nothing
    };
    for (const auto& c : cases) {
        JTEXTBOX box("missing.png", font.get());
        int r = Type(box, c.script);
        EXPECT_EQ(box.text, c.text) << std::string(c.script.begin(), c.script.end());
        EXPECT_EQ(box.cursor.position, c.mark) << std::string(c.script.begin(), c.script.end());
        EXPECT_EQ(r, c.lastResult) << std::string(c.script.begin(), c.script.end());
    }
}

// What the field says when it refuses a key: the name entry turns it into a hint.
TEST_F(TextEntry, ARefusedKeySaysWhy) {
    struct Case {
        std::u16string script;
        int refusal;
    } cases[] = {
        {u"abc", JTEXTBOX::kTaken},   {u"abcdefghij", JTEXTBOX::kFull}, {u"ab/", JTEXTBOX::kSign},
        {u" ", JTEXTBOX::kSpace},     {u"ab  ", JTEXTBOX::kSpace},      {u"ab c<L> ", JTEXTBOX::kSpace},
        {u"ab/c", JTEXTBOX::kTaken},  {u"a b", JTEXTBOX::kTaken},
    };
    for (const auto& c : cases) {
        JTEXTBOX box("missing.png", font.get());
        Type(box, c.script);
        EXPECT_EQ(box.refusal, c.refusal) << std::string(c.script.begin(), c.script.end());
    }
}

TEST_F(TextEntry, GetStringKeepsSingleSpacesBetweenWords) {
    JTEXTBOX box("missing.png", font.get());
    box.text = u"  Анна  Мария ";
    std::unique_ptr<char[]> s(box.GetString());
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s.get(), "Анна Мария");
}

TEST_F(TextEntry, SeveralCharactersAtOnceNeverOverfillOrSplit) {
    JTEXTBOX box("missing.png", font.get());
    Type(box, u"abcdefg");
    EXPECT_EQ(Press(box, 'A', u"xyz"), 1);
    EXPECT_EQ(box.text, u"abcdefgxy");
    EXPECT_EQ(box.cursor.position, 9);
    JTEXTBOX other("missing.png", font.get());
    Type(other, u"ab<L>");
    Press(other, 'A', u"XY");
    EXPECT_EQ(other.text, u"aXYb");
    EXPECT_EQ(other.cursor.position, 3);
    // A character outside the font's plane (a surrogate pair) and a control character are refused whole.
    Press(other, 'A', u"\U0001F600");
    Press(other, 'A', u"\t");
    Press(other, 'A', u"q\u0001");
    EXPECT_EQ(other.text, u"aXYb");
}

TEST_F(TextEntry, GetStringDropsTrailingSpacesAndGivesUtf8) {
    JTEXTBOX box("missing.png", font.get());
    EXPECT_EQ(box.GetString(), nullptr);
    box.text = u"Маша  ";
    box.cursor.position = 6;
    std::unique_ptr<char[]> s(box.GetString());
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s.get(), "Маша");
    EXPECT_EQ(box.text, u"Маша");
    EXPECT_EQ(box.cursor.position, 4);
    box.text = u"   ";
    EXPECT_EQ(box.GetString(), nullptr);
}

TEST_F(TextEntry, MousePlacesTheMarkAndTakesFocus) {
    JTEXTBOX box("missing.png", font.get());
    box.SetPos(100, 100); // cells start at x 120, 20 wide; field 200 x 34
    box.text = u"abcd";
    struct Case {
        int x, mark;
    } cases[] = {{125, 0}, {135, 1}, {150, 2}, {175, 3}, {205, 4}, {290, 4}};
    for (const auto& c : cases) {
        box.cursor.position = -5;
        in->EventMouseMove(c.x, 110);
        in->EventMouseLkm(true);
        Frame(box);
        in->EventMouseLkm(false);
        Frame(box);
        EXPECT_EQ(box.cursor.position, c.mark) << c.x;
        EXPECT_TRUE(box.focused);
    }
    // A click outside takes the focus away: keys do nothing then.
    in->EventMouseMove(500, 500);
    in->EventMouseLkm(true);
    Frame(box);
    in->EventMouseLkm(false);
    Frame(box);
    EXPECT_FALSE(box.focused);
    EXPECT_EQ(Type(box, u"z<BS>"), 0);
    EXPECT_EQ(box.text, u"abcd");
}

TEST_F(TextEntry, MarkBlinksOncePerSecond) {
    JTEXTBOX box("missing.png", font.get());
    // The frame time is the timer's; step it by hand through the blink state.
    box.cursor.blinkTime = 0.2f;
    box.Update(win.game().GetDt());
    EXPECT_TRUE(box.cursor.visible);
    box.cursor.blinkTime = 0.7f;
    box.Update(win.game().GetDt());
    EXPECT_FALSE(box.cursor.visible);
    box.cursor.blinkTime = 1.0f;
    box.Update(win.game().GetDt());
    EXPECT_FALSE(box.cursor.visible);
    EXPECT_FLOAT_EQ(box.cursor.blinkTime, 0.0f);
}

TEST_F(TextEntry, DialogAcceptsWithEnterAndCancelsWithEscape) {
    ZEM::JDIALOGEDIT::LOOK look;
    look.window = "missing.png";
    look.okImage = "missing.png";
    look.cancelImage = "missing.png";
    ZEM::JDIALOGEDIT dialog(look, "missing.png", font.get());
    // Enter on an empty field (or spaces only) ends like Cancel.
    EXPECT_EQ(Press(dialog, RETURN), -1);
    EXPECT_EQ(dialog.result, nullptr);
    dialog.textBox->text = u"Маша";
    dialog.textBox->cursor.position = 4;
    EXPECT_EQ(Press(dialog, RETURN), 1);
    ASSERT_NE(dialog.result, nullptr);
    EXPECT_STREQ(dialog.result, "Маша");
    EXPECT_TRUE(dialog.textBox->text.empty());
    dialog.textBox->text = u"Вася";
    EXPECT_EQ(Press(dialog, ESCAPE), -1);
    EXPECT_TRUE(dialog.textBox->text.empty());
    EXPECT_EQ(dialog.textBox->cursor.position, 0);
}

TEST_F(TextEntry, DialogCentresItsField) {
    ZEM::JDIALOGEDIT::LOOK look;
    look.window = "missing.png";
    look.okImage = "missing.png";
    look.cancelImage = "missing.png";
    ZEM::JDIALOGEDIT dialog(look, "missing.png", font.get());
    dialog.SetPos(400, 300);
    EXPECT_FLOAT_EQ(dialog.textBox->x, 400 - dialog.textBox->width / 2);
    EXPECT_FLOAT_EQ(dialog.textBox->y, 300 - dialog.textBox->height / 2 + 50);
    // The two buttons meet at the centre line.
    EXPECT_FLOAT_EQ(dialog.okButton->position.x, static_cast<int>(400 - dialog.okButton->imageSize.x / 8.0f));
    EXPECT_FLOAT_EQ(dialog.cancelButton->position.x, static_cast<int>(400 + dialog.cancelButton->imageSize.x / 8.0f));
}
