/*
 * Turns an unfinished puzzle into XML text and reads it back with every value checked. Parse runs
 * ReadSettings, CheckCounters, CheckBoardAndCut and then ReadPiece for each Piece element, in that
 * order, and stops at the first refusal with its reason in why. Load reads at most kMaxFileSize
 * bytes from disk and hands them to Parse. Once a cut grid is known, FitsCut checks the pieces
 * against it, FitPlaces moves them onto the current screen, and Recount derives the unit and join
 * counters from the groups. Summary falls back to a plain XML read for a file that Parse refuses,
 * and MaxSaves with FreeSaveSlot choose the numbered ".pzl" name of a new save.
 */
#include "puzzle/SAVED_PUZZLE.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include <pugixml.hpp>

#include "config/Config.h"
#include "puzzle/PUZZLE_CUT.h"
#include "platform/XmlFile.h"
#include "platform/iFile.h"

namespace GAME {

namespace {

// MaxSaves uses this slot limit when the configuration's C_MAX_SAVES is below 2.
constexpr int kDefaultMaxSaves = 150;

// A whole decimal integer, nothing else; a missing attribute gives fallback.
bool ReadInt(pugi::xml_attribute a, int32_t& out, int32_t fallback = 0) {
    if (!a) {
        out = fallback;
        return true;
    }
    const char* text = a.value();
    char* end = nullptr;
    // strtol sets errno only when it fails, so errno is cleared first; a leftover ERANGE from an
    // earlier call would otherwise refuse a good number.
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    // The range test catches values that fit a 64-bit long but not int32_t, such as "3000000000".
    if (end == text || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}

// strtod accepts "nan" and "inf", so isfinite refuses them here. As with ReadInt, trailing text
// refuses the value, and a missing attribute gives 0.
bool ReadDouble(pugi::xml_attribute a, double& out) {
    if (!a) {
        out = 0.0;
        return true;
    }
    const char* text = a.value();
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// pugixml hands its output over in chunks; this writer appends each chunk to one string.
struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// number is a row-major index. On a 4x3 grid, 5 gives c=1, r=1 (inside), and 7 gives c=3, the last
// column (border).
bool IsBorder(int number, int cols, int rows) {
    const int c = number % cols, r = number / cols;
    return r == 0 || c == 0 || c == cols - 1 || r == rows - 1;
}

} // namespace

// An optional group is written only when it holds a value: the board size when both sides are
// positive, the cut when it has a pack and positive sizes, the origin when set, the view when the
// zoom is above 0. Parse reads a missing attribute as 0 or empty, so a round trip gives back the
// same values.
std::string SAVED_PUZZLE::Write() const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Save");
    root.append_attribute("ImgAdr") = image.c_str();
    root.append_attribute("ImgSmAdr") = smallImage.c_str();
    root.append_attribute("ImgPkAdr") = pack.c_str();
    root.append_attribute("ImgPss") = "0000";
    root.append_attribute("Min") = sideCount;
    root.append_attribute("distort") = distortion;
    root.append_attribute("typeborder") = reserved;
    root.append_attribute("fly") = flyShown;
    root.append_attribute("frame") = frameShown;
    root.append_attribute("regT") = sinceJoin;
    root.append_attribute("regTa") = playTime;
    root.append_attribute("regH") = hints;
    root.append_attribute("regCg") = joins;
    root.append_attribute("regSc") = score;
    root.append_attribute("regPf") = speedSum;
    root.append_attribute("regBr") = borderUnits;
    root.append_attribute("regF") = unitsLeft;
    root.append_attribute("rt") = rotation;
    // These two flags are written as 1/0 because Parse reads them with ReadInt; fly, frame and rt
    // are written as pugi booleans and read back with as_bool.
    root.append_attribute("regGVN") = pocketUsed ? 1 : 0;
    root.append_attribute("regGVN2") = sortUsed ? 1 : 0;
    root.append_attribute("regFastGlue") = quickJoins;
    root.append_attribute("regFinishP") = borderGroupSize;
    root.append_attribute("regRes") = resolution;
    root.append_attribute("cstr") = nextGroup;
    if (boardWidth > 0 && boardHeight > 0) {
        root.append_attribute("boardW") = boardWidth;
        root.append_attribute("boardH") = boardHeight;
    }
    if (!cutPack.empty() && cutWidth > 0 && cutHeight > 0) {
        root.append_attribute("cutPkAdr") = cutPack.c_str();
        root.append_attribute("cutW") = cutWidth;
        root.append_attribute("cutH") = cutHeight;
    }
    if (!origin.empty()) root.append_attribute("from") = origin.c_str();
    if (viewZoom > 0.0) {
        root.append_attribute("zoom") = viewZoom;
        root.append_attribute("viewX") = viewX;
        root.append_attribute("viewY") = viewY;
    }
    // Pieces are written in vector order, which is the row-major piece-number order that FitsCut
    // and Recount index by.
    for (const SAVED_PIECE& p : pieces) {
        pugi::xml_node n = root.append_child("Piece");
        n.append_attribute("posx") = p.x;
        n.append_attribute("posy") = p.y;
        n.append_attribute("trt") = p.rotation;
        n.append_attribute("nstr") = p.group;
        n.append_attribute("BK") = p.inPocket ? 1 : 0;
    }
    StringWriter w;
    doc.save(w, "\t", pugi::format_default, pugi::encoding_utf8);
    return w.text;
}

namespace {

// The steps of reading a state file; each says why it refuses one.

// The picture, the cut's settings, the counters and the view.
bool ReadSettings(const pugi::xml_node& root, SAVED_PUZZLE& out, std::string& why) {
    // pugixml gives "" for a missing attribute, so a file without ImgAdr reaches the "no picture"
    // refusal.
    out.image = root.attribute("ImgAdr").value();
    out.smallImage = root.attribute("ImgSmAdr").value();
    out.pack = root.attribute("ImgPkAdr").value();
    if (out.image.empty()) {
        why = "no picture";
        return false;
    }
    if (!root.attribute("Min") || !root.attribute("distort")) {
        why = "no piece count or distortion";
        return false;
    }
    int32_t pocket = 0, sort = 0;
    // The && chain stops at the first damaged number. The fields before it are already written
    // into out, which the caller must then treat as unusable. Every attribute except Min and
    // distort may be missing and reads as 0.
    const bool numbers = ReadInt(root.attribute("Min"), out.sideCount) &&
                         ReadInt(root.attribute("distort"), out.distortion) &&
                         ReadInt(root.attribute("typeborder"), out.reserved) &&
                         ReadDouble(root.attribute("regT"), out.sinceJoin) &&
                         ReadDouble(root.attribute("regTa"), out.playTime) &&
                         ReadInt(root.attribute("regH"), out.hints) && ReadInt(root.attribute("regCg"), out.joins) &&
                         ReadInt(root.attribute("regSc"), out.score) && ReadInt(root.attribute("regPf"), out.speedSum) &&
                         ReadInt(root.attribute("regBr"), out.borderUnits) &&
                         ReadInt(root.attribute("regF"), out.unitsLeft) &&
                         ReadInt(root.attribute("regGVN"), pocket) && ReadInt(root.attribute("regGVN2"), sort) &&
                         ReadInt(root.attribute("regFastGlue"), out.quickJoins) &&
                         ReadInt(root.attribute("regFinishP"), out.borderGroupSize) &&
                         ReadInt(root.attribute("regRes"), out.resolution) &&
                         ReadInt(root.attribute("cstr"), out.nextGroup) &&
                         ReadInt(root.attribute("boardW"), out.boardWidth) &&
                         ReadInt(root.attribute("boardH"), out.boardHeight) &&
                         ReadInt(root.attribute("cutW"), out.cutWidth) &&
                         ReadInt(root.attribute("cutH"), out.cutHeight);
    if (!numbers) {
        why = "a damaged number";
        return false;
    }
    // Any non-zero stored value becomes 1.
    out.reserved = out.reserved != 0;
    // The view only decides what is seen first: a damaged one shows the whole board.
    if (!ReadDouble(root.attribute("zoom"), out.viewZoom) || !ReadDouble(root.attribute("viewX"), out.viewX) ||
        !ReadDouble(root.attribute("viewY"), out.viewY) || out.viewZoom <= 0.0 ||
        out.viewZoom > SAVED_PUZZLE::kMaxViewZoom ||
        std::fabs(out.viewX) > SAVED_PUZZLE::kMaxCoordinate || std::fabs(out.viewY) > SAVED_PUZZLE::kMaxCoordinate)
        out.viewZoom = out.viewX = out.viewY = 0.0;
    // Only a plain file name beside this one is ever continued.
    out.origin = root.attribute("from").value();
    if (!ZEM::iFile::IsPlainName(out.origin)) out.origin.clear();
    out.flyShown = root.attribute("fly").as_bool();
    out.frameShown = root.attribute("frame").as_bool();
    out.rotation = root.attribute("rt").as_bool();
    out.pocketUsed = pocket != 0;
    out.sortUsed = sort != 0;
    // The cut pack is taken as written; CheckBoardAndCut then requires it to come together with
    // valid cutW and cutH.
    out.cutPack = root.attribute("cutPkAdr").value();
    return true;
}

// Counters within what a game can reach; scores capped.
bool CheckCounters(SAVED_PUZZLE& out, std::string& why) {
    // Out-of-range sizes, distortion and negative or huge counters refuse the file. A score, speed
    // sum or hint count that is merely too large is capped rather than refused.
    if (out.sideCount < SAVED_PUZZLE::kMinSideCount || out.sideCount > SAVED_PUZZLE::kMaxSideCount) {
        why = "side count out of range";
        return false;
    }
    if (out.distortion < 0 || out.distortion > 100) {
        why = "distortion out of range";
        return false;
    }
    // Negative times or counters cannot arise from play. 1.0e9 seconds is the upper bound for both
    // timers.
    if (out.sinceJoin < 0.0 || out.playTime < 0.0 || out.sinceJoin > 1.0e9 || out.playTime > 1.0e9 || out.hints < 0 ||
        out.score < 0 || out.speedSum < 0 || out.quickJoins < 0) {
        why = "a counter out of range";
        return false;
    }
    // Capping runs after the sign checks, so 250000000 becomes kMaxScore (100000000), while -1 has
    // already been refused.
    out.score = std::min(out.score, SAVED_PUZZLE::kMaxScore);
    out.speedSum = std::min(out.speedSum, SAVED_PUZZLE::kMaxScore);
    out.hints = std::min(out.hints, SAVED_PUZZLE::kMaxHints);
    return true;
}

// The board's size and the picture's cut size, when the file names them.
bool CheckBoardAndCut(const SAVED_PUZZLE& out, std::string& why) {
    // 0 stands for "not told"; otherwise a side must lie between 320 and 16384.
    auto BoardSide = [](int32_t v) {
        return v == 0 || (v >= SAVED_PUZZLE::kMinBoardSide && v <= SAVED_PUZZLE::kMaxBoardSide);
    };
    // Both sides are told or neither is: 1024 x 0 is refused.
    if (!BoardSide(out.boardWidth) || !BoardSide(out.boardHeight) || (out.boardWidth == 0) != (out.boardHeight == 0)) {
        why = "board size out of range";
        return false;
    }
    auto CutSide = [](int32_t v) { return v >= SAVED_PUZZLE::kMinCutSide && v <= SAVED_PUZZLE::kMaxCutSide; };
    // With no cut, all three values are absent. Once any one is present, all three must be valid:
    // pack "a" with cutW 0 is refused.
    const bool noCut = out.cutPack.empty() && out.cutWidth == 0 && out.cutHeight == 0;
    if (!noCut && (out.cutPack.empty() || !CutSide(out.cutWidth) || !CutSide(out.cutHeight))) {
        why = "cut size out of range";
        return false;
    }
    if (!noCut) {
        // The cut is laid out for the file's side count so that each resulting cell side can be
        // checked to lie between 16 and 96.
        PUZZLE_CUT grid;
        grid.sideCount = out.sideCount;
        const bool laid = grid.Layout(out.cutWidth, out.cutHeight);
        const auto CellSide = [](int v) { return v >= SAVED_PUZZLE::kMinCutCell && v <= SAVED_PUZZLE::kMaxCutCell; };
        if (!laid || !CellSide(grid.cellW) || !CellSide(grid.cellH)) {
            why = "cut size does not fit the piece count";
            return false;
        }
    }
    // This is checked before any piece is read, because ReadPiece bounds each piece's group by
    // nextGroup.
    if (out.nextGroup < 0 || out.nextGroup > SAVED_PUZZLE::kMaxGroup) {
        why = "group counter out of range";
        return false;
    }

    return true;
}

// One piece: its place, turn, group and pocket flag.
bool ReadPiece(const pugi::xml_node& n, int32_t nextGroup, SAVED_PIECE& p, std::string& why) {
    // posx, posy, trt and nstr are required; BK may be missing and then reads as 0 (not in the
    // pocket).
    int32_t pocketFlag = 0;
    if (!n.attribute("posx") || !n.attribute("posy") || !n.attribute("trt") || !n.attribute("nstr") ||
        !ReadDouble(n.attribute("posx"), p.x) || !ReadDouble(n.attribute("posy"), p.y) ||
        !ReadInt(n.attribute("trt"), p.rotation) || !ReadInt(n.attribute("nstr"), p.group) ||
        !ReadInt(n.attribute("BK"), pocketFlag)) {
        why = "a damaged piece";
        return false;
    }
    if (std::fabs(p.x) > SAVED_PUZZLE::kMaxCoordinate || std::fabs(p.y) > SAVED_PUZZLE::kMaxCoordinate) {
        why = "a piece far off the screen";
        return false;
    }
    if (p.rotation < 0 || p.rotation > 3) {
        why = "a piece turned out of range";
        return false;
    }
    // The bound is inclusive, so a group equal to nextGroup is accepted.
    if (p.group < 0 || p.group > nextGroup) {
        why = "a group number out of range";
        return false;
    }
    if (pocketFlag != 0 && pocketFlag != 1) {
        why = "a damaged pocket flag";
        return false;
    }
    p.inPocket = pocketFlag == 1;
    // A pocket piece must be loose (group 0).
    if (p.inPocket && p.group != 0) {
        why = "a grouped piece in the pocket";
        return false;
    }
    return true;
}

} // namespace

// out is reset first, so values from an earlier file never mix with this one. Empty and oversized
// input is refused before pugixml sees it.
bool SAVED_PUZZLE::Parse(const char* data, size_t size, SAVED_PUZZLE& out, std::string& why) {
    out = SAVED_PUZZLE();
    if (!data || size == 0) {
        why = "empty file";
        return false;
    }
    if (size > kMaxFileSize) {
        why = "file too large";
        return false;
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(data, size);
    if (!parsed) {
        why = std::string("not XML: ") + parsed.description();
        return false;
    }
    const pugi::xml_node root = doc.first_child();
    // A document with no children gives a null root, whose name is "", so it is refused here too.
    if (std::string(root.name()) != "Save") {
        why = "the root is not Save";
        return false;
    }
    if (!ReadSettings(root, out, why) || !CheckCounters(out, why) || !CheckBoardAndCut(out, why)) return false;

    // Text and other non-element children are skipped. Any element other than Piece refuses the
    // file. The count is checked before each push, so at most kMaxPieces pieces are kept.
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (std::string(n.name()) != "Piece") {
            why = "an unknown element";
            return false;
        }
        if (out.pieces.size() >= static_cast<size_t>(kMaxPieces)) {
            why = "too many pieces";
            return false;
        }
        SAVED_PIECE p;
        if (!ReadPiece(n, out.nextGroup, p, why)) return false;
        out.pieces.push_back(p);
    }
    // Four pieces is the smallest grid FitsCut accepts (2 x 2).
    if (out.pieces.size() < 4) {
        why = "too few pieces";
        return false;
    }
    return true;
}

// out is reset even when the read fails; a null path is passed on as "".
bool SAVED_PUZZLE::Load(const char* path, SAVED_PUZZLE& out, std::string& why) {
    out = SAVED_PUZZLE();
    std::string data;
    if (!ZEM::iFile::ReadFileBounded(path ? path : "", data, kMaxFileSize, &why)) return false;
    return Parse(data.data(), data.size(), out, why);
}

// The sizes are multiplied in size_t, so a large cols x rows cannot overflow int before the
// comparison.
bool SAVED_PUZZLE::FitsCut(int cols, int rows, std::string& why) const {
    if (cols < 2 || rows < 2 || pieces.size() != static_cast<size_t>(cols) * static_cast<size_t>(rows)) {
        why = "the pieces do not match the cut";
        return false;
    }
    // Every group must be one connected patch of the grid, turned one way:
    // anything else could never be finished.
    std::map<int32_t, int> size;
    // Each group's total piece count, compared below with how many pieces a flood fill reaches.
    for (const SAVED_PIECE& p : pieces)
        if (p.group != 0) ++size[p.group];
    std::map<int32_t, bool> seen;
    std::vector<int> stack;
    for (int start = 0; start < static_cast<int>(pieces.size()); ++start) {
        const SAVED_PIECE& s = pieces[static_cast<size_t>(start)];
        // seen makes each group get filled once, starting from its lowest-numbered piece.
        if (s.group == 0 || seen[s.group]) continue;
        seen[s.group] = true;
        std::vector<bool> visited(pieces.size(), false);
        visited[static_cast<size_t>(start)] = true;
        stack.assign(1, start);
        int reached = 0;
        while (!stack.empty()) {
            const int n = stack.back();
            stack.pop_back();
            ++reached;
            const SAVED_PIECE& p = pieces[static_cast<size_t>(n)];
            // Every piece reached must carry the starting piece's turn.
            if (p.rotation != s.rotation) {
                why = "a group turned two ways";
                return false;
            }
            // The four grid neighbours of piece n; those outside the grid are skipped. A neighbour
            // joins the fill only when it has the same group.
            const int c = n % cols, r = n / cols;
            const int next[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
            for (const auto& q : next) {
                if (q[0] < 0 || q[1] < 0 || q[0] >= cols || q[1] >= rows) continue;
                const int m = q[1] * cols + q[0];
                if (!visited[static_cast<size_t>(m)] && pieces[static_cast<size_t>(m)].group == s.group) {
                    visited[static_cast<size_t>(m)] = true;
                    stack.push_back(m);
                }
            }
        }
        // On a 3x2 grid, group 5 on pieces 0 and 2 reaches only piece 0 (1 is another group and 3
        // is not in the group). So 1 != 2, and the group is refused as split.
        if (reached != size[s.group]) {
            why = "a group in pieces";
            return false;
        }
    }
    // A single group covering the whole board leaves one unit, which is already a finished puzzle.
    if (Recount(cols, rows).unitsLeft < 2) {
        why = "every piece already joined";
        return false;
    }
    return true;
}

// Scaling happens only when both the saved and the current sizes are known and they differ. For
// 1024x768 saved and 2048x1536 now, sx = sy = 2; otherwise both are 1.
bool SAVED_PUZZLE::FitPlaces(const PLACE_LIMITS& to) {
    const bool resized =
        boardWidth > 0 && boardHeight > 0 && to.width > 0 && to.height > 0 &&
        (boardWidth != to.width || boardHeight != to.height);
    const double sx = resized ? static_cast<double>(to.width) / boardWidth : 1.0;
    const double sy = resized ? static_cast<double>(to.height) / boardHeight : 1.0;
    auto Inside = [](double v, double low, double high) { return v < low ? low : (v > high ? high : v); };

    // Loose pieces: scaled and kept inside one by one. A group keeps its
    // shape: it moves by where its first piece goes, then by what brings its
    // bounding box inside (its top-left corner when it is larger than the board).
    struct BOX {
        double dx = 0, dy = 0;
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool started = false;
    };
    std::map<int32_t, BOX> groups;
    for (SAVED_PIECE& p : pieces) {
        if (p.group == 0) {
            // Loose pieces, whether on the board or in the pocket, are scaled and clamped one by
            // one to the wider loose rectangle.
            p.x = Inside(p.x * sx, to.looseLeft, to.looseRight);
            p.y = Inside(p.y * sy, to.looseTop, to.looseBottom);
            continue;
        }
        BOX& b = groups[p.group];
        // A group's offset comes from where its first piece in vector order scales to. All its
        // pieces move by that same offset, which keeps the shape, and the loop collects the
        // group's bounding box of piece positions.
        if (!b.started) {
            b.dx = p.x * sx - p.x;
            b.dy = p.y * sy - p.y;
        }
        p.x += b.dx;
        p.y += b.dy;
        b.minX = b.started ? std::min(b.minX, p.x) : p.x;
        b.minY = b.started ? std::min(b.minY, p.y) : p.y;
        b.maxX = b.started ? std::max(b.maxX, p.x) : p.x;
        b.maxY = b.started ? std::max(b.maxY, p.y) : p.y;
        b.started = true;
    }
    // If the box is wider than the range, or starts before it, its low edge moves to from;
    // otherwise a box past to is pulled back. Range 0..100: box 90..120 shifts by -20 to 70..100,
    // and box 10..150 (too wide) shifts by -10 to 0..140.
    auto Shift = [](double low, double high, double from, double to) {
        if (high - low > to - from || low < from) return from - low;
        return high > to ? to - high : 0.0;
    };
    for (auto& g : groups) {
        BOX& b = g.second;
        b.dx = Shift(b.minX, b.maxX, to.left, to.right);
        b.dy = Shift(b.minY, b.maxY, to.top, to.bottom);
    }
    // Every grouped piece was entered in groups by the first pass, so this lookup finds its box.
    for (SAVED_PIECE& p : pieces) {
        if (p.group == 0) continue;
        const BOX& b = groups[p.group];
        p.x += b.dx;
        p.y += b.dy;
    }
    return resized;
}

// Each loose piece is one unit and each group is one unit. Border units are loose border pieces
// plus groups holding any border piece. Joins are pieces minus units. On a 3x3 grid with group 1
// on pieces 0, 1 and 4: units = 6 + 1 = 7, joins = 2, border units = 6 + 1 = 7. Non-positive sizes
// give all zeros.
SAVED_PUZZLE::COUNTS SAVED_PUZZLE::Recount(int cols, int rows) const {
    COUNTS c;
    if (cols <= 0 || rows <= 0) return c;
    std::map<int32_t, bool> groupHasBorder;
    for (size_t n = 0; n < pieces.size(); ++n) {
        const SAVED_PIECE& p = pieces[n];
        const bool border = IsBorder(static_cast<int>(n), cols, rows);
        if (p.group == 0) {
            ++c.unitsLeft;
            if (border) ++c.borderUnits;
        } else {
            bool& has = groupHasBorder[p.group];
            has = has || border;
        }
    }
    c.unitsLeft += static_cast<int32_t>(groupHasBorder.size());
    for (const auto& g : groupHasBorder)
        if (g.second) ++c.borderUnits;
    c.joins = static_cast<int32_t>(pieces.size()) - c.unitsLeft;
    // Piece 0 is a corner. With at most one border unit and piece 0 grouped, that group holds the
    // whole border, and its pieces are counted.
    if (c.borderUnits < 2 && !pieces.empty() && pieces[0].group != 0)
        for (const SAVED_PIECE& p : pieces)
            if (p.group == pieces[0].group) ++c.borderGroupSize;
    return c;
}

// A file that loads gives its full summary with damaged cleared and negative joins shown as 0.
// Otherwise damaged stays true, and the pictures and turn flag are still read from the raw XML
// when it parses; sideCount and joins stay 0.
SAVE_SUMMARY SAVED_PUZZLE::Summary(const char* path) {
    SAVE_SUMMARY s;
    SAVED_PUZZLE full;
    std::string why;
    if (Load(path, full, why)) {
        s.damaged = false;
        s.smallImage = full.smallImage;
        s.image = full.image;
        s.rotation = full.rotation;
        s.sideCount = full.sideCount;
        s.joins = full.joins < 0 ? 0 : full.joins;
        return s;
    }
    // A damaged file still shows what can be read of it.
    pugi::xml_document doc;
    if (ZEM::LoadXmlFile(doc, path ? path : "")) {
        const pugi::xml_node root = doc.first_child();
        s.smallImage = root.attribute("ImgSmAdr").value();
        s.image = root.attribute("ImgAdr").value();
        s.rotation = root.attribute("rt").as_bool();
    }
    return s;
}

// The configured count is used only when it is at least 2; anything smaller gives 150.
int MaxSaves() { return GAME::TheConfig().C_MAX_SAVES >= 2 ? GAME::TheConfig().C_MAX_SAVES : kDefaultMaxSaves; }

// A '/' is added when the folder lacks one. Slots 1 to maxSaves-1 are tried in order (1.pzl to
// 149.pzl for 150), and the first missing file is returned. maxSaves of 1 or less gives an empty
// result.
std::string FreeSaveSlot(const std::string& playerDir, int maxSaves) {
    std::string dir = playerDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    for (int n = 1; n < maxSaves; ++n) {
        const std::string candidate = dir + std::to_string(n) + ".pzl";
        if (!ZEM::ifile.CheckFileExist(candidate.c_str())) return candidate;
    }
    return {};
}

} // namespace GAME
