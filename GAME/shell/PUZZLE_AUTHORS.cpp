#include "shell/PUZZLE_AUTHORS.h"

#include "config/Config.h"
#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"
#include "render/JFONT.h"
#include "platform/ST_A.h"
#include "app/VirtualKeys.h"

namespace GAME {

namespace {

// Turns a missing configured string into an empty one, so the layout gets text instead of null.
const char* Text(const char* t) { return t ? t : ""; }

// Room kept free inside the window's painted edge, in parts of its size.
constexpr float kSideMargin = 0.08f, kTopMargin = 0.1f;

} // namespace

// Centre hot spots make each SetPos in Reset place a sprite's centre, not its corner, at the given
// point.
PUZZLE_AUTHORS::PUZZLE_AUTHORS(const GAME::GameContext& ctx) : JSPRITE(ctx.config.chSTBACK, 0), ctx(ctx) {
    CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    picture = std::make_unique<JSPRITE>(ctx.config.chAUTOR_PIC, 0);
    picture->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    okButton = std::make_unique<JBUTTONMAP4>(ctx.config.chBUTTON_OK);
    okButton->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    Reset();
}

PUZZLE_AUTHORS::~PUZZLE_AUTHORS() = default;

void PUZZLE_AUTHORS::Reset() {
    // x and y are the screen middle; w and h are the background texture's size.
    const int x = ctx.app.middle->x, y = ctx.app.middle->y;
    const float w = static_cast<float>(GetMyTexWidth(ZEM::JENUM::POT_IMAGE));
    const float h = static_cast<float>(GetMyTexHeight(ZEM::JENUM::POT_IMAGE));
    SetPos(x, y);
    // Centred a quarter width left of the middle, at the centre of the window's left half: w=800,
    // x=400 puts it at 200.
    picture->SetPos(static_cast<int>(static_cast<float>(x) - w / 4.0f), y);
    okButton->SetPos(x, y + static_cast<int>(h * ctx.config.BUTTONSOKANDCANCELINDENTY));

    // Inner box: 8% of the width off each side and 10% of the height off the top, so w=800 gives
    // left = x-336.
    const float left = static_cast<float>(x) - w / 2.0f + kSideMargin * w;
    const float right = static_cast<float>(x) + w / 2.0f - kSideMargin * w;
    const float top = static_cast<float>(y) - h / 2.0f + kTopMargin * h;
    // Text may reach only to 10 px above the OK button's top edge.
    const float bottom = okButton->position.y - static_cast<float>(okButton->frameSize.y) / 2.0f - 10.0f;
    lines.clear();
    float columnTop = top;
    // Without the big font there is no header, and the column starts at the inner top.
    if (ctx.assets.big) {
        lines = ZEM::LayOutColumn({{ctx.assets.big, Text(ctx.config.chTEXT_AUTHORS_HEADER), 0.0f, true}},
                                  static_cast<float>(x), top, right - left, 0.0f);
        // The column begins 15 px below the header's last line.
        if (!lines.empty()) columnTop = lines.back().top + lines.back().height + 15.0f;
    }
    // The column beside the picture, from its right edge to the window's.
    const float columnLeft = picture->position.x + static_cast<float>(picture->imageSize.x) / 2.0f + 20.0f;
    // The column spans from 20 px right of the picture to the inner right edge.
    const float columnWidth = right - columnLeft;
    std::vector<ZEM::TextBlock> blocks = {
        {ctx.assets.big, Text(ctx.config.chTEXT_AUTHORS_COMPANY_1), 0.0f, true},
        {ctx.assets.comix, Text(ctx.config.chTEXT_AUTHORS_ARTIST), 8.0f, false},
        {ctx.assets.comix, Text(ctx.config.chTEXT_AUTHORS_ARTIST_NAME), 0.0f, true},
        {ctx.assets.big, Text(ctx.config.chTEXT_AUTHORS_COMPANY_2), 24.0f, true},
        {ctx.assets.comix, Text(ctx.config.chTEXT_AUTHORS_PROGRAMMER), 8.0f, false},
        {ctx.assets.comix, Text(ctx.config.chTEXT_AUTHORS_PROGRAMMER_NAME), 0.0f, true},
        {ctx.assets.comix, Text(ctx.config.chTEXT_AUTHORS_MANAGER), 24.0f, false},
        {ctx.assets.comix, Text(ctx.config.chTEXT_AUTHORS_MANAGER_NAME), 0.0f, true},
    };
    // Centred on the column's middle and bounded by the room above the button; appended after the
    // header.
    for (const ZEM::PlacedText& p :
         ZEM::LayOutColumn(blocks, columnLeft + columnWidth / 2.0f, columnTop, columnWidth, bottom - columnTop))
        lines.push_back(p);
    if (ctx.config.chTEXT_COPYRIGHT1 && ctx.assets.comix) {
        // An edition's line keeps its configured place, fitted to the window.
        const float cx = static_cast<float>(x + static_cast<int>(w / 5.0f) + ctx.config.COPYRIGHT_POS_X);
        for (const ZEM::PlacedText& p :
             ZEM::LayOutColumn({{ctx.assets.comix, ctx.config.chTEXT_COPYRIGHT1, 0.0f, false}}, cx,
                               static_cast<float>(y + ctx.config.COPYRIGHT_POS_Y), right - left, 0.0f))
            lines.push_back(p);
    }
}

int PUZZLE_AUTHORS::Update(float dt) {
    ZEM::ST_INPUT* in = &ctx.input;
    // The button is checked first; the keys count only in state 1.
    if (okButton->Update(dt) == 1 || (in && (in->Key(ZEM::VK::RETURN) == 1 || in->Key(ZEM::VK::ESCAPE) == 1))) {
        // eButton is rendered with 0 before the close is reported.
        ctx.assets.eButton->Render(0);
        return 1;
    }
    return 0;
}

int PUZZLE_AUTHORS::Render() {
    JSPRITE::Render();
    picture->Render();
    // Texts from the strings file are drawn as text, never as formats.
    ZEM::DrawColumn(lines, ctx.config.C_FONT_MAIN_COLOR);
    okButton->Render();
    return 0;
}

} // namespace GAME
