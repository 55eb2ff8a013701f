#include "config/Resources.h"

#include "platform/ST_A.h"

ZEM::JFONT* loadingFont = nullptr;
ZEM::JFONT* comix = nullptr;
ZEM::JFONT* big = nullptr;
ZEM::JFONT* expenseFont = nullptr;

JSPRITE* shadowSplain = nullptr;
JSPRITE* whiteSplain = nullptr;
JSPRITE* sprRotPzl = nullptr;
JSPRITE* sprNotRotPzl = nullptr;
JSPRITE* sprInfoBack = nullptr;
JSPRITE* blackTranslucent = nullptr;

JMOUSEB* Mouse = nullptr;

ZEM::ST_A* eBack1 = ZEM::ST_A::Silent();
ZEM::ST_A* eBack2 = ZEM::ST_A::Silent();
ZEM::ST_A* eButtonDisabled = ZEM::ST_A::Silent();
ZEM::ST_A* eButtonOver = ZEM::ST_A::Silent();
ZEM::ST_A* eButtonPlay = ZEM::ST_A::Silent();
ZEM::ST_A* eButton = ZEM::ST_A::Silent();
ZEM::ST_A* eClosePocket = ZEM::ST_A::Silent();
ZEM::ST_A* eElArrive = ZEM::ST_A::Silent();
ZEM::ST_A* eConHi = ZEM::ST_A::Silent();
ZEM::ST_A* eConMi = ZEM::ST_A::Silent();
ZEM::ST_A* eConLo = ZEM::ST_A::Silent();
ZEM::ST_A* eElPickUp = ZEM::ST_A::Silent();
ZEM::ST_A* eElPut = ZEM::ST_A::Silent();
ZEM::ST_A* eElRotation = ZEM::ST_A::Silent();
ZEM::ST_A* eElRotationWrong = ZEM::ST_A::Silent();
ZEM::ST_A* eGroupsArrive = ZEM::ST_A::Silent();
ZEM::ST_A* eGuiClick = ZEM::ST_A::Silent();
ZEM::ST_A* eLevelWin = ZEM::ST_A::Silent();
ZEM::ST_A* ePuzzleOver = ZEM::ST_A::Silent();
ZEM::ST_A* ePuzzleSelection = ZEM::ST_A::Silent();
ZEM::ST_A* eToolHint = ZEM::ST_A::Silent();
ZEM::ST_A* eToolSort = ZEM::ST_A::Silent();
ZEM::ST_A* eUsePocket = ZEM::ST_A::Silent();
ZEM::ST_A* eWindowClose = ZEM::ST_A::Silent();
ZEM::ST_A* eWindowOpen = ZEM::ST_A::Silent();
ZEM::ST_A* eToolOn = ZEM::ST_A::Silent();
ZEM::ST_A* eToolOff = ZEM::ST_A::Silent();

ZEM::PARTIC_CIRCLE* partHelp = nullptr;
ZEM::PARTIC* partGlue = nullptr;
ZEM::PARTIC* ePartBullet = nullptr;

GAME::PUZZLE* puzzle = nullptr;
GAME::LOADING_SCREEN* loading = nullptr;
