/*
 * Fills the global edition settings from editions.xml. The edition pack and its password are
 * selected only for the read. The four param values are then copied, but only once all four
 * elements are present.
 */
#include "config/EDITION_CONF.h"

#include <pugixml.hpp>

#include <cstdio>
#include <memory>

#include "config/Config.h"
#include "platform/iFile.h"
#include "app/Log.h"

EDITION_CONF gEdition;

void LoadEdition() {
    // Resetting first means a repeated call, or a read that fails below, never keeps values from
    // an earlier call.
    gEdition = EDITION_CONF();
    ZEM::ifile.currentPack = GAME::TheConfig().C_NAME_PACK_EDITION;
    ZEM::ifile.currentPassword = LoadEditionPassword(GAME::TheConfig());
    ZEM::Log(ZEM::LogLevel::Debug, "LoadEdition...\n");
    const std::unique_ptr<pugi::xml_document> doc = GetXML("editions.xml");
    // Every later loader selects its own pack; leave none selected.
    ZEM::ifile.currentPack = nullptr;
    ZEM::ifile.currentPassword = nullptr;
    // With no document every field stays as just reset.
    if (!doc) return;

    pugi::xml_node root = doc->document_element();
    // All four elements are checked before anything is copied, so one missing element leaves all
    // four empty rather than some filled. shownAs is only the name put in the warning.
    struct Required {
        const char* element;
        const char* shownAs;
    } required[] = {{"url_file", "url_file"}, {"exe_file", "exe_file"}, {"splash1", "nodeSplash1"},
                    {"splash2", "nodeSplash2"}};
    for (const Required& r : required) {
        if (!root.child(r.element)) {
            ZEM::Log(ZEM::LogLevel::Warn, " node \"%s\" not found\n", r.shownAs);
            return;
        }
    }
    // An element without a param attribute gives an empty string here, because pugixml's value()
    // of a missing attribute is "".
    gEdition.exe_file = root.child("exe_file").attribute("param").value();
    gEdition.url_file = root.child("url_file").attribute("param").value();
    gEdition.splash1 = root.child("splash1").attribute("param").value();
    gEdition.splash2 = root.child("splash2").attribute("param").value();
    ZEM::Log(ZEM::LogLevel::Debug, "LoadEdition... OK\n");
}
