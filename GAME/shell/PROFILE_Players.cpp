// The profile's player manager: opening it with the players' folders,
// switching to the chosen player and deleting a player.
#include <cstdio>
#include <string>

#include "config/Config.h"
#include "app/Globals.h"
#include "ui/JLISTBOX.h"
#include "shell/PAZZLE_PROFILE_MANAGER.h"
#include "shell/PROFILE.h"

namespace GAME {

void PROFILE::AddProfile() {
    if (manager || !ctx) return;
    manager =
        std::make_unique<PAZZLE_PROFILE_MANAGER>(*ctx, GAME::TheConfig().chSTBACK, GAME::TheConfig().chEDITBOX, font);
    for (ZEM::ZEMVECPTR<char*>* node = GetNames(); node; node = node->next) manager->AddName(node->value);
    // The current player is always there to go back to, and chosen at first.
    manager->AddName(name.c_str());
    manager->list->SelectText(name.c_str());
}

void PROFILE::CloseManager() {
    manager.reset();
}

// Makes the player of that name current: LC.pzl, the folder and the record.
void PROFILE::SwitchTo(const char* playerName) {
    if (playerName && IsUsableName(playerName)) name = playerName;
    SetLastCharacter();
    LoadSettings();
}

PROFILE::ManagerResult PROFILE::Update(float dt) {
    if (!manager) return ManagerResult::None;
    switch (manager->Update(dt)) {
    case PAZZLE_PROFILE_MANAGER::CHOSEN: {
        std::string chosen = manager->GetCurString() ? manager->GetCurString() : "";
        CloseManager();
        SwitchTo(chosen.c_str());
        return ManagerResult::PlayerChanged;
    }
    case PAZZLE_PROFILE_MANAGER::CANCELLED:
        CloseManager();
        // The frame ends here: the Escape that closed it must not reach the menu.
        return ManagerResult::Busy;
    case PAZZLE_PROFILE_MANAGER::DELETE_SELECTED:
        // A folder that could not be deleted keeps its player (the manager says so).
        if (!manager->DeleteSelected(profileDir)) return ManagerResult::Busy;
        SwitchTo(manager->GetCurString());
        return ManagerResult::PlayerChanged;
    default:
        return ManagerResult::Busy;
    }
}

void PROFILE::Render() {
    if (manager) manager->Render();
}

void PROFILE::Reset(int w, int h) {
    if (manager) manager->Reset(w, h);
}

} // namespace GAME
