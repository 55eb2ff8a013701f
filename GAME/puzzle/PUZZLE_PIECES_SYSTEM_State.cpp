// Saving an unfinished puzzle into the player's folder and resuming it: the
// picture is cut again (the cut is repeatable) and every piece and counter is
// restored from the file.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "puzzle/AUTOSAVE.h"
#include "config/Config.h"
#include "app/Globals.h"
#include "render/JSPRITE.h"
#include "shell/OwnPictures.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "puzzle/PUZZLE_SCORE.h"
#include "puzzle/SAVED_PUZZLE.h"
#include "platform/iFile.h"
#include "app/Log.h"
#include "app/TestLog.h"

namespace GAME {

namespace {

// Where a resumed puzzle's pieces may lie: a group on the screen; a loose
// piece (or one in the pocket) up to a screen beyond it, from where it
// drifts back onto the board by itself.
SAVED_PUZZLE::PLACE_LIMITS PlaceLimits(const PUZZLE_PIECES_SYSTEM& b) {
    SAVED_PUZZLE::PLACE_LIMITS to;
    to.width = b.ctx.app.GetScreenWidth();
    to.height = b.ctx.app.GetScreenHeight();
    // A board larger than the screen holds groups wherever it reaches.
    const ViewRect world = b.World();
    to.left = std::min(0.0, static_cast<double>(world.left));
    to.top = std::min(0.0, static_cast<double>(world.top));
    to.right = std::max(static_cast<double>(to.width), static_cast<double>(world.right));
    to.bottom = std::max(static_cast<double>(to.height), static_cast<double>(world.bottom));
    const double w = to.right - to.left, h = to.bottom - to.top;
    to.looseLeft = to.left - w;
    to.looseTop = to.top - h;
    to.looseRight = to.right + w;
    to.looseBottom = to.bottom + h;
    return to;
}

} // namespace

SAVED_PUZZLE PUZZLE_PIECES_SYSTEM::Snapshot(int resolution) const {
    SAVED_PUZZLE s;
    WriteState(s);
    s.flyShown = flyFrameShown;
    s.frameShown = frameShown;
    s.resolution = resolution;
    s.boardWidth = ctx.app.GetScreenWidth();
    s.boardHeight = ctx.app.GetScreenHeight();
    if (cutSize.x > 0 && cutSize.y > 0) {
        s.cutPack = cutPack;
        s.cutWidth = cutSize.x;
        s.cutHeight = cutSize.y;
    }
    if (!view.IsIdentity() || !view.BoardFitsScreen()) {
        s.viewZoom = view.Zoom();
        s.viewX = view.Offset().x;
        s.viewY = view.Offset().y;
    }
    return s;
}

int PUZZLE_PIECES_SYSTEM::SavePuzzleState(const char* playerDir, int resolution) {
    if (state != kPlaying || allPieces.empty()) {
        stateError = "no puzzle on the board";
        return kStateFailed;
    }
    SAVED_PUZZLE s = Snapshot(resolution);
    s.origin.clear(); // an ordinary save continues nothing

    // Its own save is overwritten; a new puzzle takes a free slot or none.
    const bool ownFile = !saveName.empty();
    const std::string target = ownFile ? saveName : FreeSaveSlot(playerDir ? playerDir : "", MaxSaves());
    if (target.empty()) {
        stateError = "every save slot is taken";
        ZEM::Log(ZEM::LogLevel::Error, "Puzzle not saved: %s\n", stateError.c_str());
        return kNoFreeSlot;
    }
    const std::string text = s.Write();
    std::string why;
    if (ZEM::ifile.WriteFileAtomic(target.c_str(), text.data(), text.size(), ownFile, &why) != 0) {
        stateError = why;
        ZEM::Log(ZEM::LogLevel::Error, "Puzzle not saved: %s\n", why.c_str());
        return kStateFailed;
    }
    saveName = target;
    ZEM::TestLog("puzzle-saved", "file=%s", target.c_str());
    return kStateOk;
}

int PUZZLE_PIECES_SYSTEM::LoadPuzzleState(const char* file, PUZZLE_PLAYER_PROFILE* player, int resolution) {
    auto refuse = [this, file](const std::string& why) {
        stateError = why;
        ZEM::TestLog("save-refused", "file=%s why=%s", file ? file : "", why.c_str());
        FreePieces();
        state = kIdle;
        return kStateFailed;
    };

    // 1. Read and check the file on its own.
    SAVED_PUZZLE s;
    std::string why;
    pictureMissing = false;
    if (!SAVED_PUZZLE::Load(file, s, why)) return refuse(why);
    const char* password = PicturePackPassword(s.pack);
    if (!password) return refuse("not one of the picture packs");
    if (!s.cutPack.empty() && !PicturePackPassword(s.cutPack)) return refuse("the big cut's source is not a picture pack");

    // 2. Cut the same picture again, every piece upright; a big cut from the
    //    same sharp source at the same size.
    ZEM::ifile.currentPack = s.pack.c_str();
    ZEM::ifile.currentPassword = password;
    Init(s.image.c_str(), s.sideCount, 0, player, false, static_cast<float>(s.distortion / 100.0), s.reserved);
    ZEM::ifile.currentPack = nullptr;
    ZEM::ifile.currentPassword = nullptr;
    SetSmImg(s.smallImage.c_str());
    if (!picture || picture->GetTexture() == ctx.gfx.GetDefaultTexture()) {
        pictureMissing = true;
        return refuse("the picture is missing");
    }
    cutPack = s.cutPack;
    cutSize = {s.cutWidth, s.cutHeight};
    Narezator();
    if (!s.FitsCut(cols, rows, why)) return refuse(why);
    rotationAllowed = s.rotation;

    // 3. Every piece where it was, on this screen: a save from a screen of
    //    another size is scaled to this one, and nothing lies off the board.
    const bool resized = s.FitPlaces(PlaceLimits(*this));
    if (resized)
        ZEM::Log(ZEM::LogLevel::Warn, "Saved puzzle %s: made on a %dx%d screen, the pieces scaled to this one\n", file,
                    static_cast<int>(s.boardWidth), static_cast<int>(s.boardHeight));
    RestorePieces(s);
    // The view as it was, unless the screen changed (Narezator fitted it).
    if (s.viewZoom > 0.0 && !resized) view.Set(static_cast<float>(s.viewZoom), JST::fPOINT(static_cast<float>(s.viewX), static_cast<float>(s.viewY)));

    // 4. The counters: what follows from the pieces is counted again, the
    //    rest comes from the file.
    if (!RestoreCounters(s)) ZEM::Log(ZEM::LogLevel::Warn, "Saved puzzle %s: counters recounted from the pieces\n", file);
    if (score) score->ShowAt(points);
    // An autosave goes on as the save it continues (or as a new one): it
    // is never itself the puzzle's save.
    const std::string path = file;
    if (AUTOSAVE::IsAutosave(path))
        saveName = s.origin.empty() || AUTOSAVE::IsAutosave(s.origin) ? std::string()
                                                                      : path.substr(0, path.rfind('/') + 1) + s.origin;
    else
        saveName = path;

    // 5. A finished border lies at the bottom and has had its light.
    if (BorderComplete()) {
        SwapStrUp(BorderGroup(), true);
        borderWalk = -2;
    }

    // 6. A save from another screen size asks before it goes on.
    waitsForAnswer = s.resolution != resolution || resized;
    if (waitsForAnswer) events.Report(BoardEvent::OtherScreenSize);

    state = kPlaying;
    LogPieces();
    return kStateOk;
}

void PUZZLE_PIECES_SYSTEM::ForgetSave() {
    if (saveName.empty()) return;
    if (ZEM::ifile.FileDel(saveName.c_str()) == 0)
        ZEM::Log(ZEM::LogLevel::Info, "Finished puzzle's save deleted: %s\n", saveName.c_str());
    else
        ZEM::Log(ZEM::LogLevel::Error, "Finished puzzle's save not deleted: %s\n", saveName.c_str());
    saveName.clear();
}

void PUZZLE_PIECES_SYSTEM::LogPieces() const {
    if (!std::getenv("KUSOCHKI_LOG_PLACES")) return;
    ZEM::TestLog("pieces", "cols=%d rows=%d", cols, rows);
    for (size_t k = 0; k < allPieces.size(); ++k) {
        const PUZZLE_PIECES* p = allPieces[k];
        ZEM::TestLog("piece", "index=%d at=%d,%d cell=%d,%d turn=%d group=%d", static_cast<int>(k), p->destination.x,
                    p->destination.y, p->cell.x, p->cell.y, p->rotation, p->group);
    }
    // After the block, which readers take as one run of piece lines.
    ZEM::TestLog("view", "zoom=%.4f offset=%.2f,%.2f", view.Zoom(), view.Offset().x, view.Offset().y);
}

} // namespace GAME
