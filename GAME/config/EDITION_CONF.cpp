#include "EDITION_CONF.h"

EDITION_CONF gEdition;

void LoadEdition() {}
