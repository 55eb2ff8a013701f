#pragma once
// Stand-in until the book lands: one category's pictures.
#include <vector>

#include <pugixml.hpp>

class FRAME;

class FRAME_CHOISE_GROUP {
public:
    explicit FRAME_CHOISE_GROUP(pugi::xml_node category);
    ~FRAME_CHOISE_GROUP();
    int Update();
    void Render();
    void SetPos(int x, int y);
    int selected = 0;
    int spread = 0;
    std::vector<FRAME*> frames;
};
