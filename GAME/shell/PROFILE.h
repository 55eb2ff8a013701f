#pragma once
// The players of this computer: the current player's name and settings
// record, the player folders under the game's profile folder, LC.pzl (who
// played last) and set.bin (each player's settings and trophy counters).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/GameContext.h"
#include "shell/PROGRESS_FILE.h"
#include "puzzle/PUZZLE_PLAYER_PROFILE.h"
#include "platform/ZEMVECPTR.h"

namespace ZEM {
class JFONT;
}

namespace GAME {

class PAZZLE_PROFILE_MANAGER;

class PROFILE {
public:
    // How a stored settings record was found.
    enum RecordStatus { kRecordMissing = 0, kRecordOk = 1, kRecordRepaired = 2 };

    // Player folders under the application's game profile folder; the player
    // manager opens with the engine's services of ctx.
    PROFILE(const GameContext& ctx, ZEM::JFONT* font);
    // Player folders under gameProfileDir (ends with "/"); for tools and
    // tests, which have no screen for the player manager.
    PROFILE(ZEM::JFONT* font, const std::string& gameProfileDir);
    ~PROFILE();
    PROFILE(const PROFILE&) = delete;
    PROFILE& operator=(const PROFILE&) = delete;

    // What a frame of the player manager did.
    enum class ManagerResult {
        None,           // no manager open
        Busy,           // the manager took this frame (nothing else may)
        PlayerChanged,  // a player was chosen or the current one deleted
    };
    ManagerResult Update(float dt);
    void Render();
    // The greeting with the player's name, centred at x.
    void RenderName(int x, int y);
    void Reset(int w, int h);

    PUZZLE_PLAYER_PROFILE* GetSettings() { return settings.get(); }
    const char* GetPlayerName() const { return name.c_str(); }
    const char* GetCurProfileName() const { return name.c_str(); }
    // The current player's folder, ending with "/".
    const char* GetPlayerDir();
    const char* GetProfileDir();
    const char* GetGameProfileDir();

    void CreateDefault();
    void CreateProfileDir();
    // Writes LC.pzl with the current name; false when it could not be written.
    bool SetLastCharacter();
    // 1 when LC.pzl held a usable player name (now in name), else 0.
    int GetLastCharacter();
    void LoadSettings();
    void LoadDefaultSettings();
    // Writes set.bin and the display configuration; false when set.bin
    // could not be written (the old file is then kept).
    bool SaveSettings();
    // Records a finished puzzle: its line in the player's progress file and
    // the counters in set.bin. False when either could not be written; the
    // line then stays pending and every later SaveSettings tries it again.
    bool RecordCompletion(const PROGRESS_ENTRY& entry);
    // Finished puzzles whose line is not on disk yet.
    size_t PendingCompletions() const { return pendingCompletions.size(); }
    // The player's progress file (empty when none is configured).
    std::string ProgressPath();
    // Opens the player manager (never without a screen).
    void AddProfile();
    // The player folders (a fresh listing, owned by the profile).
    ZEM::ZEMVECPTR<char*>* GetNames();
    void ClearNames();
    // The player's total score, or -1 when the player has no readable settings.
    int GetScore4Player(const char* playerName);

    // Player names are plain folder names: non-empty valid UTF-8, no path
    // separators or control characters, not "." or "..", at most 128 bytes.
    static bool IsUsableName(const std::string& candidate);
    // The settings record of a new player (the display fields are the caller's).
    static PUZZLE_PLAYER_PROFILE NewPlayerRecord();
    // Reads a set.bin; every field is checked and a bad one takes its
    // new-player value (kRecordRepaired).
    static RecordStatus ReadRecord(const std::string& path, PUZZLE_PLAYER_PROFILE& out);
    // Where a damaged set.bin goes: "<path>.damaged", then ".damaged.1", ...
    // the first name not taken, so no kept copy is ever written over.
    static std::string DamagedName(const std::string& path);
    // Writes a set.bin beside and renames it into place.
    static bool WriteRecord(const std::string& path, const PUZZLE_PLAYER_PROFILE& record);
    // Writes bytes durably; keepPrevious keeps the replaced file as "<path>.prev".
    static bool WriteFileAtomic(const std::string& path, const std::string& bytes, bool keepPrevious = false);
    // The greeting text: the first "%s" of format replaced by the name.
    static std::string Greeting(const char* format, const std::string& playerName);

    std::string profileDir;
    std::string name;
    std::unique_ptr<PUZZLE_PLAYER_PROFILE> settings;
    ZEM::JFONT* font = nullptr;
    bool firstStart = false;
    ZEM::ZEMVECPTR<char*>* names = nullptr;
    std::unique_ptr<PAZZLE_PROFILE_MANAGER> manager;

private:
    // What the player manager is made with; none without a screen.
    std::optional<GameContext> ctx;
    void Start();
    void ChooseStartingPlayer();
    void CloseManager();
    // Makes the named player current (LC.pzl, folder, record); an unusable
    // name keeps the current player.
    void SwitchTo(const char* playerName);
    std::string LastCharacterPath() const { return profileDir + "LC.pzl"; }
    std::string SettingsPath() { return std::string(GetPlayerDir()) + "set.bin"; }
    void TakeDisplayMode();
    void WritePendingCompletions();
    std::string playerDir;
    bool fixedFolder = false;
    struct PENDING_COMPLETION {
        std::string path; // the progress file of the player who finished it
        PROGRESS_ENTRY entry;
    };
    std::vector<PENDING_COMPLETION> pendingCompletions;
    bool recordUnwritten = false; // the last SaveSettings failed
};

} // namespace GAME
