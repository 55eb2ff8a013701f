// The shared assets as the game has them before loading, or for good when
// there is no DATA folder: no fonts, sprites or cursor, every sound silent;
// the sounds they are given are theirs, the shared silent sound never is; and
// the dialogs drawn with them cope with what is missing.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "config/Config.h"
#include "ConfigTestSupport.h"
#include "config/GameAssets.h"
#include "config/GameContext.h"
#include "HeadlessGame.h"
#include "platform/ST_A.h"
#include "render/JFONT.h"
#include "render/JSPRITE.h"
#include "shell/JDIALOGWIN.h"
#include "shell/LIDER_BOARD.h"
#include "shell/SCORE_BOARD.h"
#include "ui/JMOUSEB.h"

namespace {

std::vector<GAME::SoundSlot*> EverySound(GAME::GameAssets& a) {
    return {&a.eBack1,      &a.eBack2,         &a.eButtonDisabled, &a.eButtonOver,   &a.eButtonPlay, &a.eButton,
            &a.eClosePocket, &a.eElArrive,     &a.eConHi,          &a.eConMi,        &a.eConLo,      &a.eElPickUp,
            &a.eElPut,      &a.eElRotation,    &a.eElRotationWrong, &a.eGroupsArrive, &a.eGuiClick,   &a.eLevelWin,
            &a.ePuzzleOver, &a.ePuzzleSelection, &a.eToolHint,      &a.eToolSort,     &a.eUsePocket,  &a.eWindowClose,
            &a.eWindowOpen, &a.eToolOn,        &a.eToolOff};
}

} // namespace

TEST(GameAssets, BeforeLoadingNothingIsDrawnAndEverySoundIsSilent) {
    GAME::GameAssets a;
    for (const void* p : {static_cast<void*>(a.loadingFont), static_cast<void*>(a.comix), static_cast<void*>(a.big),
                          static_cast<void*>(a.expenseFont), static_cast<void*>(a.shadowSplain),
                          static_cast<void*>(a.whiteSplain), static_cast<void*>(a.sprRotPzl),
                          static_cast<void*>(a.sprNotRotPzl), static_cast<void*>(a.sprInfoBack),
                          static_cast<void*>(a.blackTranslucent), static_cast<void*>(a.Mouse)})
        EXPECT_EQ(p, nullptr);
    const std::vector<GAME::SoundSlot*> sounds = EverySound(a);
    ASSERT_EQ(sounds.size(), 27u);
    for (GAME::SoundSlot* s : sounds) {
        ASSERT_EQ(s->get(), ZEM::ST_A::Silent());
        // What the menus and the board do with a sound, harmlessly.
        EXPECT_EQ((*s)->Render(0), 0);
        EXPECT_EQ((*s)->setVolume(0.5f), 0);
        EXPECT_EQ((*s)->Pause(), 0);
    }
}

// The silent sound is shared by every slot: a slot handed it keeps it
// without taking it over, so that letting it go leaves it for the others.
TEST(GameAssets, ASoundSlotOwnsTheSoundsItIsGivenButNeverTheSilentOne) {
    GAME::SoundSlot slot;
    slot.reset(ZEM::ST_A::Silent());
    EXPECT_EQ(slot.get(), ZEM::ST_A::Silent());
    slot.reset();
    EXPECT_EQ(ZEM::ST_A::Silent()->Render(0), 0);

    auto* first = new ZEM::ST_A("no_such_sound.ogg");
    slot.reset(first);
    EXPECT_EQ(slot.get(), first);
    // The one before is freed (the leak check sees to it), a new one taken.
    auto* second = new ZEM::ST_A("no_such_sound.ogg");
    slot.reset(second);
    EXPECT_EQ(static_cast<ZEM::ST_A*>(slot), second);
    slot.reset();
    EXPECT_EQ(slot.get(), ZEM::ST_A::Silent());
}

// The sound volume setting reaches every effect and leaves the music to its
// own setting: one sound of each, all told apart.
TEST(GameAssets, SoundEffectsAreEverySoundButTheMusic) {
    GAME::GameAssets a;
    std::set<ZEM::ST_A*> expected;
    for (GAME::SoundSlot* s : EverySound(a)) {
        s->reset(new ZEM::ST_A("no_such_sound.ogg"));
        if (s != &a.eBack1 && s != &a.eBack2) expected.insert(s->get());
    }
    const std::vector<ZEM::ST_A*> effects = a.SoundEffects();
    EXPECT_EQ(effects.size(), 25u);
    EXPECT_EQ(std::set<ZEM::ST_A*>(effects.begin(), effects.end()), expected);
}

// With no DATA folder the game runs on assets that stay empty: the dialogs
// that draw the shared fonts and sprites skip what is missing.
TEST(GameAssets, DialogsDrawWithoutFontsOrSprites) {
    configtest::ScratchGameDir dir;
    testing::internal::CaptureStdout();
    GAME::GameConfig config;
    LoadConfig(config);
    testsupport::HeadlessGame game(1024, 768);
    GAME::GameAssets assets;
    const GAME::GameContext ctx(game.game(), config, assets);

    GAME::SCORE_BOARD scores(ctx, assets.comix);
    scores.AddScoreItem(GAME::ScoreRecord(310, 12, 125.0), "no_such_picture.jpg");
    scores.Update(0.0f);
    scores.Render();
    GAME::LIDER_BOARD leaders(ctx, assets.comix);
    leaders.Update(0.0f);
    leaders.Render();
    auto result = std::make_unique<GAME::REG>();
    result->pieces = 12, result->score = 1234, result->sage = 4;
    GAME::JDIALOGWIN win(ctx, config.chSTBACK, "", assets.comix, std::move(result), 25, 10, 10, 50);
    win.Update(0.0f);
    win.Render();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(assets.comix.get(), nullptr);
}
