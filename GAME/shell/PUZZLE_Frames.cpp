// The main screen's frames list: the picture categories of the book.
#include <pugixml.hpp>

#include <cstdio>
#include <string>

#include "config/Config.h"
#include "shell/FRAME_CHOISE_GROUP.h"
#include "app/Globals.h"
#include "shell/PUZZLE.h"
#include "shell/PUZZLE_BOOK.h"
#include "platform/XmlFile.h"
#include "app/Log.h"

namespace GAME {

int PUZZLE_PACK_COUNT = 0;

namespace {

// A category the strings file has no caption for takes the name the frames
// list gives it, or else its number.
void GiveCaption(GameConfig& config, int index, pugi::xml_node category) {
    const size_t i = static_cast<size_t>(index);
    if (config.chCATEGORIES_NAMES.size() <= i) config.chCATEGORIES_NAMES.resize(i + 1);
    if (!config.chCATEGORIES_NAMES[i].empty()) return;
    const char* name = category.attribute("name").value();
    config.chCATEGORIES_NAMES[i] = *name ? name : std::to_string(index + 1);
    ZEM::Log(ZEM::LogLevel::Warn, "Category %d has no caption in the strings file; shown as \"%s\"\n", index + 1,
                config.chCATEGORIES_NAMES[i].c_str());
}

} // namespace

std::vector<FRAME_CHOISE_GROUP*> ReadFramesList(const GameContext& ctx, const char* path) {
    std::vector<FRAME_CHOISE_GROUP*> groups;
    pugi::xml_document doc;
    const pugi::xml_parse_result loaded = ZEM::LoadXmlFile(doc, path ? path : "", pugi::parse_default, pugi::encoding_auto);
    if (!loaded) {
        ZEM::Log(ZEM::LogLevel::Error, "Frames list %s not loaded: %s\n", path, loaded.description());
        return groups;
    }
    // Element names do not matter: every element under the root is a
    // category, every element under a category a picture.
    int number = 0;
    for (pugi::xml_node category : doc.document_element().children()) {
        if (category.type() != pugi::node_element) continue;
        if (++number > PUZZLE_BOOK::kMaxCategories) continue;
        groups.push_back(new FRAME_CHOISE_GROUP(ctx, category));
        GiveCaption(ctx.config, number - 1, category);
    }
    if (number > PUZZLE_BOOK::kMaxCategories)
        ZEM::Log(ZEM::LogLevel::Warn, "Frames list %s: %d categories, the book holds %d; the rest are left out\n", path, number,
                    PUZZLE_BOOK::kMaxCategories);
    return groups;
}

void PUZZLE::LoadFramesList() {
    ZEM::Log(ZEM::LogLevel::Debug, "PUZZLE::LoadFramesList()\n");
    groups.clear();
    listGroups.clear();
    currentGroup = nullptr;
    PUZZLE_PACK_COUNT = 0;

    const JST::iPOINT centre = *ctx.app.middle;
    for (FRAME_CHOISE_GROUP* g : ReadFramesList(ctx, "pzls.xml")) {
        listGroups.emplace_back(g);
        g->SetPos(centre.x, centre.y);
        groups.push_back(g);
        ++PUZZLE_PACK_COUNT;
    }
}

} // namespace GAME
