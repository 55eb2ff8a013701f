/*
 * A book thumbnail button that also holds its puzzle's size, both as a total piece count and as
 * minCount pieces along the shorter side. Both constructors call Setup, which gives a thumbnail
 * showing the renderer's default texture that texture's size, compresses the texture, picks a
 * random tilt within the book's limit and records the screen resolution. The constructors then
 * settle minCount and the count and build the FRAME_INFO plate. The two measures convert through
 * the thumbnail's aspect ratio.
 */
#include "shell/FRAME.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "config/Config.h"
#include "shell/FRAME_INFO.h"
#include "app/Globals.h"
#include "app/Log.h"

FRAME::FRAME(const GAME::GameContext& context, const char* thumb, int amount, bool rot)
    : JBUTTON(thumb ? thumb : ""), ctx(context) {
    Setup(thumb);
    if (amount < 0) {
        ZEM::Log(ZEM::LogLevel::Warn, "Frame %s: piece count %d is not a count, a random size is taken\n", thumbPath.c_str(), amount);
        amount = 0;
    }
    if (amount == 0) {
        minCount = ctx.app.GetRandom()->GetRandomI(3, 12, 0);
        amount = GetCountFromMin(minCount);
    } else {
        minCount = GetMinFromCount(amount);
        // Too few pieces for two on a side: the plate shows what is played.
        if (RawMinFromCount(amount) < kMinSide) amount = GetCountFromMin(minCount);
    }
    rotation = rot;
    info = std::make_unique<FRAME_INFO>(ctx, amount, -1, rotation);
}

FRAME::FRAME(const GAME::GameContext& context, const char* thumb, bool rot, int min)
    : JBUTTON(thumb ? thumb : ""), ctx(context) {
    Setup(thumb);
    // Values below kMinSide are raised to it.
    minCount = std::max(kMinSide, min);
    rotation = rot;
    info = std::make_unique<FRAME_INFO>(ctx, GetCountFromMin(minCount), -1, rotation);
}

FRAME::~FRAME() = default;

void FRAME::Setup(const char* thumb) {
    // A thumbnail that did not load shows the renderer's stand-in, which has
    // a size of its own (the sprite took the last loaded texture's).
    if (gfx && quad.tex != 0 && quad.tex == gfx->GetDefaultTexture()) {
        const JST::iPOINT size = gfx->GetTextureWH(quad.tex);
        imageSize = textureSize = size;
        JBUTTON::SetSizePix(size.x, size.y);
        SetTexelCoord(0, 0, 1, 1);
        CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    }
    CompressTexture();
    thumbPath = thumb ? thumb : "";
    const float turn = BookLayoutInUse(ctx.config).maxFrameRotation;
    angle = ctx.app.GetRandom()->GetRandomF(-turn, turn, 0);
    resolution = ctx.app.screenRes;
}

int FRAME::Update(float dt) { return JBUTTON::Update(dt); }

void FRAME::RenderHint(bool) {
    if (info) info->Render(this);
}

void FRAME::Sides(float& shorter, float& longer) const {
    const int w = GetMyTexWidth(ZEM::JENUM::POT_IMAGE), h = GetMyTexHeight(ZEM::JENUM::POT_IMAGE);
    if (w <= 0 || h <= 0) {
        shorter = longer = 1.0f;
        return;
    }
    shorter = static_cast<float>(std::min(w, h));
    longer = static_cast<float>(std::max(w, h));
}

int FRAME::GetCountFromMin(int m) const {
    float shorter, longer;
    Sides(shorter, longer);
    // In 64 bits: a damaged count must not overflow.
    const double n = std::trunc(static_cast<double>(m) * static_cast<double>(longer / shorter) + 0.5);
    const double total = std::clamp(n * static_cast<double>(m), -2147483647.0, 2147483647.0);
    return static_cast<int>(total);
}

int FRAME::RawMinFromCount(int n) const {
    if (n <= 0) return 0;
    float shorter, longer;
    Sides(shorter, longer);
    const float q = shorter / longer;
    // This works out sqrt(n / q). For 12 pieces with q = 0.75 it gives sqrt(16) = 4.
    const int a = static_cast<int>(std::sqrt(4.0f * q * static_cast<float>(n)) / (2.0f * q));
    if (a <= 0) return 0;
    // The smaller of a and n / a is the shorter side: min(4, 12 / 4) = 3, which gets back the 3
    // from the example above.
    return std::min(a, n / a);
}

int FRAME::GetMinFromCount(int n) const { return std::max(kMinSide, RawMinFromCount(n)); }
