#pragma once
// The game's single screen: the main menu with the book, the image-options
// screen and the playing board are three states of this object, and it owns
// and drives every dialog of the game.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/AUTOSAVE.h"
#include "config/GameContext.h"
#include "render/JST.h"
#include "shell/OwnPictures.h"
#include "app/JSTTypes.h"

class JSPRITE;
class JBUTTON;
class BUTTONACT;
class FRAME;
class FRAME_CHOISE_GROUP;
class PLAY_PANEL;
class FAQ_SCREEN;
class PUZZLE_SAVEPANEL;
class PUZZLE_MESSAGE_RESOLUTION;
class PUZZLE_IMG_HCANGE_SCREEN;
class PUZZLE_SAVE_QUEST;
class PUZZLE_QUIT_QUEST;
class PUZZLE_RECOVER_QUEST;

namespace ZEM {
class PARTIC;
class TROFEI_PANEL;
} // namespace ZEM

namespace GAME {

class JDIALOGWIN;
class PUZZLE_PIECES_SYSTEM;
class PHOTO_WORKER;
class PROFILE;
class PUZZLE_BOOK;
class PUZZLE_OPTIONS_GAME;
class LIDER_BOARD;
class SCORE_BOARD;
class GREETING_PLATE;

// Number of picture categories read from the frames list.
extern int PUZZLE_PACK_COUNT;

class PUZZLE : public JST::ST {
public:
    // Screen states.
    enum : int { kMenu = 0, kImageOptions = 1, kPlaying = 6 };
    // The book page of the saved puzzles.
    static constexpr int kSavesPage = 10;

    // Builds everything; made by the loading thread while it holds cs.
    explicit PUZZLE(const GameContext& ctx);
    ~PUZZLE() override;
    PUZZLE(const PUZZLE&) = delete;
    PUZZLE& operator=(const PUZZLE&) = delete;

    // One frame of input and logic.
    int Update(float dt) override;
    // The board layer while playing; nothing otherwise.
    int Render() override;
    // Everything drawn over the board.
    void PostRender();
    // Lays every element out for the current screen size.
    void Reset(ZEM::JENUM::SCREEN_RES res);

    // Game flow
    void StartNow();
    void SetPzlOpt();
    // Leaves the image options for the menu, with their preview board.
    void CloseImageOptions();
    void InitPlayPanel();
    void ActivateButton(int page);
    void LoadSaves();
    void ReloadSaves();
    void SetMainOptions();
    void UpdateGameOptions(float dt);
    void SettingsOff();
    // Applies the player's record; writeConfig false leaves set.bin and
    // game.xml alone (a display mode still waiting for confirmation).
    void SetPrefences(bool writeConfig = true);
    void LevelOptOnOff();
    void SetVolume(float v);
    void SetVolumeMelody(float v);
    void OnPuzzleExit();
    void OnOffLiders();
    void OnOffScores();
    void OnOffTrofeis();
    // Scales and places the corner art for the current screen size.
    void PlaceCorners();
    void OnOffFAQ(int kind);
    void SaveComplitePuzzle();
    bool CheckScoreBoard();
    // The player's completed-puzzles record (empty if the name is unusable).
    std::string ProgressFilePath();
    void GoodCloseGame();
    // The window's close button or the end of the session (SIGTERM, logout):
    // in the menu the game ends; a puzzle is never lost (see PUZZLE.cpp).
    void OnCloseRequest(bool sessionEnds);
    // The help pages again, shown at once (F1 during a puzzle).
    void ShowHelpOnRequest(int kind);
    const char* GetDataDirectory() const { return dataDir.c_str(); }
    void RenderMenuBorder();
    // Reads the frames list into groups and PUZZLE_PACK_COUNT.
    void LoadFramesList();

    // Members are destroyed bottom-up: the photo worker stops first, the
    // dialogs and the board go before the menu's art, the player's profile
    // (whose settings the dialogs point to) goes last, before the engine's
    // services everything here works with.
    GameContext ctx;
    std::unique_ptr<PROFILE> profile;
    int state = kMenu;
    int screenHeight = 0, screenWidth = 0;
    int page = 1;
    bool haveSaves = false;
    // The categories of the frames list; groups shows them in the book's
    // order, with the own pictures' category after them while it holds one.
    std::vector<std::unique_ptr<FRAME_CHOISE_GROUP>> listGroups;
    std::vector<FRAME_CHOISE_GROUP*> groups;
    FRAME_CHOISE_GROUP* currentGroup = nullptr; // one of groups
    std::string imagePath;
    std::string dataDir;
    ZEM::JENUM::SCREEN_RES resolution = 480000;
    std::unique_ptr<GAME::PUZZLE_BOOK> book;
    std::unique_ptr<JSPRITE> menuPanel;
    std::unique_ptr<JSPRITE> background;
    std::unique_ptr<JSPRITE> border;
    std::unique_ptr<JSPRITE> changePlayer;
    std::unique_ptr<JSPRITE> leftCorner;
    std::unique_ptr<JSPRITE> rightCorner;
    std::unique_ptr<JBUTTON> upPanel;
    // upPanel and changePlayer as the one button that opens the player manager.
    std::unique_ptr<GREETING_PLATE> greetingPlate;
    std::unique_ptr<BUTTONACT> optionsButton;
    std::unique_ptr<BUTTONACT> scoresButton;
    std::unique_ptr<BUTTONACT> playButton;
    std::unique_ptr<BUTTONACT> changeButton;
    std::unique_ptr<BUTTONACT> exitButton;
    std::unique_ptr<BUTTONACT> trophiesButton;
    std::unique_ptr<BUTTONACT> topButton;
    std::unique_ptr<ZEM::PARTIC> snowCursor;
    std::unique_ptr<ZEM::PARTIC> blowCursor;
    // Where the pointer's snow last saw it, and for how long it has rested there.
    int snowX = -1, snowY = -1;
    float snowRest = 0.0f;
    // The first-frame stand-in (PUZZLE_FAKE) or the settings dialog.
    std::unique_ptr<JSPRITE> settingsDialog;
    std::unique_ptr<PUZZLE_OPTIONS_GAME> gameOptions;
    // A notice the player acknowledges (a save that failed, a damaged save);
    // drawn over everything, it waits for its OK.
    std::unique_ptr<PUZZLE_MESSAGE_RESOLUTION> notice;
    std::unique_ptr<PUZZLE_SAVEPANEL> savePanel;
    std::unique_ptr<PUZZLE_SAVE_QUEST> saveQuestion;
    std::unique_ptr<PUZZLE_QUIT_QUEST> quitQuestion;
    // The offer to go on with the autosave an unclean end left behind.
    std::unique_ptr<PUZZLE_RECOVER_QUEST> recoverQuestion;
    std::unique_ptr<PUZZLE_PIECES_SYSTEM> board;
    // Opened on the board's events, closed with it: the win dialog once the
    // final show is over, the question a save from another screen size asks.
    std::unique_ptr<JDIALOGWIN> winDialog;
    std::unique_ptr<PUZZLE_MESSAGE_RESOLUTION> resolutionQuestion;
    std::unique_ptr<PLAY_PANEL> playPanel;
    std::unique_ptr<FAQ_SCREEN> help;
    std::unique_ptr<ZEM::TROFEI_PANEL> trophies;
    std::unique_ptr<SCORE_BOARD> scores;
    std::unique_ptr<LIDER_BOARD> leaders;
    std::unique_ptr<PUZZLE_IMG_HCANGE_SCREEN> imageOptions;

    // The player's own pictures: their book category (among groups while it
    // holds a picture), the delete button on the selected one and its
    // question, and the worker that imports them.
    std::vector<OWN_PICTURE> ownPictures;
    std::unique_ptr<FRAME_CHOISE_GROUP> ownGroup;
    std::unique_ptr<BUTTONACT> ownDeleteButton;
    std::unique_ptr<PUZZLE_MESSAGE_RESOLUTION> ownQuestion;
    std::string ownQuestionId;
    // Refusals of photos waiting to be shown, one notice at a time.
    std::vector<std::string> photoNotices;
    std::unique_ptr<PHOTO_WORKER> photos;
    // The book page of the own pictures; 0 while it has none.
    int OwnPage() const;

private:
    // Steps of Update; each returns true when the frame stops there.
    bool UpdateRecordDialogs(float dt);
    bool UpdateCursorEffects(float dt);
    void UpdateSettingsDialog(float dt);
    bool UpdateHelp(float dt);
    void UpdateQuitQuestion(float dt);
    void UpdatePlaying(float dt);
    void UpdateSaveQuestion(float dt);
    void RunTool(int code);
    // Tells the board where the play panel lies over it.
    void KeepPanelClear();
    void ReactToBoard(int code);
    // Opens the dialogs the board's events call for.
    void ReactToBoardEvents();
    // The board's frame: its update, or the dialog it waits for.
    int UpdateBoard(float dt);
    void UpdateImageOptions(float dt);
    void UpdateMenu(float dt);
    // The cursor's look: the game's own sprite or the system's arrow.
    void ChooseCursor(bool own);
    // The frame to start on the current page, or null.
    FRAME* SelectedFrame();
    // Leaves the board: it is closed with its help and play panel, and
    // the menu returns.
    void LeaveBoard();
    // Saves the puzzle being left so it can be resumed; false (and the
    // player told why) when it could not be saved.
    bool SavePuzzleForLater();
    // A real game is on: playing, cut, joined at least once, not finished.
    bool GameInProgress() const;
    void ShowNotice(const char* text);
    // For tests that drive the game: where the book's saves button is.
    void LogSavesButton();
    // Resumes the selected saved puzzle.
    void StartSaved();
    // Resumes a save of the saves page; false (and the player told) when
    // it was refused.
    bool ResumeSave(FRAME* save);
    // The autosave of the puzzle in play: written when its rule says so,
    // settled with the player's choice on every way out (see AUTOSAVE.h).
    void KeepAutosave();
    // The puzzle in play starts its autosave from here (nothing moved yet);
    // resumedFromIt: the puzzle came from the autosave file itself.
    void BeginAutosave(bool resumedFromIt);
    // The puzzle's fate is decided: its autosave goes.
    void EndAutosave();
    // Offers the current player's autosave, if an unclean end left one.
    void OfferRecovery();
    void UpdateRecoverQuestion(float dt);
    void MakeMenuButtons();
    void RenderMenu();
    // The floor under the board: all of it, or only what the board leaves in view.
    void RenderFloor();
    void RenderMenuButtons();
    void RenderDialogs();
    // Own pictures (PUZZLE_OwnPictures.cpp). Find: where their folder is,
    // before anything shows their thumbnails.
    void FindOwnPictures();
    void StartOwnPictures();
    void UpdateOwnPictures();
    void ShowOwnPictures(const std::vector<OWN_PICTURE>& pictures, const std::string& show);
    // The delete button and its question; true when the frame stops there.
    bool UpdateOwnDelete(float dt);
    void PlaceOwnDeleteButton();
    void RenderOwnPictures();
    void LogOwnPictures();
    // The book made anew for another number of categories.
    void RebuildBook();

    bool settingsClosedOnce = false;
    // From the start of a puzzle to its first drawn pieces, for the log.
    std::chrono::steady_clock::time_point startClock;
    bool startReported = true;
    // The score last written to the log.
    int loggedPoints = 0;
    // The help on screen was asked for (F1), and goes on to the pocket's page.
    bool helpOnRequest = false;
    // Written off the main thread; made once, with the first puzzle.
    std::unique_ptr<AUTOSAVE> autosave;
    AUTOSAVE_RULE autosaveRule;
    // The puzzle in play's autosave file; empty until its pieces lie ready.
    std::string autosavePath;
    uint64_t autosaveLayout = 0;
    int autosaveJoins = 0;
    // No autosave for the puzzle in play: an older one could not be kept aside.
    bool autosaveOff = false;
};

// Button callbacks that lead back into the main screen.
void StartPuz();
void SetPuzzleOptions();
void Quit();
void ButtonPackClick(void* button);
void SetP();
// The application's close request, handed to the main screen.
void CloseRequested(bool sessionEnds);

} // namespace GAME

// Lets the main screen rebuild what the renderer lost.
void PuzzleReset();
