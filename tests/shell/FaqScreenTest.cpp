// The help screen: shown three seconds into a first puzzle (the pocket's at
// once), closed with OK or Enter.
#include <memory>

#include "shell/FAQ_SCREEN.h"
#include "ui/JBUTTONMAP4.h"
#include "config/PackSelection.h"
#include "ShellTestSupport.h"

namespace {

class FaqScreen : public shelltest::ShellDialogTest {
protected:
    // The help screen is built while the GUI pack is selected, so its pictures load from that
    // pack.
    std::unique_ptr<FAQ_SCREEN> Make(int kind) {
        PackSelection pack(GAME::TheConfig().C_NAME_PACK_GUI, GAME::TheConfig().C_PAS_GUI);
        return std::make_unique<FAQ_SCREEN>(ctx, kind);
    }
    uint32_t CentrePixel(FAQ_SCREEN& f) {
        std::vector<uint32_t> px = window.Frame([] {}, [&] { f.Render(); });
        // Samples the pixel at column 512, row 300 of a rendered frame. Alpha is forced to opaque,
        // so comparisons look only at the colour.
        return px[static_cast<size_t>(300) * window.width() + 512] | 0xFF000000u;
    }
};

} // namespace

TEST_F(FaqScreen, FirstHelpAppearsAfterThreeSecondsThePocketsAtOnce) {
    for (int kind : {FAQ_SCREEN::kRotation, FAQ_SCREEN::kNoRotation}) {
        SCOPED_TRACE(kind);
        auto f = Make(kind);
        const uint32_t empty = CentrePixel(*f);
        EXPECT_FALSE(f->visible);
        // Each frame hands the screen 0.1 s. Twenty-nine frames make 2.9 s and nothing is shown;
        // two more make 3.1 s and the help appears. The delta goes back to 0 afterwards, so the
        // next kind starts the same way.
        window.game().GetTimer()->SetDelta(0.1f);
        for (int i = 0; i < 29; ++i) Frame(*f);
        EXPECT_EQ(CentrePixel(*f), empty);
        EXPECT_FALSE(f->visible);
        Frame(*f);
        Frame(*f);
        EXPECT_NE(CentrePixel(*f), empty);
        EXPECT_TRUE(f->visible);
        window.game().GetTimer()->SetDelta(0.0f);
    }
    auto pocket = Make(FAQ_SCREEN::kPocket);
    // The pocket kind is visible as soon as it is made and has no second picture.
    EXPECT_TRUE(pocket->visible);
    EXPECT_EQ(pocket->picture2, nullptr);
}

// The delay counts the frame time the help is handed, not the application's
// clock (still at 0 here).
TEST_F(FaqScreen, TheDelayCountsTheTimeItIsHanded) {
    ASSERT_EQ(window.game().GetDt(), 0.0f);
    auto f = Make(FAQ_SCREEN::kRotation);
    const uint32_t empty = CentrePixel(*f);
    // 2.9 s of handed time is not yet enough. Another 0.2 s brings the total to 3.1 s, which shows
    // the help, although the application's own frame time stays 0.
    EXPECT_EQ(f->Update(2.9f), 0);
    EXPECT_EQ(CentrePixel(*f), empty);
    EXPECT_EQ(f->Update(0.2f), 0);
    EXPECT_NE(CentrePixel(*f), empty);
    EXPECT_TRUE(f->visible);
}

TEST_F(FaqScreen, ClosedByOkOrEnterEvenBeforeItShows) {
    auto f = Make(FAQ_SCREEN::kRotation);
    ASSERT_NE(f->picture2, nullptr);
    // Enter (0x0D) closes the help, returning 1, while it is still invisible. A plain move returns
    // 0.
    EXPECT_EQ(MoveTo(*f, 10, 10), 0);
    EXPECT_EQ(Key(*f, 0x0D), 1);
    auto g = Make(FAQ_SCREEN::kNoRotation);
    // Clicking on the OK button closes the help. Clicking away from it returns 0.
    EXPECT_EQ(Click(*g, static_cast<int>(g->okButton->position.x), static_cast<int>(g->okButton->position.y)), 1);
    EXPECT_EQ(Click(*g, 10, 10), 0);
}
