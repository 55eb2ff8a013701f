#pragma once
// The art tool's catalogue: every image of the table (data/art/images.tsv) is
// drawn by one function registered under "<first pack>/<entry name>".
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Paint.h"

namespace art {

struct Entry {
    std::vector<std::string> packs;
    std::string name;
    int width = 0, height = 0;
    std::string layout;
    std::string use;

    std::string Key() const { return packs.front() + "/" + name; }
};

// Reads the table; on a malformed line writes a message to `error` and returns {}.
std::vector<Entry> ReadTable(const std::string& path, std::string& error);

using DrawFn = std::function<void(Canvas&)>;
using Registry = std::map<std::string, DrawFn>;

// Each part of the catalogue adds its drawers.
void AddSceneArt(Registry& r);   // floor, panels, corners, book, pocket, windows
void AddWidgetArt(Registry& r);  // buttons, tabs, sliders, check boxes, cursor
void AddPictureArt(Registry& r); // logos, loading screen, illustrations, decorations
void AddTrophyArt(Registry& r);  // trophies, results card, particles

// Shared looks.
namespace palette {
extern const Color Ink;       // the game's text colour (dark blue)
extern const Color Paper;     // warm paper
extern const Color PaperEdge; // shaded paper
extern const Color Wood;      // honey wood
extern const Color WoodDark;
extern const Color Amber;     // standard button
extern const Color Green;     // play, OK
extern const Color Red;       // quit, cancel
extern const Color Blue;      // pocket, fly frame
extern const Color Gold;
} // namespace palette

// The game's icon for the desktop: DIR/hicolor/<N>x<N>/apps/NAME.png for the
// menu sizes and DIR/hicolor/scalable/apps/NAME.svg. False with why in error.
bool WriteAppIcons(const std::string& dir, const std::string& name, std::string& error);

// A sheet of warm paper in a wooden frame with a soft shadow (windows, panels).
void DrawFramedPaper(cairo_t* cr, double x, double y, double w, double h, double radius, double frame);

// Text drawn as a path in one of the system's fonts (logos and review sheets).
enum class Face { Rounded, RoundedLight, Heavy, Sans };
void TextPath(cairo_t* cr, Face face, double size, const std::string& utf8, double x, double baseline,
              double align = 0.5); // align: 0 left, 0.5 centre, 1 right
double TextWidth(Face face, double size, const std::string& utf8);

} // namespace art
