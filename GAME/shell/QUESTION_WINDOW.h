#pragma once
// A small modal yes/no question: a picture, one line of text, OK and Cancel
// on the small dialog window at the screen centre over a darkened screen.
#include <memory>
#include <string>

#include "config/GameContext.h"
#include "render/JSPRITE.h"

class JBUTTONMAP4;

namespace GAME {

class QUESTION_WINDOW : public JSPRITE {
public:
    // Builds from the GUI pack (the caller selects it).
    // The engine's services it works with.
    GAME::GameContext ctx;
    QUESTION_WINDOW(const GAME::GameContext& ctx, const char* logoImage, const char* text);
    ~QUESTION_WINDOW() override;
    QUESTION_WINDOW(const QUESTION_WINDOW&) = delete;
    QUESTION_WINDOW& operator=(const QUESTION_WINDOW&) = delete;

    // 1 yes, -1 no, 0 no answer yet.
    int Update(float dt) override;
    int Render() override;
    int Message(int) override { return 1; }
    // Places the parts around the screen centre.
    void Reset();

    std::unique_ptr<JSPRITE> logo;
    std::unique_ptr<JBUTTONMAP4> okButton;
    std::unique_ptr<JBUTTONMAP4> cancelButton;

protected:
    // Whether this frame's input on OK counts as "yes".
    virtual bool OkChosen(float dt);
    bool MouseOver(const JBUTTONMAP4* button) const;
    std::string question;
};

} // namespace GAME
