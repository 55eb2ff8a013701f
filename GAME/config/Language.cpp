/*
 * Decides the language of the texts and keeps the player's choice. PickLanguage takes the first
 * given source in order and maps it through LanguageOfLocale. StartLanguage gathers those sources
 * from the environment and language.xml and sets gLanguage. When the choice came from the locale,
 * it also writes it to language.xml, so later starts treat it as remembered.
 */
#include "config/Language.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/GameFolders.h"
#include "platform/XmlFile.h"
#include "platform/iFile.h"
#include "app/Log.h"
#include "app/TestLog.h"

namespace GAME {

Language gLanguage = Language::Russian;

namespace {

constexpr const char* kLanguageFile = "language.xml";

// Null and "" both count as not given.
bool Given(const char* s) { return s && *s; }

// The language part of a locale name: "uk" of "uk_UA.UTF-8@euro".
std::string LanguagePart(const char* locale) {
    std::string s(locale ? locale : "");
    // With no separator, npos keeps the whole string, so "C" stays "C" and maps to English.
    return s.substr(0, s.find_first_of("_.@"));
}

// Only the exact codes count; a stored "ru_RU" is ignored.
bool IsOurCode(const char* code) {
    return Given(code) && (std::strcmp(code, "ru") == 0 || std::strcmp(code, "en") == 0);
}

} // namespace

Language LanguageOfLocale(const char* locale) {
    const std::string part = LanguagePart(locale);
    return part == "ru" || part == "uk" || part == "be" ? Language::Russian : Language::English;
}

Language PickLanguage(const LanguageSources& from) {
    // The override accepts any locale form, not just our codes: "be_BY" gives Russian.
    if (Given(from.override)) return LanguageOfLocale(from.override);
    if (IsOurCode(from.remembered)) return LanguageOfLocale(from.remembered);
    // The first variable that is set decides, even when it maps to English: LC_ALL="C" with
    // LANG="ru_RU" gives English.
    for (const char* locale : {from.lcAll, from.lcMessages, from.lang})
        if (Given(locale)) return LanguageOfLocale(locale);
    return Language::English;
}

const char* LanguageCode(Language language) { return language == Language::Russian ? "ru" : "en"; }

const char* StringsFileName(Language language) {
    return language == Language::Russian ? "strings.xml" : "strings_en.xml";
}

const char* LanguageName(Language language) { return language == Language::Russian ? "Русский" : "English"; }

Language OtherLanguage(Language language) {
    return language == Language::Russian ? Language::English : Language::Russian;
}

std::string RememberedLanguageCode() {
    const std::string path = ZEM::SettingsFile(kLanguageFile);
    // A missing file is the normal first start and is not warned about.
    if (!ZEM::ifile.CheckFileExist(path.c_str())) return {};
    pugi::xml_document doc;
    if (!ZEM::LoadXmlFile(doc, path)) {
        ZEM::Log(ZEM::LogLevel::Warn, "%s is damaged: the language is chosen afresh\n", kLanguageFile);
        return {};
    }
    const char* code = doc.child("language").attribute("var").value();
    // Any other stored value reads as no choice.
    return IsOurCode(code) ? code : "";
}

bool RememberLanguage(Language language) {
    pugi::xml_document doc;
    doc.append_child("language").append_attribute("var") = LanguageCode(language);
    // The player's choice lives with the other settings, never in the game folder.
    if (ZEM::SaveXmlFile(doc, ZEM::SettingsFile(kLanguageFile, true))) return true;
    ZEM::Log(ZEM::LogLevel::Error, "the choice of language could not be kept in %s\n", kLanguageFile);
    return false;
}

void StartLanguage() {
    const char* override = std::getenv("KUSOCHKI_LANG");
    // With an override, language.xml is neither read here nor written below.
    const std::string remembered = Given(override) ? std::string() : RememberedLanguageCode();
    const LanguageSources from{override, remembered.c_str(), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                               std::getenv("LANG")};
    gLanguage = PickLanguage(from);
    // A failed write is logged inside RememberLanguage, and start-up carries on with the chosen
    // language.
    if (!Given(override) && remembered.empty()) RememberLanguage(gLanguage);
    ZEM::TestLog("language", "code=%s source=%s", LanguageCode(gLanguage),
                Given(override) ? "KUSOCHKI_LANG" : remembered.empty() ? "system-locale" : kLanguageFile);
}

} // namespace GAME
