// kstrings: writes the strings files the game ships with, the Russian
// strings.xml and the English strings_en.xml. It starts from the game's own
// default writer, so the files never drift from the defaults in the code, and
// replaces only what the shipped game has to say differently: the names of
// the book's picture categories, and a line on the credits screen that points
// to the credits file.
//
//   kstrings CATEGORIES_FILE OUT_STRINGS_XML OUT_STRINGS_EN_XML
//
// CATEGORIES_FILE holds the category names, one a line in the book's order,
// the Russian name and the English one parted by a tab.
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/Config.h"

namespace {

namespace fs = std::filesystem;
using GAME::Language;

struct CategoryName {
    std::string russian, english;
};

// The defaults as the game writes them, written in a scratch folder beside out.
bool DefaultStringsDocument(Language language, const fs::path& out, pugi::xml_document& doc) {
    fs::path work = out.parent_path() / ".kstrings";
    fs::create_directories(work);
    fs::path previous = fs::current_path();
    fs::current_path(work);
    fs::remove(GAME::StringsFileName(language));
    SaveDefaultStrings(language);
    bool loaded = static_cast<bool>(doc.load_file(GAME::StringsFileName(language)));
    fs::current_path(previous);
    fs::remove_all(work);
    return loaded;
}

int WriteStrings(Language language, const std::vector<CategoryName>& names, const char* target) {
    fs::path out = fs::absolute(target);
    fs::create_directories(out.parent_path());
    pugi::xml_document doc;
    if (!DefaultStringsDocument(language, out, doc)) {
        std::fprintf(stderr, "kstrings: the default strings could not be written\n");
        return 1;
    }
    const bool russian = language == Language::Russian;
    pugi::xml_node root = doc.document_element();
    pugi::xml_node categories = root.child("book_category");
    while (categories.first_child()) categories.remove_child(categories.first_child());
    for (size_t i = 0; i < names.size(); ++i)
        categories.append_child(("book_category_" + std::to_string(i)).c_str()).append_attribute("var") =
            (russian ? names[i].russian : names[i].english).c_str();

    // Drawn under the credits, centred in their column.
    pugi::xml_node notice = root.child("copyright1");
    if (!notice) notice = root.append_child("copyright1");
    notice.remove_attribute("var");
    notice.append_attribute("var") =
        russian ? "Авторы фото и шрифтов: CREDITS.txt" : "Photo and font credits: CREDITS.txt";
    notice.remove_attribute("x");
    notice.append_attribute("x") = 0;
    notice.remove_attribute("y");
    notice.append_attribute("y") = 150;

    if (!doc.save_file(out.c_str(), "\t", pugi::format_default, pugi::encoding_utf8)) {
        std::fprintf(stderr, "kstrings: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: kstrings CATEGORIES_FILE OUT_STRINGS_XML OUT_STRINGS_EN_XML\n");
        return 2;
    }
    std::vector<CategoryName> names;
    {
        std::ifstream in(argv[1]);
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            const size_t tab = line.find('\t');
            if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) {
                std::fprintf(stderr, "kstrings: %s: \"%s\" lacks its English name after a tab\n", argv[1],
                             line.c_str());
                return 1;
            }
            names.push_back({line.substr(0, tab), line.substr(tab + 1)});
        }
    }
    if (names.empty()) {
        std::fprintf(stderr, "kstrings: no category names in %s\n", argv[1]);
        return 1;
    }
    if (int r = WriteStrings(Language::Russian, names, argv[2])) return r;
    return WriteStrings(Language::English, names, argv[3]);
}
