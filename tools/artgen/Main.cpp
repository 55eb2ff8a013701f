// artgen: draws every image of the game listed in the art table.
//
//   artgen --table images.tsv --stage STAGE_DIR [--review DIR] [--icons DIR --icon-name NAME]
//
// Each image is written to STAGE_DIR/<pack>/<entry> for every pack the table
// names (PNG, or JPEG for .jpg entries). With --review, DIR receives
// art-contact-sheet.png (every image with its name) and screen mock-ups.
// With --icons, DIR receives the desktop icon in the hicolor theme's layout.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "Art.h"
#include "ImageIO.h"
#include "Review.h"

namespace fs = std::filesystem;

namespace {

// A tail longer than s is rejected before compare, so the offset never underflows;
// EndsWith("sky.jpg", ".jpg") compares the four characters from offset 3.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Removes files this tool wrote on an earlier run that the table no longer names.
void RemoveStale(const fs::path& stage, const std::set<std::string>& written) {
    // The manifest holds one "pack/name" per line for each file the previous run wrote; when it
    // does not exist the read loop sees no lines and nothing is removed.
    fs::path manifest = stage / "art-files.txt";
    std::ifstream in(manifest);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && !written.count(line)) fs::remove(stage / line);
    // Rewritten after the removals so the next run compares against exactly this run's files;
    // std::set keeps the list sorted and free of duplicates.
    std::ofstream out(manifest, std::ios::trunc);
    for (const auto& f : written) out << f << "\n";
}

} // namespace

int main(int argc, char** argv) {
    std::string table, stage, review, icons, iconName;
    // Arguments are read as flag and value pairs: an unknown flag is skipped together with its
    // value, and a trailing flag with no value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--table") table = argv[i + 1];
        else if (a == "--stage") stage = argv[i + 1];
        else if (a == "--review") review = argv[i + 1];
        else if (a == "--icons") icons = argv[i + 1];
        else if (a == "--icon-name") iconName = argv[i + 1];
    }
    if (table.empty() || stage.empty()) {
        std::fprintf(stderr, "usage: artgen --table images.tsv --stage STAGE_DIR [--review DIR]\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    std::string error;
    // An empty result counts as failure; a non-empty error separates a table that could not be
    // read from one with no rows.
    auto entries = art::ReadTable(table, error);
    if (entries.empty()) {
        std::fprintf(stderr, "artgen: %s\n", error.empty() ? "empty table" : error.c_str());
        return 1;
    }
    art::Registry drawers;
    art::AddSceneArt(drawers);
    art::AddWidgetArt(drawers);
    art::AddPictureArt(drawers);
    art::AddTrophyArt(drawers);

    bool ok = true;
    // Three checks run before anything is drawn: each key is listed once, each listed key has a
    // drawer, and each drawer is listed. All mismatches are reported before the single exit.
    std::set<std::string> keys;
    for (const auto& e : entries) {
        if (!keys.insert(e.Key()).second) {
            std::fprintf(stderr, "artgen: %s is listed twice\n", e.Key().c_str());
            ok = false;
        }
        if (!drawers.count(e.Key())) {
            std::fprintf(stderr, "artgen: nothing draws %s\n", e.Key().c_str());
            ok = false;
        }
    }
    for (const auto& [key, fn] : drawers)
        if (!keys.count(key)) {
            std::fprintf(stderr, "artgen: %s is drawn but not in the table\n", key.c_str());
            ok = false;
        }
    if (!ok) return 1;

    art::Images images;
    std::set<std::string> written;
    // Each image is drawn and encoded once, and the same bytes go to every pack that lists it.
    for (const auto& e : entries) {
        art::Canvas canvas(e.width, e.height);
        drawers.at(e.Key())(canvas);
        // Only names ending exactly in ".jpg" become JPEG at quality 90; every other name, ".jpeg"
        // included, is written as PNG at the default level.
        bool jpeg = EndsWith(e.name, ".jpg");
        std::string bytes = jpeg ? art::EncodeJpeg(canvas, 90) : art::EncodePng(canvas);
        for (const auto& pack : e.packs) {
            fs::path dir = fs::path(stage) / pack;
            fs::create_directories(dir);
            if (!art::WriteIfChanged((dir / e.name).string(), bytes)) {
                std::fprintf(stderr, "artgen: cannot write %s\n", (dir / e.name).c_str());
                return 1;
            }
            // Stored relative to the stage, in the manifest's own form, so RemoveStale can match
            // it against the manifest lines.
            written.insert(pack + "/" + e.name);
        }
        // Kept under its key because the contact sheet and the mock-ups draw from these canvases.
        images.emplace(e.Key(), std::move(canvas));
    }
    // Reached only when every write succeeded, because any earlier write failure returns before
    // this point.
    RemoveStale(stage, written);

    if (!review.empty()) {
        fs::create_directories(review);
        if (!art::WriteContactSheet(entries, images, (fs::path(review) / "art-contact-sheet.png").string()) ||
            !art::WriteMockups(images, review)) {
            std::fprintf(stderr, "artgen: cannot write the review pictures into %s\n", review.c_str());
            return 1;
        }
    }
    if (!icons.empty()) {
        std::string why;
        // A missing --icon-name fails before WriteAppIcons is called, so why is read only when
        // that call actually ran.
        if (iconName.empty() || !art::WriteAppIcons(icons, iconName, why)) {
            std::fprintf(stderr, "artgen: the desktop icon: %s\n", iconName.empty() ? "no --icon-name" : why.c_str());
            return 1;
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artgen: %zu images drawn in %.1f s\n", entries.size(), seconds);
    return 0;
}
