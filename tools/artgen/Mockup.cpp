// Screen mock-ups composed from the drawn images with the game's layout rules
// (positions, hot spots, tiling and frame choice as the screens use them), so
// the art can be judged in place at 1024 x 768. Texts stand in for the game's
// bitmap fonts.
#include <cmath>
#include <filesystem>

#include "ImageIO.h"
#include "Review.h"

namespace art {
namespace {

using namespace palette;

// Holds one mock-up target: a reference to the shared image map, which screens also use to hold
// mock/photo, plus its own canvas and that canvas's cairo context.
struct Screen {
    Images& img;
    Canvas canvas;
    cairo_t* cr;
    int W, H;

    Screen(Images& images, int w, int h) : img(images), canvas(w, h), cr(canvas.cr()), W(w), H(h) {}

    // at() throws std::out_of_range for an absent key, so a screen that names an image missing
    // from the table stops the run.
    Canvas& Get(const std::string& key) { return img.at(key); }

    // The renderer's quad: the texel rectangle (u0, v0)-(u1, v1) of the image drawn
    // over qw x qh pixels, hot spot (hx, hy) at (x, y), scaled and turned about it.
    void Quad(const std::string& key, double x, double y, double qw, double qh, double hx, double hy,
              double sx = 1, double sy = 1, double angle = 0, double u0 = 0, double v0 = 0, double u1 = 1,
              double v1 = 1, double alpha = 1) {
        Canvas& im = Get(key);
        // Transforms apply in reverse order to the image: shift so the hot spot is at the origin,
        // scale, rotate, then move to (x, y). Scaling and rotation therefore pivot on the hot
        // spot.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle);
        cairo_scale(cr, sx, sy);
        cairo_translate(cr, -hx, -hy);
        // The clip is the quad rectangle in its own units, so only qw x qh (times the scale) is
        // ever covered, whatever the texel range.
        cairo_rectangle(cr, 0, 0, qw, qh);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE); // quads meet without seams, as on the GPU
        cairo_clip(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        // Maps the texel rectangle onto the quad. Frame 2 of a 400 x 100 four-frame button has u0
        // 0.5, u1 0.75 and qw 100, so the x scale is 100 / (400 * 0.25) = 1 and the translate
        // moves 200 texels left, bringing that frame to the quad's left edge.
        cairo_scale(cr, qw / (im.width() * (u1 - u0)), qh / (im.height() * (v1 - v0)));
        cairo_translate(cr, -u0 * im.width(), -v0 * im.height());
        cairo_set_source_surface(cr, im.surface(), 0, 0);
        // Ranges reaching past 1, with a small tolerance, tile the image. Otherwise the edge
        // pixels are padded outward, so a quad edge that falls between texels does not fade into
        // transparency.
        bool repeat = u1 > 1.001 || v1 > 1.001;
        cairo_pattern_set_extend(cairo_get_source(cr), repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
        // Painting through the clip with alpha is how the trophy panel draws unearned trophies
        // faintly.
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }
    // A whole image centred on (x, y).
    void Sprite(const std::string& key, double x, double y, double scale = 1) {
        Canvas& im = Get(key);
        // The hot spot at the image centre places (x, y) at the centre, and the scale pivots on
        // it.
        Quad(key, x, y, im.width(), im.height(), im.width() / 2, im.height() / 2, scale, scale);
    }
    // Frame n of a four-frame button centred on (x, y).
    void Button(const std::string& key, double x, double y, int frame = 0, double scale = 1) {
        Canvas& im = Get(key);
        // Each frame is a quarter of the width. A hot spot at width / 8, half a frame, centres the
        // frame on (x, y); frame 3 samples u 0.75 to 1.
        Quad(key, x, y, im.width() / 4.0, im.height(), im.width() / 8.0, im.height() / 2.0, scale, scale, 0,
             frame * 0.25, 0, frame * 0.25 + 0.25, 1);
    }
    // Repeats the image over a rectangle (texels beyond 1 wrap).
    void Tiled(const std::string& key, double x, double y, double w, double h) {
        Canvas& im = Get(key);
        // The hot spot at the top-left corner pins the rectangle there. u1 is the drawn width over
        // the texture width: a 256-wide image over 1024 pixels gives u1 = 4, four repeats, which
        // makes Quad switch to repeating.
        Quad(key, x, y, w, h, 0, 0, 1, 1, 0, 0, 0, w / im.width(), h / im.height());
    }
    void Text(const std::string& s, double x, double y, double size, Face face, double align, const Color& c,
              bool middle = true) {
        // With middle set, the baseline drops by 0.36 of the size so that y lands near the text's
        // vertical centre; otherwise y is the baseline. align is passed through unchanged.
        TextPath(cr, face, size, s, x, y + (middle ? size * 0.36 : 0), align);
        SetColor(cr, c);
        cairo_fill(cr);
    }
    int TexW(const std::string& k) { return Get(k).width(); }
    int TexH(const std::string& k) { return Get(k).height(); }
};

const double Comix = 19, Big = 30; // stand-ins for the bitmap fonts' sizes

// Nine-part frame (the book's pages): pieces in row order, drawn size, layout.
struct NinePart {
    std::string names[9];
    double x[9] = {}, y[9] = {}, w[9] = {}, h[9] = {};
    // Every piece starts switched on. MainMenu turns off the left page's right column so the
    // shared spine pieces are drawn only by the right page.
    bool on[9] = {true, true, true, true, true, true, true, true, true};

    // Pieces are stored in row order: the top row left to right, then the middle row, then the
    // bottom row.
    explicit NinePart(std::initializer_list<const char*> pieces) {
        int i = 0;
        for (const char* p : pieces) names[i++] = p;
    }

    void Layout(Screen& s, double width, double height, double cx, double cy) {
        // Every piece starts at its texture size. Only the middle column's width and the middle
        // row's height are then replaced, so the corners keep their size and the edges stretch.
        for (int i = 0; i < 9; ++i) w[i] = s.TexW(names[i]), h[i] = s.TexH(names[i]);
        double left = 0, top = 0, right = width, bottom = height;
        // iw subtracts the top-left and top-right widths, and ih subtracts the top-left and
        // bottom-left heights. With width 400 and corners 50 and 60 wide, iw = 400 - 50 - 60 =
        // 290.
        double iw = right - w[2] - (left + w[0]), ih = bottom - h[6] - (top + h[0]);
        w[1] = w[4] = w[7] = iw;
        h[3] = h[4] = h[5] = ih;
        double cols[3] = {left, left + w[0], right - w[2]}, rows[3] = {top, top + h[0], bottom - h[6]};
        for (int i = 0; i < 9; ++i) {
            // The origin is truncated to a whole pixel so that all nine pieces share pixel edges.
            // cx 300 with width 401 gives int(99.5) = 99.
            x[i] = int(cx - width / 2) + cols[i % 3];
            y[i] = int(cy - height / 2) + rows[i / 3];
        }
    }
    void Render(Screen& s) {
        // The bottom row is drawn first, then the top row, then the middle row, so later pieces
        // cover earlier ones where they overlap.
        for (int i : {6, 7, 8, 0, 1, 2, 3, 4, 5}) {
            if (!on[i]) continue;
            // Only the four edges and the centre tile. Their texel range is the drawn size over
            // the texture size, so the texel scale is kept instead of stretched; the corners
            // sample 0 to 1 once.
            bool repeat = i != 0 && i != 2 && i != 6 && i != 8;
            double tw = s.TexW(names[i]), th = s.TexH(names[i]);
            s.Quad(names[i], x[i], y[i], w[i], h[i], 0, 0, 1, 1, 0, 0, 0, repeat ? w[i] / tw : 1,
                   repeat ? h[i] / th : 1);
        }
    }
};

// A stand-in photograph for the thumbnails.
Canvas Photo(int w, int h, int seed) {
    Canvas c(w, h);
    Rng rng(seed);
    // The sky and land colours are each a random mix of two fixed colours, drawn from an Rng
    // seeded with seed.
    Color sky = Mix(Hex(0x7FB6E8), Hex(0xF2B48A), rng.Uniform()), land = Mix(Hex(0x5E9A4A), Hex(0xB7873E), rng.Uniform());
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    AddStop(g, 0, sky);
    AddStop(g, 0.55, Lighter(sky, 0.4));
    // Stops at 0.55 and 0.56 give a nearly hard horizon between the sky and the land.
    AddStop(g, 0.56, land);
    AddStop(g, 1, Darker(land, 0.3));
    cairo_set_source(c.cr(), g);
    cairo_paint(c.cr());
    cairo_pattern_destroy(g);
    // Builds a ridge from the left edge at 0.6 of the height, through seven points at random
    // heights between 0.35 and 0.55, back to the right edge at 0.6. It is filled in a darker,
    // translucent land colour.
    cairo_move_to(c.cr(), 0, h * 0.6);
    for (int i = 0; i <= 6; ++i) cairo_line_to(c.cr(), w * i / 6.0, h * (0.35 + 0.2 * rng.Uniform()));
    cairo_line_to(c.cr(), w, h * 0.6);
    SetColor(c.cr(), Alpha(Darker(land, 0.2), 0.8));
    cairo_fill(c.cr());
    return c;
}

void MainMenu(Screen& s) {
    const int W = s.W, H = s.H;
    s.Tiled("menu/lenolium.jpg", 0, 0, W, H);
    // Corners
    for (auto [key, hot] : {std::pair{"menu/left_corner.png", 3}, std::pair{"menu/right_corner.png", 4}}) {
        double tw = s.TexW(key), th = s.TexH(key);
        // A corner taller than half the screen is scaled down, truncated to two decimals; H / 2 is
        // integer division. With H 768 and th 500: 384 < 500, so trunc(76.8) / 100 = 0.76.
        double sc = (H / 2 < th) ? std::trunc(100 * (H / 2) / th) / 100 : 1;
        // The left corner hangs from its bottom-left point at (0, H) and the right corner from its
        // bottom-right point at (W, H). The numbers 3 and 4 serve only to tell the two apart.
        s.Quad(key, hot == 3 ? 0 : W, H, tw, th, hot == 3 ? 0 : tw, th, sc, sc);
    }
    // The rail along the edges
    double bw = s.TexW("menu/Border.png");
    // Left rail: the left half of Border.png (u 0 to 0.5) over a strip W long, scaled 0.5 across
    // and 2.1 along, so it runs past any screen edge.
    s.Quad("menu/Border.png", 0, 0, bw, W, 0, 0, 0.5, 2.1, 0, 0, 0, 0.5, 1);
    // Turned -90 degrees about (0, H): the strip's length runs right along the bottom, and its
    // width rises above the bottom edge.
    s.Quad("menu/Border.png", 0, H, bw, W, 0, 0, 0.5, 2.1, -M_PI / 2, 0, 0, 0.5, 1);
    // The hot spot at the strip's right side makes it extend left from x = W, along the right
    // edge.
    s.Quad("menu/Border.png", W, 0, bw, W, bw, 0, 0.5, 2.1, 0, 0, 0, 0.5, 1);
    // Turned like the bottom rail, but pinned at its right side, so after the turn it reaches down
    // from y = 0 along the top edge.
    s.Quad("menu/Border.png", 0, 0, bw, W, bw, 0, 0.5, 2.1, -M_PI / 2, 0, 0, 0.5, 1);
    // Panels
    double mph = s.TexH("menu/menu_panel.png");
    // Centred horizontally and flush with the bottom edge.
    s.Sprite("menu/menu_panel.png", W / 2, H - mph / 2);
    double uph = s.TexH("menu/up_panel.png");
    double upx = W / 2, upy = int(uph / 2);
    s.Sprite("menu/up_panel.png", upx, upy);
    double cpx = upx + 360, cpy = upy + 50;
    s.Sprite("menu/change_player.png", cpx, cpy);
    s.Text("Выбор игрока", cpx - 43, cpy + 16 - 12, Comix, Face::Rounded, 0, Ink);
    s.Text("Добро пожаловать, Игрок !", W / 2, int(int(uph * 0.4 + 5) * 0.8), Big, Face::Heavy, 0.5, Ink);
    // Book
    int left = int(W * 0.1), top = int(H * 0.15), right = int(W * 0.9), bottom = int(H * 0.85);
    int spine = s.TexW("book/3-1.png");
    // Each page is half the book plus half a spine wide, so the two pages overlap on the spine. At
    // 1024 with a 40-wide spine: left 102, pw = (512 - 102) + 20 = 430.
    int pw = (W / 2 - left) + spine / 2, ph = bottom - top;
    NinePart lp({"book/1-1.png", "book/2-1.png", "book/3-1.png", "book/1-2.png", "book/2-2.png", "book/3-2.png",
                 "book/1-3.png", "book/2-3.png", "book/3-3.png"});
    NinePart rp({"book/3-1.png", "book/4-1.png", "book/5-1.png", "book/3-2.png", "book/4-2.png", "book/5-2.png",
                 "book/3-3.png", "book/4-3.png", "book/5-3.png"});
    // The left page's right column uses the same book/3-* pieces as the right page's left column,
    // so it is skipped and the spine is drawn once.
    lp.on[2] = lp.on[5] = lp.on[8] = false;
    // Page centres sit a quarter of the book width either side of the middle, pulled inward by a
    // quarter spine; the right page sits one pixel further left.
    lp.Layout(s, pw, ph, W / 2 - (right - left) / 4 + spine / 4, (top + bottom) / 2);
    rp.Layout(s, pw, ph, W / 2 + (right - left) / 4 - spine / 4 - 1, (top + bottom) / 2);
    lp.Render(s);
    rp.Render(s);
    // Category tabs and the saves tab
    double gbw = s.TexW("menu/gallery_button.png"), gbh = s.TexH("menu/gallery_button.png");
    int buttons = 6;
    // (bottom - top) / buttons is integer division, capped at 1.2 tab heights. At 768: top 115,
    // bottom 652, so 537 / 6 = 89.
    double step = std::min(double((bottom - top) / buttons), 1.2 * gbh);
    for (int i = 0; i < buttons; ++i) {
        // The first five tabs go down from the top at step intervals; the sixth, the saves tab, is
        // pinned 100 pixels above the book's bottom.
        double bx = left - gbw / 8 + 65 + 47, by = i < 5 ? int(top + i * step + 100) : bottom - 100;
        // The first tab shows frame 3, the third frame 1, and the others frame 0.
        s.Button("menu/gallery_button.png", bx, by, i == 0 ? 3 : (i == 2 ? 1 : 0));
        s.Text(i < 5 ? "Пазлы " + std::to_string(i + 1) : "Сохранения", bx, by - 5, Comix, Face::Rounded, 0.5, Ink);
    }
    // The spread of thumbnails
    int x1 = left + 65, y1 = top + 40, x2 = right - 65, y2 = bottom - 40;
    // The thumbnail area is the book inset by 65 at the sides and 40 at the top and bottom, split
    // into four columns and two rows.
    int cw = (x2 - x1) / 4, rh = (y2 - y1) / 2;
    for (int slot = 1; slot <= 8; ++slot) {
        int k = slot <= 4 ? slot : slot - 4;
        // k is the column, 1 to 4, for both rows. x is that column's centre, shifted by a tenth of
        // a column: right for odd slots, left for even ones.
        double x = k * cw + x1 - cw / 2 + ((slot % 2) ? 0.1 : -0.1) * cw;
        // The top row sits a tenth of a row below its middle and the bottom row a tenth above,
        // both raised by 20.
        double y = slot <= 4 ? y1 + rh - rh / 2 + 0.1 * rh - 20 : y1 + 2 * rh - rh / 2 - 0.1 * rh - 20;
        // Only slot 3 is portrait. The longer side is set to 60% of a column and the other keeps
        // the 4:3 ratio: with cw 189, dw = 113 and dh = int(120 * 113 / 160) = 84.
        bool wide = slot != 3;
        int tw = wide ? 160 : 120, th = wide ? 120 : 160;
        double dw, dh;
        if (tw > th) dw = int(cw * 0.6), dh = int(th * (dw / tw));
        else dh = int(cw * 0.6), dw = int(tw * (dh / th));
        // Only slot 2 gets a shadow, offset 10 pixels down and right.
        if (slot == 2) {
            s.Quad("menu/QSadow.png", x + 10, y + 10, dw + 20, dh + 20, (dw + 20) / 2, (dh + 20) / 2);
        }
        // The white plate is 20 larger than the picture, giving a 10-pixel border around it.
        s.Quad("menu/white_plain.png", x, y, dw + 20, dh + 20, (dw + 20) / 2, (dh + 20) / 2);
        Canvas photo = Photo(tw, th, slot);
        // Quad draws only by key, so each thumbnail is placed in the shared map under mock/photo,
        // replacing the previous one. WriteMockups removes the entry at the end.
        s.img.insert_or_assign("mock/photo", std::move(photo));
        s.Quad("mock/photo", x, y, dw, dh, dw / 2, dh / 2);
        // Plate: dark translucent back, rotation icon, piece count.
        double plateH = Comix + 8, plateW = TextWidth(Face::Rounded, Comix, "9990") + 25;
        double ax = x + dw / 2 + 10, ay = y + dh / 2 + 48;
        cairo_rectangle(s.cr, ax - plateW, ay - plateH, plateW, plateH);
        cairo_set_source_rgba(s.cr, 0, 0, 0, 0.53 * 0.73);
        cairo_fill(s.cr);
        // Slots 3 and 6 get the no-rotation icon. The hot spot at the icon's bottom-right corner
        // puts it in the plate's right end.
        s.Quad(slot % 3 ? "menu/complit_rotation.png" : "menu/complit_no_rotation.png", ax, ay, plateH, plateH,
               plateH, plateH);
        // Right-aligned just left of the icon. The count is 48 times the slot number.
        s.Text(std::to_string(48 * slot), ax - plateH - 5, ay - 5 - Comix * 0.36 - Comix / 2, Comix, Face::Rounded,
               1, Ink);
    }
    s.Button("menu/button_right.png", int(x2 * 0.78), int(y2 * 0.98));
    s.Button("menu/button_left.png", int(x2 * 0.38), int(y2 * 0.98), 3);
    s.Text("1/2", int(x2 * 0.565), y2 - 32, Comix, Face::Rounded, 0, Ink);
    // The seven menu buttons
    double stepB = int(0.8 * s.TexW("menu/play_button.png") / 4);
    struct B {
        const char* key;
        double k;
        int frame;
    } menu[] = {{"menu/trophy_button.png", -3.2, 0}, {"menu/top_button.png", -2.2, 0},
                {"menu/compleate_button.png", -1.2, 3}, {"menu/play_button.png", 0, 1},
                {"menu/cut_button.png", 1.2, 0}, {"menu/settings_button.png", 2.2, 0},
                {"menu/exit_button.png", 3.2, 0}};
    // All seven are centred on the bottom panel's centre line; the central play button shows frame
    // 1.
    for (const auto& b : menu) s.Button(b.key, int(W / 2 + b.k * stepB), H - mph / 2, b.frame);
    // The play button's tip
    double tx = W / 2, ty = H - mph / 2 - s.TexH("menu/play_button.png") / 2.0;
    double L = TextWidth(Face::Rounded, Comix, "Играть");
    // The tip box is centred over the text's width plus padding, with its vertical centre on the
    // play button's top edge.
    cairo_rectangle(s.cr, int(tx - L / 2) - 5, int(ty - Comix * 0.7), L + 18, Comix * 1.6);
    cairo_set_source_rgba(s.cr, 1, 1, 1, 0.53);
    cairo_fill_preserve(s.cr);
    cairo_set_source_rgba(s.cr, 1, 0.8, 0, 1);
    cairo_set_line_width(s.cr, 1);
    cairo_stroke(s.cr);
    s.Text("Играть", tx, ty, Comix, Face::Rounded, 0.5, Ink);
    // The cursor's hot spot is its top-left corner, placed over the play button.
    s.Quad("menu/Cursor.png", W / 2 + 20, H - mph / 2 + 10, 48, 48, 0, 0);
}

void Playing(Screen& s) {
    const int W = s.W, H = s.H;
    s.Tiled("menu/lenolium.jpg", 0, 0, W, H);
    double bw = s.TexW("menu/Border.png");
    s.Quad("menu/Border.png", 0, 0, bw, W, 0, 0, 0.5, 2.1, 0, 0, 0, 0.5, 1);
    s.Quad("menu/Border.png", 0, H, bw, W, 0, 0, 0.5, 2.1, -M_PI / 2, 0, 0, 0.5, 1);
    s.Quad("menu/Border.png", W, 0, bw, W, bw, 0, 0.5, 2.1, 0, 0, 0, 0.5, 1);
    s.Quad("menu/Border.png", 0, 0, bw, W, bw, 0, 0.5, 2.1, -M_PI / 2, 0, 0, 0.5, 1);
    // Board background, tinted with the second colour (light green)
    cairo_push_group(s.cr);
    // The tile is drawn into a group and then painted. A multiply fill over the same rectangle
    // follows, scaling red by 0xD4/255 and blue by 0xC3/255 while green is kept.
    s.Tiled("menu/window_standart_2_2.png", 50, 50, W - 100, H - 100);
    cairo_pop_group_to_source(s.cr);
    cairo_paint(s.cr);
    cairo_rectangle(s.cr, 50, 50, W - 100, H - 100);
    cairo_set_source_rgb(s.cr, 0xD4 / 255.0, 1, 0xC3 / 255.0);
    cairo_set_operator(s.cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_fill(s.cr);
    // The operator is reset so later drawing is not multiplied.
    cairo_set_operator(s.cr, CAIRO_OPERATOR_OVER);
    // A few stand-in pieces
    Canvas photo = Photo(400, 300, 7);
    Rng rng(3);
    for (int i = 0; i < 14; ++i) {
        // Pieces stay within a margin of the screen edges. e holds four values from -1 to 1 that
        // are passed to PiecePath.
        double px = rng.Uniform(140, W - 160), py = rng.Uniform(130, H - 230), sz = 56;
        int e[4];
        for (int& v : e) v = rng.Int(-1, 1);
        // The lambda rebuilds the same path, once for SoftShadow and once for the fill.
        auto shape = [&](cairo_t* k) { PiecePath(k, px, py, sz, e[0], e[1], e[2], e[3]); };
        SoftShadow(s.cr, shape, 3, 4, 3, Alpha(Hex(0x000000), 0.45));
        shape(s.cr);
        // The photo is placed at a random offset behind each piece, so each piece shows a
        // different part of it.
        cairo_set_source_surface(s.cr, photo.surface(), px - rng.Uniform(0, 300), py - rng.Uniform(0, 200));
        cairo_fill(s.cr);
    }
    // Score plate
    double sph = s.TexH("level/score_panel.png");
    // The hot spot at the top centre makes the plate hang from the top edge.
    s.Quad("level/score_panel.png", W / 2, 0, s.TexW("level/score_panel.png"), sph, s.TexW("level/score_panel.png") / 2, 0);
    s.Text("счёт: 1250", W / 2, int(sph / 3 + 5), Big, Face::Heavy, 0.5, Hex(0xD53E07));
    // Fly frame (size step 2) with its buttons
    double fx = 620, fy = 120, scale = 0.6, pw = 400, ph = 300;
    // The white plate is 70 larger than the picture, and its hot spot at (35, 35) puts the picture
    // 35 inside it. Both are scaled 0.6 about (fx, fy).
    s.Quad("menu/white_plain.png", fx, fy, pw + 70, ph + 70, 35, 35, scale, scale);
    s.img.insert_or_assign("mock/photo", std::move(photo));
    s.Quad("mock/photo", fx, fy, pw, ph, 0, 0, scale, scale);
    double w1 = s.TexW("level/x1_button.png"), h1 = s.TexH("level/x1_button.png");
    // The three size buttons sit side by side from fx, each one frame (w1 / 4) apart, all using
    // x1's width; the second shows frame 3.
    s.Button("level/x1_button.png", fx + w1 / 8, fy + h1 / 2);
    s.Button("level/x2_button.png", fx + w1 / 4 + w1 / 8, fy + h1 / 2, 3);
    s.Button("level/x3_button.png", fx + w1 / 4 + w1 / 4 + w1 / 8, fy + h1 / 2);
    // The close button is centred on the picture's scaled right corner, int(400 * 0.6) = 240 from
    // fx.
    s.Button("level/close_button.png", fx + int(pw * scale), fy);
    // Pocket, closed
    double cw = s.TexW("pocket/pocket2-2.png"), ch = s.TexH("pocket/pocket2-2.png");
    // Closed pocket: opx and opy are the stretched parts of a pocket 60% of the screen. Their hot
    // spots place every piece except pocket2-2 above and to the left of (px, py), mostly off the
    // screen.
    double sizeX = int(W * 0.6), sizeY = int(H * 0.6), opx = sizeX - cw, opy = sizeY - ch, px = 20, py = 20;
    // The hot spot at the shadow's bottom-right corner anchors it 20 beyond the visible corner
    // piece.
    s.Quad("menu/QSadow.png", px + cw + 20, py + ch + 20, sizeX + 10, sizeY + 10, sizeX + 10, sizeY + 10);
    // The stretched pieces tile along their stretched direction, in texels as in Tiled.
    s.Quad("pocket/pocket1-2.png", px, py, opx, ch, opx, 0, 1, 1, 0, 0, 0, opx / s.TexW("pocket/pocket1-2.png"), 1);
    s.Quad("pocket/pocket2-1.png", px, py, cw, opy, 0, opy, 1, 1, 0, 0, 0, 1, opy / s.TexH("pocket/pocket2-1.png"));
    s.Quad("pocket/pocket1-1.png", px, py, opx, opy, opx, opy, 1, 1, 0, 0, 0, opx / s.TexW("pocket/pocket1-1.png"),
           opy / s.TexH("pocket/pocket1-1.png"));
    s.Quad("pocket/pocket2-2.png", px, py, cw, ch, 0, 0);
    double bpw = s.TexW("pocket/button_pocket.png") / 4, bph = s.TexH("pocket/button_pocket.png");
    s.Button("pocket/button_pocket.png", int(bpw / 2), int(bph / 2));
    // Play panel with its eight buttons (one under the mouse)
    double panelY = int(H * 0.97);
    double ppw = s.TexW("level/PlayPanel.png"), pph = s.TexH("level/PlayPanel.png");
    // v0 0.05 drops the texture's top 5% and stretches the rest over the full panel height.
    s.Quad("level/PlayPanel.png", W / 2, panelY, ppw, pph, ppw / 2, pph / 2, 1, 1, 0, 0, 0.05, 1, 1);
    struct T {
        const char* key;
        double dx;
        int frame;
    } tools[] = {{"level/button_image.png", -340, 0}, {"level/button_ghost.png", -255, 3},
                 {"level/button_magnifier.png", -170, 0}, {"level/button_border.png", -85, 0},
                 {"level/button_hint.png", 0, 1}, {"level/button_sort.png", 85, 0},
                 {"level/settings_button.png", 212, 0}, {"level/exit_button.png", 306, 0}};
    for (const auto& t : tools) {
        bool hover = t.frame == 1;
        // The button under the mouse (frame 1) is drawn at 1.2 and raised by 22; the rest are at
        // 0.7.
        double sc = hover ? 1.4 - 0.2 : 0.7, lift = hover ? int(45 * 0.5) : 0;
        // The buttons at -85 and +85 are pushed 10 pixels outward.
        double shift = (t.dx == -85 ? -int(20 * 0.5) : (t.dx == 85 ? int(20 * 0.5) : 0));
        s.Button(t.key, W / 2 + t.dx + shift, panelY - lift, t.frame, sc);
    }
    s.Quad("menu/Cursor.png", W / 2 + 10, panelY - 30, 48, 48, 0, 0);
}

// A dialog over the main menu: the dimmer and the big window with its parts.
void SettingsDialog(Screen& s) {
    // Draws the whole main menu first, then dims it and puts the dialog on top.
    MainMenu(s);
    const int W = s.W, H = s.H;
    // Dark blue-black at 60% over everything drawn so far.
    cairo_set_source_rgba(s.cr, 0, 0, 0x10 / 255.0, 0.6);
    cairo_paint(s.cr);
    double x = W / 2, y = H / 2, ww = s.TexW("gui/window_standart.png"), wh = s.TexH("gui/window_standart.png");
    s.Sprite("gui/window_standart.png", x, y);
    double hw = TextWidth(Face::Heavy, Big, "Настройки");
    // The gear sits right of the title: half the title's width, plus half the gear, plus 40.
    s.Sprite("gui/gear.png", int(x + 0.5 * hw + s.TexW("gui/gear.png") / 2 + 40), int(y - 0.37 * wh));
    s.Sprite("gui/violin.png", int(x - 130), int(y - 0.2 * wh));
    s.Sprite("gui/fortepiano.png", int(x - 130), int(y - 0.05 * wh));
    s.Text("Настройки", x, int(y - 0.37 * wh), Big, Face::Heavy, 0.5, Ink);
    // Four frames of slider_3: left cap, stretched track, right cap and knob. The knob moves
    // between the two cap centres: with len 200, q 20 and percent 30, it sits at sx + 10 + 54 = sx
    // + 64.
    auto slider = [&](double sx, double sy, double len, double percent) {
        double q = s.TexW("gui/slider_3.png") / 4.0, sh = s.TexH("gui/slider_3.png");
        s.Quad("gui/slider_3.png", sx, sy, q, sh, q / 2, sh / 2, 1, 1, 0, 0, 0, 0.25, 1);
        s.Quad("gui/slider_3.png", sx + q / 2, sy, len - q, sh, 0, sh / 2, 1, 1, 0, 0.25, 0, 0.5, 1);
        s.Quad("gui/slider_3.png", sx + len, sy, q, sh, q / 2, sh / 2, 1, 1, 0, 0.5, 0, 0.75, 1);
        s.Quad("gui/slider_3.png", sx + q / 2 + percent * (len - q) / 100, sy, q, sh, q / 2, sh / 2, 1, 1, 0, 0.75, 0,
               1, 1);
        double m = s.TexW("gui/slider_left.png"), p = s.TexW("gui/slider_right.png");
        s.Button("gui/slider_left.png", int(sx - m / 8), int(sy));
        s.Button("gui/slider_right.png", int(sx + len + p / 4), int(sy));
    };
    const char* labels[] = {"Громкость музыки", "Громкость звука", "Игровые курсоры"};
    double ys[] = {y - 0.2 * wh, y - 0.05 * wh, y + 46};
    for (int i = 0; i < 3; ++i) s.Text(labels[i], int(x - 0.45 * ww), ys[i], Comix, Face::Rounded, 0, Ink);
    slider(x - 50, ys[0], ww / 2.5, 30);
    slider(x - 50, ys[1], ww / 2.5, 70);
    double cb = s.TexW("gui/checkbox_button.png");
    // Both halves of the checkbox texture are drawn at the same spot, the right half over the
    // left.
    s.Quad("gui/checkbox_button.png", int(x - 50), int(y + 46), cb / 2, s.TexH("gui/checkbox_button.png"), cb / 4,
           s.TexH("gui/checkbox_button.png") / 2, 1, 1, 0, 0, 0, 0.5, 1);
    s.Quad("gui/checkbox_button.png", int(x - 50), int(y + 46), cb / 2, s.TexH("gui/checkbox_button.png"), cb / 4,
           s.TexH("gui/checkbox_button.png") / 2, 1, 1, 0, 0.5, 0, 1, 1);
    // fw is half of one frame, so the two flat buttons meet at x.
    double fw = s.TexW("gui/button_flat.png") / 8;
    s.Button("gui/button_flat.png", int(x - fw), int(y + 0.25 * wh));
    s.Button("gui/button_flat.png", int(x + fw), int(y + 0.25 * wh), 1);
    s.Text("Разрешение", int(x - fw), int(y + 0.25 * wh), Comix, Face::Rounded, 0.5, Ink);
    s.Text("Авторы", int(x + fw), int(y + 0.25 * wh), Comix, Face::Rounded, 0.5, Ink);
    double ow = s.TexW("gui/button_ok.png") / 8;
    s.Button("gui/button_ok.png", int(x - ow), int(y + wh * 0.45));
    s.Button("gui/button_cancel.png", int(x + ow), int(y + wh * 0.45));
}

void WinDialog(Screen& s) {
    // Draws over the full playing screen.
    Playing(s);
    const int W = s.W, H = s.H;
    cairo_set_source_rgba(s.cr, 0, 0, 0x10 / 255.0, 0.6);
    cairo_paint(s.cr);
    double x = W / 2, y = H / 2, wh = s.TexH("gui/window_standart.png");
    s.Sprite("gui/window_standart.png", x, y);
    double px = x, py = y - wh / 3;
    double tw = s.TexW("gui/complit_tablica.png"), th = s.TexH("gui/complit_tablica.png");
    // The hot spot at the top centre hangs the table from a third of the window height above the
    // centre.
    s.Quad("gui/complit_tablica.png", px, py, tw, th, tw / 2, 0);
    s.Text("Пазлы", px - 130, py + 20, Comix, Face::Rounded, 0.5, Ink);
    s.Text("Очки", px + 130, py + 20, Comix, Face::Rounded, 0.5, Ink);
    s.Text("108x", px - 110, py + 85, Big, Face::Heavy, 1, Ink);
    // Hot spot at the icon's left middle, just right of the right-aligned "108x".
    s.Quad("menu/complit_rotation.png", px - 110, py + 90, 48, 48, 0, 24);
    s.Text("2480", px + 130, py + 85, Big, Face::Heavy, 0.5, Ink);
    s.Text("Время", px, py + 230, Comix, Face::Rounded, 0.5, Ink);
    s.Text("12:07", px, py + 175, Big, Face::Heavy, 0.5, Ink);
    s.Text("Поздравляем!", x, py - 35, Big, Face::Heavy, 0.5, Ink);
    const char* trophies[] = {"trofei/trofi_sobiratel2.png", "trofei/trofi_master1.png", "trofei/trofi_terpenie2.png",
                              "trofei/trofi_meditaciya1.png", "trofei/trofi_nepostoyanstvo3.png"};
    double places[][2] = {{95, 105}, {-95, 105}, {285, 105}, {-285, 105}, {0, 170}};
    for (int i = 0; i < 5; ++i) s.Sprite(trophies[i], x + places[i][0], y + places[i][1]);
    double oh = s.TexH("gui/button_ok.png");
    // The OK button's centre sits a quarter of its height above the window's bottom edge.
    s.Button("gui/button_ok.png", x, y + wh / 2 - oh * 0.25);
}

void Dim(Screen& s) {
    // The same dimmer SettingsDialog and WinDialog draw inline.
    cairo_set_source_rgba(s.cr, 0, 0, 0x10 / 255.0, 0.6);
    cairo_paint(s.cr);
}

// The vertical slider: strips turned a quarter clockwise, buttons above and below.
void VSlider(Screen& s, double x, double y, double len, double percent) {
    double q = s.TexW("gui/slider_3.png") / 4.0, h = s.TexH("gui/slider_3.png");
    auto strip = [&](int i, double cy, double along) {
        // Each strip turns a quarter about its own centre, so the along-length becomes vertical
        // and cy is the strip's vertical centre.
        s.Quad("gui/slider_3.png", x, cy, along, h, along / 2, h / 2, 1, 1, M_PI / 2, i * 0.25, 0, i * 0.25 + 0.25, 1);
    };
    strip(0, y, q);
    // The track's centre is halfway between the two caps; the knob in strip 3 moves along it by
    // percent, as in the horizontal slider.
    strip(1, y + q / 2 + (len - q) / 2, len - q);
    strip(2, y + len, q);
    strip(3, y + q / 2 + percent * (len - q) / 100, q);
    double m = s.TexW("gui/slider_left.png"), p = s.TexW("gui/slider_right.png");
    s.Button("gui/slider_left.png", int(x), int(y - m / 8));
    s.Button("gui/slider_right.png", int(x), int(y + len + p / 4));
}

void Players(Screen& s) {
    MainMenu(s);
    Dim(s);
    double x = s.W / 2, y = s.H / 2, T = s.TexW("gui/window_standart.png"), Th = s.TexH("gui/window_standart.png");
    s.Sprite("gui/window_standart.png", x, y);
    s.Sprite("gui/players_fon.png", x, y - 0.35 * Th);
    s.Text("Игроки:", x, y - 0.4 * Th + 35, Big, Face::Heavy, 0.5, Ink);
    // The list box is inset 5% of the window width from the left, and its top is 0.2 of the window
    // width below the window's top. It is drawn as a square half the window wide.
    double lx = x - T / 2 + 0.05 * T, ly = y - Th / 2 + 0.2 * T, side = 0.5 * T;
    s.Quad("gui/Names_back.jpg", lx, ly, side, side, 0, 0);
    double rowH = s.TexH("gui/players_stroke.png");
    const char* names[] = {"Маша", "Игрок", "Дедушка", "Петя"};
    for (int r = 0; r < 4; ++r) {
        // Only row 1 gets the highlight strip behind it.
        if (r == 1) s.Sprite("gui/players_stroke.png", lx + 210, ly + rowH * r + 35);
        s.Text(std::to_string(r + 1), lx + 45, ly + 40 + rowH * r, Comix, Face::Rounded, 0, Ink);
        s.Text(names[r], lx + 100, ly + 40 + rowH * r, Comix, Face::Rounded, 0, Ink);
    }
    double sh = s.TexH("gui/slider_3.png"), sw = s.TexW("gui/slider_3.png");
    // Placed right of the list, 0.6 of the list texture's height long, with the knob at 20%.
    VSlider(s, lx + side + sh / 2, ly + sw / 6, 0.6 * s.TexH("gui/Names_back.jpg"), 20);
    double fw = s.TexW("gui/button_flat.png") / 8;
    (void)fw;
    s.Button("gui/button_flat.png", x + 0.28 * T, y - 0.2 * Th);
    s.Text("Добавить", x + 0.28 * T, y - 0.2 * Th, Comix, Face::Rounded, 0.5, Ink);
    s.Button("gui/button_flat.png", x + 0.28 * T, y - 0.07 * Th, 1);
    s.Text("Удалить", x + 0.28 * T, y - 0.07 * Th, Comix, Face::Rounded, 0.5, Ink);
    double ow = s.TexW("gui/button_ok.png"), oh = s.TexH("gui/button_ok.png");
    // OK and cancel each sit half a frame either side of the centre, so they meet at x.
    s.Button("gui/button_ok.png", x - ow / 8, y + Th / 2 - oh / 4);
    s.Button("gui/button_cancel.png", x + ow / 8, y + Th / 2 - oh / 4);
}

void TrophyPanel(Screen& s) {
    MainMenu(s);
    Dim(s);
    double x = s.W / 2, y = s.H / 2, Th = s.TexH("gui/window_standart.png");
    s.Sprite("gui/window_standart.png", x, y);
    s.Sprite("gui/trofi_fon.png", x, y - 230);
    s.Sprite("gui/zoom.png", x - 80, y + Th / 2 - 60);
    double oh = s.TexH("gui/button_ok.png");
    s.Button("gui/button_ok.png", x, y + Th / 2 - oh / 4);
    s.Text("Трофеи", x, y - 255, Big, Face::Heavy, 0.5, Ink);
    // Positions are built from one trophy width w. The top row puts four at ±(w/2 + 10) and ±(3w/2
    // + 30), 20 apart when each is w wide; the bottom row puts three at 0 and ±(w + 10).
    double w = s.TexW("trofei/trofi_sobiratel1.png");
    struct P {
        const char* key;
        double dx, dy;
        bool earned;
    } places[] = {{"trofei/trofi_sobiratel3.png", -w / 2 - 10, -100, true},
                  {"trofei/trofi_master1.png", w / 2 + 10, -100, true},
                  {"trofei/trofi_terpenie2.png", 3 * (w / 2) + 30, -100, true},
                  {"trofei/trofi_meditaciya1.png", -3 * (w / 2) - 30, -100, false},
                  {"trofei/trofi_nepostoyanstvo4.png", 0, 100, true},
                  {"trofei/trofi_mudrec1.png", w + 10, 100, false},
                  {"trofei/trofi_povelitel.png", -w - 10, 100, false}};
    for (const auto& p : places) {
        Canvas& im = s.Get(p.key);
        // Unearned trophies are drawn at 20% opacity.
        s.Quad(p.key, x + p.dx, y + p.dy, im.width(), im.height(), im.width() / 2, im.height() / 2, 1, 1, 0, 0, 0, 1,
               1, p.earned ? 1.0 : 0.2);
    }
    std::string hint = "Собиратель - можно получить за сбор";
    double L = TextWidth(Face::Rounded, Comix, hint);
    // The hint box is 2.6 text sizes tall, room for two lines.
    cairo_rectangle(s.cr, x - L / 2 - 10, y + 180, L + 20, Comix * 2.6);
    cairo_set_source_rgba(s.cr, 0, 0, 0, 0.27);
    cairo_fill_preserve(s.cr);
    cairo_set_source_rgba(s.cr, 1, 0.8, 0, 0.5);
    cairo_stroke(s.cr);
    s.Text(hint, x, y + 190 + Comix * 0.3, Comix, Face::Rounded, 0.5, Ink);
    s.Text("10, 100, 1.000, 10.000, 1.000.000 частей", x, y + 190 + Comix * 1.5, Comix, Face::Rounded, 0.5, Ink);
}

void Leaders(Screen& s) {
    MainMenu(s);
    Dim(s);
    double x = s.W / 2, y = s.H / 2, Th = s.TexH("gui/window_standart.png");
    s.Sprite("gui/window_standart.png", x, y);
    double py = y - 0.35 * Th;
    s.Sprite("gui/liderboard_fon.png", x + 55, py);
    s.Text("Лучшие", x, py - 10, Big, Face::Heavy, 0.5, Ink);
    double oh = s.TexH("gui/button_ok.png");
    s.Button("gui/button_ok.png", x, y + Th / 2 - oh / 4);
    double rw = s.TexW("gui/liderboard_tablica.png"), rh = s.TexH("gui/liderboard_tablica.png");
    // The slider sits right of the rows and spans five rows, with the knob at 0.
    VSlider(s, x + rw / 1.8, py + 80, 5 * rh, 0);
    const char* names[] = {"Маша", "Дедушка", "Игрок", "Петя", "Оля"};
    int scores[] = {48210, 30125, 12040, 9800, 1200};
    for (int r = 0; r < 5; ++r) {
        // Rows are 5 pixels apart; the top three get the under_table backing.
        double ry = py + 100 + r * (rh + 5);
        if (r < 3) s.Sprite("gui/under_table.png", x, ry);
        s.Sprite("gui/liderboard_tablica.png", x, ry);
        s.Text(std::to_string(r + 1), x - 260, ry, Comix, Face::Rounded, 0.5, Ink);
        s.Text(names[r], x - 78, ry, Comix, Face::Rounded, 0.5, Ink);
        s.Text(std::to_string(scores[r]), x + 190, ry, Comix, Face::Rounded, 0.5, Ink);
    }
}

void ImageOptions(Screen& s) {
    const int W = s.W, H = s.H;
    s.Tiled("menu/lenolium.jpg", 0, 0, W, H);
    // The bottom panel is a third of the window texture's height, truncated.
    double P = s.TexW("gui/window_standart.png"), Ph = int(s.TexH("gui/window_standart.png") * 0.333);
    // The preview: the picture on its white passe-partout with the grid.
    double avail = H - Ph, margin = int(H * 0.05), room = avail - 2 * margin;
    Canvas photo = Photo(400, 300, 11);
    double sc = std::min(1.0, room / 300.0);
    s.img.insert_or_assign("mock/photo", std::move(photo));
    s.Quad("menu/white_plain.png", W / 2, avail / 2, 400 + 65, 300 + 65, (400 + 65) / 2.0, (300 + 65) / 2.0, sc, sc);
    s.Quad("mock/photo", W / 2, avail / 2, 400, 300, 200, 150, sc, sc);
    // Only the window texture's top third (v up to 0.333) is drawn over the panel.
    s.Quad("gui/window_standart.png", W / 2, H - Ph / 2, P, Ph, P / 2, Ph / 2, 1, 1, 0, 0, 0, 1, 0.333);
    double ok = s.TexH("gui/button_ok.png");
    s.Button("gui/button_ok.png", W / 2 + P / 4 + 50, int(H - Ph / 2 + 75));
    // Cancel is placed right of OK by the OK button's height.
    s.Button("gui/button_cancel.png", int(W / 2 + P / 4 + ok + 50), int(H - Ph / 2 + 75));
    double sh = s.TexH("gui/slider_3.png");
    double sx = W / 2 - 0.4 * P, len = 0.45 * P;
    // cy lies below the panel's centre and dy above it.
    double cy = H - Ph / 2 + 0.7 * sh + 45, dy = H - Ph / 2 - 0.7 * sh + 60;
    auto slider = [&](double y, double percent) {
        double q = s.TexW("gui/slider_3.png") / 4.0;
        s.Quad("gui/slider_3.png", sx, y, q, sh, q / 2, sh / 2, 1, 1, 0, 0, 0, 0.25, 1);
        s.Quad("gui/slider_3.png", sx + q / 2, y, len - q, sh, 0, sh / 2, 1, 1, 0, 0.25, 0, 0.5, 1);
        s.Quad("gui/slider_3.png", sx + len, y, q, sh, q / 2, sh / 2, 1, 1, 0, 0.5, 0, 0.75, 1);
        s.Quad("gui/slider_3.png", sx + q / 2 + percent * (len - q) / 100, y, q, sh, q / 2, sh / 2, 1, 1, 0, 0.75, 0,
               1, 1);
        s.Button("gui/slider_left.png", int(sx - s.TexW("gui/slider_left.png") / 8), int(y));
        s.Button("gui/slider_right.png", int(sx + len + s.TexW("gui/slider_right.png") / 4), int(y));
    };
    slider(cy, 25);
    // middle is false here, so the label's y is its baseline, 0.75 of a slider height above the
    // slider.
    s.Text("Количество кусочков 6", sx + 20, cy - 0.75 * sh, Comix, Face::Rounded, 0, Ink, false);
    slider(dy, 40);
    s.Text("Искажение 40", sx + 20, dy - 0.75 * sh, Comix, Face::Rounded, 0, Ink, false);
    double bx = W / 2 + P / 8 + 30, by = int(H - Ph / 2 + 17);
    double lw = s.TexW("gui/rotation_text.png"), lh = s.TexH("gui/rotation_text.png");
    // The hot spot at the label's bottom-right corner ends it at (bx, by - 23).
    s.Quad("gui/rotation_text.png", bx, by - 23, lw, lh, lw, lh);
    s.Text("Поворот: Да", bx - 0.9 * lw - 35, by - 23 - 0.86 * lh, Comix, Face::Rounded, 0, Ink);
    double cw = s.TexW("gui/check_rotate.png");
    // Only the right half of check_rotate (u 0.5 to 1) is drawn.
    s.Quad("gui/check_rotate.png", bx, by, cw / 2, s.TexH("gui/check_rotate.png"), cw / 4,
           s.TexH("gui/check_rotate.png") / 2, 1, 1, 0, 0.5, 0, 1, 1);
    (void)dy;
}

void Question(Screen& s) {
    Playing(s);
    Dim(s);
    double x = s.W / 2, y = s.H / 2, ww = s.TexW("gui/window_mini.png"), wh = s.TexH("gui/window_mini.png");
    s.Sprite("gui/window_mini.png", x, y);
    // The save background is centred a quarter of the window width left of centre; the text starts
    // at its right edge.
    s.Sprite("gui/window_save_fon.png", x - ww / 4, y);
    s.Text("Сохранить пазл?", x - ww / 4 + s.TexW("gui/window_save_fon.png") / 2, y, Big, Face::Heavy, 0, Ink);
    double ow = s.TexW("gui/button_ok.png"), oh = s.TexH("gui/button_ok.png");
    s.Button("gui/button_ok.png", x - ow / 8, y + wh / 2 - oh / 4);
    s.Button("gui/button_cancel.png", x + ow / 8, y + wh / 2 - oh / 4, 1);
}

void HelpPocket(Screen& s) {
    Playing(s);
    Dim(s);
    double x = s.W / 2, y = s.H / 2, ww = s.TexW("gui/window_mini.png"), wh = s.TexH("gui/window_mini.png");
    s.Sprite("gui/window_mini.png", x, y);
    s.Sprite("gui/windows_FAQ_fon1.png", x - ww / 4, y);
    s.Text("Подсказка", x, y - 0.25 * wh, Big, Face::Heavy, 0.5, Ink);
    const char* lines[] = {"В верхнем левом углу экрана", "находится карман, в который",
                           "можно складывать элементы, для", "освобождения места на игровой",
                           "области при сборе пазла."};
    for (int i = 0; i < 5; ++i)
        s.Text(lines[i], x - ww / 8, y - 20 + (i - 2) * Comix * 1.25, Comix, Face::Rounded, 0, Ink);
    double oh = s.TexH("gui/button_ok.png");
    (void)oh;
    s.Button("gui/button_ok.png", x, y + wh * 0.45);
}

// Six screens at half size on one sheet.
bool DialogSheet(Images& images, const std::string& path) {
    void (*screens[])(Screen&) = {Players, TrophyPanel, Leaders, ImageOptions, Question, HelpPocket};
    // A grid two columns wide and three rows tall of 1024 x 768 screens. Screen i goes to column i
    // % 2 and row i / 2.
    Canvas sheet(2048, 2304);
    int i = 0;
    for (auto fn : screens) {
        // Each screen gets a fresh Screen. Those that insert mock/photo replace the previous one
        // in the shared map.
        Screen s(images, 1024, 768);
        fn(s);
        cairo_save(sheet.cr());
        cairo_translate(sheet.cr(), (i % 2) * 1024, (i / 2) * 768);
        cairo_set_source_surface(sheet.cr(), s.canvas.surface(), 0, 0);
        cairo_paint(sheet.cr());
        cairo_restore(sheet.cr());
        ++i;
    }
    // PNG level 1, the fastest zlib setting.
    return WriteIfChanged(path, EncodePng(sheet, 1));
}

bool Save(Screen& s, const std::string& folder, const std::string& name) {
    return WriteIfChanged((std::filesystem::path(folder) / name).string(), EncodePng(s.canvas, 1));
}

} // namespace

bool WriteMockups(Images& images, const std::string& folder) {
    Screen menu(images, 1024, 768), play(images, 1024, 768), settings(images, 1024, 768), win(images, 1024, 768);
    // The same main-menu layout at 1920 x 1080, to see how it scales.
    Screen wide(images, 1920, 1080);
    MainMenu(menu);
    MainMenu(wide);
    Playing(play);
    SettingsDialog(settings);
    WinDialog(win);
    // && stops at the first failed write, so later files are skipped, but mock/photo is still
    // erased below.
    bool ok = Save(menu, folder, "art-mockup-menu.png") && Save(wide, folder, "art-mockup-menu-1920.png") && Save(play, folder, "art-mockup-play.png") &&
              Save(settings, folder, "art-mockup-settings.png") && Save(win, folder, "art-mockup-win.png") &&
              DialogSheet(images, (std::filesystem::path(folder) / "art-mockup-dialogs.png").string());
    // Removes the mock/photo entry the screens added, so the caller's map again holds only the
    // table's images.
    images.erase("mock/photo");
    return ok;
}

} // namespace art
