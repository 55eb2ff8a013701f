// kstrings: writes the strings.xml the game ships with. It starts from the
// game's own default writer, so the file never drifts from the defaults in
// the code, and replaces only what the shipped game has to say differently:
// the names of the book's picture categories, and a line on the credits
// screen that points to the credits file.
//
//   kstrings CATEGORIES_FILE OUT_STRINGS_XML
//
// CATEGORIES_FILE holds the category names, one a line, in the book's order.
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Config.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kstrings CATEGORIES_FILE OUT_STRINGS_XML\n");
        return 2;
    }
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    {
        std::ifstream in(argv[1]);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) names.push_back(line);
    }
    if (names.empty()) {
        std::fprintf(stderr, "kstrings: no category names in %s\n", argv[1]);
        return 1;
    }
    fs::path out = fs::absolute(argv[2]);
    fs::path work = out.parent_path() / ".kstrings";
    fs::create_directories(work);
    fs::path previous = fs::current_path();
    fs::current_path(work);
    fs::remove("strings.xml");
    SaveDefaultStrings();
    pugi::xml_document doc;
    bool loaded = static_cast<bool>(doc.load_file("strings.xml"));
    fs::current_path(previous);
    fs::remove_all(work);
    if (!loaded) {
        std::fprintf(stderr, "kstrings: the default strings could not be written\n");
        return 1;
    }

    pugi::xml_node root = doc.document_element();
    pugi::xml_node categories = root.child("book_category");
    while (categories.first_child()) categories.remove_child(categories.first_child());
    for (size_t i = 0; i < names.size(); ++i)
        categories.append_child(("book_category_" + std::to_string(i)).c_str()).append_attribute("var") = names[i].c_str();

    // Drawn under the credits, centred in their column.
    pugi::xml_node notice = root.child("copyright1");
    if (!notice) notice = root.append_child("copyright1");
    notice.remove_attribute("var");
    notice.append_attribute("var") = "Авторы фото и шрифтов: CREDITS.txt";
    notice.remove_attribute("x");
    notice.append_attribute("x") = 0;
    notice.remove_attribute("y");
    notice.append_attribute("y") = 150;

    fs::create_directories(out.parent_path());
    if (!doc.save_file(out.c_str(), "\t", pugi::format_default, pugi::encoding_utf8)) {
        std::fprintf(stderr, "kstrings: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
