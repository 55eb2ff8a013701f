// Stand-in until the book lands: the frames list read into plain groups.
#include <cmath>
#include <cstdio>

#include "Config.h"
#include "FRAME.h"
#include "FRAME_CHOISE_GROUP.h"
#include "Globals.h"
#include "PUZZLE.h"
#include "PackSelection.h"

namespace GAME {
int PUZZLE_PACK_COUNT = 0;

void PUZZLE::LoadFramesList() {
    std::printf("PUZZLE::LoadFramesList()\n");
    PUZZLE_PACK_COUNT = 0;
    pugi::xml_document doc;
    if (!doc.load_file("pzls.xml")) return;
    PackSelection pack(C_NAME_PACK_IMAGE_PREV, C_PAS_IMAGE);
    for (pugi::xml_node category : doc.first_child().children()) {
        if (PUZZLE_PACK_COUNT >= 9) break;
        auto* g = new FRAME_CHOISE_GROUP(category);
        g->SetPos(Game->middle->x, Game->middle->y);
        groups.push_back(g);
        ++PUZZLE_PACK_COUNT;
    }
}
} // namespace GAME

FRAME::FRAME(const char* thumb, int amount, bool rot) : JBUTTON(thumb), thumbPath(thumb ? thumb : "") {
    CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    int w = GetMyTexWidth(ZEM::JENUM::POT_IMAGE), h = GetMyTexHeight(ZEM::JENUM::POT_IMAGE);
    float q = w > 0 && h > 0 ? static_cast<float>(std::min(w, h)) / static_cast<float>(std::max(w, h)) : 1.0f;
    minCount = amount > 0 ? static_cast<int>(std::sqrt(static_cast<float>(amount) / q)) : 6;
    if (minCount > 0 && amount / minCount < minCount) minCount = amount / minCount;
    if (minCount < 2) minCount = 2;
    rotation = rot;
    if (w > 0 && h > 0) SetSizePix(240, 240 * h / w);
    CalculateHotSpot(ZEM::JENUM::HS_CENTER);
}

FRAME_CHOISE_GROUP::FRAME_CHOISE_GROUP(pugi::xml_node category) {
    for (pugi::xml_node p : category.children()) {
        auto* f = new FRAME(p.attribute("adrSm").value(), p.attribute("amount").as_int(), p.attribute("rot").as_bool());
        f->picturePath = p.attribute("adrFm").value();
        frames.push_back(f);
    }
}

FRAME_CHOISE_GROUP::~FRAME_CHOISE_GROUP() {
    for (FRAME* f : frames) delete f;
}

void FRAME_CHOISE_GROUP::SetPos(int x, int y) {
    int i = 0;
    for (FRAME* f : frames) {
        int s = i % 8;
        f->SetPos(x - 600 + 300 * (s % 4) + 150, y - 150 + 300 * (s / 4));
        ++i;
    }
}

int FRAME_CHOISE_GROUP::Update() {
    if (frames.empty()) return -1;
    for (size_t i = 0; i < frames.size() && i < 8; ++i) {
        int r = frames[i]->Update(0, 0.0f);
        if (r == 3) {
            selected = static_cast<int>(i);
            return 999;
        }
        if (r == 1 || r == 2) selected = static_cast<int>(i);
    }
    return 0;
}

void FRAME_CHOISE_GROUP::Render() {
    for (size_t i = 0; i < frames.size() && i < 8; ++i) frames[i]->Render(0);
}
