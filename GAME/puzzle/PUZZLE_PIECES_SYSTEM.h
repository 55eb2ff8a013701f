#pragma once
// The puzzle board: it owns the picture and the pieces, cuts the picture,
// draws them, hands the pointer and keys to its input part (BoardInput),
// snaps fitting neighbours together into groups, and reports what happened
// to the main screen (the value of Update, and its events).
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "render/JST.h"
#include "config/GameContext.h"
#include "puzzle/BoardInput.h"
#include "puzzle/BoardModel.h"
#include "puzzle/BoardOverview.h"
#include "puzzle/BoardView.h"
#include "app/JSTTypes.h"
#include "puzzle/KeyboardPlay.h"
#include "puzzle/PUZZLE_CUT.h"
#include "puzzle/PUZZLE_PIECES.h"
#include "puzzle/PUZZLE_SCATTER.h"
#include "puzzle/SAVED_PUZZLE.h"

class JSPRITE;

namespace ZEM {
class PARTIC;
class PARTIC_CIRCLE;
class ST_INPUT;
class TextureAtlas;
}

namespace GAME {

class FLUING_FRAME;
class PUZZLE_POCKET;

// The part of the scene texture the magnifier shows, in texture coordinates.
// The width the white passe-partout adds around the picture the image
// options show, at the picture's scale.
constexpr int kPassePartout = 65;

// The picture the image options show, with its passe-partout: fitted (never
// enlarged) into the screen above the options panel and clear of the screen's
// edges by 5 % of the screen's height, centred in that room.
struct PreviewPlace {
    float scale = 1.0f;
    JST::iPOINT centre{0, 0};
};
PreviewPlace FitPreview(JST::iPOINT picture, JST::iPOINT screen, int availableHeight);

// The password of one of the game's picture packs (the own pictures' store
// included), nullptr for any other name: a save may only open these.
const char* PicturePackPassword(const std::string& pack);

struct MAGNIFIER_SOURCE {
    float u0, v0, u1, v1;
};
class PUZZLE_SCORE;

class PUZZLE_PIECES_SYSTEM : public BoardModel, private PIECE_SINK, private BoardInputHost {
public:
    GameContext ctx;

    // Values of Update.
    enum : int {
        kNothing = BoardInput::kNothing,
        kAssembled = 1,
        kCompleted = 54,
        kBackToMenu = -8,
        kHintOff = BoardInput::kHintOff,
        kFlyFrameOff = BoardInput::kFlyFrameOff,
        kMagnifierOff = BoardInput::kMagnifierOff,
        kSecondHelpPage = BoardInput::kSecondHelpPage,
    };

    // The board reaches the renderer, the clock and the input through ctx.
    explicit PUZZLE_PIECES_SYSTEM(const GameContext& ctx);
    ~PUZZLE_PIECES_SYSTEM() override;
    PUZZLE_PIECES_SYSTEM(const PUZZLE_PIECES_SYSTEM&) = delete;
    PUZZLE_PIECES_SYSTEM& operator=(const PUZZLE_PIECES_SYSTEM&) = delete;

    // One frame of play, dt seconds after the last one.
    int Update(float dt);
    // Moves the particles of the effects on: every frame the main screen
    // runs, dialogs over the board or not, so that they die away.
    void UpdateEmitters(float dt);
    int Render();
    virtual int Message(int) { return 0; }
    void PostRender();
    // The part of the window, in whole pixels, that the board's background
    // hides entirely while the board is played; false when it hides nothing
    // for sure (not playing, or a background that lets anything through).
    // What lies under it there need not be drawn.
    bool HiddenByBackground(int& x0, int& y0, int& x1, int& y1) const;

    // Loads the picture (from the current pack, if one is selected) and lays
    // it out; the cut happens when state reaches 3. reserved has no effect.
    void Init(const char* image, int sideCount, int availableHeight, PUZZLE_PLAYER_PROFILE* profile,
              bool rotation, float distortion, int reserved);
    void SetOptions(int sideCount, float distortion, bool rotation, int reserved);
    void SetSmImg(const char* name);
    void SetClip(int w, int h);
    void SetSize(float sx, float sy);
    void SetColored(int colour);
    void Reset(int availableHeight);
    void Exit() {}

    // The piece under a point, by its outline: its place in the play order plus 1, 0 for none.
    int WhoIn(int x, int y) override;

    // Cutting
    // The whole cut: the picture into pieces, their art and places.
    int Narezator();
    void DrawGrid(unsigned long colour, int thick, unsigned long texture);
    void DrawGrid3px(unsigned long colour);
    void SmoothAlpha(unsigned long texture);
    void CompleteVectorBorder();

    // The counters of a fresh board, or of one just loaded.
    void ResetRegistr();
    bool TestFastCollector(int index) override;
    void BorderToCenter();

    // The board routine, every playing frame.
    void Routin(float dt);

    // Saving and resuming. SavePuzzleState writes the puzzle into the
    // player's folder: over its own save when it came from one, else into the
    // first free slot; never over another puzzle's save. LoadPuzzleState
    // rebuilds a fresh board from a save, or refuses a damaged one and leaves
    // the file as it is. Why the last one failed is in stateError.
    enum : int { kStateOk = 1, kStateFailed = -1, kNoFreeSlot = -2 };
    int SavePuzzleState(const char* playerDir, int resolution);
    // The puzzle as a save holds it, every piece where it will rest (cheap:
    // no text is made; for writing off the main thread).
    SAVED_PUZZLE Snapshot(int resolution) const;
    int LoadPuzzleState(const char* file, PUZZLE_PLAYER_PROFILE* player, int resolution);
    // A finished puzzle leaves the list of saves: its save file is deleted.
    void ForgetSave();
    // With KUSOCHKI_LOG_PLACES set, prints where every piece rests, so tests
    // driving the real game can find pieces on the screen.
    void LogPieces() const override;

    // Pocket: selected loose pieces go into (on) or out of the pocket; a
    // group leaves it.
    void VK(bool on) override;
    bool PocketOpen() const override;
    bool MouseInPocket() const override;
    // Where pieces in the pocket are drawn relative to their stored place.
    JST::fPOINT PocketOffset() const;

    // Tools. Each returns whether the tool is on afterwards.
    bool Help();
    void Sort();
    bool SetMagnifer();
    bool bShowFrame();
    void SetFrame();
    bool SetBorder();
    bool bShowLitleFrame();
    void RenderLitleFrame();
    // The 140 x 105 logical pixels around (mx, my) in the scene texture of
    // texW x texH pixels, onto which a w x h logical screen is drawn scaled by
    // (sx, sy) and shifted by offset. Kept inside the drawn screen, so the
    // glass never shows texels smeared from beyond its edges.
    static MAGNIFIER_SOURCE MagnifierSource(float mx, float my, int w, int h, float sx, float sy,
                                            JST::iPOINT offset, int texW, int texH);

    // Short-lived effects; the board owns them.
    void eAdd(JST::STE* effect);
    void UpdateEffects();
    void RenderEffects();
    // A floating text, a spark to the score, and both with a glue burst (a join).
    void eCreateExpense(const char* text, int x, int y);
    void eCreateBulletPartic(int x, int y);
    void eCreateGlue(int x, int y, const char* text);

    // The loaded picture's own size, before it was laid out for the board.
    JST::iPOINT shownSize{0, 0};
    // A big cut: the pack its sharp source came from and the picture's size
    // on the board; empty and {0, 0} while the board picture itself is cut.
    std::string cutPack;
    JST::iPOINT cutSize{0, 0};
    // The most pieces along the shorter side the image options offer for
    // this picture.
    int MostSideCount();

    // Sprites
    JSPRITE* picture = nullptr;
    JSPRITE* background = nullptr;
    JSPRITE* canvas = nullptr;
    JSPRITE* selectionBox = nullptr;
    JSPRITE* bonusSprite = nullptr;
    JSPRITE* snowSprite = nullptr;
    JSPRITE* scorePanel = nullptr;
    JSPRITE* magnifier = nullptr; // shows the scene texture, not owning it

    FLUING_FRAME* flyFrame = nullptr;
    PUZZLE_POCKET* pocket = nullptr;

    PUZZLE_SCORE* score = nullptr;

    std::vector<JST::STE*> effects;
    // The particle emitters of the board's effects: the hint's ring round a
    // piece, the burst of a join and the trail of the sparks flying to the
    // score. Made and freed with the board.
    std::unique_ptr<ZEM::PARTIC_CIRCLE> partHelp;
    std::unique_ptr<ZEM::PARTIC> partGlue;
    std::unique_ptr<ZEM::PARTIC> ePartBullet;
    PUZZLE_CUT cut; // grid values and the cut-point table

    // The board as the screen shows it: zoom and pan. A board no larger than
    // the screen is seen as it is.
    BoardView view;
    // The pointer and keys on the board, turned into moves of the pieces and the view.
    BoardInput input;
    // The board and its margin in board pixels: everything the view may show.
    ViewRect World() const;
    // Sizes the board to hold the picture and room for its pieces (never
    // smaller than the screen's) and fits the view to it.
    void LayOutWorld();
    // A screen point on the board, and a board point on the screen, in whole pixels.
    JST::iPOINT PointOnBoard(int x, int y) const override;
    JST::iPOINT ScreenPoint(JST::fPOINT boardPoint) const override;
    // With KUSOCHKI_LOG_PLACES set, prints the view once it has come to rest
    // somewhere new, so tests can find the board on the screen.
    void LogView();
    // The board's world drawn through the view from here to ViewEnd.
    void ViewBegin();
    void ViewEnd();
    // Which pieces a zoomed view leaves off the screen: none of their pixels
    // can reach it, so they are not drawn. Worked out once a frame.
    void UpdateCulling();
    bool OffScreen(const PUZZLE_PIECES* p) const;
    // What lies over the board where no piece is laid out or sorted to (the
    // play panel), set by the main screen; KeepClear adds the board's own.
    std::vector<SCATTER_RECT> coveredAreas;
    std::vector<SCATTER_RECT> KeepClear() const;
    // The whole board in miniature in the top right corner, shown while the
    // board is larger than the screen; a click there moves the view.
    BoardOverview overview;
    bool OverviewShown() const;
    // Where the miniature lies on the screen, also before it is first shown.
    ViewRect OverviewFrame() const;
    bool magnifierOn = false, frameShown = false, flyFrameShown = false;

    // Effects and completion
    int32_t flashGroup = -1;
    // Runs from 0 to pi over the join flash; advanced once a frame by UpdateShow.
    float flashPhase = 0.0f;
    int32_t borderWalk = -1;
    float borderWalkTime = 0.0f, borderWalkStep = 0.0f;
    int32_t finale = -1;
    float finaleTime = 0.0f;
    int32_t finaleCount = 12;
    float hintTime = 0.0f;

    // The image options' preview: the picture and its passe-partout fitted
    // above the options panel (see FitPreview).
    void ShowPreview(int availableHeight);

private:
    // Cutting into textures
    uint32_t* LockNewTexture(int w, int h, unsigned long* handle) override;
    void UnlockTexture(unsigned long handle) override;
    void AddPiece(const PIECE_OPT& opt, ZEMCUTVECTOR* outline) override;
    void FreePieces();
    void FitPicture(int availableHeight, int pictureHeight);
    // A picture whose finished size would take more than half the board is
    // resampled smaller before it is cut, so the pieces have room to lie.
    void ShrinkToBoard();
    void LayOutBoard();
    // Big cuts: the size of the picture's sharp source ({0, 0} when there is
    // none), read once from its header; the room of the board; the picture
    // replaced by the sharp one before a big cut.
    JST::iPOINT SharpSourceSize();
    JST::iPOINT BoardRoom() const;
    void PrepareCutPicture();
    JST::iPOINT sharpSize{-1, -1}; // not read yet
    bool sharpMade = false;

    // What the input part asks of the board (BoardInputHost).
    bool PocketSliding() const override;
    void PutIntoPocket(PUZZLE_PIECES* p) override;
    bool MagnifierOn() const override { return magnifierOn; }
    void MagnifierOff() override;
    FrameTook FlyFrameInput(float dt) override;
    bool OverviewTakes(JST::fPOINT pointer, int left) override;
    int FlashGroup() const override { return flashGroup; }
    void SelectionBox(int x, int y, int w, int h) override;
    void Play(Sound s) override;

    void DriftIntoBoard(PUZZLE_PIECES* p, float dt);
    void RenderPieces(bool floating);
    // The background, the picture's frame and the resting pieces.
    void RenderRestingLayer();
    // Changes whenever anything the resting layer draws changes.
    uint64_t RestingLayerKey() const;
    uint64_t restingLayerKey = 0;
    bool culling = false;
    ViewRect visibleWithReach;

    // A frame round the keyboard's highlight.
    void RenderHighlight();

    // The miniature: its painting, its drawing.
    void MeasurePieceColours();
    void UpdateOverview(float dt);
    void RenderOverview();
    std::vector<uint32_t> pieceColours; // by piece number, for the miniature
    void RenderRun(int first, int last);

    // Scoring and the completion show
    // A join's sound, burst, floating points and glow; the border's light
    // and the final show when it finished them.
    void ShowJoin(const BoardJoin& join) override;
    void InitScoring();
    void FreeScoring();
    void MakeEmitters();
    void JoinEffects(int x, int y, int gain, int radius);
    void StartBorderWalk();
    void UpdateShow(float dt);
    float GroupOverlay(int number) const;
    void UpdateScore(float dt);
    void RenderScore();
    void RenderParticles();
    void TestAssembleStep();

    // Play tools
    void InitTools();
    void ResetTools();
    void FreeTools();
    int UpdateFlyFrame(float dt);
    void HintSparkles(PUZZLE_PIECES* p);
    void ShowPair(const PUZZLE_PIECES* a, const PUZZLE_PIECES* b);
    void RenderTools();
    void PostRenderTools();
    void RenderMagnifier();

    // Pocket
    int UpdatePocket(float dt);
    void KeepInPocket(PUZZLE_PIECES* p, float dt);
    void PlaceInClosedPocket(PUZZLE_PIECES* p);
    void RenderPocket();
    void RenderPocketButton();

    // The view a frame ago and the one last printed (zoom, offset x, offset y).
    float viewBefore[3] = {1.0f, 0.0f, 0.0f}, viewLogged[3] = {1.0f, 0.0f, 0.0f};
    bool viewShown = false; // ViewBegin pushed the view
    ZEM::TextureAtlas* atlas = nullptr; // where the cut puts piece textures, while it runs
};

} // namespace GAME
