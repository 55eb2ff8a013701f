#pragma once
// The player manager: the list of players with OK, Cancel, Add and Delete,
// and the name entry that Add opens. It only reports what the player chose;
// the profile switches, adds folders and deletes them.
#include <memory>
#include <string>

#include "config/GameContext.h"
#include "render/JST.h"

class PUZZLE_MESSAGE_RESOLUTION;

class JSPRITE;
class JBUTTONMAP4;
class JLISTBOX;

namespace ZEM {
class JFONT;
class JDIALOGEDIT;
} // namespace ZEM

namespace GAME {

class PAZZLE_PROFILE_MANAGER : public JST::ST {
public:
    enum Result { NOTHING = 0, CHOSEN = 1, CANCELLED = -1, DELETE_SELECTED = -4 };

    // back: the window image, editBox: the name field's image.
    // The engine's services it works with.
    GAME::GameContext ctx;
    PAZZLE_PROFILE_MANAGER(const GAME::GameContext& ctx, const char* back, const char* editBox, ZEM::JFONT* font);
    ~PAZZLE_PROFILE_MANAGER() override;
    PAZZLE_PROFILE_MANAGER(const PAZZLE_PROFILE_MANAGER&) = delete;
    PAZZLE_PROFILE_MANAGER& operator=(const PAZZLE_PROFILE_MANAGER&) = delete;

    // CHOSEN, CANCELLED (the Cancel button or Escape), DELETE_SELECTED (once
    // the player said yes to the question that names the player) or NOTHING.
    int Update(float dt) override;
    int Render() override;

    // The selected name, or null when the list is empty.
    const char* GetCurString() const;
    // Adds a name unless the list holds it already or it cannot be a player's
    // folder name; true when it was added.
    bool AddName(const char* name);
    // Removes the selected name; an emptied list gets the default player back.
    void DelName();
    // Deletes the selected player's folder with deleteFolder and then the
    // name. A folder already gone counts as deleted; one that cannot be
    // deleted keeps its name, and a notice tells the player. True when the
    // player is gone.
    using FolderDeleter = bool (*)(const std::string& profileDir, const char* name);
    bool DeleteSelected(const std::string& profileDir, FolderDeleter deleteFolder = DeletePlayerFolder);
    // The hint under the name field for a refusal of the text box (JTEXTBOX::Refusal).
    static std::string RefusalHint(int refusal, int maxChars);
    void Reset(int w, int h);
    void SetSizeFont();
    // Opens the name entry with the focus in its field.
    void OpenNameEntry();

    // A name that may become a player's folder: a usable profile name
    // (plain, valid UTF-8, bounded) without spaces at either end.
    static bool IsPlayerName(const std::string& name);
    // Deletes exactly the folder of the player called name inside
    // profileDir, with everything in it. Nothing happens for an empty or
    // unsafe name or a name that is not a folder there; true when deleted.
    static bool DeletePlayerFolder(const std::string& profileDir, const char* name);

    bool visible = true;
    bool listMode = true;
    std::unique_ptr<JSPRITE> background;
    ZEM::JFONT* font;
    ZEM::JFONT* listFont;
    std::unique_ptr<JBUTTONMAP4> okButton;
    std::unique_ptr<JBUTTONMAP4> cancelButton;
    std::unique_ptr<JBUTTONMAP4> addButton;
    std::unique_ptr<JBUTTONMAP4> deleteButton;
    std::unique_ptr<JLISTBOX> list;
    std::unique_ptr<JSPRITE> picture;
    std::unique_ptr<ZEM::JDIALOGEDIT> nameEntry;
    // The question before a player is deleted, and the notice of a failed
    // deletion; each takes every input while it is open.
    std::unique_ptr<PUZZLE_MESSAGE_RESOLUTION> question;
    std::unique_ptr<PUZZLE_MESSAGE_RESOLUTION> notice;

private:
    int UpdateList(float dt);
    void AskDelete();
    // The open question or notice: its answer, 0 while it waits.
    int UpdateMessages(float dt);
    void UpdateNameEntry(float dt);
    void RenderCaption(JBUTTONMAP4* button, const char* caption);
};

} // namespace GAME
