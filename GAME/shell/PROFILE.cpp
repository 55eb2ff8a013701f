#include "shell/PROFILE.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "config/Config.h"
#include "app/Globals.h"
#include "platform/DurableFile.h"
#include "render/JFONT.h"
#include "platform/iFile.h"
#include "shell/OwnPictures.h"
#include "shell/PAZZLE_PROFILE_MANAGER.h"
#include "shell/Resolutions.h"
#include "app/Log.h"
#include "app/TestLog.h"

namespace GAME {

namespace {

constexpr size_t kRecordSize = sizeof(PUZZLE_PLAYER_PROFILE);
constexpr size_t kMaxNameBytes = 128;
// A settings file is 76 bytes (a little more on disk, where 0x0A is stored
// as 0x0D 0x0A); anything much bigger is not one.
constexpr size_t kMaxRecordFileBytes = 4 * kRecordSize;
// Highest level of each trophy, in the order of trophyLevels.
constexpr uint8_t kTrophyLevelCount[7] = {5, 3, 4, 4, 4, 6, 1};
// More finished puzzles than one a minute for two years is not a counter.
constexpr int32_t kMostCompletions = 1000000;
// A record with this many damaged fields is not read at all.
constexpr int kMostDamagedFields = 3;

const char* DefaultName() {
    return GAME::TheConfig().chTEXT_DEFAULT_NAME ? GAME::TheConfig().chTEXT_DEFAULT_NAME
                                                 : DefaultText(&GAME::GameConfig::chTEXT_DEFAULT_NAME);
}

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

bool IsDir(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t extra;
        if (c < 0x80) extra = 0;
        else if (c >= 0xC2 && c <= 0xDF) extra = 1;
        else if ((c >> 4) == 0xE) extra = 2;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        if (i + extra >= s.size() && extra > 0) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

bool ReadWhole(const std::string& path, std::string& out, size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.clear();
    char buf[512];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        out.append(buf, static_cast<size_t>(in.gcount()));
        if (out.size() > limit) return true; // the caller sees it is too big
    }
    return true;
}

// Undoes the on-disk layout of raw records: 0x0D 0x0A back to 0x0A.
std::string DecodeRecordBytes(const std::string& disk) {
    std::string out;
    out.reserve(disk.size());
    for (size_t i = 0; i < disk.size(); ++i) {
        if (disk[i] == '\x0D' && i + 1 < disk.size() && disk[i + 1] == '\x0A') continue;
        out.push_back(disk[i]);
    }
    return out;
}

std::string EncodeRecordBytes(const void* data, size_t size) {
    std::string out;
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        if (p[i] == 0x0A) out.push_back('\x0D');
        out.push_back(static_cast<char>(p[i]));
    }
    return out;
}

// Bytes of the record that hold nothing: padding and the unused fields.
bool IsUnused(size_t offset) {
    auto In = [offset](size_t start, size_t size) { return offset >= start && offset < start + size; };
    return In(6, 2) || In(19, 1) || In(28, 20) || In(50, 2) || In(68, 8);
}

template <class T>
T Field(const unsigned char* raw, size_t offset) {
    T v;
    std::memcpy(&v, raw + offset, sizeof v);
    return v;
}

// A stored boolean byte; anything but 0 or 1 is damage (counted in bad).
bool Flag(const unsigned char* raw, size_t offset, bool fallback, int& bad) {
    unsigned char b = raw[offset];
    if (b > 1) {
        ++bad;
        return fallback;
    }
    return b == 1;
}

float Volume(const unsigned char* raw, size_t offset, float fallback, int& bad) {
    float v = Field<float>(raw, offset);
    if (!std::isfinite(v) || v < 0.0f || v > 1.0f) {
        ++bad;
        return fallback;
    }
    return v;
}

int32_t Counter(const unsigned char* raw, size_t offset, int32_t most, int& bad) {
    int32_t v = Field<int32_t>(raw, offset);
    if (v < 0 || v > most) {
        ++bad;
        return 0;
    }
    return v;
}

} // namespace

PROFILE::PROFILE(const GameContext& ctx, ZEM::JFONT* f) : font(f), ctx(ctx) {
    ZEM::Log(ZEM::LogLevel::Debug, "PROFILE::PROFILE()\n");
    GetGameProfileDir();
    Start();
}

PROFILE::PROFILE(ZEM::JFONT* f, const std::string& gameProfileDir)
    : profileDir(gameProfileDir), font(f), fixedFolder(true) {
    if (!profileDir.empty() && profileDir.back() != '/') profileDir += '/';
    Start();
}

PROFILE::~PROFILE() {
    // A last try for what could not be written during the session.
    if (!pendingCompletions.empty() || recordUnwritten) {
        WritePendingCompletions();
        if (WriteRecord(SettingsPath(), *settings)) recordUnwritten = false;
        if (!pendingCompletions.empty() || recordUnwritten)
            ZEM::Log(ZEM::LogLevel::Warn, "Leaving with a finished puzzle of %s not recorded\n", name.c_str());
    }
    ClearNames();
}

void PROFILE::Start() {
    name = DefaultName();
    settings = std::make_unique<PUZZLE_PLAYER_PROFILE>(NewPlayerRecord());
    TakeDisplayMode();
    if (!IsDir(profileDir)) {
        CreateDefault();
        AddProfile();
        return;
    }
    ChooseStartingPlayer();
    // The player's folder and record are made only where none is: an
    // existing record is read, never replaced by a new player's one.
    if (!IsDir(GetPlayerDir())) CreateProfileDir();
    LoadSettings();
}

// The player named by LC.pzl, or the default player when that file is
// missing, damaged or names no player folder; LC.pzl is then set right.
void PROFILE::ChooseStartingPlayer() {
    std::string stored;
    const bool read = ReadWhole(LastCharacterPath(), stored, kMaxNameBytes);
    if (GetLastCharacter()) {
        if (IsDir(GetPlayerDir())) return;
        ZEM::TestLog("default-player", "reason=folder-gone name=%s", name.c_str());
    } else {
        ZEM::TestLog("default-player", "reason=%s", read ? "no-name" : "missing");
    }
    name = DefaultName();
    if (!read || stored != name) SetLastCharacter();
}

PUZZLE_PLAYER_PROFILE PROFILE::NewPlayerRecord() {
    PUZZLE_PLAYER_PROFILE r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.color = -1;
    r.musicVolume = 0.3f;
    r.soundVolume = 0.3f;
    r.ownCursor = true;
    r.showHelp = true;
    return r;
}

void PROFILE::TakeDisplayMode() {
    // The display mode always comes from the display configuration.
    if (!Game) return;
    bool desktop = Game->screenRes == Game->systemResolution.x * Game->systemResolution.y;
    settings->resolution = desktop ? 0 : Game->screenRes;
    settings->fullScreen = Game->FullScreen;
}


std::string PROFILE::Greeting(const char* format, const std::string& playerName) {
    std::string out;
    bool named = false;
    for (const char* p = format ? format : "%s"; *p; ++p) {
        if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else if (!named && p[0] == '%' && p[1] == 's') {
            out += playerName;
            named = true;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

void PROFILE::RenderName(int x, int y) {
    if (!font) {
        ZEM::Log(ZEM::LogLevel::Error, "NO FONT IN PROFILE\n");
        return;
    }
    font->align = ZEM::JENUM::HS_CENTER;
    font->SetColor(GAME::TheConfig().C_FONT_MAIN_COLOR);
    // The configured greeting is text with a place for the name, never a
    // format: a name or a text with "%" in it is drawn as it is.
    std::string text =
        Greeting(GAME::TheConfig().chTEXT_MAIN_HEADER ? GAME::TheConfig().chTEXT_MAIN_HEADER : "%s", name);
    font->Render(x, static_cast<int>(static_cast<float>(y) * 0.8f), "%s", text.c_str());
}

const char* PROFILE::GetProfileDir() {
    if (Game && !fixedFolder) profileDir = Game->GetProfileDirg();
    return profileDir.c_str();
}

const char* PROFILE::GetGameProfileDir() {
    if (Game && !fixedFolder) profileDir = Game->GetGameProfileDirg();
    return profileDir.c_str();
}

const char* PROFILE::GetPlayerDir() {
    std::string dir = ZEM::iFile::SafeJoin(profileDir, name);
    if (dir.empty()) dir = ZEM::iFile::SafeJoin(profileDir, DefaultName());
    playerDir = dir + "/";
    return playerDir.c_str();
}

bool PROFILE::IsUsableName(const std::string& candidate) {
    // A name of spaces only is a folder no one could pick out of a list.
    const bool blank = candidate.find_first_not_of(' ') == std::string::npos;
    // The own pictures' folder lies among the players' folders.
    if (candidate == OWN_PICTURES::kFolderName) return false;
    return !blank && candidate.size() <= kMaxNameBytes && ZEM::iFile::IsPlainName(candidate) && ValidUtf8(candidate);
}

std::string PROFILE::DamagedName(const std::string& path) {
    std::string aside = path + ".damaged";
    for (int n = 1; Exists(aside); ++n) aside = path + ".damaged." + std::to_string(n);
    return aside;
}

void PROFILE::CreateDefault() {
    ZEM::Log(ZEM::LogLevel::Debug, "PROFILE::CreateDefault()\n");
    if (Game && !fixedFolder) ZEM::ifile.CreateDir(Game->GetProfileDirg());
    ZEM::ifile.CreateDir(profileDir.c_str());
    name = DefaultName();
    CreateProfileDir();
    SetLastCharacter();
    firstStart = true;
}

void PROFILE::CreateProfileDir() {
    ZEM::Log(ZEM::LogLevel::Error, "Character folder not exist\n");
    ZEM::ifile.CreateDir(profileDir.c_str());
    ZEM::ifile.CreateDir(GetPlayerDir());
}

bool PROFILE::WriteFileAtomic(const std::string& path, const std::string& bytes, bool keepPrevious) {
    ZEM::DURABLE_OPTIONS options;
    options.keepPrevious = keepPrevious;
    std::string why;
    if (ZEM::WriteDurable(path, bytes.data(), bytes.size(), options, &why) != 0) {
        ZEM::Log(ZEM::LogLevel::Error, "Cannot write %s: the old file is kept\n", why.c_str());
        return false;
    }
    return true;
}

bool PROFILE::SetLastCharacter() {
    bool ok = WriteFileAtomic(LastCharacterPath(), name);
    if (!IsDir(GetPlayerDir())) CreateProfileDir();
    return ok;
}

int PROFILE::GetLastCharacter() {
    std::string content;
    if (!ReadWhole(LastCharacterPath(), content, kMaxNameBytes)) return 0;
    if (!IsUsableName(content)) return 0;
    name = content;
    return 1;
}

PROFILE::RecordStatus PROFILE::ReadRecord(const std::string& path, PUZZLE_PLAYER_PROFILE& out) {
    std::string disk;
    if (!ReadWhole(path, disk, kMaxRecordFileBytes)) return kRecordMissing;
    std::string bytes = DecodeRecordBytes(disk);
    int bad = bytes.size() != kRecordSize ? 1 : 0; // damaged fields
    unsigned char raw[kRecordSize] = {};
    std::memcpy(raw, bytes.data(), bytes.size() < kRecordSize ? bytes.size() : kRecordSize);

    const PUZZLE_PLAYER_PROFILE fresh = NewPlayerRecord();
    PUZZLE_PLAYER_PROFILE r = fresh;
    r.resolution = Field<int32_t>(raw, offsetof(PUZZLE_PLAYER_PROFILE, resolution));
    if (!KnownResolution(r.resolution) && (r.resolution < kResolutionModes[0].code || r.resolution > 16384 * 16384)) {
        ++bad;
        r.resolution = fresh.resolution;
    }
    r.fullScreen = Flag(raw, offsetof(PUZZLE_PLAYER_PROFILE, fullScreen), fresh.fullScreen, bad);
    r.fastCollector = Flag(raw, offsetof(PUZZLE_PLAYER_PROFILE, fastCollector), fresh.fastCollector, bad);
    r.color = Field<int32_t>(raw, offsetof(PUZZLE_PLAYER_PROFILE, color));
    bool badLevel = false;
    for (size_t i = 0; i < 7; ++i) {
        uint8_t level = raw[offsetof(PUZZLE_PLAYER_PROFILE, trophyLevels) + i];
        if (level > kTrophyLevelCount[i]) {
            badLevel = true;
            level = 0;
        }
        r.trophyLevels[i] = level;
    }
    bad += badLevel ? 1 : 0;
    r.musicVolume = Volume(raw, offsetof(PUZZLE_PLAYER_PROFILE, musicVolume), fresh.musicVolume, bad);
    r.soundVolume = Volume(raw, offsetof(PUZZLE_PLAYER_PROFILE, soundVolume), fresh.soundVolume, bad);
    r.ownCursor = Flag(raw, offsetof(PUZZLE_PLAYER_PROFILE, ownCursor), fresh.ownCursor, bad);
    r.showHelp = Flag(raw, offsetof(PUZZLE_PLAYER_PROFILE, showHelp), fresh.showHelp, bad);
    r.playSeconds = Counter(raw, offsetof(PUZZLE_PLAYER_PROFILE, playSeconds), INT32_MAX, bad);
    r.puzzlesCompleted = Counter(raw, offsetof(PUZZLE_PLAYER_PROFILE, puzzlesCompleted), kMostCompletions, bad);
    r.totalScore = Field<uint32_t>(raw, offsetof(PUZZLE_PLAYER_PROFILE, totalScore));
    r.piecesCollected = Field<uint32_t>(raw, offsetof(PUZZLE_PLAYER_PROFILE, piecesCollected));
    // Score and pieces grow only with finished puzzles.
    if (r.puzzlesCompleted == 0 && (r.totalScore != 0 || r.piecesCollected != 0)) {
        ++bad;
        r.totalScore = r.piecesCollected = 0;
    }
    // Unused fields and padding are never written: anything there is damage.
    bool badUnused = false;
    for (size_t i = 0; i < kRecordSize; ++i) badUnused = badUnused || (IsUnused(i) && raw[i] != 0);
    bad += badUnused ? 1 : 0;
    // Damage in many fields at once means the file is not a settings record
    // at all (another file, random bytes): nothing in it is the player's.
    out = bad >= kMostDamagedFields ? fresh : r;
    return bad > 0 ? kRecordRepaired : kRecordOk;
}

bool PROFILE::WriteRecord(const std::string& path, const PUZZLE_PLAYER_PROFILE& record) {
    // The last good record stays beside it, for a disk that tears the new one.
    return WriteFileAtomic(path, EncodeRecordBytes(&record, sizeof record), true);
}

void PROFILE::LoadSettings() {
    std::string path = SettingsPath();
    RecordStatus status = ReadRecord(path, *settings);
    // A record there that cannot be read (a folder, no permission) is not
    // missing: it is damaged, and kept as any damaged one.
    if (status == kRecordMissing && Exists(path)) {
        *settings = NewPlayerRecord();
        status = kRecordRepaired;
    }
    if (status == kRecordMissing) {
        LoadDefaultSettings();
    } else if (status == kRecordRepaired) {
        // Kept aside, so the player's earlier record is never written over;
        // the last good record (or what could be read of this one) becomes
        // the record at once.
        PUZZLE_PLAYER_PROFILE previous;
        const bool fromPrevious = ReadRecord(ZEM::PreviousVersionPath(path), previous) == kRecordOk;
        if (fromPrevious) *settings = previous;
        const std::string aside = DamagedName(path);
        if (std::rename(path.c_str(), aside.c_str()) == 0) {
            ZEM::Log(ZEM::LogLevel::Warn, "set.bin of %s was damaged: kept as %s, %s\n", name.c_str(), aside.c_str(),
                        fromPrevious ? "the previous record restored" : "bad fields reset");
            WriteRecord(path, *settings);
        } else {
            ZEM::Log(ZEM::LogLevel::Error, "set.bin of %s was damaged and cannot be moved aside: bad fields reset\n", name.c_str());
        }
    }
    recordUnwritten = false;
    TakeDisplayMode();
}

void PROFILE::LoadDefaultSettings() {
    *settings = NewPlayerRecord();
    TakeDisplayMode();
    if (!IsDir(GetPlayerDir())) CreateProfileDir();
    WriteRecord(SettingsPath(), *settings);
    if (Game) Game->CreateConfig(Game->resX, Game->resY, settings->fullScreen, false);
}

bool PROFILE::SaveSettings() {
    const PUZZLE_PLAYER_PROFILE& s = *settings;
    ZEM::TestLog("settings-saved", "player=%s res=%d full=%d fast=%d colour=%08X cursor=%d help=%d music=%.2f sound=%.2f",
                name.c_str(), s.resolution, s.fullScreen, s.fastCollector, static_cast<unsigned>(s.color),
                s.ownCursor, s.showHelp, static_cast<double>(s.musicVolume), static_cast<double>(s.soundVolume));
    if (!IsDir(GetPlayerDir())) CreateProfileDir();
    WritePendingCompletions();
    bool ok = WriteRecord(SettingsPath(), *settings);
    recordUnwritten = !ok;
    if (!ok) ZEM::Log(ZEM::LogLevel::Error, "The settings and trophies of %s are not written yet\n", name.c_str());
    if (!Game) return ok;
    int w = Game->resX, h = Game->resY;
    if (settings->resolution == kDesktopResolution) {
        w = Game->systemResolution.x;
        h = Game->systemResolution.y;
        settings->fullScreen = true;
    } else if (!ResolutionSize(settings->resolution, w, h)) {
        settings->fullScreen = Game->FullScreen;
    }
    Game->CreateConfig(w, h, settings->fullScreen, false);
    return ok;
}

ZEM::ZEMVECPTR<char*>* PROFILE::GetNames() {
    ClearNames();
    names = ZEM::ifile.FindDir(profileDir.c_str(), "*", 1);
    // The own pictures' folder lies beside the players' folders: it is nobody.
    ZEM::ZEMVECPTR<char*>** link = &names;
    while (*link) {
        ZEM::ZEMVECPTR<char*>* node = *link;
        if (node->value && std::strcmp(node->value, OWN_PICTURES::kFolderName) == 0) {
            *link = node->next;
            node->next = nullptr;
            ZEM::FreeNameList(node);
        } else {
            link = &node->next;
        }
    }
    // Numbered as the listing numbers them: the last found has the highest.
    int count = 0;
    for (ZEM::ZEMVECPTR<char*>* n = names; n; n = n->next) ++count;
    for (ZEM::ZEMVECPTR<char*>* n = names; n; n = n->next) n->index = --count;
    return names;
}

void PROFILE::ClearNames() {
    ZEM::FreeNameList(names);
    names = nullptr;
}

int PROFILE::GetScore4Player(const char* playerName) {
    if (!playerName) return -1;
    std::string other(playerName);
    auto Clamp = [](uint32_t v) { return v > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(v); };
    if (other == name) return Clamp(settings->totalScore);
    if (!IsUsableName(other)) return -1;
    PUZZLE_PLAYER_PROFILE record;
    // A damaged record is no one's score.
    if (ReadRecord(ZEM::iFile::SafeJoin(profileDir, other) + "/set.bin", record) != kRecordOk) return -1;
    return Clamp(record.totalScore);
}

std::string PROFILE::ProgressPath() {
    return ZEM::iFile::SafeJoin(GetPlayerDir(),
                                GAME::TheConfig().C_NAME_PROGRESS_FILE ? GAME::TheConfig().C_NAME_PROGRESS_FILE : "");
}

bool PROFILE::RecordCompletion(const PROGRESS_ENTRY& entry) {
    pendingCompletions.push_back(PENDING_COMPLETION{ProgressPath(), entry});
    const bool counters = SaveSettings();
    return counters && pendingCompletions.empty();
}

void PROFILE::WritePendingCompletions() {
    std::vector<PENDING_COMPLETION> left;
    for (const PENDING_COMPLETION& p : pendingCompletions) {
        if (!p.path.empty() && PROGRESS_FILE(p.path).Append(p.entry)) {
            ZEM::TestLog("completion-recorded-later", "file=%s score=%d pieces=%d", p.path.c_str(), p.entry.score,
                        p.entry.count);
            continue;
        }
        ZEM::Log(ZEM::LogLevel::Warn, "Completion not recorded yet in %s: tried again with the next save\n", p.path.c_str());
        left.push_back(p);
    }
    pendingCompletions.swap(left);
}

} // namespace GAME
