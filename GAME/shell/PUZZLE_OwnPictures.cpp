// The main screen's own pictures: photos that come by command line, drop or
// the pictures folder, their category in the book, and taking one out.
#include <algorithm>
#include <cstdio>

#include "ui/BUTTONACT.h"
#include "config/Config.h"
#include "shell/FRAME.h"
#include "shell/FRAME_CHOISE_GROUP.h"
#include "shell/FRAME_INFO.h"
#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"
#include "render/JFONT.h"
#include "render/JSPRITE.h"
#include "shell/PROFILE.h"
#include "shell/PUZZLE.h"
#include "shell/PUZZLE_BOOK.h"
#include "shell/PUZZLE_MESSAGE_RESOLUTION.h"
#include "config/PackSelection.h"
#include "shell/PhotoArguments.h"
#include "shell/PhotoWorker.h"
#include "platform/ST_A.h"
#include "app/Log.h"
#include "app/TestLog.h"

namespace GAME {

namespace {

// About this many pieces for a new own picture, as many on each side as its shape gives.
constexpr int kOwnPieces = 48;
// Key code polled each frame in UpdateOwnPictures; a fresh press (Key returns 1) calls
// InjectTestDrop.
constexpr int kKeyF8 = 0x77;
// Work that takes longer than this shows its placeholder in the book.
constexpr double kPlaceholderAfter = 0.3;

// Maps each refusal reason to its configured message. Any reason not listed falls back to the
// not-an-image text. The result may be null when the config lacks that text, and the caller then
// uses a bare %s.
const char* RefusalText(PHOTO_ERROR e) {
    switch (e) {
    case PHOTO_ERROR::Unreadable: return GAME::TheConfig().chTEXT_PHOTO_UNREADABLE;
    case PHOTO_ERROR::NotAFile: return GAME::TheConfig().chTEXT_PHOTO_NOT_FILE;
    case PHOTO_ERROR::FileTooLarge: return GAME::TheConfig().chTEXT_PHOTO_FILE_TOO_LARGE;
    case PHOTO_ERROR::TooManyPixels: return GAME::TheConfig().chTEXT_PHOTO_TOO_MANY_PIXELS;
    case PHOTO_ERROR::TooSmall: return GAME::TheConfig().chTEXT_PHOTO_TOO_SMALL;
    case PHOTO_ERROR::StoreFailed: return GAME::TheConfig().chTEXT_PHOTO_STORE_FAILED;
    default: return GAME::TheConfig().chTEXT_PHOTO_NOT_IMAGE;
    }
}

// A file name as the font can draw it: every sign the font lacks (and any
// byte that is not UTF-8) becomes a question mark.
std::string Drawable(const std::string& name, ZEM::JFONT* font) {
    // With no font, or a font without letters, there is nothing to check against, so the name is
    // returned untouched.
    if (!font || font->GetLetterCount() == 0) return name;
    std::string out;
    for (size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // Sequence length from the lead byte: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3
        // and 11110xxx gives 4. A continuation byte or any other lead gives 0, which marks the
        // byte bad.
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Keeps the lead byte's payload bits. When n is 0 this value is never used, because ok is
        // false.
        uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        // A sequence that the end of the string cuts off is bad too.
        bool ok = n > 0 && i + static_cast<size_t>(n) <= name.size();
        // Each following byte must be 10xxxxxx and adds six bits. For example, C3 A9 gives (0x03
        // << 6) | 0x29 = 0xE9.
        for (int k = 1; ok && k < n; ++k) {
            const unsigned char d = static_cast<unsigned char>(name[i + static_cast<size_t>(k)]);
            ok = (d >> 6) == 2;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Control characters below 0x20 become '?'. A space is kept even if its glyph has no
        // width. Any other sign is kept only if the font draws it wider than zero.
        if (ok && cp >= 0x20 && (cp == ' ' || font->GetLetterWidth(static_cast<int>(cp)) > 0))
            out.append(name, i, static_cast<size_t>(n));
        else
            out += '?';
        // A bad lead byte uses up one byte and yields one '?', so the next byte is tried as a
        // fresh start. A good sequence is skipped as a whole.
        i += ok ? static_cast<size_t>(n) : 1;
    }
    return out;
}

} // namespace

// 1-based place of the own group among the book's groups, or 0 when it is not listed. For example,
// groups {a, b, own} give 3.
int PUZZLE::OwnPage() const {
    const auto at = std::find(groups.begin(), groups.end(), ownGroup.get());
    return at == groups.end() ? 0 : static_cast<int>(at - groups.begin()) + 1;
}

// StartOwnPictures reads this folder back and does nothing if it is empty.
void PUZZLE::FindOwnPictures() {
    SetOwnPicturesFolder(std::string(ctx.app.GetGameProfileDirg()) + OWN_PICTURES::kFolderName);
}

// Creates ownGroup, the delete button and the worker. Without a folder none of them exist, and
// UpdateOwnPictures returns at once.
void PUZZLE::StartOwnPictures() {
    const std::string folder = OwnPicturesFolder();
    if (folder.empty()) return;
    // The group starts with no XML node; ShowOwnPictures gives it its frames later through
    // SetFrames.
    ownGroup = std::make_unique<FRAME_CHOISE_GROUP>(ctx, pugi::xml_node());
    {
        // The trash button is built inside the scope of this PackSelection for the menu pack.
        PackSelection menu(ctx.config.C_NAME_PACK_MENU, ctx.config.C_PAS_MENY);
        ownDeleteButton =
            std::make_unique<BUTTONACT>(ctx.config.chGUI_BUTTON_TRASH ? ctx.config.chGUI_BUTTON_TRASH : "", nullptr);
        ownDeleteButton->SetOver(ctx.assets.eButtonOver);
        ownDeleteButton->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    }
    photos = std::make_unique<PHOTO_WORKER>(folder);
    // UpdateOwnPictures reads the first scan's result through Take.
    photos->Scan();
}

// Runs each frame. It hands pending paths to the worker, turns each refused photo into a queued
// notice plus a log line, and rebuilds the page when the store changed.
void PUZZLE::UpdateOwnPictures() {
    if (!photos) return;
    if (ctx.input.Key(kKeyF8) == 1) InjectTestDrop();
    for (const std::string& path : TakePendingPhotos()) photos->Import(path);
    PHOTO_WORKER::NEWS news = photos->Take();
    for (const PHOTO_RESULT& r : news.refused) {
        const char* text = RefusalText(r.error);
        // The name in the notice is made drawable; the log keeps the raw name and the reason.
        photoNotices.push_back(PROFILE::Greeting(text ? text : "%s", Drawable(r.source, ctx.assets.comix)));
        ZEM::Log(ZEM::LogLevel::Error, "Photo refused: %s (%s)\n", r.source.c_str(), r.why.c_str());
    }
    if (news.changed) ShowOwnPictures(news.pictures, news.show);
    // Queued notices are shown one at a time, oldest first, each waiting until no notice is on
    // screen.
    if (!notice && !photoNotices.empty()) {
        ShowNotice(photoNotices.front().c_str());
        photoNotices.erase(photoNotices.begin());
    }
}

// Rebuilds the own group's frames from the store's list, selects the picture whose id equals show,
// and adds or removes the category tab as the list becomes non-empty or empty.
void PUZZLE::ShowOwnPictures(const std::vector<OWN_PICTURE>& pictures, const std::string& show) {
    std::vector<std::unique_ptr<FRAME>> frames;
    int chosen = -1;
    {
        // Thumbnails come from the store's files, not from a pack.
        PackSelection disk(nullptr, nullptr);
        for (const OWN_PICTURE& p : pictures) {
            const std::string thumb = OwnPictureFile(OWN_PICTURES::ThumbName(p.id));
            auto f = std::make_unique<FRAME>(ctx, thumb.c_str(), false, FRAME::kMinSide);
            // The shown count is recomputed from the rounded minimum, so it can differ from
            // kOwnPieces.
            f->minCount = f->GetMinFromCount(kOwnPieces);
            if (f->info) f->info->count = f->GetCountFromMin(f->minCount);
            f->picturePath = OWN_PICTURES::PictureName(p.id);
            f->thumbPath = OWN_PICTURES::ThumbName(p.id);
            f->ownId = p.id;
            // The index this frame will have after the push_back below.
            if (p.id == show) chosen = static_cast<int>(frames.size());
            frames.push_back(std::move(f));
        }
    }
    ownPictures = pictures;
    ownGroup->SetFrames(std::move(frames));
    if (chosen >= 0) {
        ownGroup->selected = chosen;
        // Opens the spread that holds the chosen frame. For example, index 7 with 6 frames per
        // spread gives spread 1.
        ownGroup->spread = chosen / FRAME_CHOISE_GROUP::kPerSpread;
        ownGroup->CheckButtons();
    }
    ownGroup->SetPos(screenWidth / 2, screenHeight / 2);
    ZEM::TestLog("own-pictures", "count=%d", static_cast<int>(pictures.size()));

    // The category's tab is there while it holds a picture.
    const bool listed = OwnPage() != 0;
    // The tab is appended as the last group. Its name goes into the matching slot of the category
    // names, which grows if needed, and the book is rebuilt so the new page button appears.
    if (!pictures.empty() && !listed) {
        groups.push_back(ownGroup.get());
        PUZZLE_PACK_COUNT = static_cast<int>(groups.size());
        const size_t i = groups.size() - 1;
        if (ctx.config.chCATEGORIES_NAMES.size() <= i) ctx.config.chCATEGORIES_NAMES.resize(i + 1);
        ctx.config.chCATEGORIES_NAMES[i] =
            ctx.config.chTEXT_OWN_CATEGORY ? ctx.config.chTEXT_OWN_CATEGORY : OWN_PICTURES::kFolderName;
        RebuildBook();
    } else if (pictures.empty() && listed) {
        // Read before the erase, because OwnPage returns 0 afterwards. A player on the removed
        // page is sent to page 1.
        const bool onIt = page == OwnPage();
        groups.erase(std::remove(groups.begin(), groups.end(), ownGroup.get()), groups.end());
        PUZZLE_PACK_COUNT = static_cast<int>(groups.size());
        RebuildBook();
        if (onIt) ActivateButton(1);
    }
    // A picture that came by drop or command line opens its page.
    if (chosen >= 0 && state == kMenu) ActivateButton(OwnPage());
    // Also places the delete button on the selected picture.
    LogOwnPictures();
}

// Replaces the book with a fresh one, then restores its saves state and current page and places
// the corners again.
void PUZZLE::RebuildBook() {
    book.reset();
    book = std::make_unique<PUZZLE_BOOK>(ctx);
    book->Saves(haveSaves);
    book->DropButton(page);
    PlaceCorners();
    for (size_t i = 0; i < book->buttons.size(); ++i)
        ZEM::TestLog("book-page-button", "page=%d at=%d,%d", static_cast<int>(i + 1),
                    static_cast<int>(book->buttons[i]->position.x), static_cast<int>(book->buttons[i]->position.y));
    LogSavesButton();
}

// Does nothing while the tab is unlisted. Otherwise it logs the current spread's frames with
// 1-based indices and places the delete button again.
void PUZZLE::LogOwnPictures() {
    const int own = OwnPage();
    if (!own) return;
    ZEM::Log(ZEM::LogLevel::Debug, "Own pictures page %d\n", own);
    for (int i = ownGroup->SpreadBegin(); i < ownGroup->SpreadEnd(); ++i) {
        const FRAME* f = ownGroup->frames[static_cast<size_t>(i)].get();
        ZEM::TestLog("own-picture", "index=%d id=%s at=%d,%d", i + 1, f->ownId.c_str(), static_cast<int>(f->position.x),
                    static_cast<int>(f->position.y));
    }
    PlaceOwnDeleteButton();
}

void PUZZLE::PlaceOwnDeleteButton() {
    // The button exists only after StartOwnPictures. With no frames or no selection, it keeps its
    // old place.
    if (!ownDeleteButton || ownGroup->frames.empty()) return;
    const FRAME* f = ownGroup->GetSelectedFrame();
    if (!f) return;
    // On the selected picture's upper right corner.
    const float w = (f->quad.x3 - f->quad.x0) * f->size.x, h = (f->quad.y1 - f->quad.y0) * f->size.y;
    const int x = static_cast<int>(f->position.x + w / 2), y = static_cast<int>(f->position.y - h / 2);
    // Logs only when the rounded position moves.
    if (x != static_cast<int>(ownDeleteButton->position.x) || y != static_cast<int>(ownDeleteButton->position.y))
        ZEM::TestLog("own-picture-delete-button", "at=%d,%d", x, y);
    ownDeleteButton->SetPos(x, y);
}

// Returns true when this frame's input belongs to the delete flow, and the caller must then not
// pass it on. An open question takes all input until answered: 1 removes the picture through the
// worker, and any other non-zero answer just closes it.
bool PUZZLE::UpdateOwnDelete(float dt) {
    if (ownQuestion) {
        const int r = ownQuestion->Update(dt);
        if (r == 0) return true;
        ownQuestion.reset();
        ZEM::TestLog("own-picture-delete-answer", "answer=%s", r == 1 ? "yes" : "no");
        if (r == 1 && photos) photos->Remove(ownQuestionId);
        return true;
    }
    // Off the own page, or with nothing to delete, it claims no input.
    if (page != OwnPage() || !ownDeleteButton || ownGroup->frames.empty()) return false;
    PlaceOwnDeleteButton();
    // Unless the button was clicked and is active, input is claimed only while the button is held
    // down.
    if (ownDeleteButton->Update(dt) != 1 || !ownDeleteButton->active) {
        // A press on the button is not also a press on the picture under it.
        return ownDeleteButton->state == JBUTTONMAP4::PRESSED;
    }
    const FRAME* f = ownGroup->GetSelectedFrame();
    if (!f) return false;
    ctx.assets.eButton->Render(0);
    // Stored because the answer comes on a later frame; Remove is called with this id.
    ownQuestionId = f->ownId;
    std::string name = f->ownId;
    // Names the source file when the list has it, otherwise the id; if several entries match, the
    // last one wins.
    for (const OWN_PICTURE& p : ownPictures)
        if (p.id == f->ownId) name = p.source;
    // The question is built while the GUI pack is selected.
    PackSelection gui(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
    ownQuestion = std::make_unique<PUZZLE_MESSAGE_RESOLUTION>(ctx,
        PROFILE::Greeting(ctx.config.chTEXT_PHOTO_DELETE, Drawable(name, ctx.assets.comix)).c_str(), true);
    ZEM::TestLog("own-picture-delete-question", "ok=%d,%d", static_cast<int>(ownQuestion->okButton->position.x),
                static_cast<int>(ownQuestion->okButton->position.y));
    return true;
}

void PUZZLE::RenderOwnPictures() {
    // Nothing of this is drawn while a puzzle is played or its image options are open.
    if (state == kPlaying || state == kImageOptions) return;
    const int own = OwnPage();
    if (own && page == own && ownDeleteButton && !ownGroup->frames.empty()) {
        PlaceOwnDeleteButton();
        ownDeleteButton->Render();
    }
    // Work that takes a while shows a blank frame with its progress on the page.
    if (photos && photos->BusySeconds() > kPlaceholderAfter && ctx.assets.whiteSplain) {
        // An eighth of the screen wide at 4:3, centred at 11/16 of the width. On 1024x768 this
        // gives 128x96 at (704,384), drawn 20 px larger, with its shadow 10 px down and to the
        // right.
        const int w = screenWidth / 8, h = w * 3 / 4;
        const int x = screenWidth * 3 / 4 - screenWidth / 16, y = screenHeight / 2;
        if (ctx.assets.shadowSplain) {
            ctx.assets.shadowSplain->SetSizePix(w + 20, h + 20);
            ctx.assets.shadowSplain->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
            ctx.assets.shadowSplain->Render(static_cast<float>(x + 10), static_cast<float>(y + 10));
        }
        ctx.assets.whiteSplain->SetSizePix(w + 20, h + 20);
        ctx.assets.whiteSplain->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        ctx.assets.whiteSplain->Render(static_cast<float>(x), static_cast<float>(y));
        if (ctx.assets.comix) {
            ctx.assets.comix->SetColor(ctx.config.C_FONT_MAIN_COLOR);
            ctx.assets.comix->align = ZEM::JENUM::HS_CENTER;
            ctx.assets.comix->Render(x, y - 12, "%s",
                                     ctx.config.chTEXT_PHOTO_LOADING ? ctx.config.chTEXT_PHOTO_LOADING : "");
            // Progress is a fraction, truncated to a whole percent: 0.425 shows as 42%.
            ctx.assets.comix->Render(x, y + 16, "%i%%", static_cast<int>(photos->Progress() * 100.0f));
        }
    }
    // The delete question is drawn last, over the page and the placeholder.
    if (ownQuestion) ownQuestion->Render();
}

} // namespace GAME
