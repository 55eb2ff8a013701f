#pragma once
// The new-name dialog: a small window with a header, a prompt, a text field,
// OK and Cancel. The engine knows no game art or texts: the game hands them
// over in a LOOK.
#include <memory>
#include <string>

#include "render/JSPRITE.h"

class JBUTTONMAP4;
class JTEXTBOX;

namespace ZEM {

class JFONT;
class ST_A;

class JDIALOGEDIT : public JSPRITE {
public:
    struct LOOK {
        const char* window = "";       // window image
        const char* okImage = "";      // four-frame buttons
        const char* cancelImage = "";
        std::string header;            // drawn in headerFont
        std::string prompt;            // drawn in promptFont
        JFONT* headerFont = nullptr;
        JFONT* promptFont = nullptr;
        int textColor = -1;
        int hintColor = static_cast<int>(0xFFB01E1Eu);
        ST_A* clickSound = nullptr;    // played when the dialog closes
    };

    JDIALOGEDIT(const LOOK& look, const char* boxImage, JFONT* font);
    ~JDIALOGEDIT() override;

    // Centres the children on the window.
    void Reset();
    void SetPos(int x, int y);
    // 1 accepted (result holds the name), -1 cancelled, 0 nothing.
    int Update(float dt) override;
    int Render() override;

    JFONT* font;
    std::unique_ptr<JBUTTONMAP4> okButton;
    std::unique_ptr<JBUTTONMAP4> cancelButton;
    std::unique_ptr<JTEXTBOX> textBox;
    // The accepted name (UTF-8, new[]); the caller takes it over.
    char* result = nullptr;
    // A short line under the field (why a key or a name was refused); empty
    // for none. Cleared when the field is cleared.
    std::string hint;
    LOOK look;
};

} // namespace ZEM
