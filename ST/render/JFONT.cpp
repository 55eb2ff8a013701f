#include "render/JFONT.h"

#include <pugixml.hpp>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cerrno>
#include <clocale>
#include <cwchar>
#include <locale.h>
#include <string>
#include <vector>

#include "render/JSPRITE.h"
#include "render/ImageDecode.h"
#include "platform/XmlFile.h"
#include "platform/iFile.h"
#include "app/Log.h"

namespace ZEM {

namespace {

// Most characters a printf-style Render draws (its buffer keeps one more
// place for the terminator).
constexpr size_t kFormatLimit = 596;

int ToInt(double v) {
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// The character type of UTF-8 with everything else of the "C" locale. Every
// narrow text of the game is UTF-8, so printf-style drawing converts between
// narrow and wide arguments in UTF-8, whatever locale the system runs with.
locale_t Utf8CharacterLocale() {
    static const locale_t utf8 = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if (locale_t l = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr))) return l;
        ZEM::Log(ZEM::LogLevel::Warn, "No UTF-8 locale: texts with wide arguments may not draw\n");
        return static_cast<locale_t>(nullptr);
    }();
    return utf8;
}

// UTF-8 conversions for this thread while the object lives.
class Utf8Scope {
public:
    Utf8Scope() {
        if (locale_t l = Utf8CharacterLocale()) old = uselocale(l);
    }
    ~Utf8Scope() {
        if (old) uselocale(old);
    }
    Utf8Scope(const Utf8Scope&) = delete;
    Utf8Scope& operator=(const Utf8Scope&) = delete;

private:
    locale_t old = static_cast<locale_t>(nullptr);
};

// Longest wide text a printf-style Render formats before it gives up.
constexpr size_t kWideFormatMax = 1u << 16;

int Clamp64(long long v) { return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v))); }

bool FileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The page as the description names it; with no pack selected, a page that
// is not found from the working folder is looked for beside the description.
std::string PagePath(const char* description, const std::string& page) {
    if (ifile.currentPack || page.empty() || FileExists(page) || page[0] == '/') return page;
    std::string desc = description ? description : "";
    size_t slash = desc.find_last_of('/');
    if (slash == std::string::npos) return page;
    std::string beside = desc.substr(0, slash + 1) + page;
    return FileExists(beside) ? beside : page;
}

// Sizes and places in a font description, clamped where they are read so
// that no layout sum of them can overflow.
constexpr int kMaxGlyphSide = 1024;

int FontNumber(pugi::xml_attribute a, int low, int high) { return std::clamp(a.as_int(), low, high); }

} // namespace

JFONT::JFONT(const char* file, int flag) {
    ZEM::Log(ZEM::LogLevel::Debug, "loading font %s\n", file ? file : "");
    spacing = 5;
    pugi::xml_document doc;
    if (!file || !LoadXmlFile(doc, file)) {
        ZEM::Log(ZEM::LogLevel::Error, "Cant open file %sFont not loaded \n", file ? file : "");
        doc.reset();
    }
    pugi::xml_node root = doc.first_child();
    height = defaultHeight = FontNumber(root.first_child().attribute("size"), -kMaxGlyphSide, kMaxGlyphSide);
    if (height == 0) ZEM::Log(ZEM::LogLevel::Error, "size==0!!!\n");
    spacing = height / 4;

    std::string page = root.child("pages").first_child().attribute("file").as_string();
    std::string pagePath = PagePath(file, page);
    sprite = std::make_unique<JSPRITE>(pagePath.c_str(), flag);
    sprite->SetBlendMode(JENUM::BLEND_ALPHA);
    gfx = sprite->gfx;
    float pageW = static_cast<float>(std::max(1, sprite->GetMyTexWidth(JENUM::POT_IMAGE)));
    float pageH = static_cast<float>(std::max(1, sprite->GetMyTexHeight(JENUM::POT_IMAGE)));

    pugi::xml_node chars = root.child("chars");
    auto read = [&](pugi::xml_node n) {
        auto l = std::make_unique<JFONT_LETTER>();
        l->id = n.attribute("id").as_int();
        const int x = FontNumber(n.attribute("x"), 0, kMaxImageSide);
        const int y = FontNumber(n.attribute("y"), 0, kMaxImageSide);
        l->width = FontNumber(n.attribute("width"), 0, kMaxGlyphSide);
        l->height = FontNumber(n.attribute("height"), 0, kMaxGlyphSide);
        l->xoffset = FontNumber(n.attribute("xoffset"), -kMaxGlyphSide, kMaxGlyphSide);
        l->yoffset = FontNumber(n.attribute("yoffset"), -kMaxGlyphSide, kMaxGlyphSide);
        l->left = static_cast<float>(x) / pageW;
        l->top = static_cast<float>(y) / pageH;
        l->right = static_cast<float>(static_cast<double>(x) + l->width) / pageW;
        l->bottom = static_cast<float>(static_cast<double>(y) + l->height) / pageH;
        l->next = std::move(letters);
        letters = std::move(l);
        ++letterCount;
    };
    if (pugi::xml_node first = chars.first_child()) {
        read(first);
        for (pugi::xml_node n = first.next_sibling("char"); n; n = n.next_sibling("char")) read(n);
    }
    if (letterCount != chars.attribute("count").as_int())
        ZEM::Log(ZEM::LogLevel::Error, "Count chars %d not concide with chars count\n", letterCount);

    sprite->SetSizePix(height, height);
    sprite->SetHotSpot(0, 0);
    sprite->quad.layer = 100;
    align = JENUM::HS_TOP_LEFT;
    ZEM::Log(ZEM::LogLevel::Debug, "fontLoaded\n");
}

JFONT::~JFONT() {
    // One by one: a long chain freed by recursion could run out of stack.
    while (letters) letters = std::move(letters->next);
}

const JFONT_LETTER* JFONT::Find(int id) const {
    for (const JFONT_LETTER* l = letters.get(); l; l = l->next.get())
        if (l->id == id) return l;
    return nullptr;
}

int JFONT::RenderLetter(int id, int x, int y) {
    const JFONT_LETTER* l = Find(id);
    if (!l) return letters ? letters->width : 0;
    sprite->position = JST::fPOINT(static_cast<float>(x), static_cast<float>(y) + static_cast<float>(l->yoffset));
    sprite->SetTexelCoord(l->left, l->top, l->right, l->bottom);
    sprite->SetSizePix(l->width, l->height);
    sprite->Render();
    return l->width;
}

void JFONT::Rende(int x, int y, const wchar_t* text) {
    if (!text) text = L"";
    float sx = sprite->size.x, sy = sprite->size.y;
    int w = GetStringLenght(text);
    int dx = 0, dy = 0;
    switch (align) {
    case JENUM::HS_CENTER:
        dx = ToInt(static_cast<double>(w / 2) * sx);
        dy = ToInt(height * 0.5 * sy);
        break;
    case JENUM::HS_TOP_RIGHT: dx = w; break;
    case JENUM::HS_BOTTOM_RIGHT:
        dx = w;
        dy = ToInt(static_cast<double>(height) * sy);
        break;
    case JENUM::HS_MIDDLE_LEFT: dy = ToInt(height * 0.5 * sy); break;
    case JENUM::HS_MIDDLE_RIGHT:
        dx = w;
        dy = ToInt(height * 0.5 * sy);
        break;
    default: break;  // top left, and the anchors fonts do not use
    }
    long long pen = 0;
    int line = 0;
    for (const wchar_t* c = text; *c; ++c) {
        if (*c == L'\n') {
            ++line;
            pen = 0;
            continue;
        }
        int px = ToInt(x + static_cast<double>(pen) * sx - dx);
        int py = ToInt(y + static_cast<double>(height) * line * sy - dy);
        pen += static_cast<long long>(RenderLetter(static_cast<int>(*c), px, py)) + spacing;
    }
    align = JENUM::HS_TOP_LEFT;
}

void JFONT::Rende(int x, int y, const char* text) {
    std::wstring wide = pugi::as_wide(text ? text : "");
    Rende(x, y, wide.c_str());
}

void JFONT::Render(int x, int y, const char* format, ...) {
    if (!format) return;
    int n;
    {
        Utf8Scope utf8;
        va_list args;
        va_start(args, format);
        n = std::vsnprintf(textBuffer, kFormatLimit, format, args);
        va_end(args);
    }
    // An argument that cannot be converted leaves no half-written text behind.
    if (n < 0) textBuffer[0] = '\0';
    Rende(x, y, textBuffer);
}

void JFONT::Render(int x, int y, const wchar_t* format, ...) {
    if (!format) return;
    // vswprintf gives nothing usable when the result does not fit, so format
    // in full and cut to the same length as the narrow form.
    std::vector<wchar_t> out(256);
    {
        Utf8Scope utf8;
        for (;;) {
            va_list args;
            va_start(args, format);
            errno = 0;
            int n = std::vswprintf(out.data(), out.size(), format, args);
            va_end(args);
            if (n >= 0) break;
            // A narrow argument that is not UTF-8 never fits, however large the buffer.
            if (errno == EILSEQ || out.size() >= kWideFormatMax) {
                out[0] = L'\0';
                break;
            }
            out.resize(out.size() * 2);
        }
    }
    size_t len = std::min(std::wcslen(out.data()), kFormatLimit - 1);
    std::wmemcpy(wideTextBuffer, out.data(), len);
    wideTextBuffer[len] = L'\0';
    Rende(x, y, wideTextBuffer);
}

int JFONT::GetStringLenght(const wchar_t* text) {
    long long w = 0;
    for (const wchar_t* c = text ? text : L""; *c && *c != L'\n'; ++c)
        w += static_cast<long long>(GetLetterWidth(static_cast<int>(*c))) + spacing;
    return Clamp64(w);
}

int JFONT::GetStringLenght(const char* text) {
    std::wstring wide = pugi::as_wide(text ? text : "");
    return GetStringLenght(wide.c_str());
}

int JFONT::GetStringHeight(const char* text) {
    long long lines = 1;
    for (const char* c = text ? text : ""; *c; ++c)
        if (*c == '\n') ++lines;
    return Clamp64(height * lines);
}

float JFONT::MeasureWidth(const char* text) {
    std::wstring wide = pugi::as_wide(text ? text : "");
    long long widest = 0;
    // Line by line: each line's length without the spacing after its last letter.
    for (size_t start = 0; start <= wide.size(); start = wide.find(L'\n', start) + 1) {
        if (start < wide.size() && wide[start] != L'\n')
            widest = std::max(widest, static_cast<long long>(GetStringLenght(wide.c_str() + start)) - spacing);
        if (wide.find(L'\n', start) == std::wstring::npos) break;
    }
    return static_cast<float>(widest) * GetSize();
}

float JFONT::LineHeight() const { return static_cast<float>(height) * sprite->size.y; }

int JFONT::GetLetterWidth(int id) {
    const JFONT_LETTER* l = Find(id);
    return l ? l->width : 0;
}

float JFONT::GetSize() const { return sprite->size.x; }

void JFONT::SetSize(float s) { sprite->SetSize(s, s); }

int JFONT::GetColor() const { return sprite->GetColor(); }

void JFONT::SetColor(int argb) { sprite->SetColor(argb); }

void JFONT::Test(float x, float y) {
    int i = 0;
    for (const JFONT_LETTER* l = letters.get(); l; l = l->next.get(), ++i)
        RenderLetter(l->id, ToInt(x + static_cast<double>(i % 21) * height),
                     ToInt(y + 15 + static_cast<double>(i / 21) * height));
}

} // namespace ZEM
