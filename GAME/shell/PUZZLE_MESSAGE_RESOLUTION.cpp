#include "shell/PUZZLE_MESSAGE_RESOLUTION.h"

#include <algorithm>
#include <sstream>

#include "ui/BUTTONACT.h"
#include "config/Config.h"
#include "app/Globals.h"
#include "render/JFONT.h"
#include "config/PackSelection.h"
#include "platform/ST_A.h"


namespace {

constexpr int kEnter = 0x0D, kEscape = 0x1B;

// The window image's name. The caller passes a pack selection made for the
// base's construction: a temporary of the initializer, it lasts until the
// image is loaded and then gives the previous selection back.
const char* WindowImage(const PackSelection&) {
    return GAME::TheConfig().chWINDOWMINI ? GAME::TheConfig().chWINDOWMINI : "";
}

} // namespace

PUZZLE_MESSAGE_RESOLUTION::PUZZLE_MESSAGE_RESOLUTION(const GAME::GameContext& ctx, const char* text, bool withCancel)
    : JSPRITE(WindowImage(PackSelection(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI))), ctx(ctx) {
    PackSelection gui(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
    okButton = std::make_unique<BUTTONACT>(ctx.config.chBUTTON_OK ? ctx.config.chBUTTON_OK : "", nullptr);
    if (withCancel)
        cancelButton =
            std::make_unique<BUTTONACT>(ctx.config.chBUTTON_CANCEL ? ctx.config.chBUTTON_CANCEL : "", nullptr);
    const char* shown = text ? text : ctx.config.chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES;
    std::istringstream in(shown ? shown : "");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    Reset();
}

PUZZLE_MESSAGE_RESOLUTION::~PUZZLE_MESSAGE_RESOLUTION() = default;

void PUZZLE_MESSAGE_RESOLUTION::Reset() {
    const int x = ctx.app.middleScreen.x, y = ctx.app.middleScreen.y;
    CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    SetPos(x, y);
    const int buttonsY =
        static_cast<int>(y + GetMyTexHeight(ZEM::JENUM::POT_TEXTURE) * ctx.config.BUTTONSOKANDCANCELINDENTY);
    if (cancelButton) {
        okButton->SetPos(static_cast<int>(x - okButton->GetW() / 2.0f), buttonsY);
        cancelButton->SetPos(static_cast<int>(x + cancelButton->GetW() / 2.0f), buttonsY);
    } else {
        okButton->SetPos(x, buttonsY);
    }
}

std::vector<ZEM::PlacedText> PUZZLE_MESSAGE_RESOLUTION::Layout() const {
    if (!ctx.assets.comix || lines.empty()) return {};
    // Every line centred on its own and wrapped to the window's inside; the
    // block centred a little above the middle, clear of the buttons.
    const float w = static_cast<float>(GetMyTexWidth(ZEM::JENUM::POT_IMAGE));
    const float h = static_cast<float>(GetMyTexHeight(ZEM::JENUM::POT_IMAGE));
    const float room = okButton->position.y - static_cast<float>(okButton->GetHeight()) / 4.0f - (position.y - 0.4f * h);
    std::vector<ZEM::TextBlock> blocks;
    for (const std::string& line : lines) blocks.push_back({ctx.assets.comix, line, 0.0f, true});
    std::vector<ZEM::PlacedText> placed = ZEM::LayOutColumn(blocks, position.x, 0.0f, 0.8f * w, room);
    if (placed.empty()) return placed;
    const float height = placed.back().top + placed.back().height;
    const float top = std::max(position.y - 0.4f * h, position.y - 20.0f - height / 2.0f);
    for (ZEM::PlacedText& p : placed) p.top += top;
    return placed;
}

int PUZZLE_MESSAGE_RESOLUTION::Update(float dt) {
    // Escape answers as the window's closing button does: Cancel, or the
    // notice's only OK.
    const bool escape = ctx.input.Key(kEscape) == 1;
    const bool enter = ctx.input.Key(kEnter) == 1;
    if (cancelButton && (cancelButton->Update(dt) == 1 || escape)) {
        ctx.assets.eButton->Render(0);
        return -1;
    }
    if (okButton->Update(dt) == 1 || enter || escape) {
        ctx.assets.eButton->Render(0);
        return 1;
    }
    return 0;
}

int PUZZLE_MESSAGE_RESOLUTION::Render() {
    if (ctx.assets.blackTranslucent) ctx.assets.blackTranslucent->Render();
    JSPRITE::Render();
    okButton->Render();
    if (cancelButton) cancelButton->Render();
    ZEM::DrawColumn(Layout(), ctx.config.C_FONT_MAIN_COLOR);
    return 1;
}

