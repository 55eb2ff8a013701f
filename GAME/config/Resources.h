#pragma once
// Fonts, sprites, sounds and screens shared by the whole game. The start-up
// loader (Initgoizflhgz) creates them on the loading thread; after loading
// they belong to the main thread and live until the process ends.

class JSPRITE;
class JMOUSEB;

namespace ZEM {
class JFONT;
class ST_A;
class PARTIC;
class PARTIC_CIRCLE;
} // namespace ZEM

namespace GAME {
class PUZZLE;
class LOADING_SCREEN;
} // namespace GAME

// Fonts (null until loaded).
extern ZEM::JFONT* loadingFont;
extern ZEM::JFONT* comix;
extern ZEM::JFONT* big;
extern ZEM::JFONT* expenseFont;

// Shared sprites (null until loaded).
extern JSPRITE* shadowSplain;
extern JSPRITE* whiteSplain;
extern JSPRITE* sprRotPzl;
extern JSPRITE* sprNotRotPzl;
extern JSPRITE* sprInfoBack;
extern JSPRITE* blackTranslucent;

// The game's cursor (null until loaded).
extern JMOUSEB* Mouse;

// Music and sound effects. Never null: until a sound is loaded, and for good
// when its file is missing or there is no audio device, the pointer leads to a
// silent sound on which every call does nothing.
extern ZEM::ST_A* eBack1;
extern ZEM::ST_A* eBack2;
extern ZEM::ST_A* eButtonDisabled;
extern ZEM::ST_A* eButtonOver;
extern ZEM::ST_A* eButtonPlay;
extern ZEM::ST_A* eButton;
extern ZEM::ST_A* eClosePocket;
extern ZEM::ST_A* eElArrive;
extern ZEM::ST_A* eConHi;
extern ZEM::ST_A* eConMi;
extern ZEM::ST_A* eConLo;
extern ZEM::ST_A* eElPickUp;
extern ZEM::ST_A* eElPut;
extern ZEM::ST_A* eElRotation;
extern ZEM::ST_A* eElRotationWrong;
extern ZEM::ST_A* eGroupsArrive;
extern ZEM::ST_A* eGuiClick;
extern ZEM::ST_A* eLevelWin;
extern ZEM::ST_A* ePuzzleOver;
extern ZEM::ST_A* ePuzzleSelection;
extern ZEM::ST_A* eToolHint;
extern ZEM::ST_A* eToolSort;
extern ZEM::ST_A* eUsePocket;
extern ZEM::ST_A* eWindowClose;
extern ZEM::ST_A* eWindowOpen;
extern ZEM::ST_A* eToolOn;
extern ZEM::ST_A* eToolOff;

// Particle emitters of the board's effects: null until the board makes them.
extern ZEM::PARTIC_CIRCLE* partHelp;
extern ZEM::PARTIC* partGlue;
extern ZEM::PARTIC* ePartBullet;

// The main screen (null until loading ends) and the loading screen (only
// while loading).
extern GAME::PUZZLE* puzzle;
extern GAME::LOADING_SCREEN* loading;
