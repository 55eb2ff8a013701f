#pragma once
// The language of the game's texts: Russian or English. It is chosen once at
// start-up (before the texts are read) from KUSOCHKI_LANG, the player's
// remembered choice or the system locale, and changed from the settings
// screen for the next start.
#include <string>

namespace GAME {

enum class Language { Russian, English };

// The language of the texts in use; Russian until StartLanguage runs.
extern Language gLanguage;

// Where a choice may come from, in the order they count. Null or empty
// means "not given".
struct LanguageSources {
    const char* override;     // KUSOCHKI_LANG
    const char* remembered;   // the code kept in language.xml
    const char* lcAll;        // LC_ALL
    const char* lcMessages;   // LC_MESSAGES
    const char* lang;         // LANG
};

// The override when given; else the remembered choice when it is one of
// ours; else the locale the C library would use for messages (the first of
// LC_ALL, LC_MESSAGES, LANG that is set). Russian for Russian, Ukrainian and
// Belarusian locales, English for any other (and for none, C or POSIX).
Language PickLanguage(const LanguageSources& from);

// The language a locale or a code ("ru", "uk_UA.UTF-8", "en", "C") stands for.
Language LanguageOfLocale(const char* locale);

// "ru" or "en": the code kept in language.xml and accepted by KUSOCHKI_LANG.
const char* LanguageCode(Language language);

// The file of the game's texts in a language: "strings.xml" holds the
// Russian ones (as it always has), "strings_en.xml" the English ones.
const char* StringsFileName(Language language);

// The language's own name, shown on the settings screen's switch.
const char* LanguageName(Language language);

// The other one of the two.
Language OtherLanguage(Language language);

// Sets gLanguage at start-up from the environment and language.xml. Without
// an override and without a remembered choice, the choice from the locale is
// remembered, so a later change of the locale does not switch the game's
// language under the player.
void StartLanguage();

// Keeps the player's choice in language.xml for the next start. False, with
// a line on standard output, when it could not be written.
bool RememberLanguage(Language language);

// The code kept in language.xml, or "" when there is none (or it is damaged).
std::string RememberedLanguageCode();

} // namespace GAME
