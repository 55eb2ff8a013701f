// The quit and save questions: what each answer returns.
#include <memory>

#include "ui/JBUTTONMAP4.h"
#include "shell/PUZZLE_QUIT_QUEST.h"
#include "shell/PUZZLE_SAVE_QUEST.h"
#include "config/PackSelection.h"
#include "ShellTestSupport.h"

namespace {

using shelltest::ShellDialogTest;

// Builds the question while the GUI pack is selected, so its art loads from that pack; the
// selection lasts only until Make returns.
template <class Question>
std::unique_ptr<Question> Make(const GAME::GameContext& ctx) {
    PackSelection pack(GAME::TheConfig().C_NAME_PACK_GUI, GAME::TheConfig().C_PAS_GUI);
    return std::make_unique<Question>(ctx);
}

class Questions : public ShellDialogTest {};

} // namespace

TEST_F(Questions, AnswersOfBothQuestions) {
    // Each case gives the answer expected from the quit and the save question for one input: 0 is
    // no answer yet, 1 is OK, -1 is cancel. The two questions differ only on a right click on OK,
    // which answers the save question with 1 but leaves the quit question at 0.
    enum Input { kNone, kEnter, kEscape, kOkLeft, kOkRight, kOkDouble, kCancelLeft, kCancelRight, kBeside };
    struct Case {
        Input input;
        int quit, save;
    } cases[] = {
        {kNone, 0, 0},       {kEnter, 1, 1},        {kEscape, -1, -1},       {kOkLeft, 1, 1},
        {kOkRight, 0, 1},    {kOkDouble, 1, 1},     {kCancelLeft, -1, -1},   {kCancelRight, 0, 0},
        {kBeside, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.input));
        // Every run starts from a fresh input state with the mouse parked at (1, 1), so no key or
        // button held in the previous case carries over. One frame runs before the button
        // positions are read.
        auto run = [&](GAME::QUESTION_WINDOW& q) {
            *INPUTNAME = ZEM::ST_INPUT();
            INPUTNAME->EventMouseMove(1, 1);
            Frame(q);
            int ox = static_cast<int>(q.okButton->position.x), oy = static_cast<int>(q.okButton->position.y);
            int cx = static_cast<int>(q.cancelButton->position.x), cy = static_cast<int>(q.cancelButton->position.y);
            switch (c.input) {
            case kNone: return MoveTo(q, 512, 384);
            case kEnter: return Key(q, 0x0D);
            case kEscape: return Key(q, 0x1B);
            case kOkLeft: return Click(q, ox, oy);
            case kOkRight: return Click(q, ox, oy, true);
            // A double click arrives as a press carrying the double-click event. If the press
            // frame already answers, that answer is returned; otherwise the answer of the release
            // frame is.
            case kOkDouble:
                INPUTNAME->EventMouseMove(ox, oy);
                INPUTNAME->EventMouseDblClick();
                INPUTNAME->EventMouseLkm(true);
                if (int r = Frame(q)) return r;
                INPUTNAME->EventMouseLkm(false);
                return Frame(q);
            case kCancelLeft: return Click(q, cx, cy);
            case kCancelRight: return Click(q, cx, cy, true);
            // A click 200 pixels above OK lands on neither button and must not answer.
            case kBeside: return Click(q, ox, oy - 200);
            }
            // No listed input reaches this. 99 matches no expected answer, so an input added to
            // the enum without a case fails both checks.
            return 99;
        };
        auto quit = Make<PUZZLE_QUIT_QUEST>(ctx);
        EXPECT_EQ(run(*quit), c.quit) << "quit question";
        auto save = Make<PUZZLE_SAVE_QUEST>(ctx);
        EXPECT_EQ(run(*save), c.save) << "save question";
    }
}

TEST_F(Questions, LaidOutInsideTheWindowAtTheScreenCentre) {
    auto q = Make<PUZZLE_QUIT_QUEST>(ctx);
    int w = q->GetMyTexWidth(ZEM::JENUM::POT_IMAGE), h = q->GetMyTexHeight(ZEM::JENUM::POT_IMAGE);
    // A width of 8 or less means the window image did not load, and the checks below would be
    // meaningless.
    ASSERT_GT(w, 8) << "the small window image was not found";
    EXPECT_EQ(q->position.x, 512);
    EXPECT_EQ(q->position.y, 384);
    // The logo sits a quarter of the image width left of centre: a 400-pixel-wide image puts it at
    // x = 412.
    EXPECT_EQ(q->logo->position.x, 512 - w / 4);
    EXPECT_LT(q->okButton->position.x, q->cancelButton->position.x);
    // OK lies below the centre but above the window's bottom edge, 384 + h / 2.
    EXPECT_LT(q->okButton->position.y, 384 + h / 2);
    EXPECT_GT(q->okButton->position.y, 384);
}
