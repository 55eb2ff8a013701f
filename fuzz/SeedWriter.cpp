// Writes the fuzz targets' seed corpora (fuzz/corpus/<target>/) with the
// game's own writers and from the game's built data, so every seed is a
// valid file as the game makes or ships it. Run from the normal build:
//   build-asan/fuzz/kuso_fuzz_seeds fuzz/corpus
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "config/Config.h"
#include "shell/PROFILE.h"
#include "shell/PROGRESS_FILE.h"
#include "PackWriter.h"
#include "puzzle/SAVED_PUZZLE.h"
#include "app/ST_GAME.h"
#include "platform/iFile.h"

namespace {

// An unreadable or missing file yields an empty string, which Seed then writes as an empty seed.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Absolute corpus folder. It has to be absolute because main changes into a scratch folder before
// any seed is written.
std::string out;

void Seed(const std::string& target, const std::string& name, const std::string& bytes) {
    const std::string folder = out + "/" + target;
    // mkdir fails harmlessly when the target folder already exists, so several seeds can share a
    // target.
    mkdir(folder.c_str(), 0755);
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    std::printf("%s/%s: %zu bytes\n", target.c_str(), name.c_str(), bytes.size());
}

std::string FromPack(const std::string& pack, const char* entry, const char* password) {
    ZEM::iFile f;
    // All three steps must return 1: open the pack, find the entry, read it with the password. Any
    // failure gives an empty string instead of partial data.
    if (f.ZipOpen(pack.c_str()) != 1 || f.ZipFindFile(entry) != 1 || f.ZipReadFile(password) != 1) return {};
    return std::string(f.GetReadBuffer(), f.GetReadSize());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // Resolved before the chdir below, because afterwards a relative argument would point into the
    // scratch folder.
    char* absolute = realpath(argv[1], nullptr);
    if (!absolute) {
        std::perror(argv[1]);
        return 2;
    }
    out = absolute;
    std::free(absolute);
    const std::string game = KUSO_GAME_DIR;
    char scratch[] = "/tmp/kusochki-seeds-XXXXXX";
    if (!mkdtemp(scratch) || chdir(scratch) != 0) return 1;

    // The configuration files as the game writes its defaults.
    SaveDefaultResource();
    // These writers put resource.xml, config.xml and strings.xml into the current scratch folder,
    // where the Read calls just below pick them up.
    SaveDefaultConfig();
    SaveDefaultStrings();
    Seed("resource_xml", "default.xml", Read("resource.xml"));
    Seed("config_xml", "default.xml", Read("config.xml"));
    Seed("strings_xml", "default.xml", Read("strings.xml"));
    Seed("strings_xml", "shipped.xml", Read(game + "/strings.xml"));
    Seed("edition_xml", "shipped.xml",
         FromPack(game + "/" + GAME::TheConfig().C_NAME_PACK_EDITION, "editions.xml", "qelm4"));

    // game.xml as the game writes it, in a scratch home.
    setenv("HOME", scratch, 1);
    // With these unset, the documents folder falls back to HOME, so game.xml lands inside the
    // scratch folder. The dummy video driver lets ST_GAME start without a display.
    unsetenv("XDG_DOCUMENTS_DIR");
    unsetenv("XDG_CONFIG_HOME");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    {
        ZEM::ST_GAME app;
        app.companyName = "Kusochki";
        app.productName = "Kusochki";
        app.systemResolution = JST::iPOINT(1920, 1080);
        // Writes game.xml into the profile folder for a windowed 1280 x 1024 mode, on a pretend
        // 1920 x 1080 desktop.
        app.CreateConfig(1280, 1024, false, false);
        Seed("game_xml", "windowed.xml", Read(std::string(app.GetGameProfileDirg()) + "game.xml"));
    }

    // Shipped data made by the project's data tools.
    Seed("pzls_xml", "shipped.xml", Read(game + "/pzls.xml"));
    Seed("font", "numbers.fnt", Read(game + "/numbers.fnt"));
    Seed("image", "white_plain.png", FromPack(game + "/DATA/menu", "white_plain.png", "qelm4"));
    Seed("image", "Border.png", FromPack(game + "/DATA/menu", "Border.png", "qelm4"));
    Seed("image", "preview.jpg", FromPack(game + "/DATA/pre", "darkest_hour.jpg", "qelm4"));

    // Packs as the pack tool writes them: encrypted and compressed, and plain.
    tools::WritePack("pack", "qelm4", {{"a.png", "PNG bytes"}, {"DATA/music/b.ogg", std::string(300, 'o')}});
    // Both packs are written to the same file name, so each one is read back right after it is
    // written.
    Seed("pack", "encrypted.zip", Read("pack"));
    tools::WritePack("pack", "", {{"editions.xml", "<a/>"}, {"empty", ""}}, false);
    Seed("pack", "plain.zip", Read("pack"));

    // The player's files as the game writes them.
    {
        GAME::PROFILE profile(nullptr, std::string(scratch) + "/players/");
        // LC.pzl is read straight after the profile is constructed in the scratch players folder.
        Seed("lc_pzl", "LC.pzl", Read(profile.profileDir + "LC.pzl"));
        GAME::PUZZLE_PLAYER_PROFILE record = GAME::PROFILE::NewPlayerRecord();
        GAME::PROFILE::WriteRecord("set.bin", record);
        Seed("set_bin", "new_player.bin", Read("set.bin"));
        // A second record with non-default score, counters, a trophy level and volume, so the
        // corpus holds more than the fresh-player values.
        record.totalScore = 12345;
        record.piecesCollected = 480;
        record.trophyLevels[0] = 2;
        record.musicVolume = 0.8f;
        GAME::PROFILE::WriteRecord("set.bin", record);
        Seed("set_bin", "played.bin", Read("set.bin"));
    }
    {
        GAME::PROGRESS_FILE progress("Progress.xml");
        // Cyrillic file names and fractional times exercise text encoding and number parsing in
        // the progress file.
        progress.Append({"DATA/pre/лес.jpg", 1200, 48, true, 93.5});
        progress.Append({"DATA/pre/море.jpg", 40, 12, false, 20.25});
        Seed("progress_xml", "two.xml", Read("Progress.xml"));
    }
    {
        GAME::SAVED_PUZZLE s;
        s.image = "DATA/low/лес.jpg";
        s.smallImage = "DATA/pre/лес.jpg";
        s.pack = "DATA/low";
        s.sideCount = 3;
        s.distortion = 35;
        s.playTime = 93.5;
        s.hints = 2;
        s.joins = 1;
        s.score = 120;
        s.borderUnits = 10;
        s.unitsLeft = 11;
        s.rotation = true;
        s.pocketUsed = true;
        s.nextGroup = 2;
        // Twelve pieces, matching a 4 x 3 cut, spread 70 apart along x, so piece 11 sits at
        // (870.5, 211.25). The rotations cycle through 0 to 3.
        for (int n = 0; n < 12; ++n) {
            GAME::SAVED_PIECE p;
            p.x = 100.5 + 70 * n;
            p.y = 200.25 + n;
            p.rotation = n % 4;
            s.pieces.push_back(p);
        }
        // Pieces 5 and 6 are joined into group 2 with a shared rotation, and piece 1 sits in the
        // pocket, so the save carries groups and pocket state as well as loose pieces.
        s.pieces[5].group = s.pieces[6].group = 2;
        s.pieces[5].rotation = s.pieces[6].rotation = 1;
        s.pieces[1].inPocket = true;
        Seed("saved_puzzle", "four_by_three.pzl", s.Write());
    }
    return 0;
}
