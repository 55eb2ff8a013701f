#pragma once
// The game's configuration: resource names, constants and texts, read from
// resource.xml, config.xml and strings.xml beside the executable.
#include <string>
#include <vector>

extern char* chTEXT_PRODUCT_NAME;
extern char* chTEXT_COMPANY_NAME;
extern char* chTEXT_ERROR_MESSAGE_RESOLUTION;
extern std::vector<std::string> chCATEGORIES_NAMES;

// Reads the three configuration files, writing any missing one with defaults.
void LoadConfig();
