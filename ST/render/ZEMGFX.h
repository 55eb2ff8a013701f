#pragma once
// The game's only drawing device: a 2-D quad renderer on OpenGL 3.3 core.
//
// Textures live in a processor-side store that any thread may use (the
// loading thread creates, loads and fills textures while the main thread
// draws); the thread that called Init owns the OpenGL context, uploads
// textures when they are first drawn or after they changed, and does all
// the drawing. Consecutive quads and lines that share a blend mode are
// drawn together, up to one texture per texture unit, in call order.
#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "app/JSTTypes.h"
#include "platform/SubBufferPresenter.h"
#include "render/TextureStore.h"

struct SDL_Window;

namespace ZEM {

struct ZEMPARTICSYS;

// The quad record every sprite hands to the renderer. Vertex order:
// 0 top-left, 1 bottom-left, 2 bottom-right, 3 top-right.
struct ZEM4 {
    float x0, y0, u0, v0;
    float x1, y1, u1, v1;
    float x2, y2, u2, v2;
    float x3, y3, u3, v3;
    unsigned long tex;
    int32_t blend;
    int32_t layer;
    uint32_t colour;
};

class ZEMGFX {
public:
    ZEMGFX();
    ~ZEMGFX();
    ZEMGFX(const ZEMGFX&) = delete;
    ZEMGFX& operator=(const ZEMGFX&) = delete;

    // Setup and frames
    int Init(SDL_Window* window);
    int BeginFrame();
    int EndFrame();
    int BeginPostFrame();
    int EndPostFrame();
    void ResetDevice();
    void ChangeVideoMode(int w, int h, bool full);
    // Makes the back buffer the window's real drawable size when they differ
    // (a window manager may refuse or later change the size asked for) and
    // lays the logical screen out on it again; true if anything changed.
    // Drawing thread, between frames.
    bool FollowDrawable();
    void SetQuality(int q);
    void SetAdaptScreen(int w, int h);
    int GetBackWidth() const;
    int GetBackHeight() const;
    void fGetAvailableResolution(std::vector<JST::iPOINT>& out);
    void SetClearColor(uint32_t argb) { clearColour = argb; }
    uint32_t GetClearColor() const { return clearColour; }

    // Screen adaptation, read by the window layer to map the mouse.
    JST::iPOINT GetScreenOffset() const { return screenOffset; }
    JST::iPOINT GetScaledSize() const { return scaledSize; }
    JST::iPOINT GetLogicalSize() const { return logicalSize; }
    // Back to the adapted view after drawing in window pixels, quietly:
    // SetAdaptScreen logs, and this runs every frame.
    void RestoreAdaptView() { ApplyAdapt(false); }
    JST::iPOINT GetBackBufferSize() const { return backBuffer; }
    float GetScaleX() const { return scaleX; }
    float GetScaleY() const { return scaleY; }

    // Textures
    unsigned long TextureCreate(int w, int h);
    // A fully transparent atlas page for regions (TextureCreateRegion). On
    // the drawing thread it lives on the graphics side only, and what its
    // regions write goes there as they are unlocked: a board of a thousand
    // pieces does not hold its pieces twice while it is cut. Elsewhere (no
    // context, another thread) it is an ordinary texture.
    unsigned long TextureCreatePage(int w, int h);
    // Shrinks a quad's corners (px, py; 0 top-left, then down, right, up)
    // and texels (uv) to the part of its texture that is not fully
    // transparent, where that draws exactly the same pixels (a piece's
    // texture is mostly margin); false when nothing of it would show.
    // SetTrimToOpaque(false) draws whole quads (for comparison).
    bool TrimToOpaque(const TextureStore::TexelMap& map, int blend, float px[4], float py[4], float uv[4][2]) const;
    void SetTrimToOpaque(bool on) { trimOpaque = on; }
    // Loaded images larger than the limit on a side are refused like broken
    // ones (the default texture): art never needs more than kMaxArtSide; the
    // board raises the limit while it loads a puzzle picture. Per thread;
    // returns the limit before.
    static constexpr int kMaxArtSide = 4096;
    static int SetImageSideLimit(int side);
    unsigned long TextureLoad(const char* path);
    unsigned long TextureLoadZip(const char* pack, const char* name, const char* password);
    // A texture of w x h that lives at (x, y) on page (an atlas page): it
    // locks, sizes and frees like any texture, but draws from the page, so
    // quads of many regions of one page go in one draw call. Texel
    // coordinates stay within 0...1 (a region does not repeat). The page
    // may be freed at once: it then lives until its last region is freed.
    // Sets the last texture size to (w, h); 0 when the place is not on the page.
    unsigned long TextureCreateRegion(unsigned long page, int x, int y, int w, int h);
    // The page a region lives on; 0 for a texture of its own.
    unsigned long GetTexturePage(unsigned long tex) const { return store.PageOf(tex); }
    // The largest texture side the graphics side takes (4096 until Init).
    int GetMaxTextureSide() const { return maxTextureSide; }
    int TextureFree(unsigned long tex);
    size_t TexturePixelBytes() const { return store.PixelBytes(); }
    int GetTextureW(unsigned long tex);
    int GetTextureH(unsigned long tex);
    JST::iPOINT GetTextureWH(unsigned long tex);
    // Every texel fully opaque, as measured when it was last drawn (false
    // before): drawn at full colour, it hides what lies under it.
    bool TextureSolid(unsigned long tex) const { return store.Solid(tex); }
    // Pixels to read and write until TextureUnlock. A piece's region on a
    // direct page (TextureCreatePage), locked again after it was written,
    // reads its whole page back from the graphics side first.
    void* TextureLock(unsigned long tex);
    int TextureUnlock(unsigned long tex);
    // The scene texture: the last scene pass, top row first. Asked for in
    // one frame, the next frame draws its scene there and copies it to the
    // window; otherwise a scene may go straight into the window, and is
    // copied into the texture only if asked for during that frame.
    unsigned long GetScreen();
    // The scene texture's handle, without asking for its pixels (a sprite
    // made ahead of the frames that draw it).
    unsigned long SceneTextureHandle() const { return sceneTexture; }
    // Bytes held by the window-sized targets made so far (the scene and the
    // kept layer; a multisampled scene counted by its samples).
    long TargetBytes() const;
    // Off: every scene is drawn into the scene texture and copied to the
    // window, as when the window is stretched (for comparisons).
    void SetDirectScene(bool on);
    // Whether the frame under way draws its scene straight into the window.
    bool SceneIsDirect() const { return sceneDirect; }
    JST::iPOINT GetLastTextureSize() const;
    unsigned long GetLastTexture() const;
    unsigned long GetDefaultTexture() const { return defaultTexture; }

    // Drawing
    void RenderZEM4(ZEM4* q, float x, float y, float sx, float sy, float angle, int hx, int hy);
    void RenderLine(float x1, float y1, float x2, float y2, unsigned long colour);
    void RenderBox(float x1, float y1, float x2, float y2, unsigned long border, unsigned long fill);
    void RenderJPARTIC(ZEMPARTICSYS* s);
    int SetBlendMode(int mode);
    int GetBlendMode() const { return blendMode; }
    void SetAnisotropic(bool on);
    bool GetAnisotropic() const { return filterSmooth; }
    void SetDefaultView();
    void SetWorldScale(float sx, float sy, bool keep);
    void SetWorldPosition(float x, float y, float z);
    // Draws what follows through a camera: a point p is drawn where
    // p * scale + (x, y) was drawn before. PopView restores the view as it
    // was; pushes nest up to a few deep.
    void PushView(float scale, float x, float y);
    void PopView();

    int GetFrameState() const { return frameState; }

    // Sends whatever is queued to OpenGL now (read-back and screenshots).
    void Flush();
    // Everything the scene has drawn since the frame began is a layer: once
    // two frames in a row drew exactly the same one (same quads, places,
    // colours, textures unchanged), it is kept in a texture, and the frames
    // that draw it again copy the texture instead of drawing every quad. A
    // board at rest under a dragged piece then costs one quad. Frames that
    // never call it draw as always.
    void EndLayer();
    // For a caller that knows its layer is what it drew last frame: takes
    // the last frame's layer as it was instead of having it drawn again
    // (a board of a thousand resting pieces under a dragged one is then not
    // walked at all). Only when what the frame drew so far is the start of
    // that layer and no texture changed since; false when it cannot, and
    // the caller draws the layer and calls EndLayer as usual.
    bool RepeatLayer();
    // Checking: RepeatLayer never repeats, and EndLayer counts the layers
    // that differed from the one before although a caller asked to repeat.
    void SetLayerRepeatCheck(bool on) { layerRepeatCheck = on; }
    int LayerRepeatMismatches() const { return layerRepeatMismatches; }
    // Whether the last completed frame took its layer from the texture.
    bool LayerReusedLastFrame() const { return layerReusedLastFrame; }
    // Whether the last completed frame repeated its layer (RepeatLayer).
    bool LayerRepeatedLastFrame() const { return layerRepeatedLastFrame; }
    // Off: EndLayer draws nothing from the texture (for comparisons).
    void SetLayerCache(bool on);
    // Where the window can be shown in part (a software rasteriser on X11),
    // a frame drawn straight into the window is kept whole until its end and
    // compared with the frame before: only the rectangle where they differ
    // is drawn and shown, the back buffer keeping the rest. A frame that
    // reads the window back (Flush, GetScreen) is drawn whole at that moment.
    // Off: every frame is drawn whole and swapped (for comparisons).
    void SetPartialPresent(bool on);
    bool PartialPresentAvailable() const { return presenter.Ready(); }
    // The window was uncovered or shown again: the next frame shows it whole.
    void RepaintWindow() {
        framePrevValid = false;
        layerEndPrev.known = false;
        frameDirty = true;
    }
    // Whether the last completed frame differed from the one before it:
    // other quads, points, states or clear colour, a texture that changed,
    // a new size or a window to repaint. The main loop sleeps once frames
    // stop changing.
    bool LastFrameChanged() const { return lastFrameChanged; }
    // The part of the back buffer the last frame drew and showed, x0, y0
    // inclusive, x1, y1 exclusive, top row 0: the whole of it for a frame
    // drawn whole, nothing (x0 == x1) for one that changed nothing.
    struct Area {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x0 >= x1 || y0 >= y1; }
    };
    Area GetPresentedLastFrame() const { return presentedLastFrame; }
    // The rectangles the last frame drew and showed, apart: changes far
    // from each other (a dragged piece, the pointer's sparkles, a counter)
    // are shown as rectangles of their own, not the span between them.
    const std::vector<Area>& GetPresentedAreasLastFrame() const { return presentedAreas; }
    // Pixels the last frame drew and showed, over all its rectangles.
    long GetPresentedPixelsLastFrame() const;
    // At most this many rectangles a frame; closer ones are joined first.
    static constexpr size_t kMaxAreas = 8;
    // Joins changed stretches into at most kMaxAreas rectangles within the
    // back buffer (w x h), each grown to whole pixels with one to spare:
    // stretches that overlap or lie within gap pixels of each other go
    // into one, and past kMaxAreas the pair whose join adds least.
    static std::vector<Area> JoinAreas(const std::vector<float>& boxes, int w, int h, int gap);
    // OpenGL draw calls of the last completed frame, and of the frame so far.
    int GetDrawCallsLastFrame() const { return drawCallsLastFrame; }
    int GetDrawCallsThisFrame() const { return drawCalls; }
    // The OpenGL texture behind a handle, uploading it if it changed; 0 if
    // unknown. Drawing thread only.
    unsigned int GetGlTexture(unsigned long tex);
    bool IsMultisampled() const { return samples > 1; }
    // How many textures one draw call may use.
    int GetTextureUnitsPerDraw() const { return maxUnits; }
    // Diameter in back-buffer pixels of a particle point of the given size
    // drawn at logical position (x, y); it depends on the logical screen
    // only, not on how much the screen is scaled up.
    float PointDiameter(float size, float x, float y) const;

private:
    struct Vertex {
        float x, y, u, v;
        uint32_t colour;
        uint32_t unit;
    };
    struct PointVertex {
        float x, y, size;
        uint32_t colour;
    };
    // 2-D affine transform from logical pixels to back-buffer pixels.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
        void Apply(float x, float y, float& ox, float& oy) const {
            ox = a * x + c * y + tx;
            oy = b * x + d * y + ty;
        }
    };
    enum class Prim { Triangles, Lines, Points };
    // A stretch of back-buffer pixels: what primitives cover, or where two
    // frames differ.
    struct Bounds {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        void Add(float ax0, float ay0, float ax1, float ay1) {
            x0 = std::min(x0, ax0), y0 = std::min(y0, ay0);
            x1 = std::max(x1, ax1), y1 = std::max(y1, ay1);
        }
        bool Empty() const { return x0 > x1; }
    };
    // What a draw call needs besides its vertices.
    struct Batch {
        Prim prim = Prim::Triangles;
        int blend = 0;
        bool add = false;
        bool smooth = false;
        float anisotropy = 1.0f;
        int units = 0;
        unsigned int unitTex[32] = {};
        size_t first = 0, count = 0;  // vertices (points for Points) in its record
        Bounds bounds;  // what it covers, in kept frames only
        bool SameState(const Batch& o) const;
        bool SameDraw(const Batch& o) const;
    };
    // The draw calls of one frame's layer, in order.
    struct LayerRecord {
        std::vector<Batch> batches;
        std::vector<Vertex> vertices;
        uint32_t clearColour = 0;
        void Clear() {
            batches.clear();
            vertices.clear();
        }
        bool Same(const LayerRecord& o) const;
    };
    // A frame drawn straight into the window, kept whole until its end: a
    // record like the layer's, with the particles' points besides.
    struct FrameRecord : LayerRecord {
        std::vector<PointVertex> points;
        void Clear() {
            LayerRecord::Clear();
            points.clear();
        }
    };
    // Batches [from, to) of a record, with its vertices and points.
    struct BatchRun {
        const std::vector<Batch>& batches;
        size_t from, to;
        const Vertex* vertices;
        const PointVertex* points;
    };
    // Changed stretches, four floats each (x0, y0, x1, y1).
    using Boxes = std::vector<float>;
    static void AddDifferences(const BatchRun& a, const BatchRun& b, Boxes& d);
    static void AddPrimitiveDifferences(const BatchRun& a, size_t ha, size_t ta, const BatchRun& b, size_t hb,
                                        size_t tb, Boxes& d);
    static void AddPrimitiveBox(const BatchRun& r, size_t i, size_t n, Boxes& d);
    static void AddPointDifferences(const BatchRun& a, size_t ha, size_t ta, const BatchRun& b, size_t hb, size_t tb,
                                    Boxes& d);
    static size_t PrimitiveSize(Prim p);
    // Primitive n of batch i of a and m of batch j of b draw the same.
    static bool SamePrimitive(const BatchRun& a, size_t i, size_t n, const BatchRun& b, size_t j, size_t m);
    static void AddPrimitive(const BatchRun& r, size_t i, size_t n, Bounds& d);
    static void AddPoint(const PointVertex& p, Bounds& d);
    static constexpr uint32_t kNoTexture = 255;
    static constexpr int kMaxQuadsPerDraw = 16384;  // 16-bit indices

    static void ClearTo(uint32_t argb);
    bool OnGlThread() const;
    bool Drawing() const { return frameState == 1 || frameState == 3; }
    unsigned int PrepareTexture(unsigned long tex, TextureStore::TexelMap* map = nullptr);
    uint32_t UnitFor(unsigned int glName);
    void Begin(Prim p, size_t vertices);
    // Sends the queue as one draw call, or keeps it in the layer record
    // while a layer is being recorded.
    void FlushQueue();
    // FlushQueue, and the layer recorded so far drawn: what a read-back
    // needs, except a frame kept for presenting in part.
    void FlushDrawing();
    Batch CurrentBatch() const;
    void SubmitBatch(const Batch& b, const Vertex* v, bool withFilter);
    void SubmitPoints(const Batch& b, const PointVertex* p);
    // A batch for the scene: kept while the frame is, drawn otherwise.
    void DrawToScene(const Batch& b, const Vertex* v, bool withFilter);
    void DrawPointsToScene(const Batch& b, const PointVertex* p);
    // Draws the kept frame so far whole and draws the rest as it comes.
    void StopKeepingFrame();
    // The end of a kept frame: what changed drawn and shown.
    void PresentInPart();
    void DrawKeptFrame(const Area& area);
    std::vector<Area> Damage() const;
    // Draws what the layer recorded so far straight into the scene and
    // records no more this frame (something drew that a record cannot hold).
    void StopRecording();
    void DrawLayerRecord(const LayerRecord& r, bool toScene);
    void CopyLayerToScene();
    // Draws a layer's record into the layer texture.
    void PutLayerInTexture(const LayerRecord& r);
    // Where the scene pass draws: the multisampled target, the scene
    // texture, or the window itself.
    unsigned int SceneTarget() const;
    // The window's back buffer into the scene texture (GetScreen).
    void CopyWindowToScene();
    // A texture changed or went: a kept layer may show its old pixels.
    void TexturesChanged();
    void ApplyBlend(int mode);
    void ApplyFilter();
    void ApplySampler(bool smooth, float anisotropy);
    void ApplyAdapt(bool log);
    void SetProjection(bool scenePass);
    bool CreateGlObjects();
    void DestroyGlObjects();
    bool CreateTargets();
    void DestroyTargets();
    // The scene's and the kept layer's pixels, made when a frame first needs
    // them: a frame drawn straight into the window and shown in part needs
    // neither, and each is a window's worth of memory.
    void EnsureTargetStorage(unsigned int tex, bool& stored);
    // Gives such pixels back (the texture shrinks to one pixel).
    void ReleaseTargetStorage(unsigned int tex, bool& stored);
    void DeletePendingTextures();
    void UploadTexture(TextureStore::Entry& e);
    // Brings a released texture's pixels back from the graphics side before a lock.
    void ReadBackReleased(unsigned long tex);
    // Sends what a region of a direct page wrote to its place on the page.
    void UploadRegion(unsigned long tex);
    unsigned long AddLoaded(int w, int h, std::vector<uint32_t> pixels);

    SDL_Window* window = nullptr;
    void* context = nullptr;
    std::thread::id glThread;
    bool glReady = false;
    int frameState = 0;
    int blendMode = 8;
    bool colourAdd = false;  // texture + vertex colour instead of texture x vertex
    int quality = 0;
    int samples = 0;
    bool filterSmooth = false;
    bool trimOpaque = true;
    float maxAnisotropy = 1.0f;
    bool anisotropySupported = false;
    bool softwareRasteriser = false;
    uint32_t clearColour = 0;
    JST::iPOINT backBuffer{0, 0};
    JST::iPOINT drawable{0, 0};  // the window's drawable, read as the frame began
    JST::iPOINT logicalSize{0, 0};
    JST::iPOINT screenOffset{0, 0};
    JST::iPOINT scaledSize{0, 0};
    float scaleX = 1.0f, scaleY = 1.0f;
    struct Mode {
        int w = 0, h = 0;
        bool full = false;
    } currentMode;
    Affine world;
    // The views PushView saved.
    static constexpr int kViewDepth = 4;
    Affine savedViews[kViewDepth];
    int viewDepth = 0;
    bool scenePass = false;

    TextureStore store;
    unsigned long defaultTexture = 0;
    int maxTextureSide = 4096;
    unsigned long sceneTexture = 0;
    mutable std::mutex infoMutex;  // guards the two below and pendingDeletes
    JST::iPOINT lastTextureSize{0, 0};
    unsigned long lastTexture = 0;
    std::vector<unsigned int> pendingDeletes;  // OpenGL names freed on other threads

    // Queued drawing: one primitive type, the current blend mode, the
    // textures bound to units 0...unitCount-1.
    std::vector<Vertex> vertices;
    Prim batchPrim = Prim::Triangles;
    unsigned int unitTex[32] = {};
    int unitCount = 0;
    int maxUnits = 1;
    int drawCalls = 0;
    int drawCallsLastFrame = 0;
    std::vector<PointVertex> points;

    // OpenGL objects
    unsigned int quadProgram = 0, pointProgram = 0;
    int quadProjLoc = -1, quadAddLoc = -1, pointProjLoc = -1, pointAddLoc = -1, pointFlipLoc = -1;
    unsigned int quadVao = 0, quadVbo = 0, quadIbo = 0, pointVao = 0, pointVbo = 0;
    unsigned int sampler = 0;
    unsigned int sceneFbo = 0, sceneTexGl = 0, msFbo = 0, msColour = 0;
    bool sceneOk = false;
    bool sceneStored = false;  // the scene texture holds the window's size of pixels
    bool directScene = true;   // setting: scenes may go straight to the window
    bool sceneDirect = false;  // this frame's scene does
    bool sceneAsked = false;   // GetScreen was called since the last scene ended
    bool sceneCopied = false;  // this frame's scene is in the scene texture
    bool uniformAdd = false;

    // The cached layer (see EndLayer).
    unsigned int layerFbo = 0, layerTexGl = 0;
    bool layerOk = false;
    bool layerStored = false;
    bool layerCache = true;
    bool recording = false;       // this frame's scene goes into layerNow
    bool layerEnded = false;      // this frame called EndLayer
    bool layerWanted = false;     // the last frame did: record this one
    bool layerKeptValid = false;  // layerKept is what the last layer drew
    bool layerInTexture = false;  // and the layer texture holds it
    bool layerReused = false, layerReusedLastFrame = false;
    LayerRecord layerNow, layerKept;
    // Where a frame's layer ended in its record, and what it had drawn by
    // then, folded (see RepeatLayer): for the frame under way and the last.
    struct LayerEnd {
        bool known = false;
        size_t batches = 0, vertices = 0, points = 0;
        uint64_t hash = 0;
        std::vector<unsigned int> textures;  // the OpenGL names it drew from, sorted
    };
    // OpenGL names of textures whose pixels were written since the last
    // layer was drawn (guarded by infoMutex: any thread may write pixels).
    std::vector<unsigned int> editedTextures;
    // The textures the layer just drawn drew from, and whether any of the
    // last layer's were written since.
    void NoteLayerTextures(const std::vector<Batch>& batches, size_t count);
    bool LayerTexturesEdited();
    LayerEnd layerEndNow, layerEndPrev;
    bool layerRepeated = false, layerRepeatedLastFrame = false;
    bool layerRepeatAsked = false;  // checking: the caller asked this frame
    bool layerRepeatCheck = false;
    bool layerRecordedNow = false;   // this frame's layer is layerKept
    bool layerKeptIsLast = false;    // layerKept is the last frame's layer
    int layerRepeatMismatches = 0;
    // Whether what this frame drew so far is the start of the last frame's
    // layer, which can then be taken as it was; and taking it: the rest of
    // it into the kept frame, or the kept layer's texture into the scene.
    bool CanRepeatKeptLayer() const;
    void RepeatKeptLayer();
    bool CanRepeatRecordedLayer() const;
    void RepeatRecordedLayer();

    // What the store answered for a texture, while its generation holds.
    struct PreparedTexture {
        unsigned long handle = 0;
        uint64_t generation = ~uint64_t{0};
        unsigned int glName = 0;
        TextureStore::TexelMap map;
    };
    std::array<PreparedTexture, 2048> prepared;

    // What the frame under way drew, folded into one number (see
    // LastFrameChanged), and what the frame before drew.
    void HashBatch(const Batch& b, const void* data, size_t bytes);
    uint64_t frameHash = 0, prevFrameHash = 0;
    bool frameDirty = true;
    bool lastFrameChanged = true;

    // Presenting in part (see SetPartialPresent).
    SubBufferPresenter presenter;
    bool partialPresent = true;
    bool keepingFrame = false;    // this frame's draws go into frameNow
    bool framePrevValid = false;  // the back buffer holds framePrev whole
    int swapsBeforePartial = 2;   // whole frames, swapped, at a new size
    FrameRecord frameNow, framePrev;
    Area presentedLastFrame;
    std::vector<Area> presentedAreas;
};

} // namespace ZEM
