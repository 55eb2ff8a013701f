/*
 * The player selection window keeps a list of player names with OK, Cancel, Add and Delete
 * buttons, a name-entry dialog, a delete question and a failure notice. Update sends input to one
 * part at a time: the notice first, then the question, then the list or the name entry as listMode
 * chooses. It returns NOTHING, CHOSEN, CANCELLED or DELETE_SELECTED. DELETE_SELECTED comes when
 * the question is answered with 1, and DeleteSelected does the removal. Render draws the same
 * parts in the same layering, with the notice on top.
 */
#include "shell/PAZZLE_PROFILE_MANAGER.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include <pugixml.hpp>

#include "ui/BUTTONACT.h"
#include "config/Config.h"
#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"
#include "ui/JDIALOGEDIT.h"
#include "render/JFONT.h"
#include "ui/JLISTBOX.h"
#include "render/JSPRITE.h"
#include "ui/JTEXTBOX.h"
#include "shell/PROFILE.h"
#include "shell/PUZZLE_MESSAGE_RESOLUTION.h"
#include "config/PackSelection.h"
#include "platform/ST_A.h"
#include "platform/iFile.h"
#include "app/Log.h"
#include "app/TestLog.h"

namespace GAME {

namespace {

// Plays the click sound, the same asset the name-entry dialog is given as its click sound.
void Click(const GameAssets& assets) { assets.eButton->Render(0); }

// Config texts may be null; this turns them into empty text so they can go into std::string and
// Greeting.
const char* Txt(const char* s) { return s ? s : ""; }

// A typed name back in the field (names typed there are in the basic plane).
std::u16string ToField(const char* utf8) {
    // Characters outside the basic plane are dropped, not split into surrogates, so each char16_t
    // of the field is one character.
    std::u16string out;
    for (wchar_t c : pugi::as_wide(utf8 ? utf8 : ""))
        if (c < 0x10000) out += static_cast<char16_t>(c);
    return out;
}

} // namespace

// On top of PROFILE's rule, a name may not begin or end with a space: " Ann" and "Ann " are
// refused.
bool PAZZLE_PROFILE_MANAGER::IsPlayerName(const std::string& name) {
    if (!PROFILE::IsUsableName(name)) return false;
    return name.front() != ' ' && name.back() != ' ';
}

bool PAZZLE_PROFILE_MANAGER::DeletePlayerFolder(const std::string& profileDir, const char* name) {
    // The name must be a plain folder name as it stands: SafeJoin alone would
    // quietly take the last part of "a/b", which is another player.
    if (!name || profileDir.empty() || !ZEM::iFile::IsPlainName(name)) return false;
    std::string folder = ZEM::iFile::SafeJoin(profileDir, name);
    struct stat st;
    // lstat is used instead of stat so a symbolic link is not followed; only a real directory at
    // the joined path is deleted.
    if (folder.empty() || lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    ZEM::Log(ZEM::LogLevel::Info, "Delete player folder %s\n", folder.c_str());
    return ZEM::ifile.DirDel(folder.c_str());
}

// The PackSelection object lives for the whole constructor, so every sprite and button below is
// made while it exists. SetSizeFont runs before Reset, so the layout log reads the list's row
// height after the font size is set.
PAZZLE_PROFILE_MANAGER::PAZZLE_PROFILE_MANAGER(const GAME::GameContext& ctx, const char* back, const char* editBox,
                                               ZEM::JFONT* f)
    : ctx(ctx), font(f), listFont(f) {
    PackSelection pack(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
    background = std::make_unique<JSPRITE>(back, 0);
    background->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    okButton = std::make_unique<JBUTTONMAP4>(ctx.config.chBUTTON_OK);
    cancelButton = std::make_unique<JBUTTONMAP4>(ctx.config.chBUTTON_CANCEL);
    addButton = std::make_unique<JBUTTONMAP4>(ctx.config.chBUTTONFLAT);
    deleteButton = std::make_unique<JBUTTONMAP4>(ctx.config.chBUTTONFLAT);
    picture = std::make_unique<JSPRITE>(ctx.config.chPLAYPLAYERS, 0);
    picture->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    JLISTBOX::LOOK listLook;
    listLook.background = ctx.config.chPLAYERSBACK;
    listLook.stroke = ctx.config.chPLAYERSSTROKE;
    listLook.slider = ctx.config.chPTNS_GM_SLIDER;
    listLook.minus = ctx.config.chBUTTONMINUS;
    listLook.plus = ctx.config.chBUTTONPLUS;
    listLook.textColor = ctx.config.C_FONT_MAIN_COLOR;
    list = std::make_unique<JLISTBOX>(listLook);
    ZEM::JDIALOGEDIT::LOOK entryLook;
    entryLook.window = ctx.config.chWINDOWMINI;
    entryLook.okImage = ctx.config.chBUTTON_OK;
    entryLook.cancelImage = ctx.config.chBUTTON_CANCEL;
    entryLook.header = ctx.config.chTEXT_NEW_PLAYER_HEADER ? ctx.config.chTEXT_NEW_PLAYER_HEADER : "";
    entryLook.prompt = ctx.config.chTEXT_NEW_PLAYER_PLEASE ? ctx.config.chTEXT_NEW_PLAYER_PLEASE : "";
    entryLook.headerFont = ctx.assets.big;
    entryLook.promptFont = ctx.assets.comix;
    entryLook.textColor = ctx.config.C_FONT_MAIN_COLOR;
    entryLook.clickSound = ctx.assets.eButton;
    nameEntry = std::make_unique<ZEM::JDIALOGEDIT>(entryLook, editBox, font);
    SetSizeFont();
    Reset(ctx.app.GetScreenWidth(), ctx.app.GetScreenHeight());
}

// Turns a text box refusal code into the hint shown under the field. With kFull and maxChars 16,
// the too-long template gets "16" filled in. Any other code, kTaken included, gives an empty hint.
std::string PAZZLE_PROFILE_MANAGER::RefusalHint(int refusal, int maxChars) {
    switch (refusal) {
        case JTEXTBOX::kFull:
            return PROFILE::Greeting(Txt(GAME::TheConfig().chTEXT_NAME_TOO_LONG), std::to_string(maxChars));
        case JTEXTBOX::kSign: return Txt(GAME::TheConfig().chTEXT_NAME_SIGN);
        case JTEXTBOX::kSpace: return Txt(GAME::TheConfig().chTEXT_NAME_SPACE);
        default: return "";
    }
}

// If the folder is already missing (lstat fails with ENOENT), the name counts as deleted and the
// deleter is never called. If the folder exists, or SafeJoin gives an empty path, deleteFolder
// must return true. A null deleter or a false result opens the failure notice and leaves the list
// as it was.
bool PAZZLE_PROFILE_MANAGER::DeleteSelected(const std::string& profileDir, FolderDeleter deleteFolder) {
    const char* selected = GetCurString();
    if (!selected) return false;
    const std::string name = selected;
    struct stat st;
    const std::string folder = ZEM::iFile::SafeJoin(profileDir, name);
    const bool gone = !folder.empty() && lstat(folder.c_str(), &st) != 0 && errno == ENOENT;
    if (!gone && !(deleteFolder && deleteFolder(profileDir, name.c_str()))) {
        ZEM::Log(ZEM::LogLevel::Error, "Player not deleted: %s\n", name.c_str());
        PackSelection pack(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
        notice = std::make_unique<PUZZLE_MESSAGE_RESOLUTION>(ctx,
            PROFILE::Greeting(Txt(ctx.config.chTEXT_DELETE_PLAYER_FAILED), name).c_str(), false);
        return false;
    }
    ZEM::TestLog("player-deleted", "name=%s", name.c_str());
    DelName();
    return true;
}

// Does nothing without a selection. The test log records where the question's OK button sits, so a
// test can click it.
void PAZZLE_PROFILE_MANAGER::AskDelete() {
    const char* name = GetCurString();
    if (!name) return;
    PackSelection pack(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
    // The name goes into the text as text: a "%" in it is only a letter.
    question = std::make_unique<PUZZLE_MESSAGE_RESOLUTION>(
        ctx, PROFILE::Greeting(Txt(ctx.config.chTEXT_DELETE_PLAYER), name).c_str(), true);
    ZEM::TestLog("delete-player-question", "ok=%d,%d", static_cast<int>(question->okButton->position.x),
                static_cast<int>(question->okButton->position.y));
}

// Update calls this only when a notice or a question exists. When both exist, the notice is served
// first. Any nonzero answer closes the message that gave it.
int PAZZLE_PROFILE_MANAGER::UpdateMessages(float dt) {
    std::unique_ptr<PUZZLE_MESSAGE_RESOLUTION>& open = notice ? notice : question;
    const int r = open->Update(dt);
    if (r != 0) {
        open.reset();
        // The click or key that answered must not act on the list as well.
        ctx.input.DropMouse();
    }
    return r;
}

PAZZLE_PROFILE_MANAGER::~PAZZLE_PROFILE_MANAGER() = default;

// Every part is placed from the background's centre. Example with a 1280x720 screen and an 800x600
// background at 640,360: add goes to 864,240, delete to 864,318, and the list is 400x400 at
// 280,220. The list's vertical offset is taken from the width. OK and Cancel sit an eighth of
// their width either side of centre, at by + bh/2 less a quarter of their height.
void PAZZLE_PROFILE_MANAGER::Reset(int w, int h) {
    int cx = w / 2, cy = h / 2;
    background->SetPos(cx, cy);
    float bx = background->position.x, by = background->position.y;
    float bw = static_cast<float>(background->imageSize.x), bh = static_cast<float>(background->imageSize.y);
    okButton->SetPos(static_cast<int>(bx - static_cast<float>(okButton->imageSize.x) / 8.0f),
                     static_cast<int>(by + bh / 2.0f - static_cast<float>(okButton->imageSize.y) / 4.0f));
    cancelButton->SetPos(static_cast<int>(bx + static_cast<float>(cancelButton->imageSize.x) / 8.0f),
                         static_cast<int>(by + bh / 2.0f - static_cast<float>(cancelButton->imageSize.y) / 4.0f));
    addButton->SetPos(static_cast<int>(bx + 0.28f * bw), static_cast<int>(by - 0.2f * bh));
    deleteButton->SetPos(static_cast<int>(bx + 0.28f * bw), static_cast<int>(by - 0.07f * bh));
    picture->SetPos(static_cast<int>(bx), static_cast<int>(by - 0.35f * bh));
    list->SetSize(static_cast<int>(0.5f * bw), static_cast<int>(0.5f * bw));
    list->SetPos(static_cast<float>(cx) - bw / 2.0f + 0.05f * bw, static_cast<float>(cy) - bh / 2.0f + 0.2f * bw);
    nameEntry->SetPos(cx, cy);
    auto I = [](float v) { return static_cast<int>(v); };
    ZEM::TestLog("player-manager", "ok=%d,%d cancel=%d,%d add=%d,%d delete=%d,%d first_row=%d,%d row_height=%d",
                I(okButton->position.x), I(okButton->position.y), I(cancelButton->position.x),
                I(cancelButton->position.y), I(addButton->position.x), I(addButton->position.y),
                I(deleteButton->position.x), I(deleteButton->position.y), I(list->position.x + 20.0f),
                I(list->position.y + static_cast<float>(list->rowHeight) / 2.0f), list->rowHeight);
}

// Without a list font, the list keeps the font size it already has.
void PAZZLE_PROFILE_MANAGER::SetSizeFont() {
    if (listFont) list->SetSizeFont(listFont->GetSize());
}

const char* PAZZLE_PROFILE_MANAGER::GetCurString() const { return list->GetSelectedString(); }

// Refuses null, invalid and duplicate names. A false result makes UpdateNameEntry keep the typed
// text in the field.
bool PAZZLE_PROFILE_MANAGER::AddName(const char* name) {
    if (!name || !IsPlayerName(name) || list->SearchMatches(name)) return false;
    list->AddElement(listFont, name);
    return true;
}

// When the last player goes, the list is refilled with the default name. AddName still checks that
// name, so this refill can fail.
void PAZZLE_PROFILE_MANAGER::DelName() {
    list->DelElement();
    if (list->elements.empty()) AddName(ctx.config.chTEXT_DEFAULT_NAME);
}

// Clears and focuses the field. With listMode false, Update sends frames to UpdateNameEntry.
void PAZZLE_PROFILE_MANAGER::OpenNameEntry() {
    listMode = false;
    nameEntry->textBox->DelAllElement();
    nameEntry->textBox->focused = true;
}

// All four buttons are updated every frame before any is acted on, so each keeps its own state.
// When several fire together, OK wins over Cancel or Escape (code 0x1B), which wins over Add,
// which wins over Delete.
int PAZZLE_PROFILE_MANAGER::UpdateList(float dt) {
    list->Update(dt);
    bool ok = okButton->Update(dt) == 1;
    bool cancel = cancelButton->Update(dt) == 1;
    bool add = addButton->Update(dt) == 1;
    bool del = deleteButton->Update(dt) == 1;
    const bool escape = ctx.input.Key(0x1B) == 1;
    if (ok) {
        Click(ctx.assets);
        // Nothing to choose: the list always holds at least the default player.
        if (!GetCurString()) return NOTHING;
        visible = false;
        return CHOSEN;
    }
    if (cancel || escape) {
        Click(ctx.assets);
        visible = false;
        return CANCELLED;
    }
    if (add) {
        Click(ctx.assets);
        OpenNameEntry();
        return NOTHING;
    }
    if (del) {
        Click(ctx.assets);
        AskDelete();
    }
    return NOTHING;
}

// A return of 0 means the dialog is still open. kTaken is skipped at that point because the
// taken-name hint is set only when a typed name is refused.
void PAZZLE_PROFILE_MANAGER::UpdateNameEntry(float dt) {
    JTEXTBOX* box = nameEntry->textBox.get();
    const std::u16string before = box->text;
    const int refusalBefore = box->refusal;
    int r = nameEntry->Update(dt);
    if (r == 0) {
        // Says why a key was refused; the hint goes once the name changes.
        if (box->refusal != JTEXTBOX::kTaken && box->refusal != refusalBefore)
            nameEntry->hint = RefusalHint(box->refusal, box->maxChars);
        else if (box->text != before)
            nameEntry->hint.clear();
        return;
    }
    // The result is an array made with new[] and owned here. Both paths below free it and set it
    // to null so it is not freed twice. A name that passes IsPlayerName but still fails AddName
    // must be a duplicate, so it gets the taken text; any other failure gets the sign text.
    if (r == 1 && nameEntry->result && !AddName(nameEntry->result)) {
        // A name that cannot be added stays in the field with the reason.
        nameEntry->hint =
            Txt(IsPlayerName(nameEntry->result) ? ctx.config.chTEXT_NAME_TAKEN : ctx.config.chTEXT_NAME_SIGN);
        box->text = ToField(nameEntry->result);
        // The cursor goes after the last character so typing goes on at the end.
        box->cursor.position = static_cast<int32_t>(box->text.size());
        delete[] nameEntry->result;
        nameEntry->result = nullptr;
        return;
    }
    if (r != 0) {
        delete[] nameEntry->result;
        nameEntry->result = nullptr;
        listMode = true;
        // The key that closed the entry must not act on the list as well.
        ctx.input.DropMouse();
    }
}

int PAZZLE_PROFILE_MANAGER::Update(float dt) {
    if (notice) {
        UpdateMessages(dt);
        return NOTHING;
    }
    // An answer of 1 to the delete question becomes DELETE_SELECTED; any other answer only closes
    // it.
    if (question) return UpdateMessages(dt) == 1 ? DELETE_SELECTED : NOTHING;
    if (listMode) return UpdateList(dt);
    UpdateNameEntry(dt);
    return NOTHING;
}

// The caption is centred on the button's position in the comix font. Without that font, or without
// a caption, only the button is drawn.
void PAZZLE_PROFILE_MANAGER::RenderCaption(JBUTTONMAP4* button, const char* caption) {
    button->Render();
    if (!ctx.assets.comix || !caption) return;
    ctx.assets.comix->align = ZEM::JENUM::HS_CENTER;
    ctx.assets.comix->SetColor(ctx.config.C_FONT_MAIN_COLOR);
    ctx.assets.comix->Render(static_cast<int>(button->position.x), static_cast<int>(button->position.y), "%s", caption);
}

// Always returns 0, and draws nothing while hidden. The header sits 0.4 of the background's height
// above its centre, plus 35 pixels: with a height of 600 and a centre at 360, it lands at 155.
int PAZZLE_PROFILE_MANAGER::Render() {
    if (!visible) return 0;
    if (ctx.assets.blackTranslucent) ctx.assets.blackTranslucent->Render();
    background->Render();
    picture->Render();
    float bh = static_cast<float>(background->imageSize.y);
    if (font) {
        font->align = ZEM::JENUM::HS_CENTER;
        font->SetColor(ctx.config.C_FONT_MAIN_COLOR);
        font->Render(static_cast<int>(background->position.x), static_cast<int>(background->position.y - 0.4f * bh + 35.0f),
                     "%s", ctx.config.chTEXT_PROFILE_MANAGER_HEADER ? ctx.config.chTEXT_PROFILE_MANAGER_HEADER : "");
    }
    list->Render();
    okButton->Render();
    cancelButton->Render();
    RenderCaption(addButton.get(), ctx.config.chTEXT_PLAYER_SELECTION_ADD);
    RenderCaption(deleteButton.get(), ctx.config.chTEXT_PLAYER_SELECTION_DEL);
    if (!listMode) {
        // The list waits under a shade while the name is typed.
        if (ctx.assets.blackTranslucent) ctx.assets.blackTranslucent->Render();
        nameEntry->Render();
    }
    if (question) question->Render();
    if (notice) notice->Render();
    return 0;
}

} // namespace GAME
