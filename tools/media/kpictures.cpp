// kpictures: turns the picture catalogue into the book's pictures.
//
//   kpictures CATALOGUE STAGE_DIR CATEGORIES_OUT
//
// For every picture of the catalogue it crops and scales the source photo or
// painting to the board size of its aspect (STAGE_DIR/low/<id>.jpg), keeps the
// same crop sharp for big puzzles (STAGE_DIR/hi/<id>.jpg, up to kSharpSide on
// the long side, never enlarged, in exactly the board size's proportions) and
// makes a thumbnail of exactly the same proportions (STAGE_DIR/pre/<id>.jpg), writes
// the frames list STAGE_DIR/gamedir/pzls.xml, the credits file
// STAGE_DIR/gamedir/CREDITS.txt (the catalogue's <head> text, then every
// picture's author and licence) and the category names, one a line, Russian
// and English parted by a tab, to CATEGORIES_OUT for the shipped strings.
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "ImageIO.h"

namespace {

struct BoardSize {
    int width, height;
};

// Board sizes per aspect: they fit a 1024 x 768 board with room for the
// loose pieces, and are multiples of 5 so that the thumbnails (2/5) keep the
// proportions exactly: the book computes piece counts from the thumbnail.
const std::map<std::string, BoardSize> kBoardSizes = {
    {"4:3", {640, 480}}, {"3:2", {690, 460}}, {"16:10", {720, 450}},
    {"16:9", {720, 405}}, {"1:1", {520, 520}}, {"3:4", {420, 560}},
};

// The long side of the sharp copy big puzzles are cut from.
constexpr int kSharpSide = 2560;
// Its JPEG quality: the copy is shown at about its own size, where 85 cannot
// be told from 90 and keeps the pack a third smaller.
constexpr int kSharpQuality = 85;

// The sharp copy: the largest multiple of the board size's reduced
// proportions (4:3, 8:5 ...) that fits the crop and kSharpSide, so that the
// board's grid comes out the same on it as on the board picture.
BoardSize SharpSize(BoardSize board, double cropW, double cropH) {
    const int g = std::gcd(board.width, board.height);
    const int a = board.width / g, b = board.height / g;
    const int m = static_cast<int>(std::min({cropW / a, cropH / b, static_cast<double>(kSharpSide) / std::max(a, b)}));
    return {a * m, b * m};
}

// The book's own rules (FRAME::GetCountFromMin and GetMinFromCount).
int CountFromMin(int m, int w, int h) {
    float ratio = static_cast<float>(std::max(w, h)) / static_cast<float>(std::min(w, h));
    int n = static_cast<int>(static_cast<float>(m) * ratio + 0.5f);
    return n * m;
}

int MinFromCount(int count, int w, int h) {
    float q = static_cast<float>(std::min(w, h)) / static_cast<float>(std::max(w, h));
    int a = static_cast<int>(std::sqrt(4.0f * q * static_cast<float>(count)) / (2.0f * q));
    int b = count / a;
    return std::min(a, b);
}

std::string Trim(std::string s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The head text keeps its line structure and inner indentation but loses the
// indentation it has in the catalogue.
std::string Unindent(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    size_t common = std::string::npos;
    for (const auto& l : lines)
        if (l.find_first_not_of(" \t") != std::string::npos) common = std::min(common, l.find_first_not_of(" \t"));
    std::string out;
    for (const auto& l : lines) out += (l.size() > common ? l.substr(common) : Trim(l)) + "\n";
    return Trim(out) + "\n";
}

int Fail(const std::string& msg) {
    std::fprintf(stderr, "kpictures: %s\n", msg.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: kpictures CATALOGUE STAGE_DIR CATEGORIES_OUT\n");
        return 2;
    }
    std::string stage = argv[2];
    pugi::xml_document cat;
    if (!cat.load_file(argv[1])) return Fail(std::string("cannot read catalogue ") + argv[1]);
    pugi::xml_node root = cat.child("pictures");

    pugi::xml_document pzls;
    auto decl = pzls.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node pzlRoot = pzls.append_child("pzls");

    // This tool owns the two picture folders: a picture taken out of the
    // catalogue must leave the packs too.
    std::filesystem::remove_all(stage + "/low");
    std::filesystem::remove_all(stage + "/pre");
    std::filesystem::remove_all(stage + "/hi");

    std::string credits = Unindent(root.child_value("head"));
    std::string names;
    std::map<std::string, bool> seen;
    int categoryNo = 0;
    for (pugi::xml_node c : root.children("category")) {
        ++categoryNo;
        names += std::string(c.attribute("name").value()) + "\t" + c.attribute("title").value() + "\n";
        pugi::xml_node pc = pzlRoot.append_child("category");
        pc.append_attribute("name") = c.attribute("name").value();
        credits += "\n" + std::string(c.attribute("name").value()) + " / " + c.attribute("title").value() + "\n";
        for (pugi::xml_node p : c.children("picture")) {
            std::string id = p.attribute("id").value();
            if (id.empty() || seen[id]) return Fail("missing or repeated picture id '" + id + "'");
            seen[id] = true;
            auto size = kBoardSizes.find(p.attribute("aspect").as_string("4:3"));
            if (size == kBoardSizes.end()) return Fail(id + ": unknown aspect");
            const BoardSize board = size->second;
            const int thumbW = board.width * 2 / 5, thumbH = board.height * 2 / 5;

            media::Image src;
            std::string err = media::LoadImage(p.attribute("src").value(), src);
            if (!err.empty()) return Fail(err);

            // The largest crop of the board's aspect, shrunk by the zoom and
            // centred on the focus point, kept inside the source.
            double aspect = static_cast<double>(board.width) / board.height;
            double cw = std::min<double>(src.width, src.height * aspect), ch = cw / aspect;
            double zoom = std::max(1.0, p.attribute("zoom").as_double(1.0));
            cw /= zoom;
            ch /= zoom;
            double fx = 0.5, fy = 0.5;
            std::sscanf(p.attribute("focus").as_string("0.5 0.5"), "%lf %lf", &fx, &fy);
            double x = std::clamp(fx * src.width - cw / 2, 0.0, src.width - cw);
            double y = std::clamp(fy * src.height - ch / 2, 0.0, src.height - ch);

            std::string name = id + ".jpg";
            media::Image low = media::ResampleArea(src, x, y, cw, ch, board.width, board.height, 0.35);
            media::Image pre = media::ResampleArea(src, x, y, cw, ch, thumbW, thumbH, 0.5);
            if (!(err = media::WriteJpeg(stage + "/low/" + name, low, 90)).empty()) return Fail(err);
            if (!(err = media::WriteJpeg(stage + "/pre/" + name, pre, 88)).empty()) return Fail(err);
            const BoardSize sharp = SharpSize(board, cw, ch);
            if (sharp.width < board.width) return Fail(id + ": the source is smaller than the board picture");
            media::Image hi = media::ResampleArea(src, x, y, cw, ch, sharp.width, sharp.height, 0.2);
            if (!(err = media::WriteJpeg(stage + "/hi/" + name, hi, kSharpQuality)).empty()) return Fail(err);

            // The catalogue gives pieces along the shorter side; the book shows
            // the total the board will really cut, so store exactly that.
            int side = p.attribute("side").as_int(5);
            int amount = CountFromMin(side, thumbW, thumbH);
            if (MinFromCount(amount, thumbW, thumbH) != side)
                return Fail(id + ": " + std::to_string(side) + " pieces along the shorter side do not round-trip");
            pugi::xml_node e = pc.append_child("puzzle");
            e.append_attribute("adrSm") = name.c_str();
            e.append_attribute("amount") = amount;
            e.append_attribute("rot") = p.attribute("rot").as_bool();
            e.append_attribute("adrFm") = name.c_str();

            credits += "  * \"" + std::string(p.attribute("title").value()) + "\" by " + p.attribute("author").value();
            if (*p.attribute("year").value()) credits += ", " + std::string(p.attribute("year").value());
            credits += "\n    Licence: " + std::string(p.attribute("licence").value()) + "\n";
            credits += "    Source: Debian package " + std::string(p.attribute("package").value()) + ", " +
                       p.attribute("src").value() + "\n";
            if (*p.attribute("note").value()) credits += "    " + std::string(p.attribute("note").value()) + "\n";
            credits += "    Changes: cropped and scaled to " + std::to_string(board.width) + "x" +
                       std::to_string(board.height) + " (game pack \"low\", " + name + "), " +
                       std::to_string(sharp.width) + "x" + std::to_string(sharp.height) + " (pack \"hi\") and " +
                       std::to_string(thumbW) + "x" + std::to_string(thumbH) + " (pack \"pre\")";
            std::string lic = p.attribute("licence").value();
            if (lic.find("SA") != std::string::npos || lic.find("GNU") != std::string::npos)
                credits += ";\n    the changed picture is shared under the same licence";
            credits += ".\n";
        }
    }
    if (categoryNo == 0 || categoryNo > 9) return Fail("the book holds 1 to 9 categories");
    credits += "\n" + Unindent(root.child_value("tail"));

    media::MakeParentDirs(stage + "/gamedir/pzls.xml");
    if (!pzls.save_file((stage + "/gamedir/pzls.xml").c_str(), "\t", pugi::format_default, pugi::encoding_utf8))
        return Fail("cannot write pzls.xml");
    std::ofstream(stage + "/gamedir/CREDITS.txt", std::ios::binary) << credits;
    std::ofstream(argv[3], std::ios::binary) << names;
    return 0;
}
