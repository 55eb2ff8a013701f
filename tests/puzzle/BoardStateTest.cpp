// Saving a board into the player's folder and resuming it on a fresh board:
// the same pieces, groups, turns, pocket and counters; refused files left as
// they are; a failed write that keeps the old save.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

#include "BoardTestSupport.h"
#include "config/Config.h"
#include "shell/OwnPictures.h"
#include "puzzle/PUZZLE_PICTURE_SIZE.h"
#include "puzzle/PUZZLE_SCORE.h"
#include "PackWriter.h"
#include "puzzle/AUTOSAVE.h"
#include "puzzle/SAVED_PUZZLE.h"
#include "TestSupport.h"
#include "platform/iFile.h"

namespace boardtest {
namespace {

using GAME::SAVED_PUZZLE;

// A quarter turn in radians; a piece's angle should be its rotation times this.
constexpr float kQuarter = 1.5707964f;

// Turns piece p one quarter at a time until its rotation is r. Each pass starts a turn about the
// piece's own position and ends it at once.
void TurnTo(PUZZLE_PIECES* p, int r) {
    while (p->rotation != r) {
        float x = 0.0f, y = 0.0f;
        p->GetPos(&x, &y);
        p->ChangeRot(x, y);
        p->turn = 10.0f; // the next step ends the quarter-turn
        p->Rotation();
    }
    // Sets the angle exactly, so that later comparisons of angle against rotation × kQuarter carry
    // no leftover from the stepped turns.
    p->angle = r * kQuarter;
}

// Lays piece a beside piece b as the grid and their common turn want it,
// then lets it join.
void Join(PUZZLE_PIECES_SYSTEM& board, int a, int b) {
    PUZZLE_PIECES* pa = board.allPieces.at(static_cast<size_t>(a));
    const PUZZLE_PIECES* pb = board.allPieces.at(static_cast<size_t>(b));
    // Offset of a from b in pixels on the unturned grid: the cell difference times b's cell size.
    float dx = static_cast<float>((pa->col - pb->col) * pb->cell.x);
    float dy = static_cast<float>((pa->row - pb->row) * pb->cell.y);
    // Turns the offset a quarter for each of b's turns: (dx, dy) becomes (−dy, dx). For example, a
    // one column right of b, with b turned once, goes from (cell.x, 0) to (0, cell.x), straight
    // below b.
    for (int r = 0; r < pb->rotation; ++r) {
        const float x = dx;
        dx = -dy;
        dy = x;
    }
    // Positions are whole pixels; the offset is truncated to int.
    pa->SetPos(pb->GetPosX() + static_cast<int>(dx), pb->GetPosY() + static_cast<int>(dy));
    // Banzai must report the join, or the test stops and names both pieces.
    ASSERT_TRUE(board.Banzai(board.IndexOf(pa))) << a << " to " << b;
}

// Sets a configuration text for the life of the object.
class ScopedText {
public:
    // Keeps a reference to the global and its old value, then points the global at this object's
    // own copy. The global stays valid while the object lives.
    ScopedText(char*& global, const std::string& value) : slot(global), old(global) {
        copy = value;
        // &copy[0] is the writable buffer of the string, which the char* global needs.
        slot = &copy[0];
    }
    // Puts back the pointer that was there before, whatever it was.
    ~ScopedText() { slot = old; }
    // Copying is forbidden: two objects would restore the same global, and a copy's slot would
    // point into the other's buffer.
    ScopedText(const ScopedText&) = delete;
    ScopedText& operator=(const ScopedText&) = delete;

private:
    char*& slot;
    char* old;
    std::string copy;
};

class BoardState : public BoardTest {
protected:
    // Builds two pictures, packs both under one password and points the configuration at that
    // pack. It also makes the player's folder that saves go into.
    void SetUp() override {
        BoardTest::SetUp();
        if (IsSkipped()) return;
        // A picture pack like the game's, with its own password.
        std::vector<uint32_t> px(400 * 300);
        // A gradient with red along x, green along y and no blue.
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                px[static_cast<size_t>(y) * 400 + x] =
                    0xFF000000u | static_cast<uint32_t>((x * 255 / 400) << 16) | static_cast<uint32_t>((y * 255 / 300) << 8);
        ASSERT_TRUE(testsupport::GlWindow::SavePng(dir / "pic.png", px, 400, 300));
        // A 600 x 400 picture of one colour, with its colour bits XORed with an index-based
        // pattern. The alpha byte is left alone.
        px.assign(600 * 400, 0xFF336699u);
        for (size_t i = 0; i < px.size(); ++i) px[i] ^= static_cast<uint32_t>(i * 2654435761u) & 0x00FFFFFFu;
        ASSERT_TRUE(testsupport::GlWindow::SavePng(dir / "wide.png", px, 600, 400));
        // WritePack returns an empty text on success.
        ASSERT_EQ(tools::WritePack(dir / "low", "picture-secret",
                                   {{"pic.png", testsupport::ReadFile(dir / "pic.png")},
                                    {"wide.png", testsupport::ReadFile(dir / "wide.png")}}),
                  "");
        pack = std::make_unique<ScopedText>(GAME::TheConfig().C_NAME_PACK_IMAGE_SMAL, dir / "low");
        password = std::make_unique<ScopedText>(GAME::TheConfig().C_PAS_IMAGE_SMAL, "picture-secret");
        // The level password is set to something else, so a load that used it for the picture pack
        // would fail.
        level = std::make_unique<ScopedText>(GAME::TheConfig().C_PAS_LEVEL, "not-the-picture-password");
        // The folder name is not ASCII, so every save path here passes through such a name.
        mkdir(player.c_str(), 0755);
    }
    // Gives the three configuration texts back their former pointers.
    void TearDown() override {
        level.reset();
        password.reset();
        pack.reset();
    }

    // A board cut from a picture of the pack, as the main screen starts one.
    std::unique_ptr<PUZZLE_PIECES_SYSTEM> Start(const char* picture = "pic.png", int n = 3, bool rotation = false,
                                                float distortion = 0.0f) {
        auto b = std::make_unique<PUZZLE_PIECES_SYSTEM>(window->context());
        // The pack and password are selected only for Init's picture load, then cleared. Later
        // tests expect currentPack to be null again.
        ZEM::ifile.currentPack = GAME::TheConfig().C_NAME_PACK_IMAGE_SMAL;
        ZEM::ifile.currentPassword = GAME::TheConfig().C_PAS_IMAGE_SMAL;
        b->Init(picture, n, 0, &profile, rotation, distortion, 0);
        ZEM::ifile.currentPack = nullptr;
        ZEM::ifile.currentPassword = nullptr;
        // The thumbnail name is set so that a round trip can check it comes back.
        b->SetSmImg("thumb.png");
        // Same path as the main screen: kToCut, then one Update does the cut.
        b->state = PUZZLE_PIECES_SYSTEM::kToCut;
        b->Update(Dt());
        Spread(*b);
        return b;
    }

    // A board with one join, saved as the player's first save (its file is
    // FirstSave()), and that save as read back into s.
    void SaveWithOneJoin(std::unique_ptr<PUZZLE_PIECES_SYSTEM>& a, SAVED_PUZZLE& s) {
        // On a 4 x 3 board, piece 6 sits right of piece 5. The save uses resolution code 0.
        a = Start();
        Join(*a, 6, 5);
        ASSERT_EQ(a->SavePuzzleState(player.c_str(), 0), PUZZLE_PIECES_SYSTEM::kStateOk);
        std::string why;
        ASSERT_TRUE(SAVED_PUZZLE::Load(FirstSave().c_str(), s, why)) << why;
    }
    // Slots are numbered from 1; the first save in an empty folder lands in 1.pzl.
    std::string FirstSave() const { return player + "/1.pzl"; }

    // A load that is not kStateOk is a non-fatal failure that prints stateError. The board is
    // returned either way.
    std::unique_ptr<PUZZLE_PIECES_SYSTEM> Resume(const std::string& file, int resolution = 786432) {
        auto b = std::make_unique<PUZZLE_PIECES_SYSTEM>(window->context());
        EXPECT_EQ(b->LoadPuzzleState(file.c_str(), &profile, resolution), PUZZLE_PIECES_SYSTEM::kStateOk)
            << b->stateError;
        return b;
    }

    testsupport::TempDir dir;
    std::string player = dir / "Игрок";
    GAME::PUZZLE_PLAYER_PROFILE profile;
    std::unique_ptr<ScopedText> pack, password, level;
};

struct Play {
    const char* name;
    const char* picture;
    int n;
    bool rotation;
    float distortion;
    std::function<void(PUZZLE_PIECES_SYSTEM&)> moves;
};

// Each Play is one row of the table below: a picture, a count, rotation and distortion, and the
// moves made before saving.
class RoundTrip : public BoardState, public ::testing::WithParamInterface<Play> {};

TEST_P(RoundTrip, SaveLoadSaveKeepsEveryPieceAndCounter) {
    const Play& play = GetParam();
    auto a = Start(play.picture, play.n, play.rotation, play.distortion);
    play.moves(*a);
    // Each counter gets a value of its own, so a swapped or lost field shows up after the resume.
    a->points = 345;
    a->playTime = 77.5f;
    a->sinceJoin = 3.25f;
    a->hintsUsed = 2;
    a->speedSum = 12;
    a->sortUsed = true;

    ASSERT_EQ(a->SavePuzzleState(player.c_str(), 786432), PUZZLE_PIECES_SYSTEM::kStateOk) << a->stateError;
    const std::string file = player + "/1.pzl";
    EXPECT_EQ(a->saveName, file);
    // The first save's text, to compare byte for byte after the resumed board saves again.
    const std::string first = testsupport::ReadFile(file);

    auto b = Resume(file);
    ASSERT_EQ(b->allPieces.size(), a->allPieces.size());
    EXPECT_EQ(b->state, PUZZLE_PIECES_SYSTEM::kPlaying);
    EXPECT_EQ(b->rotationAllowed, a->rotationAllowed);
    EXPECT_EQ(b->packName, a->packName);
    EXPECT_EQ(b->smallImageName, "thumb.png");
    // Same resolution code as the save, so no question is raised.
    EXPECT_FALSE(b->waitsForAnswer);
    EXPECT_TRUE(b->TakeEvents().empty());
    for (size_t k = 0; k < a->allPieces.size(); ++k) {
        const PUZZLE_PIECES* pa = a->allPieces[k];
        const PUZZLE_PIECES* pb = b->allPieces[k];
        EXPECT_EQ(pb->rotation, pa->rotation) << k;
        EXPECT_EQ(pb->group, pa->group) << k;
        EXPECT_EQ(pb->inPocket, pa->inPocket) << k;
        EXPECT_EQ(Pos(pb).x, Pos(pa).x) << k;
        EXPECT_EQ(Pos(pb).y, Pos(pa).y) << k;
        // The angle is rebuilt from the saved rotation.
        EXPECT_NEAR(pb->angle, pa->rotation * kQuarter, 1e-4) << k;
        // The outline is turned with the piece, so picking and snapping agree.
        const ZEMCUTVECTOR* oa = pa->outline->next;
        const ZEMCUTVECTOR* ob = pb->outline->next;
        for (; oa && ob; oa = oa->next, ob = ob->next) {
            EXPECT_NEAR(ob->x, oa->x, 0.01f) << k;
            EXPECT_NEAR(ob->y, oa->y, 0.01f) << k;
        }
        EXPECT_TRUE(!oa && !ob) << k;
    }
    EXPECT_EQ(b->unitsLeft, a->unitsLeft);
    EXPECT_EQ(b->borderUnits, a->borderUnits);
    EXPECT_EQ(b->joins, a->joins);
    EXPECT_EQ(b->borderGroupSize, a->borderGroupSize);
    EXPECT_EQ(b->nextGroup, a->nextGroup);
    EXPECT_EQ(b->quickJoins, a->quickJoins);
    EXPECT_EQ(b->points, 345);
    // The score at the top shows the saved points at once.
    ASSERT_NE(b->score, nullptr);
    // The score is shown at the saved points at once, not counted up from zero.
    EXPECT_EQ(b->score->shown, 345.0f);
    EXPECT_EQ(b->playTime, 77.5f);
    EXPECT_EQ(b->sinceJoin, 3.25f);
    EXPECT_EQ(b->hintsUsed, 2);
    EXPECT_EQ(b->speedSum, 12);
    EXPECT_TRUE(b->sortUsed);
    EXPECT_EQ(b->pocketUsed, a->pocketUsed);
    EXPECT_EQ(b->BorderComplete(), a->BorderComplete());
    if (b->BorderComplete()) {
        EXPECT_EQ(b->borderWalk, -2);
        // The border lies at the bottom of the play order.
        EXPECT_EQ(b->pieces.back()->group, b->BorderGroup());
    }
    // Pieces of one group lie together in the play order: each group is one run.
    std::map<int, int> runs;
    // Counts runs of each nonzero group in play order; a group split in two counts 2. Group 0 is a
    // loose piece and is skipped.
    for (size_t i = 0; i < b->pieces.size(); ++i)
        if (b->pieces[i]->group != 0 && (i == 0 || b->pieces[i - 1]->group != b->pieces[i]->group))
            ++runs[b->pieces[i]->group];
    for (const auto& run : runs) EXPECT_EQ(run.second, 1) << "group " << run.first;

    // Saving the resumed puzzle overwrites its own file with the same text.
    ASSERT_EQ(b->SavePuzzleState(player.c_str(), 786432), PUZZLE_PIECES_SYSTEM::kStateOk) << b->stateError;
    // The resumed board writes back over its own slot and produces identical text. No second slot
    // appears.
    EXPECT_EQ(testsupport::ReadFile(file), first);
    EXPECT_FALSE(testsupport::ReadFile(player + "/2.pzl").size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundTrip,
    ::testing::Values(
        Play{"GroupAndPocket", "pic.png", 3, false, 0.0f,
             [](PUZZLE_PIECES_SYSTEM& b) {
                 // On the 4 x 3 board, 6 joins 5 and then 2 (above 6) joins them: one group of
                 // three. Piece 9 stays loose in the pocket.
                 Join(b, 6, 5);
                 Join(b, 2, 6);
                 b.allPieces[9]->inPocket = true;
                 b.pocketUsed = true;
             }},
        Play{"Turned", "pic.png", 3, true, 0.35f,
             [](PUZZLE_PIECES_SYSTEM& b) {
                 // Both partners get the same turn first, because Join lays a piece by its
                 // partner's turn.
                 TurnTo(b.allPieces[5], 2);
                 TurnTo(b.allPieces[6], 2);
                 Join(b, 6, 5);
                 TurnTo(b.allPieces[0], 3);
                 TurnTo(b.allPieces[4], 3);
                 // Piece 4 lies under piece 0; both are turned three quarters.
                 Join(b, 4, 0);
                 b.allPieces[11]->inPocket = true;
             }},
        Play{"CompleteBorder", "pic.png", 3, false, 0.0f,
             [](PUZZLE_PIECES_SYSTEM& b) {
                 // The ten outer pieces of the 4 x 3 grid in order around the ring. Joining each
                 // to the one before makes the border a single group, leaving 5 and 6 inside.
                 const int ring[] = {0, 1, 2, 3, 7, 11, 10, 9, 8, 4};
                 for (int i = 1; i < 10; ++i) Join(b, ring[i], ring[i - 1]);
                 ASSERT_TRUE(b.BorderComplete());
             }},
        Play{"WideDistorted", "wide.png", 4, true, 1.0f,
             [](PUZZLE_PIECES_SYSTEM& b) {
                 // All four take a quarter turn before joining, so every join is made between
                 // equally turned pieces.
                 for (int n : {7, 8, 9, 14}) TurnTo(b.allPieces[static_cast<size_t>(n)], 1);
                 Join(b, 8, 7);
                 Join(b, 9, 8);
                 Join(b, 14, 8);
             }}),
    [](const ::testing::TestParamInfo<Play>& info) { return std::string(info.param.name); });

TEST_F(BoardState, AResumedPuzzleGoesOnJoining) {
    auto a = Start();
    Join(*a, 6, 5);
    ASSERT_EQ(a->SavePuzzleState(player.c_str(), 786432), PUZZLE_PIECES_SYSTEM::kStateOk);
    auto b = Resume(player + "/1.pzl");
    // A new join gets a number above every saved one.
    Join(*b, 7, 6);
    // After the resume the next join gets number 2. The whole group, piece 5 included, takes it.
    EXPECT_EQ(b->allPieces[7]->group, 2);
    EXPECT_EQ(b->allPieces[5]->group, 2);
    EXPECT_EQ(b->joins, 2);
    // 12 pieces, and two joins each merge one piece into the group: 12 − 2 = 10 units.
    EXPECT_EQ(b->unitsLeft, 10);
}

TEST_F(BoardState, AnotherResolutionAsksFirst) {
    auto a = Start();
    Join(*a, 6, 5);
    ASSERT_EQ(a->SavePuzzleState(player.c_str(), 786432), PUZZLE_PIECES_SYSTEM::kStateOk);
    auto same = Resume(player + "/1.pzl", 786432);
    EXPECT_FALSE(same->waitsForAnswer);
    EXPECT_TRUE(same->TakeEvents().empty());
    // A different resolution code makes the board wait, with a single OtherScreenSize event.
    auto other = Resume(player + "/1.pzl", 2073600);
    ASSERT_TRUE(other->waitsForAnswer);
    EXPECT_EQ(other->TakeEvents(), std::vector<GAME::BoardEvent>{GAME::BoardEvent::OtherScreenSize});
    // The board waits for the answer: nothing moves meanwhile.
    const JST::fPOINT before = Pos(other->allPieces[0]);
    // Even with a tenth of a second passed, a waiting board reports nothing, moves nothing and
    // adds no play time.
    SetDt(0.1f);
    EXPECT_EQ(Frame(*other), PUZZLE_PIECES_SYSTEM::kNothing);
    EXPECT_EQ(Pos(other->allPieces[0]).x, before.x);
    EXPECT_EQ(other->playTime, a->playTime);
}

TEST_F(BoardState, ANewPuzzleNeverTakesAnotherPuzzlesSave) {
    const int32_t old = GAME::TheConfig().C_MAX_SAVES;
    // Slot 1 holds a file that is not a save. The first puzzle must go to slot 2, and the second
    // finds no free slot under a limit of 3.
    GAME::TheConfig().C_MAX_SAVES = 3;
    testsupport::WriteFile(player + "/1.pzl", "first");
    auto a = Start();
    Join(*a, 6, 5);
    EXPECT_EQ(a->SavePuzzleState(player.c_str(), 0), PUZZLE_PIECES_SYSTEM::kStateOk);
    EXPECT_EQ(a->saveName, player + "/2.pzl");
    auto b = Start();
    Join(*b, 1, 0);
    EXPECT_EQ(b->SavePuzzleState(player.c_str(), 0), PUZZLE_PIECES_SYSTEM::kNoFreeSlot);
    // The refused save touched neither slot.
    EXPECT_EQ(testsupport::ReadFile(player + "/1.pzl"), "first");
    // regCg in the saved text carries the join count, 1 after one join.
    EXPECT_NE(testsupport::ReadFile(player + "/2.pzl").find("regCg=\"1\""), std::string::npos);
    // The puzzle that came from slot 2 is still saved over its own file.
    EXPECT_EQ(a->SavePuzzleState(player.c_str(), 0), PUZZLE_PIECES_SYSTEM::kStateOk);
    // Only non-fatal checks run before this line, so the old limit is always restored.
    GAME::TheConfig().C_MAX_SAVES = old;
}

// A failed write, however it fails, keeps the earlier save whole.
struct Fault {
    const char* name;
    // inject sets the fault up before the save and lift removes it after. Both get the save's
    // path.
    std::function<void(const std::string& target)> inject;
    std::function<void(const std::string& target)> lift;
};

class FailedWrite : public BoardState, public ::testing::WithParamInterface<Fault> {};

TEST_P(FailedWrite, LeavesTheOldSaveIntact) {
    auto a = Start();
    Join(*a, 6, 5);
    ASSERT_EQ(a->SavePuzzleState(player.c_str(), 0), PUZZLE_PIECES_SYSTEM::kStateOk);
    const std::string file = player + "/1.pzl";
    const std::string old = testsupport::ReadFile(file);
    // A second join makes the next save's text differ from the kept one.
    Join(*a, 7, 6);

    GetParam().inject(file);
    const int r = a->SavePuzzleState(player.c_str(), 0);
    // The fault is lifted before any check, so reading the file and retrying the save run without
    // it.
    GetParam().lift(file);

    EXPECT_EQ(r, PUZZLE_PIECES_SYSTEM::kStateFailed);
    EXPECT_FALSE(a->stateError.empty());
    EXPECT_EQ(testsupport::ReadFile(file), old);
    SAVED_PUZZLE back;
    std::string why;
    EXPECT_TRUE(SAVED_PUZZLE::Load(file.c_str(), back, why)) << why;
    // The player can try again once the fault is gone.
    EXPECT_EQ(a->SavePuzzleState(player.c_str(), 0), PUZZLE_PIECES_SYSTEM::kStateOk);
    // The retry writes the two-join state.
    EXPECT_NE(testsupport::ReadFile(file).find("regCg=\"2\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailedWrite,
    ::testing::Values(
        // Nothing can be created beside the save.
        Fault{"CannotCreate", [](const std::string& t) { mkdir((t + ".tmp").c_str(), 0755); },
              [](const std::string& t) { rmdir((t + ".tmp").c_str()); }},
        // The disk fills up in the middle of the write.
        Fault{"DiskFull",
              [](const std::string&) {
                  // With SIGXFSZ ignored, going past the file size limit makes the write fail with
                  // an error instead of ending the process. The soft limit of 300 bytes cuts the
                  // save off partway.
                  signal(SIGXFSZ, SIG_IGN);
                  rlimit l{};
                  getrlimit(RLIMIT_FSIZE, &l);
                  l.rlim_cur = 300;
                  setrlimit(RLIMIT_FSIZE, &l);
              },
              [](const std::string&) {
                  rlimit l{};
                  getrlimit(RLIMIT_FSIZE, &l);
                  // Raises the soft limit to the hard maximum, then gives SIGXFSZ its default
                  // action again.
                  l.rlim_cur = l.rlim_max;
                  setrlimit(RLIMIT_FSIZE, &l);
                  signal(SIGXFSZ, SIG_DFL);
              }}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// A damaged save is refused, the board stays empty and the file untouched.
struct Refusal {
    const char* name;
    // Returns the damaged file text, made either from the loaded save s or from the file's own
    // text.
    std::function<std::string(SAVED_PUZZLE&, const std::string& text)> damage;
};

class RefusedSave : public BoardState, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedSave, LeavesTheFileAsItWas) {
    std::unique_ptr<PUZZLE_PIECES_SYSTEM> a;
    SAVED_PUZZLE s;
    ASSERT_NO_FATAL_FAILURE(SaveWithOneJoin(a, s));
    const std::string file = FirstSave();
    const std::string damaged = GetParam().damage(s, testsupport::ReadFile(file));
    testsupport::WriteFile(file, damaged);
    // The modification time, down to nanoseconds, proves the refused load never wrote the file.
    struct stat before {};
    stat(file.c_str(), &before);

    PUZZLE_PIECES_SYSTEM b(window->context());
    // Resolution code 0, as in the save.
    EXPECT_EQ(b.LoadPuzzleState(file.c_str(), &profile, 0), PUZZLE_PIECES_SYSTEM::kStateFailed);
    EXPECT_FALSE(b.stateError.empty());
    EXPECT_TRUE(b.allPieces.empty());
    EXPECT_NE(b.state, PUZZLE_PIECES_SYSTEM::kPlaying);
    EXPECT_EQ(testsupport::ReadFile(file), damaged);
    struct stat after {};
    stat(file.c_str(), &after);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedSave,
    ::testing::Values(
        Refusal{"NotXml", [](SAVED_PUZZLE&, const std::string&) { return std::string("\x89PNG garbage"); }},
        Refusal{"WrongRoot", [](SAVED_PUZZLE&, const std::string& t) {
            // Renames the root element, opening and closing tags alike.
            std::string x = t;
            x.replace(x.find("<Save"), 5, "<Evil");
            x.replace(x.find("</Save>"), 7, "</Evil>");
            return x;
        }},
        Refusal{"SideCountOutOfRange", [](SAVED_PUZZLE& s, const std::string&) { s.sideCount = 100; return s.Write(); }},
        Refusal{"OtherSideCount", [](SAVED_PUZZLE& s, const std::string&) { s.sideCount = 4; return s.Write(); }},
        Refusal{"DistortionOutOfRange", [](SAVED_PUZZLE& s, const std::string&) { s.distortion = 250; return s.Write(); }},
        Refusal{"OnePieceMissing", [](SAVED_PUZZLE& s, const std::string&) { s.pieces.pop_back(); return s.Write(); }},
        Refusal{"OnePieceTooMany", [](SAVED_PUZZLE& s, const std::string&) { s.pieces.push_back(s.pieces[0]); return s.Write(); }},
        Refusal{"RotationOutOfRange", [](SAVED_PUZZLE& s, const std::string&) { s.pieces[3].rotation = 7; return s.Write(); }},
        Refusal{"GroupAboveCounter", [](SAVED_PUZZLE& s, const std::string&) { s.pieces[3].group = 99; return s.Write(); }},
        Refusal{"PositionNotFinite", [](SAVED_PUZZLE&, const std::string& t) {
            // Replaces the first posx value with nan.
            std::string x = t;
            const size_t at = x.find("posx=\"") + 6;
            x.replace(at, x.find('"', at) - at, "nan");
            return x;
        }},
        Refusal{"GroupedPieceInPocket", [](SAVED_PUZZLE& s, const std::string&) { s.pieces[5].inPocket = true; return s.Write(); }},
        Refusal{"NoPicture", [](SAVED_PUZZLE& s, const std::string&) { s.image.clear(); return s.Write(); }},
        Refusal{"PictureNotInPack", [](SAVED_PUZZLE& s, const std::string&) { s.image = "gone.png"; return s.Write(); }},
        Refusal{"NotAPicturePack", [](SAVED_PUZZLE& s, const std::string&) { s.pack = "/etc"; return s.Write(); }},
        Refusal{"NoPack", [](SAVED_PUZZLE& s, const std::string&) { s.pack.clear(); return s.Write(); }},
        Refusal{"AllJoined", [](SAVED_PUZZLE& s, const std::string&) { for (auto& p : s.pieces) { p.group = 1; p.inPocket = false; } return s.Write(); }},
        Refusal{"GroupInPieces", [](SAVED_PUZZLE& s, const std::string&) { s.pieces[6].group = 0; s.pieces[11].group = 1; return s.Write(); }}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Saves at the edges of what a load accepts: each resumes, takes a drop and a
// join, and its save loads again.
struct Edge {
    const char* name;
    std::function<void(SAVED_PUZZLE&)> make;
    // Runs extra checks on the resumed board after the drop and joins.
    std::function<void(PUZZLE_PIECES_SYSTEM&)> check; // after the join
};

class EdgeSave : public BoardState, public ::testing::WithParamInterface<Edge> {};

TEST_P(EdgeSave, ResumesPlaysAndSavesAgain) {
    std::unique_ptr<PUZZLE_PIECES_SYSTEM> a;
    SAVED_PUZZLE s;
    ASSERT_NO_FATAL_FAILURE(SaveWithOneJoin(a, s));
    const std::string file = FirstSave();
    GetParam().make(s);
    testsupport::WriteFile(file, s.Write());

    auto b = Resume(file, 0);
    ASSERT_EQ(b->state, PUZZLE_PIECES_SYSTEM::kPlaying);
    // Set by hand because some edits, such as far pieces, may make the board ask.
    b->waitsForAnswer = false; // answered: go on
    // A drop through the pointer, then a join beside the group.
    SetDt(0.016f);
    // A drop through the pointer first, so the board is played, not only loaded.
    Drop(*b, 3, 700, 600);
    Join(*b, 7, 6);
    // A piece far from every other one still lets the others join.
    Piece(*b, 0)->SetPos(-999999, -999999);
    Join(*b, 10, 6);
    // Points stay within 0 and kMaxScore even from a save already at the top.
    EXPECT_LE(b->points, SAVED_PUZZLE::kMaxScore);
    EXPECT_GE(b->points, 0);
    GetParam().check(*b);

    ASSERT_EQ(b->SavePuzzleState(player.c_str(), 0), PUZZLE_PIECES_SYSTEM::kStateOk) << b->stateError;
    SAVED_PUZZLE again;
    std::string why;
    // The save written after play must itself pass a load, and resume with the same join count.
    EXPECT_TRUE(SAVED_PUZZLE::Load(file.c_str(), again, why)) << why;
    auto c = Resume(file, 0);
    EXPECT_EQ(c->joins, b->joins);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EdgeSave,
    ::testing::Values(
        Edge{"LargestGroupCounter",
             [](SAVED_PUZZLE& s) {
                 // The counter and every grouped piece sit at kMaxGroup. A new join must not take
                 // the counter past it.
                 s.nextGroup = SAVED_PUZZLE::kMaxGroup;
                 for (auto& p : s.pieces)
                     if (p.group != 0) p.group = SAVED_PUZZLE::kMaxGroup;
             },
             [](PUZZLE_PIECES_SYSTEM& b) {
                 EXPECT_LE(b.nextGroup, SAVED_PUZZLE::kMaxGroup);
                 EXPECT_EQ(b.allPieces[10]->group, b.allPieces[5]->group);
             }},
        Edge{"FarPieces",
             [](SAVED_PUZZLE& s) {
                 // Coordinates far off the board, one of them exactly at −kMaxCoordinate.
                 s.pieces[0].x = 100000;
                 s.pieces[1].y = -SAVED_PUZZLE::kMaxCoordinate;
                 s.pieces[11].x = -999999;
             },
             [](PUZZLE_PIECES_SYSTEM&) {}},
        Edge{"HighestScore",
             [](SAVED_PUZZLE& s) {
                 s.score = SAVED_PUZZLE::kMaxScore;
                 s.speedSum = SAVED_PUZZLE::kMaxScore;
             },
             [](PUZZLE_PIECES_SYSTEM& b) {
                 EXPECT_EQ(b.points, SAVED_PUZZLE::kMaxScore);
                 EXPECT_EQ(b.speedSum, SAVED_PUZZLE::kMaxScore);
             }},
        Edge{"AJoinAMomentAfterTheLast",
             [](SAVED_PUZZLE& s) { s.sinceJoin = 1e-40; },
             [](PUZZLE_PIECES_SYSTEM& b) { EXPECT_GT(b.points, 0); }}),
    [](const ::testing::TestParamInfo<Edge>& info) { return std::string(info.param.name); });

TEST_F(BoardState, ASaveFromALargerScreenIsScaledOntoThisOneAndSaysSo) {
    std::unique_ptr<PUZZLE_PIECES_SYSTEM> a;
    SAVED_PUZZLE s;
    ASSERT_NO_FATAL_FAILURE(SaveWithOneJoin(a, s));
    const std::string file = FirstSave();
    // A save records the board size of the screen it was made on.
    EXPECT_EQ(s.boardWidth, Game->GetScreenWidth());
    EXPECT_EQ(s.boardHeight, Game->GetScreenHeight());
    // As if saved on a screen twice as large, with a piece near its far corner.
    s.boardWidth *= 2;
    s.boardHeight *= 2;
    // Piece 11 sits 60 pixels from the far corner of the doubled board. Scaled by half onto this
    // screen, that becomes 30 pixels from this screen's corner.
    s.pieces[11].x = s.boardWidth - 60;
    s.pieces[11].y = s.boardHeight - 60;
    // The gap inside the group of 5 and 6 must come back unscaled, so the group stays joined after
    // the move.
    const double groupGap = s.pieces[6].x - s.pieces[5].x;
    testsupport::WriteFile(file, s.Write());

    auto b = Resume(file, 0); // the same resolution code: only the size tells
    // A size that differs makes the board ask, even with the same resolution code.
    EXPECT_TRUE(b->waitsForAnswer);
    EXPECT_EQ(Pos(b->allPieces[11]).x, static_cast<float>(Game->GetScreenWidth() - 30));
    EXPECT_EQ(Pos(b->allPieces[11]).y, static_cast<float>(Game->GetScreenHeight() - 30));
    EXPECT_EQ(Pos(b->allPieces[6]).x - Pos(b->allPieces[5]).x, static_cast<float>(groupGap));
}

// A big count is cut from the picture's sharp copy (here 1,200 x 900 beside
// a 400 x 300 board picture) with 48-pixel cells; its save names that source
// and size, and resumes from them.
TEST_F(BoardState, ABigCutComesFromTheSharpCopyAndResumesFromIt) {
    constexpr uint32_t kSharpColour = 0xFF20C040u; // the board picture has no blue
    // The sharp copy is one flat colour, so any pixel of the board picture shows which source was
    // cut.
    std::vector<uint32_t> px(1200 * 900, kSharpColour);
    ASSERT_TRUE(testsupport::GlWindow::SavePng(dir / "sharp.png", px, 1200, 900));
    ASSERT_EQ(tools::WritePack(dir / "hi", "sharp-secret", {{"pic.png", testsupport::ReadFile(dir / "sharp.png")}}), "");
    ScopedText hiPack(GAME::TheConfig().C_NAME_PACK_IMAGE_BIG, dir / "hi"),
        hiPassword(GAME::TheConfig().C_PAS_IMAGE_BIG, "sharp-secret");

    auto a = Start("pic.png", 16);
    // 28 rows of 48 pixels take 1,344 of the copy's 900 (x 1.49); 29 would not do.
    EXPECT_EQ(a->MostSideCount(), 28);
    // 21 × 48 = 1,008 and 16 × 48 = 768. That is the cut size the picture is made at, and the
    // 48-pixel cell.
    ASSERT_EQ(a->cols, 21);
    ASSERT_EQ(a->rows, 16);
    EXPECT_EQ(a->cutPack, std::string(dir / "hi"));
    EXPECT_EQ(a->cutSize, JST::iPOINT(1008, 768));
    EXPECT_EQ(zem->GetTextureWH(a->picture->GetTexture()), JST::iPOINT(1008, 768));
    EXPECT_EQ(a->allPieces.front()->cell, JST::iPOINT(48, 48));
    {
        const auto* pixels = static_cast<const uint32_t*>(zem->TextureLock(a->picture->GetTexture()));
        ASSERT_NE(pixels, nullptr);
        // Row 384, column 504 is the centre of the 1,008 x 768 picture. It holds the sharp colour,
        // so the copy was used.
        EXPECT_EQ(pixels[384 * 1008 + 504], kSharpColour);
        zem->TextureUnlock(a->picture->GetTexture());
    }
    // Every piece apart from the others (farther than the snap reaches on a
    // board seen zoomed out) and where a resumed board keeps it.
    for (PUZZLE_PIECES* p : a->allPieces) p->SetPos(100 + 72 * p->col, 100 + 72 * p->row);
    // The join is made after the spread, so only pieces 0 and 1 are grouped.
    Join(*a, 1, 0);
    ASSERT_EQ(a->SavePuzzleState(player.c_str(), 786432), PUZZLE_PIECES_SYSTEM::kStateOk) << a->stateError;

    auto b = Resume(FirstSave());
    ASSERT_EQ(b->allPieces.size(), a->allPieces.size());
    EXPECT_EQ(b->cutPack, a->cutPack);
    EXPECT_EQ(b->cutSize, a->cutSize);
    // The resumed board rebuilds the picture at the saved cut size from the saved source.
    EXPECT_EQ(zem->GetTextureWH(b->picture->GetTexture()), JST::iPOINT(1008, 768));
    EXPECT_EQ(a->joins, 1);
    EXPECT_EQ(b->joins, 1);
    for (size_t k = 0; k < a->allPieces.size(); ++k) {
        EXPECT_EQ(b->allPieces[k]->cell, a->allPieces[k]->cell) << k;
        EXPECT_EQ(Pos(b->allPieces[k]).x, Pos(a->allPieces[k]).x) << k;
        EXPECT_EQ(Pos(b->allPieces[k]).y, Pos(a->allPieces[k]).y) << k;
    }

    // Without its sharp copy the board picture is enlarged instead, and the
    // image options stop at the usual count.
    ScopedText gone(GAME::TheConfig().C_NAME_PACK_IMAGE_BIG, dir / "no-such-pack");
    auto c = Start("pic.png", 16);
    EXPECT_EQ(c->MostSideCount(), GAME::kUsualSideCount);
    // The 400 x 300 picture is enlarged to the same 1,008 x 768, and the grid is still 21 x 16.
    EXPECT_EQ(zem->GetTextureWH(c->picture->GetTexture()), JST::iPOINT(1008, 768));
    EXPECT_EQ(c->allPieces.size(), 21u * 16u);
}

// Counts of the usual range are cut from the board picture as they always were.
TEST_F(BoardState, AUsualCountIsCutFromTheBoardPicture) {
    // 15 is within the usual range: no sharp source is named, the cut size stays 0 x 0 and the
    // picture keeps 400 x 300.
    auto a = Start("pic.png", 15);
    EXPECT_TRUE(a->cutPack.empty());
    EXPECT_EQ(a->cutSize, JST::iPOINT(0, 0));
    EXPECT_EQ(zem->GetTextureWH(a->picture->GetTexture()), JST::iPOINT(400, 300));
}

TEST_F(BoardState, ThePicturePackOpensWithThePicturePassword) {
    // The level pack's password differs here: a save must still load.
    auto a = Start();
    Join(*a, 6, 5);
    ASSERT_EQ(a->SavePuzzleState(player.c_str(), 0), PUZZLE_PIECES_SYSTEM::kStateOk);
    auto b = Resume(player + "/1.pzl", 0);
    EXPECT_EQ(b->allPieces.size(), 12u);
    // The load does not leave the pack selected.
    EXPECT_EQ(ZEM::ifile.currentPack, nullptr);
}

TEST_F(BoardState, AnOwnPicturesSaveNamesItsStoredFileAndWaitsForItsReturn) {
    const std::string store = dir / "own/.store", name = "photo-0123456789abcdef.jpg";
    // Creates the hidden store folder with its parents through the shell.
    ASSERT_EQ(system(("mkdir -p '" + store + "'").c_str()), 0);
    testsupport::WriteFile(store + "/" + name, testsupport::ReadFile(dir / "pic.png"));
    GAME::SetOwnPicturesFolder(dir / "own");
    auto a = std::make_unique<PUZZLE_PIECES_SYSTEM>(window->context());
    // Selecting the own-pictures pack makes Init look the name up in the store.
    ZEM::ifile.currentPack = GAME::OWN_PICTURES::kPackName;
    a->Init(name.c_str(), 3, 0, &profile, false, 0.0f, 0);
    ZEM::ifile.currentPack = nullptr;
    a->SetSmImg("photo-0123456789abcdef-thumb.jpg");
    a->state = PUZZLE_PIECES_SYSTEM::kToCut;
    a->Update(Dt());
    Spread(*a);
    ASSERT_EQ(a->allPieces.size(), 12u) << "the stored picture was not cut";
    Join(*a, 6, 5);
    ASSERT_EQ(a->SavePuzzleState(player.c_str(), 0), PUZZLE_PIECES_SYSTEM::kStateOk);
    const std::string saved = testsupport::ReadFile(FirstSave());
    // The save names the stored file by its quoted file name, never by a path of this machine.
    EXPECT_NE(saved.find("\"" + name + "\""), std::string::npos) << saved;
    EXPECT_EQ(saved.find(dir.path()), std::string::npos) << "a path of this machine in the save";

    // Taken out of the book: the save is refused as waiting for its picture,
    // and stays as it was.
    ASSERT_EQ(std::rename((store + "/" + name).c_str(), (dir / "away.jpg").c_str()), 0);
    PUZZLE_PIECES_SYSTEM gone(window->context());
    EXPECT_EQ(gone.LoadPuzzleState(FirstSave().c_str(), &profile, 0), PUZZLE_PIECES_SYSTEM::kStateFailed);
    EXPECT_TRUE(gone.pictureMissing);
    EXPECT_EQ(testsupport::ReadFile(FirstSave()), saved);
    ASSERT_EQ(std::rename((dir / "away.jpg").c_str(), (store + "/" + name).c_str()), 0);
    // Once the file is back, the same save resumes with its join.
    auto b = Resume(FirstSave(), 0);
    EXPECT_FALSE(b->pictureMissing);
    EXPECT_EQ(a->joins, 1);
    EXPECT_EQ(b->joins, 1);
    GAME::SetOwnPicturesFolder("");
}

TEST_F(BoardState, OnlyACutBoardIsSaved) {
    PUZZLE_PIECES_SYSTEM b(window->context());
    // A board that was never cut is refused, and no slot file is made.
    EXPECT_EQ(b.SavePuzzleState(player.c_str(), 0), PUZZLE_PIECES_SYSTEM::kStateFailed);
    EXPECT_FALSE(testsupport::ReadFile(player + "/1.pzl").size());
}

} // namespace
} // namespace boardtest

namespace boardtest {
namespace {

TEST_F(BoardState, AFinishedPuzzleForgetsItsSave) {
    auto a = Start();
    Join(*a, 6, 5);
    ASSERT_EQ(a->SavePuzzleState(player.c_str(), 0), PUZZLE_PIECES_SYSTEM::kStateOk);
    // A foreign slot 2 file, to show that forgetting touches only this puzzle's own file.
    testsupport::WriteFile(player + "/2.pzl", "another puzzle's save");
    auto b = Resume(player + "/1.pzl", 0);
    // Deletes the board's own save file and clears saveName.
    b->ForgetSave();
    EXPECT_TRUE(b->saveName.empty());
    EXPECT_TRUE(testsupport::ReadFile(player + "/1.pzl").empty());
    EXPECT_EQ(testsupport::ReadFile(player + "/2.pzl"), "another puzzle's save");
    // A second call, with no save name left, must do nothing harmful.
    b->ForgetSave(); // nothing left to delete
}

} // namespace
} // namespace boardtest

namespace boardtest {
namespace {

// An autosave holds the board as a save does; resumed, the puzzle goes on as
// the save it came from (or as a new one), never as the autosave itself.
TEST_F(BoardState, AnAutosaveResumesAsTheSaveItContinues) {
    // The autosave's path inside the player's folder.
    const std::string autosave = GAME::AUTOSAVE::PathIn(player + "/");
    struct Case {
        const char* name;
        bool fromSave;
        std::string expectedSave;
    } cases[] = {{"a new puzzle", false, ""}, {"a resumed save", true, FirstSave()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with slot 1 free.
        std::remove(FirstSave().c_str());
        auto a = Start();
        Join(*a, 6, 5);
        if (c.fromSave) {
            ASSERT_EQ(a->SavePuzzleState(player.c_str(), 786432), PUZZLE_PIECES_SYSTEM::kStateOk);
            // The resumed board replaces a, so it carries slot 1 as its save name.
            a = Resume(FirstSave());
        }
        Join(*a, 7, 6);
        {
            // The writer is kept in its own block, so it is gone before the autosave is read back.
            GAME::AUTOSAVE writer;
            writer.Write(autosave, a->Snapshot(786432));
        }
        const std::string before = c.fromSave ? testsupport::ReadFile(FirstSave()) : "";
        auto b = Resume(autosave);
        // Empty for a new puzzle; slot 1 for the puzzle that was resumed from it.
        EXPECT_EQ(b->saveName, c.expectedSave);
        EXPECT_EQ(b->joins, 2);
        for (size_t k = 0; k < a->allPieces.size(); ++k) {
            EXPECT_EQ(b->allPieces[k]->group, a->allPieces[k]->group) << k;
            EXPECT_EQ(b->allPieces[k]->destination.x, a->allPieces[k]->destination.x) << k;
        }
        // Nothing but the autosave was written.
        if (c.fromSave) {
            EXPECT_EQ(testsupport::ReadFile(FirstSave()), before);
        }
        // Saved for later, it lands on the save it continues, or a free slot.
        ASSERT_EQ(b->SavePuzzleState(player.c_str(), 786432), PUZZLE_PIECES_SYSTEM::kStateOk);
        // The new puzzle lands in slot 1 because it is free again; the resumed one goes back to
        // its own slot.
        EXPECT_EQ(b->saveName, FirstSave());
        EXPECT_NE(testsupport::ReadFile(FirstSave()).find("regCg=\"2\""), std::string::npos);
        // The ordinary save carries no from= attribute.
        EXPECT_EQ(testsupport::ReadFile(FirstSave()).find("from="), std::string::npos);
    }
}

TEST_F(BoardState, TheLayoutFingerprintChangesWithEveryMoveAndOnlyThen) {
    auto a = Start();
    const uint64_t still = a->LayoutFingerprint();
    // Reading the fingerprint twice with nothing moved gives the same value.
    EXPECT_EQ(a->LayoutFingerprint(), still);
    PUZZLE_PIECES* p = a->allPieces[3];
    // A move of 7 pixels must change the fingerprint, and so must a turn on this board, which was
    // cut without rotation.
    p->SetPos(p->GetPosX() + 7, p->GetPosY());
    const uint64_t moved = a->LayoutFingerprint();
    EXPECT_NE(moved, still);
    TurnTo(a->allPieces[4], 2);
    EXPECT_NE(a->LayoutFingerprint(), moved);
}

TEST_F(BoardState, TheViewIsSavedAndComesBackOnResume) {
    struct Case {
        const char* name;
        // What becomes of the saved text before the resume.
        std::function<void(std::string&)> edit;
        bool viewBack; // the saved view, else the whole board
    } cases[] = {
        {"as saved", [](std::string&) {}, true},
        {"an older save without a view",
         [](std::string& t) {
             // Erases each attribute from the space before its name through the closing quote of
             // its value.
             for (const char* name : {" zoom=", " viewX=", " viewY="}) {
                 const size_t at = t.find(name);
                 ASSERT_NE(at, std::string::npos) << name;
                 t.erase(at, t.find('"', t.find('"', at) + 1) + 1 - at);
             }
         },
         false},
        {"a damaged view",
         [](std::string& t) {
             // An x right after the opening quote makes the zoom value unreadable. The whole view
             // is then dropped, not just the zoom.
             const size_t at = t.find(" zoom=\"");
             ASSERT_NE(at, std::string::npos);
             t.insert(at + 7, "x");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PUZZLE_PIECES_SYSTEM> a;
        SAVED_PUZZLE s;
        a = Start();
        Join(*a, 6, 5);
        // Zoom 2 with the offset moved to −300, −200.
        a->view.Set(2.0f, JST::fPOINT(-300.0f, -200.0f));
        ASSERT_EQ(a->SavePuzzleState(player.c_str(), 786432), PUZZLE_PIECES_SYSTEM::kStateOk);
        std::string text = testsupport::ReadFile(FirstSave());
        c.edit(text);
        testsupport::WriteFile(FirstSave(), text);
        auto b = Resume(FirstSave());
        if (c.viewBack) {
            EXPECT_FLOAT_EQ(b->view.Zoom(), 2.0f);
            EXPECT_FLOAT_EQ(b->view.Offset().x, -300.0f);
            EXPECT_FLOAT_EQ(b->view.Offset().y, -200.0f);
        } else {
            EXPECT_TRUE(b->view.IsIdentity());
        }
        // The pieces are where they were whatever became of the view.
        for (size_t k = 0; k < a->allPieces.size(); ++k)
            EXPECT_EQ(b->allPieces[k]->GetPosX(), a->allPieces[k]->GetPosX()) << k;
        // The slot is removed, so the next case saves into 1.pzl again.
        std::remove(FirstSave().c_str());
    }
}

} // namespace
} // namespace boardtest
