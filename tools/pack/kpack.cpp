// kpack: makes a password-protected resource pack for the game.
//
//   kpack OUTPUT PASSWORD [--store] NAME=FILE...
//   kpack OUTPUT PASSWORD [--store] --list LISTFILE
//   kpack OUTPUT PASSWORD [--store] --dir FOLDER
//
// NAME is the entry name the game asks for; FILE the file whose bytes it holds.
// A list file holds one NAME=FILE pair per line. With --dir every file below
// FOLDER becomes an entry named by its path relative to FOLDER ("/"-separated),
// in sorted order.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PackWriter.h"

namespace {

bool AddPair(const std::string& pair, std::vector<tools::PackEntry>& entries) {
    auto eq = pair.find('=');
    if (eq == std::string::npos || eq == 0) {
        std::fprintf(stderr, "kpack: expected NAME=FILE, got '%s'\n", pair.c_str());
        return false;
    }
    std::string file = pair.substr(eq + 1);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kpack: cannot read %s\n", file.c_str());
        return false;
    }
    entries.push_back({pair.substr(0, eq), std::string(std::istreambuf_iterator<char>(in), {})});
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kpack OUTPUT PASSWORD [--store] NAME=FILE... | --list FILE | --dir FOLDER\n");
        return 2;
    }
    std::string output = argv[1], password = argv[2];
    bool compress = true;
    std::vector<tools::PackEntry> entries;
    for (int i = 3; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--store") {
            compress = false;
        } else if (a == "--list" && i + 1 < argc) {
            std::ifstream list(argv[++i]);
            if (!list) {
                std::fprintf(stderr, "kpack: cannot read list %s\n", argv[i]);
                return 1;
            }
            std::string line;
            while (std::getline(list, line)) {
                if (!line.empty() && !AddPair(line, entries)) return 1;
            }
        } else if (a == "--dir" && i + 1 < argc) {
            namespace fs = std::filesystem;
            fs::path root(argv[++i]);
            std::error_code ec;
            if (!fs::is_directory(root, ec)) {
                std::fprintf(stderr, "kpack: no folder %s\n", root.c_str());
                return 1;
            }
            std::vector<std::string> names;
            for (const auto& e : fs::recursive_directory_iterator(root))
                if (e.is_regular_file()) names.push_back(fs::relative(e.path(), root).generic_string());
            std::sort(names.begin(), names.end());
            for (const auto& n : names)
                if (!AddPair(n + "=" + (root / n).string(), entries)) return 1;
        } else if (!AddPair(a, entries)) {
            return 1;
        }
    }
    std::string err = tools::WritePack(output, password, entries, compress);
    if (!err.empty()) {
        std::fprintf(stderr, "kpack: %s\n", err.c_str());
        return 1;
    }
    return 0;
}
