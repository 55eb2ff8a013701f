#include "Config.h"

#include <cstring>

namespace {
char* Copy(const char* s) {
    char* c = new char[std::strlen(s) + 1];
    std::strcpy(c, s);
    return c;
}
} // namespace

char* chTEXT_PRODUCT_NAME = nullptr;
char* chTEXT_COMPANY_NAME = nullptr;
char* chTEXT_ERROR_MESSAGE_RESOLUTION = nullptr;
std::vector<std::string> chCATEGORIES_NAMES;

void LoadConfig() {
    chTEXT_PRODUCT_NAME = Copy("Kusochki");
    chTEXT_COMPANY_NAME = Copy("Kusochki");
    chTEXT_ERROR_MESSAGE_RESOLUTION = Copy("");
}
