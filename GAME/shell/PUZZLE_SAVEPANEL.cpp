/*
 * Shows the saved puzzles of one folder as framed thumbnails, a spread at a time, and lets the
 * player resume or delete them. Fill reads each "*.pzl" file's summary into a FRAME and adds it to
 * three parallel vectors, frames, damaged and autosaved, which share indices and must be inserted
 * into and erased from together. Update, Render and DeleteSave all work on the spread at spread *
 * kPerSpread, and they keep selected and spread in range through KeepSelectionInRange. While
 * question is set, Update hands it every input, and confirming it deletes the selected save.
 */
#include "shell/PUZZLE_SAVEPANEL.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ui/BUTTONACT.h"
#include "config/Config.h"
#include "shell/FRAME.h"
#include "shell/FRAME_CHOISE_GROUP.h"
#include "shell/FRAME_INFO.h"
#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"
#include "render/JFONT.h"
#include "shell/OwnPictures.h"
#include "shell/PUZZLE_MESSAGE_RESOLUTION.h"
#include "config/PackSelection.h"
#include "config/Resources.h"
#include "puzzle/AUTOSAVE.h"
#include "puzzle/SAVED_PUZZLE.h"
#include "platform/ST_A.h"
#include "platform/iFile.h"
#include "app/Log.h"
#include "app/TestLog.h"


namespace {

constexpr int kPerSpread = FRAME_CHOISE_GROUP::kPerSpread; // the book's slots

} // namespace

// The menu selection is held only while the buttons are built. A null image name from the config
// becomes an empty string, so the button constructors never get null.
PUZZLE_SAVEPANEL::PUZZLE_SAVEPANEL(const GAME::GameContext& ctx) : ctx(ctx) {
    PackSelection menu(ctx.config.C_NAME_PACK_MENU, ctx.config.C_PAS_MENY);
    nextButton =
        std::make_unique<JBUTTONMAP4>(ctx.config.chGUI_BUTTON_SAVE_RIGHT ? ctx.config.chGUI_BUTTON_SAVE_RIGHT : "");
    prevButton =
        std::make_unique<JBUTTONMAP4>(ctx.config.chGUI_BUTTON_SAVE_LEFT ? ctx.config.chGUI_BUTTON_SAVE_LEFT : "");
    trashButton =
        std::make_unique<BUTTONACT>(ctx.config.chGUI_BUTTON_TRASH ? ctx.config.chGUI_BUTTON_TRASH : "", nullptr);
    trashButton->SetOver(ctx.assets.eButtonOver);
}

PUZZLE_SAVEPANEL::~PUZZLE_SAVEPANEL() {
    Clear();
}

// joins counts connections, and a finished puzzle of n pieces has n - 1 of them. For example, 49
// joins of 100 pieces gives 49 / 99 * 100 = 49.49, plus 0.5 rounds down to 49. 99 joins gives
// exactly 100. More joins than that are capped at 100.
int PUZZLE_SAVEPANEL::Percent(int joins, int pieces) {
    if (pieces < 2 || joins <= 0) return 0;
    const int p = static_cast<int>(static_cast<double>(joins) / (pieces - 1) * 100.0 + 0.5);
    return p > 100 ? 100 : p;
}

int PUZZLE_SAVEPANEL::Fill(const char* folder) {
    const std::string dir = folder ? folder : "";
    // The list returned here is freed at the end with FreeNameList, after the loop is done with
    // it.
    ZEM::ZEMVECPTR<char*>* list = ZEM::ifile.FindDir(dir.c_str(), "*.pzl", 0);
    int k = 0;
    {
        // The block limits previews to the loop, so it ends before the name list is freed.
        PackSelection previews(ctx.config.C_NAME_PACK_IMAGE_PREV, ctx.config.C_PAS_IMAGE);
        for (ZEM::ZEMVECPTR<char*>* e = list; e; e = e->next) {
            const std::string path = ZEM::iFile::SafeJoin(dir, e->value ? e->value : "");
            // An entry whose joined path comes back empty is skipped and is not counted in k.
            if (path.empty()) continue;
            const GAME::SAVE_SUMMARY s = GAME::SAVED_PUZZLE::Summary(path.c_str());
            if (s.damaged) ZEM::TestLog("save-damaged", "file=%s", path.c_str());
            // An own picture's thumbnail is a file of the store.
            const std::string own = GAME::OwnPictureFile(s.smallImage);
            // An own picture is read from its store file with no pack, and every other thumbnail
            // from the preview pack.
            PackSelection disk(own.empty() ? ctx.config.C_NAME_PACK_IMAGE_PREV : nullptr,
                               own.empty() ? ctx.config.C_PAS_IMAGE : nullptr);
            auto frame =
                std::make_unique<FRAME>(ctx, own.empty() ? s.smallImage.c_str() : own.c_str(), s.rotation, s.sideCount);
            frame->thumbPath = s.smallImage;
            frame->picturePath = s.image;
            frame->saveFile = path;
            // saveOrder follows the order the files were found, not the final index, because an
            // autosave can move ahead of saves listed earlier.
            frame->saveOrder = JST::iPOINT(100 * (k + 1), 100 * (k + 1));
            // Percent -1 is the mark for a damaged save, the same value MarkDamaged sets later.
            // The piece count comes from the frame, because the summary only holds a side count.
            if (frame->info) frame->info->SetPercent(s.damaged ? -1 : Percent(s.joins, frame->GetCountFromMin(s.sideCount)));
            // The autosave a crash left behind comes first, marked.
            const bool autosave = GAME::AUTOSAVE::IsAutosave(path);
            // An autosave is put at index 0 and every other save is appended. The same index goes
            // into all three vectors so that they stay aligned.
            const size_t at = autosave ? 0 : frames.size();
            frames.insert(frames.begin() + static_cast<long>(at), std::move(frame));
            damaged.insert(damaged.begin() + static_cast<long>(at), s.damaged);
            autosaved.insert(autosaved.begin() + static_cast<long>(at), autosave);
            ++k;
        }
    }
    ZEM::FreeNameList(list);
    // Another list, maybe shorter: start again at its first save.
    selected = 0;
    spread = 0;
    CheckButtons();
    return k;
}

void PUZZLE_SAVEPANEL::Clear() {
    frames.clear();
    damaged.clear();
    autosaved.clear();
    current = nullptr;
    question.reset();
}

// On an empty panel selected first becomes -1 and then 0, and spread becomes 0. For example, with
// 8 to a spread, 20 saves give a last spread of 19 / 8 = 2.
void PUZZLE_SAVEPANEL::KeepSelectionInRange() {
    const int n = static_cast<int>(frames.size());
    if (selected >= n) selected = n - 1;
    if (selected < 0) selected = 0;
    const int lastSpread = n > 0 ? (n - 1) / kPerSpread : 0;
    if (spread > lastSpread) spread = lastSpread;
    if (spread < 0) spread = 0;
}

FRAME* PUZZLE_SAVEPANEL::Selected() const {
    if (frames.empty()) return nullptr;
    // An out-of-range selection falls back to the first save instead of returning null.
    const int i = selected >= 0 && selected < static_cast<int>(frames.size()) ? selected : 0;
    return frames[static_cast<size_t>(i)].get();
}

bool PUZZLE_SAVEPANEL::IsDamaged(const FRAME* frame) const {
    // The frame is found by pointer, and a frame that is not listed counts as not damaged.
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].get() == frame) return damaged[i];
    return false;
}

void PUZZLE_SAVEPANEL::MarkDamaged(const FRAME* frame) {
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].get() == frame) {
            damaged[i] = true;
            if (frames[i]->info) frames[i]->info->SetPercent(-1);
        }
}

void PUZZLE_SAVEPANEL::SetPos(int w, int h) {
    // With no saves, nothing is laid out, the buttons included.
    if (frames.empty()) return;
    const BookLayout b = BookLayoutInUse(ctx.config);
    // The page rectangle is a fraction of the screen, set in from the book's edges by
    // offsetFromPage on each side and by 40 pixels at the top and bottom.
    Reset(static_cast<int>(static_cast<float>(w) * b.ulx) + b.offsetFromPage,
          static_cast<int>(static_cast<float>(h) * b.uly) + 40,
          static_cast<int>(static_cast<float>(w) * b.drx) - b.offsetFromPage,
          static_cast<int>(static_cast<float>(h) * b.dry) - 40);
}

void PUZZLE_SAVEPANEL::Reset(int x1, int y1, int x2, int y2) {
    // The thumbnails lie as a book category's.
    FRAME_CHOISE_GROUP::LayOutFrames(ctx.config, frames, x1, y1, x2, y2);
    // The arrows and the trash button are placed as fractions of the right and bottom edges only,
    // so x1 and y1 do not move them.
    nextButton->SetPos(static_cast<int>(x2 * 0.65f), static_cast<int>(y2 * 0.98f));
    prevButton->SetPos(static_cast<int>(x2 * 0.51f), static_cast<int>(y2 * 0.98f));
    trashButton->SetPos(static_cast<int>(x2 * 0.95f), static_cast<int>(y2 * 0.9f));
    // For tests that drive the real game.
    if (std::getenv("KUSOCHKI_LOG_PLACES")) {
        for (size_t i = 0; i < frames.size(); ++i)
            ZEM::TestLog("saves-page-save", "index=%d at=%d,%d file=%s", static_cast<int>(i), static_cast<int>(frames[i]->position.x),
                        static_cast<int>(frames[i]->position.y), frames[i]->saveFile.c_str());
        ZEM::TestLog("saves-page-trash", "at=%d,%d", static_cast<int>(trashButton->position.x),
                    static_cast<int>(trashButton->position.y));
        std::fflush(stdout);
    }
}

void PUZZLE_SAVEPANEL::CheckButtons() {
    const int n = static_cast<int>(frames.size());
    // Up to seven saves both arrows stay off. Above that, prev is active past the first spread and
    // next before the last one, (n - 1) / kPerSpread.
    if (n <= 7) {
        nextButton->Activate(false);
        prevButton->Activate(false);
    } else {
        prevButton->Activate(spread > 0);
        nextButton->Activate(spread < (n - 1) / kPerSpread);
    }
    trashButton->Activate(n > 0);
}

int PUZZLE_SAVEPANEL::Update(float dt) {
    // The caller treats -1 as "nothing to show", the same value it gets after the last save is
    // deleted.
    if (frames.empty()) return -1;
    KeepSelectionInRange();
    if (question) {
        // The open question is modal. Result 0 means it is still waiting, and any other result
        // closes it. Only 1 deletes the selected save, and if that empties the panel, -1 is passed
        // on.
        const int r = question->Update(dt);
        if (r == 0) return 0;
        question.reset();
        if (r == 1 && DeleteSave(-1) == -1) return -1;
        return 0;
    }
    const int first = spread * kPerSpread;
    for (int i = first; i < first + kPerSpread && i < static_cast<int>(frames.size()); ++i) {
        // current follows the frame being updated. Any non-zero result from a frame selects it.
        current = frames[static_cast<size_t>(i)].get();
        const int r = current->Update(dt);
        if (r != 0) selected = i;
        // A double click resumes the save, as it starts a picture of the book.
        if (r == JBUTTON::DOUBLE_CLICK) return kResume;
    }
    // Update runs even on an inactive button so it keeps drawing its state. Only an active one
    // turns the spread, and the selection then jumps to the new spread's first save.
    if (nextButton->Update(dt) == 1 && nextButton->active) {
        ++spread;
        selected = spread * kPerSpread;
        CheckButtons();
    }
    if (prevButton->Update(dt) == 1 && prevButton->active) {
        --spread;
        selected = spread * kPerSpread;
        CheckButtons();
    }
    KeepSelectionInRange();
    if (trashButton->Update(dt) == 1 && trashButton->active) {
        ctx.assets.eButton->Render(0);
        // Only the question is opened here. The delete itself waits for its answer in a later
        // Update.
        question = std::make_unique<PUZZLE_MESSAGE_RESOLUTION>(ctx, ctx.config.chTEXT_DELETE_SAVE, true);
        if (std::getenv("KUSOCHKI_LOG_PLACES")) {
            ZEM::TestLog("saves-delete-question", "ok=%d,%d", static_cast<int>(question->okButton->position.x),
                        static_cast<int>(question->okButton->position.y));
            std::fflush(stdout);
        }
    }
    return 0;
}

int PUZZLE_SAVEPANEL::DeleteSave(int index) {
    // index -1 stands for the selected save. An out-of-range index deletes nothing, and the return
    // value tells whether the panel is empty.
    if (index == -1) index = selected;
    if (index < 0 || index >= static_cast<int>(frames.size())) return frames.empty() ? -1 : 0;
    FRAME* frame = frames[static_cast<size_t>(index)].get();
    // The frame goes only with its file: a save that is still on disk stays
    // listed. A file that is gone already counts as deleted.
    struct stat st;
    // Only "no such file" counts as gone. Any other lstat failure still tries the delete.
    const bool gone = lstat(frame->saveFile.c_str(), &st) != 0 && errno == ENOENT;
    // When the delete fails, the frame stays listed and the caller gets 0 as though nothing
    // happened.
    if (!gone && ZEM::ifile.FileDel(frame->saveFile.c_str()) != 0) {
        ZEM::Log(ZEM::LogLevel::Error, "Saved puzzle not deleted: %s\n", frame->saveFile.c_str());
        return 0;
    }
    ZEM::TestLog("save-deleted", "file=%s", frame->saveFile.c_str());
    frames.erase(frames.begin() + index);
    damaged.erase(damaged.begin() + index);
    autosaved.erase(autosaved.begin() + index);
    // current may point at the frame just erased.
    current = nullptr;
    --selected;
    if (selected < 0) selected = 0;
    if (frames.empty()) return -1;
    if (selected < kPerSpread * spread) --spread;
    KeepSelectionInRange();
    // The remaining frames are laid out again for the current screen size.
    SetPos(ctx.app.GetScreenWidth(), ctx.app.GetScreenHeight());
    CheckButtons();
    return 0;
}

void PUZZLE_SAVEPANEL::Render() {
    if (frames.empty()) return;
    KeepSelectionInRange();
    ctx.gfx.SetAnisotropic(true);
    // The shared whiteSplain's size is saved, set to 1 for the mounted thumbnails, and put back
    // afterwards, so other screens that use it are not affected.
    const float whiteScaleX = ctx.assets.whiteSplain ? ctx.assets.whiteSplain->size.x : 1.0f;
    const float whiteScaleY = ctx.assets.whiteSplain ? ctx.assets.whiteSplain->size.y : 1.0f;
    if (ctx.assets.whiteSplain) ctx.assets.whiteSplain->SetSize(1.0f, 1.0f);
    const int first = spread * kPerSpread;
    for (int i = first; i < first + kPerSpread && i < static_cast<int>(frames.size()); ++i) {
        FRAME* f = frames[static_cast<size_t>(i)].get();
        FRAME_CHOISE_GROUP::RenderMounted(ctx, f, i == selected);
        const int x = static_cast<int>(f->position.x), y = static_cast<int>(f->position.y);
        // A damaged save shows only the damaged band, even when it is also the autosave.
        if (damaged[static_cast<size_t>(i)])
            RenderMark(x, y, ctx.config.chTEXT_SAVE_DAMAGED_MARK, 0xCC400000u);
        else if (autosaved[static_cast<size_t>(i)])
            RenderMark(x, y, ctx.config.chTEXT_AUTOSAVE_MARK, 0xCC103060u);
    }
    ctx.gfx.SetAnisotropic(false);
    if (ctx.assets.whiteSplain) {
        // The shared sprites' angles are set back to 0 after mounting, so later users start with
        // them at 0.
        ctx.assets.whiteSplain->angle = 0;
        ctx.assets.whiteSplain->SetSize(whiteScaleX, whiteScaleY);
    }
    if (ctx.assets.shadowSplain) ctx.assets.shadowSplain->angle = 0;
    nextButton->Render();
    prevButton->Render();
    trashButton->Render();
}

// A damaged save, or the autosave, carries a dark band with a light word
// across its thumbnail.
void PUZZLE_SAVEPANEL::RenderMark(int x, int y, const char* text, uint32_t band) {
    if (!ctx.assets.comix || !text) return;
    const int w = ctx.assets.comix->GetStringLenght(text), h = ctx.assets.comix->GetStringHeight(text);
    if (ctx.assets.sprInfoBack) {
        // The shared background sprite's colour is saved and put back afterwards. Its size is the
        // text plus 20 by 8 pixels of margin, centred on the thumbnail.
        const int colour = ctx.assets.sprInfoBack->GetColor();
        ctx.assets.sprInfoBack->SetColor(static_cast<int>(band));
        ctx.assets.sprInfoBack->SetSizePix(w + 20, h + 8);
        ctx.assets.sprInfoBack->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        ctx.assets.sprInfoBack->SetPos(x, y);
        ctx.assets.sprInfoBack->Render();
        ctx.assets.sprInfoBack->SetColor(colour);
    }
    ctx.assets.comix->SetColor(static_cast<int>(0xFFFFFFFFu));
    ctx.assets.comix->align = ZEM::JENUM::HS_TOP_LEFT;
    // Drawing from the top-left at half the text size back centres the word on the same point as
    // the band.
    ctx.assets.comix->Render(x - w / 2, y - h / 2, "%s", text);
    ctx.assets.comix->SetColor(ctx.config.C_FONT_MAIN_COLOR);
}

// Kept apart from Render so that the menu can draw the question after, and over, everything else.
void PUZZLE_SAVEPANEL::RenderQuestion() {
    if (question) question->Render();
}

