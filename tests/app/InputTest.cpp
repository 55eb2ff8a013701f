/*
 * Drives ST_INPUT directly with its event calls and Update(0), without the window or the queue:
 * each event changes a button's or key's value at once and each Update ages it. The tests pin down
 * the values callers compare against: 1 on the press, rising by one per Update while held, -1
 * (buttons) or 255 (keys) on the release, and 0 after the Update that follows. They also cover
 * Shift's latch byte, the text that goes with key presses, pointer offsets and hit tests, and
 * dropping the mouse state.
 */
#include <gtest/gtest.h>

#include "app/ST_INPUT.h"

using ZEM::ST_INPUT;

TEST(Input, PressAndReleaseWithinOneUpdateIsSeenAsARelease) {
    ST_INPUT in;
    in.EventMouseLkm(true);
    EXPECT_EQ(in.Lkm(), 1);
    in.EventMouseLkm(false);
    EXPECT_EQ(in.Lkm(), -1);
    in.Update(0);
    EXPECT_EQ(in.Lkm(), 0);
}

TEST(Input, ReleaseThenPressWithinOneUpdateLosesThePress) {
    ST_INPUT in;
    in.EventMouseRkm(true);
    in.Update(0);
    // The button was already held and aged by the Update, so the release and the re-press inside
    // one update read 0, not 1 as a fresh press.
    in.EventMouseRkm(false);
    in.EventMouseRkm(true);
    EXPECT_EQ(in.Rkm(), 0);
}

TEST(Input, HeldButtonCountsToOneHundredTwentyEightThenContinuesAtThree) {
    ST_INPUT in;
    in.EventMouseLkm(true);
    std::vector<int> seen;
    for (int i = 0; i < 200; ++i) {
        seen.push_back(in.Lkm());
        in.Update(0);
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 2);
    EXPECT_EQ(seen[127], 128);
    // After 128 the count restarts at 3, above the press value 1 and the first held value 2, and
    // the loop checks that every value stays between 1 and 128.
    EXPECT_EQ(seen[128], 3);
    for (int v : seen) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 128);
    }
}

TEST(Input, KeysAgeFromPressThroughHoldToRelease) {
    ST_INPUT in;
    in.EventKeyDown(65);
    EXPECT_EQ(in.Key(65), 1);
    in.Update(0);
    EXPECT_EQ(in.Key(65), 2);
    // Auto-repeat adds one per repeated key-down, faster than the updates.
    in.EventKeyDown(65);
    in.EventKeyDown(65);
    EXPECT_EQ(in.Key(65), 4);
    // However long the hold, the value stays at 127 or below, so it never reaches 255, the release
    // mark.
    for (int i = 0; i < 200; ++i) in.Update(0);
    EXPECT_GE(in.Key(65), 2);
    EXPECT_LE(in.Key(65), 127);
    in.EventKeyUp(65);
    EXPECT_EQ(in.Key(65), 255);
    in.Update(0);
    EXPECT_EQ(in.Key(65), 0);
}

TEST(Input, ShiftUsesTheLatchByteAndTheLatchIsNotAged) {
    ST_INPUT in;
    in.EventKeyDown(16);
    EXPECT_EQ(in.Key(16), 1);
    // Code 20 is Shift's latch byte: it is set to 1 on the press and cleared only by the release.
    EXPECT_EQ(in.Key(20), 1);
    in.EventKeyDown(16); // repeat while held
    EXPECT_EQ(in.Key(16), 2);
    for (int i = 0; i < 5; ++i) in.Update(0);
    // Five Updates leave the latch at 1, and they clear the last key to 0.
    EXPECT_EQ(in.Key(20), 1);
    EXPECT_EQ(in.GetLastKey(), 0);
    in.EventKeyUp(16);
    EXPECT_EQ(in.Key(20), 0);
    EXPECT_EQ(in.Key(16), 255);
}

TEST(Input, CharEventNeedsKeyTextAndSkipsEditingKeys) {
    ST_INPUT in;
    in.EventKeyDown(65); // no text yet
    EXPECT_FALSE(in.Event());
    EXPECT_EQ(in.GetLastChar(), 0);
    // The text given here outlasts the Update, so the next press of key 65 produces a character
    // event with 'A'.
    in.SetCharText(u"A");
    in.Update(0);
    in.EventKeyDown(65);
    EXPECT_TRUE(in.Event());
    EXPECT_EQ(in.GetLastChar(), 'A');
    in.Update(0);
    // Backspace, return, end, home, the arrows, insert, delete and keypad plus are among these
    // codes: each sets the last key without a character event.
    for (int vk : {8, 13, 17, 35, 36, 37, 38, 39, 40, 45, 46, 107}) {
        in.EventKeyDown(vk);
        EXPECT_FALSE(in.Event()) << vk;
        EXPECT_EQ(in.GetLastKey(), vk);
        in.Update(0);
    }
    EXPECT_EQ(in.GetLastKey(), 0);
    // A key without text leaves the last text in the buffer.
    EXPECT_EQ(in.GetCharBuffer()[0], u'A');
}

TEST(Input, CharacterBufferKeepsAtMostFifteenUnits) {
    ST_INPUT in;
    in.SetCharText(u"abcdefghijklmnopqrstuvwxyz");
    // Only the first 15 units are kept; the rest of the alphabet is dropped.
    EXPECT_EQ(std::u16string(in.GetCharBuffer()), u"abcdefghijklmno");
}

TEST(Input, MouseMovesRecordOffsetAndFramesAreStrict) {
    ST_INPUT in;
    in.EventMouseMove(10, 20);
    in.EventMouseMove(15, 18);
    int dx, dy;
    in.GetMouseOffset(&dx, &dy);
    // The offset is the last move minus the one before: 15-10 and 18-20.
    EXPECT_EQ(dx, 5);
    EXPECT_EQ(dy, -2);
    EXPECT_TRUE(in.IsMouseEvent());
    EXPECT_TRUE(in.IsMouseInFrame(14, 17, 2, 2));
    // The pointer is at x=15, on the frame's left edge, which counts as outside.
    EXPECT_FALSE(in.IsMouseInFrame(15, 17, 5, 5)); // on the left edge
    EXPECT_TRUE(in.IsMouseNear(15, 20, 2.01f));
    // The distance is exactly 2, and only a radius above it matches.
    EXPECT_FALSE(in.IsMouseNear(15, 20, 2.0f));
    in.Lock();
    // While locked, the pointer is near nothing even at radius 100; the next Update ends the lock.
    EXPECT_FALSE(in.IsMouseNear(15, 18, 100.0f));
    in.Update(0);
    EXPECT_TRUE(in.IsMouseNear(15, 18, 1.0f));
    in.GetMouseOffset(&dx, &dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

TEST(Input, DropMouseForgetsAllButtons) {
    ST_INPUT in;
    in.EventMouseLkm(true);
    in.EventMouseRkm(true);
    in.EventMouseMkm(true);
    in.DropMouse();
    EXPECT_EQ(in.Lkm(), 0);
    EXPECT_EQ(in.Rkm(), 0);
    EXPECT_EQ(in.Mkm(), 0);
}
