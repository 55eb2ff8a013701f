#pragma once
// The tool panel docked at the bottom edge while a puzzle is played: eight
// buttons that swell, rise and push their neighbours aside as the mouse comes
// near. It only reports which button was clicked; the main screen runs the
// tool and tells the panel whether it is now on (PushButton) or off
// (DropButton).
#include <array>
#include <memory>

#include "config/GameContext.h"
#include "render/JSPRITE.h"
#include "app/JSTTypes.h"

class BUTTONACT;

namespace ZEM {
class ST_INPUT;
}

class PLAY_PANEL : public JSPRITE {
public:
    // Codes of Update: the clicked button, or kHover when the mouse is over
    // a button without a click.
    enum Code : int {
        kNothing = 0,
        kFrame = 1,
        kExit = 2,
        kBorder = 3,
        kHint = 4,
        kPreview = 5,
        kSort = 6,
        kMagnifier = 7,
        kSettings = 8,
        kHover = -3,
    };

    // Builds from the level pack (the caller selects it).
    // The engine's services it works with.
    GAME::GameContext ctx;
    explicit PLAY_PANEL(const GAME::GameContext& ctx, const char* image);
    ~PLAY_PANEL() override;
    PLAY_PANEL(const PLAY_PANEL&) = delete;
    PLAY_PANEL& operator=(const PLAY_PANEL&) = delete;

    int Update(float dt) override;
    int Render() override;
    // The hints, drawn after the board.
    void PostRender();
    void SetPos(int x, int y);
    // Back to the resting layout.
    void Repos();
    void PushButton(int code);
    void DropButton(int code);
    void DropButtons();
    void Deactivate() { active = false; }
    BUTTONACT* ButtonFor(int code) const;
    // The mouse is over one of the buttons (where a press belongs to the
    // panel, not to the board beneath it).
    bool MouseOnButton() const;

    std::unique_ptr<BUTTONACT> exitButton;
    std::unique_ptr<BUTTONACT> borderButton;
    std::unique_ptr<BUTTONACT> frameButton;
    std::unique_ptr<BUTTONACT> hintButton;
    std::unique_ptr<BUTTONACT> previewButton;
    std::unique_ptr<BUTTONACT> sortButton;
    std::unique_ptr<BUTTONACT> magnifierButton;
    std::unique_ptr<BUTTONACT> settingsButton;
    ZEM::ST_INPUT* input = nullptr;
    JST::iPOINT size{400, 50};
    bool active = true;

    // How long a new panel ignores clicks: the second click of a double
    // click that started the puzzle must not land on a tool.
    static constexpr float kSettleTime = 0.3f;

private:
    std::unique_ptr<BUTTONACT> MakeButton(const char* image, const char* hint);
    // All eight, exit first.
    std::array<BUTTONACT*, 8> Buttons() const;
    JST::iPOINT place{0, 0};
    // Seconds since the panel was made.
    float age = 0.0f;
    // Clicks count once the panel has seen the left button up after
    // settling; a press begun earlier never becomes a tool's click.
    bool armed = false;
};
