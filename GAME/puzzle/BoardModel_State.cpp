// What a save holds of the board's model, and the model brought back from
// one. The file's text and its checks are SAVED_PUZZLE's.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "puzzle/BoardModel.h"
#include "puzzle/SAVED_PUZZLE.h"

namespace GAME {

namespace {

// Where a piece will rest: a quarter-turn under way counts as finished and a
// glide as arrived, so a save never keeps a piece halfway.
SAVED_PIECE RestingState(const PUZZLE_PIECES& p) {
    SAVED_PIECE s;
    float x = 0.0f, y = 0.0f;
    p.GetPos(&x, &y);
    s.x = x;
    s.y = y;
    s.rotation = p.rotation;
    if (p.turn > 0.0f) {
        const float rx = p.turnStart.x - p.pivot.x, ry = p.turnStart.y - p.pivot.y;
        s.x = p.pivot.x - ry;
        s.y = p.pivot.y + rx;
        s.rotation = (p.rotation + 1) % 4;
    } else if (p.velocity.x != 0 || p.velocity.y != 0) {
        s.x = p.destination.x;
        s.y = p.destination.y;
    }
    s.group = p.group;
    s.inPocket = p.inPocket && p.group == 0;
    return s;
}

} // namespace

void BoardModel::WriteState(SAVED_PUZZLE& s) const {
    s.image = imageName;
    s.smallImage = smallImageName;
    s.pack = packName;
    s.sideCount = sideCount;
    // Rounded: a percentage stored as a float must come back as the same
    // percentage, or the next load would cut differently.
    s.distortion = static_cast<int32_t>(std::lround(distortion * 100.0f));
    s.sinceJoin = sinceJoin;
    s.playTime = playTime;
    s.hints = hintsUsed;
    s.joins = joins;
    s.score = points;
    s.speedSum = speedSum;
    s.borderUnits = borderUnits;
    s.unitsLeft = unitsLeft;
    s.rotation = rotationAllowed;
    s.pocketUsed = pocketUsed;
    s.sortUsed = sortUsed;
    s.quickJoins = quickJoins;
    s.borderGroupSize = borderGroupSize;
    s.nextGroup = nextGroup;
    s.pieces.reserve(allPieces.size());
    for (const PUZZLE_PIECES* p : allPieces) s.pieces.push_back(RestingState(*p));
    if (!saveName.empty()) s.origin = saveName.substr(saveName.rfind('/') + 1);
}

uint64_t BoardModel::LayoutFingerprint() const {
    // FNV-1a over where every piece will rest.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int64_t v) {
        for (int i = 0; i < 8; ++i, v >>= 8) h = (h ^ static_cast<uint64_t>(v & 0xFF)) * 1099511628211ull;
    };
    for (const PUZZLE_PIECES* p : allPieces) {
        const SAVED_PIECE s = RestingState(*p);
        mix(static_cast<int64_t>(std::lround(s.x * 16.0)));
        mix(static_cast<int64_t>(std::lround(s.y * 16.0)));
        mix(s.rotation | (static_cast<int64_t>(s.group) << 8) | (static_cast<int64_t>(s.inPocket) << 40));
    }
    return h;
}

void BoardModel::RestorePieces(const SAVED_PUZZLE& s) {
    const size_t n = std::min(allPieces.size(), s.pieces.size());
    for (size_t k = 0; k < n; ++k) {
        PUZZLE_PIECES* p = allPieces[k];
        const SAVED_PIECE& from = s.pieces[k];
        p->place = JST::fPOINT(static_cast<float>(from.x), static_cast<float>(from.y));
        p->SetDestPoint(JST::iPOINT(static_cast<int>(from.x), static_cast<int>(from.y)));
        p->velocity = JST::iPOINT(0, 0);
        p->rotation = from.rotation;
        p->RotationPoint();
        p->angle = static_cast<float>(p->rotation * 3.1415927 / 2);
        p->group = from.group;
        p->inPocket = from.inPocket;
    }
    PlacementPuzzle();
}

void BoardModel::PlacementPuzzle() {
    for (PUZZLE_PIECES* p : allPieces)
        if (p->group != 0) SwapStrUp(p->group, true);
}

bool BoardModel::RestoreCounters(const SAVED_PUZZLE& s) {
    const SAVED_PUZZLE::COUNTS counts = s.Recount(cols, rows);
    const bool agreed = counts.unitsLeft == s.unitsLeft && counts.borderUnits == s.borderUnits && counts.joins == s.joins;
    sinceJoin = static_cast<float>(s.sinceJoin);
    playTime = static_cast<float>(s.playTime);
    unitsLeft = counts.unitsLeft;
    borderUnits = counts.borderUnits;
    joins = counts.joins;
    borderGroupSize = counts.borderGroupSize;
    hintsUsed = s.hints;
    points = s.score;
    speedSum = s.speedSum;
    nextGroup = s.nextGroup;
    pocketUsed = s.pocketUsed;
    sortUsed = s.sortUsed;
    quickJoins = std::min(s.quickJoins, joins);
    return agreed;
}

} // namespace GAME
