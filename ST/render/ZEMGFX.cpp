#include "render/ZEMGFX.h"

#include <SDL.h>
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "render/ImageDecode.h"
#include "render/ZEMPARTICSYS.h"
#include "platform/iFile.h"
#include "app/Log.h"
#include "app/TestLog.h"

namespace ZEM {

namespace {

constexpr int kMaxTextureSide = kMaxImageSide;

// The side limit for images loaded on this thread (see SetImageSideLimit).
thread_local int imageSideLimit = ZEMGFX::kMaxArtSide;
constexpr int kDefaultTextureSide = 8;

const char* kQuadVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in uint aUnit;
uniform vec4 uProj;
out vec2 vUv;
out vec4 vColour;
flat out uint vUnit;
void main() {
    gl_Position = vec4(aPos * uProj.xy + uProj.zw, 0.0, 1.0);
    vUv = aUv;
    vColour = aColour;
    vUnit = aUnit;
}
)";

// Samplers in an array may only be indexed by constants here, so the unit
// is picked by a switch. Gradients are taken outside it, where every
// fragment of a 2 x 2 block still runs.
std::string QuadFragmentShader(int units) {
    std::string s = "#version 330 core\nuniform sampler2D uTex[" + std::to_string(units) +
                    "];\n"
                    "uniform bool uAdd;\n"
                    "in vec2 vUv;\nin vec4 vColour;\nflat in uint vUnit;\nout vec4 fragColour;\n"
                    "void main() {\n"
                    "    vec2 dx = dFdx(vUv), dy = dFdy(vUv);\n"
                    "    vec4 t = vec4(1.0);\n";
    if (units == 1) {
        s += "    if (vUnit == 0u) t = textureGrad(uTex[0], vUv, dx, dy);\n";
    } else {
        s += "    switch (int(vUnit)) {\n";
        for (int i = 0; i < units; ++i)
            s += "    case " + std::to_string(i) + ": t = textureGrad(uTex[" + std::to_string(i) +
                 "], vUv, dx, dy); break;\n";
        s += "    default: break;\n    }\n";
    }
    s += "    if (uAdd) fragColour = vec4(min(t.rgb + vColour.rgb, vec3(1.0)), t.a * vColour.a);\n"
         "    else fragColour = t * vColour;\n"
         "}\n";
    return s;
}

const char* kPointVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in float aSize;
layout(location = 2) in vec4 aColour;
uniform vec4 uProj;
out vec4 vColour;
void main() {
    gl_Position = vec4(aPos * uProj.xy + uProj.zw, 0.0, 1.0);
    gl_PointSize = aSize;
    vColour = aColour;
}
)";

const char* kPointFragmentShader = R"(#version 330 core
uniform sampler2D uTex;
uniform bool uAdd;
uniform bool uFlip;
in vec4 vColour;
out vec4 fragColour;
void main() {
    vec2 pc = gl_PointCoord;
    if (uFlip) pc.y = 1.0 - pc.y;
    vec4 t = texture(uTex, pc);
    if (uAdd) fragColour = vec4(min(t.rgb + vColour.rgb, vec3(1.0)), t.a * vColour.a);
    else fragColour = t * vColour;
}
)";

GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        ZEM::Log(ZEM::LogLevel::Error, "Shader error: %s\n", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vs, const char* fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs);
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        ZEM::Log(ZEM::LogLevel::Error, "Shader link error: %s\n", log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void SetTargetSize(unsigned int tex, int w, int h) {
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
}

// A w x h RGBA texture to draw into, and its framebuffer (left bound). Once
// checked complete, its pixels shrink to one until they are needed (see
// EnsureTargetStorage).
bool MakeColourTarget(int w, int h, unsigned int& tex, unsigned int& fbo) {
    glGenTextures(1, &tex);
    SetTargetSize(tex, w, h);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    SetTargetSize(tex, 1, 1);
    return ok;
}

} // namespace

void ZEMGFX::ClearTo(uint32_t argb) {
    glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                 ((argb >> 24) & 0xFF) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

ZEMGFX::ZEMGFX() {
    ZEM::Log(ZEM::LogLevel::Debug, "Grafix init... \n");
    // Both exist from the start, so textures made before the window (or
    // loads that fail before it) behave as they will later.
    defaultTexture = store.Add(kDefaultTextureSide, kDefaultTextureSide,
                               std::vector<uint32_t>(kDefaultTextureSide * kDefaultTextureSide, 0xFFFFFFFFu), true);
    sceneTexture = store.AddGpuOnly(0, 0);
    vertices.reserve(4096);
}

ZEMGFX::~ZEMGFX() {
    if (context) {
        if (SDL_GL_GetCurrentContext() != context) SDL_GL_MakeCurrent(window, context);
        DestroyGlObjects();
        SDL_GL_DeleteContext(context);
    }
}

bool ZEMGFX::OnGlThread() const { return glReady && std::this_thread::get_id() == glThread; }

// ---------------------------------------------------------------- setup

int ZEMGFX::Init(SDL_Window* w) {
    window = w;
    if (!window) return -2;
    context = SDL_GL_CreateContext(window);
    if (!context) {
        ZEM::Log(ZEM::LogLevel::Error, "GL context: %s\n", SDL_GetError());
        return -2;
    }
    SDL_GL_MakeCurrent(window, context);
    glThread = std::this_thread::get_id();
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ZEM::Log(ZEM::LogLevel::Info, "GL driver: %s %s, renderer %s\n",
                vendor ? vendor : "?", version ? version : "", renderer ? renderer : "?");
    // Present at most once per vertical retrace where the display offers it.
    SDL_GL_SetSwapInterval(1);
    SDL_GL_GetDrawableSize(window, &backBuffer.x, &backBuffer.y);
    currentMode = {backBuffer.x, backBuffer.y, false};
    if (!CreateGlObjects()) {
        DestroyGlObjects();
        SDL_GL_DeleteContext(context);
        context = nullptr;
        return -2;
    }
    glReady = true;
    // The graphics side keeps every uploaded texture: one copy is enough.
    store.KeepPixelsAfterUpload(false);
    if (!CreateTargets()) ifile.ShowMessage("!!!PipeC!!!", "Message");
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (maxSide >= 1024) maxTextureSide = std::min<int>(maxSide, kMaxTextureSide);
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
    anisotropySupported = glGetError() == GL_NO_ERROR && maxAnisotropy >= 1.0f;
    if (!anisotropySupported) maxAnisotropy = 1.0f;
    // Software rasterisers pay for every anisotropic tap (and Mesa's blurs
    // even a 1:1 copy): plain linear filtering there.
    if (softwareRasteriser) maxAnisotropy = 1.0f;
    // Such a rasteriser also pays by the pixel for every frame it shows:
    // where it can, it shows only what changed.
    if (softwareRasteriser && presenter.Open(window)) ZEM::TestLog("partial-present");
    ZEM::Log(ZEM::LogLevel::Debug, "D3DSAMP_MAXANISOTROPY: %d\n", static_cast<int>(maxAnisotropy));
    ApplyFilter();
    if (logicalSize.x > 0 && logicalSize.y > 0)
        ApplyAdapt(false);
    else
        SetDefaultView();
    frameState = 0;
    ZEM::Log(ZEM::LogLevel::Debug, "Grafix ok\n");
    return 0;
}

bool ZEMGFX::CreateGlObjects() {
    GLint units = 16;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    maxUnits = std::max(1, std::min<int>(units, 16));
    // A software rasteriser runs every branch of the unit switch for every
    // pixel: there one unit, and a draw per run of one texture, is far cheaper.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string name = renderer ? renderer : "";
    softwareRasteriser = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                         name.find("swrast") != std::string::npos;
    if (softwareRasteriser) maxUnits = 1;
    // KUSO_GL_UNITS overrides both (tests and benchmarks compare the two ways).
    if (const char* env = std::getenv("KUSO_GL_UNITS"))
        maxUnits = std::max(1, std::min<int>({units, 16, std::atoi(env)}));
    ZEM::Log(ZEM::LogLevel::Debug, "Texture units per draw: %d\n", maxUnits);
    // KUSOCHKI_CHECK_LAYER: every layer a caller asks to repeat is drawn and
    // compared instead (tests: a stale board would show as a mismatch).
    if (std::getenv("KUSOCHKI_CHECK_LAYER")) layerRepeatCheck = true;
    std::string fs = QuadFragmentShader(maxUnits);
    quadProgram = Link(kQuadVertexShader, fs.c_str());
    pointProgram = Link(kPointVertexShader, kPointFragmentShader);
    if (!quadProgram || !pointProgram) return false;
    quadProjLoc = glGetUniformLocation(quadProgram, "uProj");
    quadAddLoc = glGetUniformLocation(quadProgram, "uAdd");
    pointProjLoc = glGetUniformLocation(pointProgram, "uProj");
    pointAddLoc = glGetUniformLocation(pointProgram, "uAdd");
    pointFlipLoc = glGetUniformLocation(pointProgram, "uFlip");
    glUseProgram(quadProgram);
    for (int i = 0; i < maxUnits; ++i) {
        std::string name = "uTex[" + std::to_string(i) + "]";
        glUniform1i(glGetUniformLocation(quadProgram, name.c_str()), i);
    }
    glUniform1i(quadAddLoc, 0);
    uniformAdd = false;
    glUseProgram(pointProgram);
    glUniform1i(glGetUniformLocation(pointProgram, "uTex"), 0);

    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &quadVbo);
    glGenBuffers(1, &quadIbo);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    // A 0xAARRGGBB word is stored B, G, R, A in memory: exactly GL_BGRA bytes.
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, colour)));
    glVertexAttribIPointer(3, 1, GL_UNSIGNED_INT, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, unit)));
    for (int i = 0; i < 4; ++i) glEnableVertexAttribArray(i);
    // Two triangles per quad: 0, 2, 1 and 0, 3, 2.
    std::vector<uint16_t> idx(static_cast<size_t>(kMaxQuadsPerDraw) * 6);
    for (int q = 0; q < kMaxQuadsPerDraw; ++q) {
        uint16_t b = static_cast<uint16_t>(q * 4);
        uint16_t* o = &idx[static_cast<size_t>(q) * 6];
        o[0] = b;
        o[1] = static_cast<uint16_t>(b + 2);
        o[2] = static_cast<uint16_t>(b + 1);
        o[3] = b;
        o[4] = static_cast<uint16_t>(b + 3);
        o[5] = static_cast<uint16_t>(b + 2);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint16_t)), idx.data(),
                 GL_STATIC_DRAW);

    glGenVertexArrays(1, &pointVao);
    glGenBuffers(1, &pointVbo);
    glBindVertexArray(pointVao);
    glBindBuffer(GL_ARRAY_BUFFER, pointVbo);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(PointVertex),
                          reinterpret_cast<void*>(offsetof(PointVertex, x)));
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(PointVertex),
                          reinterpret_cast<void*>(offsetof(PointVertex, size)));
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PointVertex),
                          reinterpret_cast<void*>(offsetof(PointVertex, colour)));
    for (int i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    glBindVertexArray(0);

    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    for (int i = 0; i < maxUnits; ++i) glBindSampler(i, sampler);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return glGetError() == GL_NO_ERROR;
}

void ZEMGFX::DestroyGlObjects() {
    DestroyTargets();
    for (unsigned int name : store.TakeAllGlNames()) glDeleteTextures(1, &name);
    DeletePendingTextures();
    if (sampler) glDeleteSamplers(1, &sampler);
    GLuint buffers[] = {quadVbo, quadIbo, pointVbo};
    glDeleteBuffers(3, buffers);
    GLuint arrays[] = {quadVao, pointVao};
    glDeleteVertexArrays(2, arrays);
    if (quadProgram) glDeleteProgram(quadProgram);
    if (pointProgram) glDeleteProgram(pointProgram);
    sampler = quadVbo = quadIbo = pointVbo = quadVao = pointVao = quadProgram = pointProgram = 0;
    glReady = false;
}

bool ZEMGFX::CreateTargets() {
    int w = std::max(1, backBuffer.x), h = std::max(1, backBuffer.y);
    // The driver takes a window's new size at a swap: a part of a window of
    // another size would land in the wrong place, or outside it.
    swapsBeforePartial = 2;
    glActiveTexture(GL_TEXTURE0);
    sceneOk = MakeColourTarget(w, h, sceneTexGl, sceneFbo);
    store.SetGpuOnly(sceneTexture, backBuffer.x, backBuffer.y, sceneOk ? sceneTexGl : 0);
    // The kept layer: the scene's size and format, so a copy is exact.
    layerOk = sceneOk && MakeColourTarget(w, h, layerTexGl, layerFbo);

    samples = 0;
    if (sceneOk && quality == 1) {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        bool ok = maxSamples >= 4;
        if (ok) {
            glGenRenderbuffers(1, &msColour);
            glBindRenderbuffer(GL_RENDERBUFFER, msColour);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, w, h);
            glGenFramebuffers(1, &msFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColour);
            ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        if (ok) {
            samples = 4;
        } else {
            ZEM::Log(ZEM::LogLevel::Debug, "No multisampling\n");
            if (msFbo) glDeleteFramebuffers(1, &msFbo);
            if (msColour) glDeleteRenderbuffers(1, &msColour);
            msFbo = msColour = 0;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return sceneOk;
}

void ZEMGFX::EnsureTargetStorage(unsigned int tex, bool& stored) {
    if (stored || !tex) return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    SetTargetSize(tex, std::max(1, backBuffer.x), std::max(1, backBuffer.y));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    // Texture units remember names, not pixels: nothing else to follow.
    stored = true;
}

void ZEMGFX::ReleaseTargetStorage(unsigned int tex, bool& stored) {
    if (!stored || !tex) return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    SetTargetSize(tex, 1, 1);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    stored = false;
}

long ZEMGFX::TargetBytes() const {
    const long window = 4L * std::max(1, backBuffer.x) * std::max(1, backBuffer.y);
    return window * ((sceneStored ? 1 : 0) + (layerStored ? 1 : 0) + (msColour ? samples : 0));
}

void ZEMGFX::DestroyTargets() {
    if (msFbo) glDeleteFramebuffers(1, &msFbo);
    if (msColour) glDeleteRenderbuffers(1, &msColour);
    if (sceneFbo) glDeleteFramebuffers(1, &sceneFbo);
    if (sceneTexGl) glDeleteTextures(1, &sceneTexGl);
    if (layerFbo) glDeleteFramebuffers(1, &layerFbo);
    if (layerTexGl) glDeleteTextures(1, &layerTexGl);
    msFbo = msColour = sceneFbo = sceneTexGl = layerFbo = layerTexGl = 0;
    sceneOk = layerOk = sceneStored = layerStored = false;
    recording = layerWanted = layerKeptValid = layerInTexture = false;
    layerNow.Clear();
    layerKept.Clear();
    samples = 0;
    store.SetGpuOnly(sceneTexture, 0, 0, 0);
    framePrevValid = false;
}

void ZEMGFX::ResetDevice() {
    if (!OnGlThread()) return;
    frameDirty = true;
    Flush();
    DestroyTargets();
    CreateTargets();
    ApplyFilter();
    SetDefaultView();
}

void ZEMGFX::ChangeVideoMode(int w, int h, bool full) {
    if (currentMode.w == w && currentMode.h == h && currentMode.full == full) return;
    if (w <= 0 || h <= 0) return;
    if (!glReady) {
        // No window yet: remember the size for the first frames.
        backBuffer = JST::iPOINT(w, h);
        currentMode = {w, h, full};
        return;
    }
    ZEM::Log(ZEM::LogLevel::Debug, "ChangeVideoMode...\n");
    frameDirty = true;
    Flush();
    for (int step = 1; step <= 7; ++step) ZEM::Log(ZEM::LogLevel::Debug, "ChangeVideoMode...%d\n", step);
    DestroyTargets();
    ZEM::Log(ZEM::LogLevel::Debug, "ChangeVideoMode...10\n");
    backBuffer = JST::iPOINT(w, h);
    currentMode = {w, h, full};
    ZEM::Log(ZEM::LogLevel::Debug, "ChangeVideoMode...11\n");
    bool wantSamples = quality == 1;
    CreateTargets();
    if (wantSamples && samples == 0) ZEM::Log(ZEM::LogLevel::Debug, "ChangeVideoMode: no multisampling\n");
    ZEM::Log(ZEM::LogLevel::Debug, "ChangeVideoMode...13\n");
    ApplyFilter();
    SetDefaultView();
    ZEM::Log(ZEM::LogLevel::Debug, "ChangeVideoMode...18\n");
}

bool ZEMGFX::FollowDrawable() {
    if (!window || !glReady || !OnGlThread() || frameState != 0) return false;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    if (w <= 0 || h <= 0 || (w == backBuffer.x && h == backBuffer.y)) return false;
    ZEM::Log(ZEM::LogLevel::Debug, "Drawable is %dx%d\n", w, h);
    frameDirty = true;
    Flush();
    DestroyTargets();
    backBuffer = JST::iPOINT(w, h);
    CreateTargets();
    ApplyFilter();
    if (logicalSize.x > 0 && logicalSize.y > 0) {
        ApplyAdapt(false);
        SetAnisotropic(filterSmooth);
    } else {
        SetDefaultView();
    }
    return true;
}

void ZEMGFX::SetQuality(int q) {
    if (q == 0 || q == 1) quality = q;
}

void ZEMGFX::SetAdaptScreen(int w, int h) {
    if (w <= 0 || h <= 0) return;
    logicalSize = JST::iPOINT(w, h);
    ApplyAdapt(true);
    // A scaled screen is always filtered smoothly (SetAnisotropic keeps it so);
    // nearest texels would make every scaled picture and letter blocky.
    SetAnisotropic(filterSmooth);
}

void ZEMGFX::ApplyAdapt(bool log) {
    int w = logicalSize.x, h = logicalSize.y;
    float bw = static_cast<float>(backBuffer.x), bh = static_cast<float>(backBuffer.y);
    scaleX = (bw - w) / w + 1.0f;
    scaleY = (bh - h) / h + 1.0f;
    if (scaleX != 1.0f || scaleY != 1.0f) {
        float s = scaleX < scaleY ? scaleX : scaleY;
        scaleX = scaleY = s;
    }
    scaledSize = JST::iPOINT(static_cast<int>(scaleX * w), static_cast<int>(scaleY * h));
    screenOffset = JST::iPOINT((backBuffer.x - scaledSize.x) / 2, (backBuffer.y - scaledSize.y) / 2);
    SetDefaultView();
    if (scaleX != 1.0f || scaleY != 1.0f) SetWorldScale(scaleX, scaleY, true);
    if (screenOffset.x != 0 || screenOffset.y != 0)
        SetWorldPosition(static_cast<float>(screenOffset.x), static_cast<float>(screenOffset.y), 0.0f);
    if (log)
        ZEM::Log(ZEM::LogLevel::Debug, "Screen offset %d %d, scaled size %d %d, scale %f "
                    "%f\n",
                    screenOffset.x, screenOffset.y, scaledSize.x, scaledSize.y, scaleX, scaleY);
}

int ZEMGFX::GetBackWidth() const { return logicalSize.x ? logicalSize.x : backBuffer.x; }
int ZEMGFX::GetBackHeight() const { return logicalSize.y ? logicalSize.y : backBuffer.y; }

void ZEMGFX::fGetAvailableResolution(std::vector<JST::iPOINT>& out) {
    int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
        if (SDL_BITSPERPIXEL(m.format) < 24 || m.refresh_rate != 60 || m.w < m.h) continue;
        out.emplace_back(m.w, m.h);
    }
}

// ---------------------------------------------------------------- view

void ZEMGFX::SetDefaultView() { world = Affine(); }

void ZEMGFX::SetWorldScale(float sx, float sy, bool keep) {
    if (!keep) SetDefaultView();
    world.a *= sx;
    world.c *= sx;
    world.tx *= sx;
    world.b *= sy;
    world.d *= sy;
    world.ty *= sy;
}

void ZEMGFX::SetWorldPosition(float x, float y, float) {
    world.tx += x;
    world.ty += y;
}

void ZEMGFX::PushView(float scale, float x, float y) {
    if (viewDepth < kViewDepth) savedViews[viewDepth] = world;
    ++viewDepth;
    // world after (scale, then shift by (x, y)).
    Affine v = world;
    v.tx = world.a * x + world.c * y + world.tx;
    v.ty = world.b * x + world.d * y + world.ty;
    v.a *= scale;
    v.b *= scale;
    v.c *= scale;
    v.d *= scale;
    world = v;
}

void ZEMGFX::PopView() {
    if (viewDepth <= 0) return;
    --viewDepth;
    if (viewDepth < kViewDepth) world = savedViews[viewDepth];
}

void ZEMGFX::SetProjection(bool scene) {
    scenePass = scene;
    float bw = static_cast<float>(std::max(1, backBuffer.x)), bh = static_cast<float>(std::max(1, backBuffer.y));
    // The scene texture keeps the top row of the screen in its first row (v = 0),
    // like every other texture, so its pass is drawn upside down.
    float sy = scene ? 2.0f / bh : -2.0f / bh, oy = scene ? -1.0f : 1.0f;
    glUseProgram(pointProgram);
    glUniform4f(pointProjLoc, 2.0f / bw, sy, -1.0f, oy);
    glUniform1i(pointFlipLoc, scene ? 1 : 0);
    glUseProgram(quadProgram);
    glUniform4f(quadProjLoc, 2.0f / bw, sy, -1.0f, oy);
}

// ---------------------------------------------------------------- frames

int ZEMGFX::BeginFrame() {
    if (frameState != 0) return -1;
    if (!OnGlThread()) return -1;
    DeletePendingTextures();
    // Straight into the window when it shows the back buffer texel for pixel
    // and nobody asked for the scene texture (the magnifier does every frame).
    drawable = backBuffer;
    if (window) SDL_GL_GetDrawableSize(window, &drawable.x, &drawable.y);
    sceneDirect = directScene && sceneOk && samples <= 1 && drawable.x == backBuffer.x &&
                  drawable.y == backBuffer.y && !sceneAsked;
    sceneCopied = false;
    if (sceneOk && (!sceneDirect || samples > 1))
        EnsureTargetStorage(sceneTexGl, sceneStored);
    else if (sceneDirect)
        ReleaseTargetStorage(sceneTexGl, sceneStored);  // not asked for (the magnifier went): given back
    glBindFramebuffer(GL_FRAMEBUFFER, SceneTarget());
    glViewport(0, 0, backBuffer.x, backBuffer.y);
    SetProjection(sceneOk && !sceneDirect);
    // Kept whole until its end, a frame clears only the part it draws.
    keepingFrame = partialPresent && presenter.Ready() && sceneDirect && swapsBeforePartial == 0;
    // A frame shown whole kept its board layer in a texture; shown in part,
    // frames need none, so its window's worth of pixels goes (made again if
    // a whole frame needs it).
    if (keepingFrame && layerStored) {
        ReleaseTargetStorage(layerTexGl, layerStored);
        layerInTexture = false;
    }
    frameNow.Clear();
    frameNow.clearColour = clearColour;
    frameHash = 0x9E3779B97F4A7C15ull ^ clearColour;
    if (!keepingFrame) ClearTo(clearColour);
    frameState = 1;
    // A layer is recorded only where it can be copied exactly: into the
    // plain scene texture, not the multisampled one. A kept frame needs
    // none: what did not change is neither drawn nor shown again.
    recording = layerWanted && layerCache && layerOk && samples <= 1 && !keepingFrame;
    layerNow.Clear();
    layerNow.clearColour = clearColour;
    layerEnded = false;
    layerEndNow = LayerEnd{};
    layerRepeated = layerRepeatAsked = layerRecordedNow = false;
    return 0;
}

int ZEMGFX::EndFrame() {
    if (frameState != 1) return -1;
    FlushDrawing();
    layerWanted = layerEnded;
    layerEndPrev = layerEnded ? layerEndNow : LayerEnd{};
    if (!layerEndPrev.known) {
        // No layer to take again: the next one is drawn whatever was written.
        std::lock_guard<std::mutex> lock(infoMutex);
        editedTextures.clear();
    }
    layerKeptIsLast = layerRecordedNow;
    layerRepeatedLastFrame = layerRepeated;
    if (samples > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo);
        glBlitFramebuffer(0, 0, backBuffer.x, backBuffer.y, 0, 0, backBuffer.x, backBuffer.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    // Asked for during the scene: copied from the window.
    if (sceneDirect && sceneAsked) {
        StopKeepingFrame();
        CopyWindowToScene();
    }
    sceneAsked = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    frameState = 2;
    return 0;
}

int ZEMGFX::BeginPostFrame() {
    if (frameState != 2) return -1;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The back buffer is stretched over the window's drawable, as a present
    // onto a window of another size would (the size read as the frame began).
    glViewport(0, 0, drawable.x, drawable.y);
    SetProjection(false);
    frameState = 3;
    if (sceneOk && !sceneDirect) {
        ClearTo(clearColour);
        SetDefaultView();
        ZEM4 q{};
        float w = static_cast<float>(backBuffer.x), h = static_cast<float>(backBuffer.y);
        q.x1 = 0, q.y1 = h, q.v1 = 1;
        q.x2 = w, q.y2 = h, q.u2 = 1, q.v2 = 1;
        q.x3 = w, q.u3 = 1;
        q.tex = sceneTexture;
        // Copied unblended: alpha that translucent or opaque-mode draws left
        // in the scene would otherwise darken it on the way to the screen.
        q.blend = JENUM::BLEND_OPAQUE;
        q.colour = 0xFFFFFFFFu;
        // Texel for pixel when the window is the back buffer's size; smooth
        // (never anisotropic) when the copy is stretched.
        bool smooth = filterSmooth;
        filterSmooth = drawable.x != backBuffer.x || drawable.y != backBuffer.y;
        float aniso = maxAnisotropy;
        maxAnisotropy = 1.0f;
        ApplyFilter();
        RenderZEM4(&q, 0, 0, 1, 1, 0, 0, 0);
        Flush();
        filterSmooth = smooth;
        maxAnisotropy = aniso;
        ApplyFilter();
    }
    SetBlendMode(JENUM::BLEND_ALPHA);
    // Overlays use the same transform as the scene.
    if (logicalSize.x > 0 && logicalSize.y > 0)
        ApplyAdapt(false);
    else
        SetDefaultView();
    return 0;
}

int ZEMGFX::EndPostFrame() {
    if (frameState != 3) return -1;
    FlushDrawing();
    if (keepingFrame) {
        PresentInPart();
    } else {
        SDL_GL_SwapWindow(window);
        // The back buffer is undefined after a swap.
        framePrevValid = false;
        if (swapsBeforePartial > 0) --swapsBeforePartial;
        presentedLastFrame = Area{0, 0, backBuffer.x, backBuffer.y};
        presentedAreas.assign(1, presentedLastFrame);
    }
    DeletePendingTextures();
    lastFrameChanged = frameDirty || frameHash != prevFrameHash;
    prevFrameHash = frameHash;
    frameDirty = false;
    drawCallsLastFrame = drawCalls;
    drawCalls = 0;
    layerReusedLastFrame = layerReused;
    layerReused = false;
    frameState = 0;
    return 0;
}

// ---------------------------------------------------------------- textures

void ZEMGFX::UploadTexture(TextureStore::Entry& e) {
    glActiveTexture(GL_TEXTURE0);
    bool fresh = e.glName == 0;
    if (fresh) glGenTextures(1, &e.glName);
    glBindTexture(GL_TEXTURE_2D, e.glName);
    // Released pixels are gone from here (only after the context was torn down).
    const bool havePixels = e.pixels.size() >= static_cast<size_t>(e.w) * static_cast<size_t>(e.h);
    if (fresh) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.w, e.h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     havePixels ? e.pixels.data() : nullptr);
    } else if (havePixels) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, e.w, e.h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, e.pixels.data());
    }
}

unsigned int ZEMGFX::PrepareTexture(unsigned long tex, TextureStore::TexelMap* map) {
    // Without a context (no window yet, or none at all) nothing is drawn.
    if (!tex || !glReady) return 0;
    // A board draws a thousand pieces and their shadows every frame: the
    // store's answer is remembered until any texture changes.
    const uint64_t generation = store.Generation();
    PreparedTexture& slot = prepared[tex % prepared.size()];
    if (slot.handle == tex && slot.generation == generation) {
        if (map) *map = slot.map;
        return slot.glName;
    }
    // A region written off the drawing thread still waits to be sent.
    UploadRegion(tex);
    TextureStore::TexelMap here;
    const unsigned int name = store.Prepare(tex, [this](TextureStore::Entry& e) {
        // New pixels must not reach quads queued with the old ones.
        TexturesChanged();
        for (int i = 0; i < unitCount; ++i)
            if (unitTex[i] == e.glName) {
                FlushQueue();
                break;
            }
        UploadTexture(e);
    }, &here);
    slot = PreparedTexture{tex, generation, name, here};
    if (map) *map = here;
    return name;
}

unsigned int ZEMGFX::GetGlTexture(unsigned long tex) {
    if (!OnGlThread()) return 0;
    return PrepareTexture(tex);
}

unsigned long ZEMGFX::AddLoaded(int w, int h, std::vector<uint32_t> pixels) {
    unsigned long handle = store.Add(w, h, std::move(pixels));
    std::lock_guard<std::mutex> lock(infoMutex);
    lastTextureSize = JST::iPOINT(w, h);
    lastTexture = handle;
    return handle;
}

unsigned long ZEMGFX::TextureCreate(int w, int h) {
    if (w <= 0 || h <= 0 || w > kMaxTextureSide || h > kMaxTextureSide) return 0;
    // Fully transparent until the caller fills it.
    return AddLoaded(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * static_cast<size_t>(h), 0u));
}

unsigned long ZEMGFX::TextureCreatePage(int w, int h) {
    if (w <= 0 || h <= 0 || w > kMaxTextureSide || h > kMaxTextureSide) return 0;
    if (!OnGlThread()) return TextureCreate(w, h);
    GLuint name = 0;
    glGenTextures(1, &name);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    // New storage holds anything: made transparent a band of rows at a time,
    // so the page's pixels never exist here whole.
    const int band = std::max(1, std::min(h, (1 << 18) / w));
    const std::vector<uint32_t> zeros(static_cast<size_t>(w) * static_cast<size_t>(band), 0u);
    for (int y = 0; y < h; y += band)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, w, std::min(band, h - y), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                        zeros.data());
    // The unit's binding is made again per draw.
    TexturesChanged();
    const unsigned long handle = store.AddDirectPage(w, h, name);
    std::lock_guard<std::mutex> lock(infoMutex);
    lastTextureSize = JST::iPOINT(w, h);
    lastTexture = handle;
    return handle;
}

void ZEMGFX::UploadRegion(unsigned long tex) {
    std::vector<uint32_t> pixels;
    unsigned int name = 0;
    int x = 0, y = 0, w = 0, h = 0;
    if (!OnGlThread() || !store.TakeRegionUpload(tex, pixels, name, x, y, w, h)) return;
    // New pixels must not reach quads queued with the old ones.
    TexturesChanged();
    for (int i = 0; i < unitCount; ++i)
        if (unitTex[i] == name) {
            FlushQueue();
            break;
        }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
}

int ZEMGFX::SetImageSideLimit(int side) {
    const int previous = imageSideLimit;
    imageSideLimit = side > 0 ? side : kMaxArtSide;
    return previous;
}

unsigned long ZEMGFX::TextureLoad(const char* path) {
    DecodedImage img;
    if (!DecodeImageFile(path, img, std::min(imageSideLimit, kMaxTextureSide))) {
        ZEM::Log(ZEM::LogLevel::Error, "Textue not load %s\n", path ? path : "");
        return defaultTexture;
    }
    return AddLoaded(img.w, img.h, std::move(img.pixels));
}

unsigned long ZEMGFX::TextureLoadZip(const char* pack, const char* name, const char* password) {
    const char* p = pack ? pack : "";
    const char* n = name ? name : "";
    if (ifile.ZipOpen(pack) != 1) {
        ZEM::Log(ZEM::LogLevel::Error, "Zip open failed zip %s ! name %s ! pas %s\n", p, n, MaskSecret(password).c_str());
        ZEM::Log(ZEM::LogLevel::Error, "Zip textue not load 1 %s\n", n);
        return defaultTexture;
    }
    if (ifile.ZipFindFile(name) != 1) {
        ZEM::Log(ZEM::LogLevel::Error, "Zip find fail %s %s %s\n", p, n, MaskSecret(password).c_str());
        ifile.ZipClearData();
        ifile.ZipCloze();
        ZEM::Log(ZEM::LogLevel::Error, "Zip textue not load 3 %s\n", n);
        return defaultTexture;
    }
    if (ifile.ZipReadFile(password) != 1) {
        ifile.ZipClearData();
        ifile.ZipCloze();
        return defaultTexture;
    }
    DecodedImage img;
    bool ok = DecodeImage(ifile.GetReadBuffer(), static_cast<size_t>(ifile.GetReadSize()), img,
                          std::min(imageSideLimit, kMaxTextureSide));
    ifile.ZipClearData();
    ifile.ZipCloze();
    if (!ok) {
        ZEM::Log(ZEM::LogLevel::Error, "Zip textue not load 2 %s\n", n);
        return defaultTexture;
    }
    return AddLoaded(img.w, img.h, std::move(img.pixels));
}

unsigned long ZEMGFX::TextureCreateRegion(unsigned long page, int x, int y, int w, int h) {
    unsigned long handle = store.AddRegion(page, x, y, w, h);
    if (!handle) return 0;
    std::lock_guard<std::mutex> lock(infoMutex);
    lastTextureSize = JST::iPOINT(w, h);
    lastTexture = handle;
    return handle;
}

int ZEMGFX::TextureFree(unsigned long tex) {
    unsigned int name = 0;
    if (store.Free(tex, name) != 0) return -1;
    if (!name) return 0;
    if (OnGlThread()) {
        TexturesChanged();
        for (int i = 0; i < unitCount; ++i)
            if (unitTex[i] == name) {
                FlushQueue();
                break;
            }
        glDeleteTextures(1, &name);
    } else {
        std::lock_guard<std::mutex> lock(infoMutex);
        pendingDeletes.push_back(name);
    }
    return 0;
}

void ZEMGFX::DeletePendingTextures() {
    std::vector<unsigned int> names;
    {
        std::lock_guard<std::mutex> lock(infoMutex);
        names.swap(pendingDeletes);
    }
    if (names.empty()) return;
    TexturesChanged();
    glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
}

int ZEMGFX::GetTextureW(unsigned long tex) {
    int w, h;
    return store.Size(tex, w, h) ? w : -1;
}

int ZEMGFX::GetTextureH(unsigned long tex) {
    int w, h;
    return store.Size(tex, w, h) ? h : -1;
}

JST::iPOINT ZEMGFX::GetTextureWH(unsigned long tex) {
    int w, h;
    return store.Size(tex, w, h) ? JST::iPOINT(w, h) : JST::iPOINT(-1, -1);
}

void* ZEMGFX::TextureLock(unsigned long tex) {
    ReadBackReleased(tex);
    int w = 0, h = 0;
    uint32_t* p = store.Lock(tex, w, h);
    if (p) {
        std::lock_guard<std::mutex> lock(infoMutex);
        lastTextureSize = JST::iPOINT(w, h);
    }
    return p;
}

namespace {

// A texture's pixels as the graphics side holds them.
std::vector<uint32_t> ReadTexture(unsigned int name, int w, int h) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    return pixels;
}

} // namespace

void ZEMGFX::ReadBackReleased(unsigned long tex) {
    unsigned long owner = 0;
    int w = 0, h = 0;
    unsigned int name = 0;
    std::vector<unsigned long> pending;
    const bool wholePage = store.NeedsPageReadBack(tex, pending, w, h, name);
    const bool region = !wholePage && store.NeedsRegionReadBack(tex, w, h, name);
    if (!wholePage && !region && !store.NeedsReadBack(tex, owner, w, h, name)) return;
    if (!OnGlThread() || !name) {
        ZEM::Log(ZEM::LogLevel::Error, "Texture %lu is only on the graphics side: not locked off the drawing thread\n", tex);
        return;
    }
    // The queue may still draw from this name; bindings are made again per draw.
    FlushQueue();
    if (wholePage) {
        // Locked whole, the page comes back here for good.
        for (unsigned long r : pending) UploadRegion(r);
        store.MakePageOrdinary(tex, ReadTexture(name, w, h));
    } else if (region) {
        store.RestoreRegionPixels(tex, ReadTexture(name, w, h));
    } else {
        store.RestorePixels(owner, ReadTexture(name, w, h));
    }
}

int ZEMGFX::TextureUnlock(unsigned long tex) {
    if (!store.Unlock(tex)) return -1;
    UploadRegion(tex);
    // A repeated layer must not show the texture's old pixels (see RepeatLayer).
    if (const unsigned int name = store.GlNameOf(tex)) {
        std::lock_guard<std::mutex> lock(infoMutex);
        editedTextures.push_back(name);
    }
    return 0;
}

unsigned long ZEMGFX::GetScreen() {
    if (!OnGlThread()) return sceneTexture;
    // Asked for before the scene ends, the texture gets this frame's scene;
    // asked for later, the window's pixels as they are now (and the next
    // frame draws its scene into the texture again).
    if (sceneDirect && (frameState == 2 || frameState == 3) && !sceneCopied) {
        FlushQueue();
        StopKeepingFrame();
        CopyWindowToScene();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    sceneAsked = true;
    return sceneTexture;
}

void ZEMGFX::SetDirectScene(bool on) { directScene = on; }

unsigned int ZEMGFX::SceneTarget() const {
    if (samples > 1) return msFbo;
    return sceneOk && !sceneDirect ? sceneFbo : 0;
}

void ZEMGFX::CopyWindowToScene() {
    EnsureTargetStorage(sceneTexGl, sceneStored);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo);
    // The window's bottom row first, the texture's top row first: flipped.
    glBlitFramebuffer(0, 0, backBuffer.x, backBuffer.y, 0, backBuffer.y, backBuffer.x, 0, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    sceneCopied = true;
}

JST::iPOINT ZEMGFX::GetLastTextureSize() const {
    std::lock_guard<std::mutex> lock(infoMutex);
    return lastTextureSize;
}

unsigned long ZEMGFX::GetLastTexture() const {
    std::lock_guard<std::mutex> lock(infoMutex);
    return lastTexture;
}

// ---------------------------------------------------------------- state

int ZEMGFX::SetBlendMode(int mode) {
    if (mode == blendMode) return 1;
    if (mode < 0 || mode > 5) return 0;
    // Queued drawing keeps the mode it was queued with.
    FlushQueue();
    blendMode = mode;
    // Mode 4 keeps whatever colour rule the previous mode left.
    if (mode != JENUM::BLEND_PARTICLE_ALPHA) colourAdd = mode == JENUM::BLEND_BRIGHTEN;
    return 0;
}

void ZEMGFX::ApplyBlend(int mode) {
    switch (mode) {
    case JENUM::BLEND_ALPHA:
    case JENUM::BLEND_PARTICLE_ALPHA:
        glEnable(GL_BLEND);
        // Alpha gathers coverage, so the scene texture stays opaque where the
        // scene is, and drawing it onto the back buffer changes nothing there.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case JENUM::BLEND_ADD:
    case JENUM::BLEND_BRIGHTEN:
    case JENUM::BLEND_PARTICLE_ADD:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
        break;
    default:  // 0, and nothing set yet: src replaces dst
        glDisable(GL_BLEND);
        break;
    }
}

void ZEMGFX::SetAnisotropic(bool on) {
    if (GetBackWidth() != backBuffer.x && GetBackHeight() != backBuffer.y) on = true;
    if (on == filterSmooth) return;
    FlushQueue();
    filterSmooth = on;
    if (glReady && OnGlThread()) ApplyFilter();
}

void ZEMGFX::ApplyFilter() { ApplySampler(filterSmooth, maxAnisotropy); }

void ZEMGFX::ApplySampler(bool smooth, float anisotropy) {
    if (!sampler) return;
    GLint f = smooth ? GL_LINEAR : GL_NEAREST;
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, f);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, f);
    if (anisotropySupported)
        glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, smooth ? anisotropy : 1.0f);
}

// ---------------------------------------------------------------- drawing

uint32_t ZEMGFX::UnitFor(unsigned int glName) {
    if (!glName) return kNoTexture;
    for (int i = unitCount - 1; i >= 0; --i)
        if (unitTex[i] == glName) return static_cast<uint32_t>(i);
    if (unitCount == maxUnits) FlushQueue();
    unitTex[unitCount] = glName;
    return static_cast<uint32_t>(unitCount++);
}

void ZEMGFX::Begin(Prim p, size_t count) {
    if (!vertices.empty() && (batchPrim != p || vertices.size() + count > kMaxQuadsPerDraw * 4u)) FlushQueue();
    batchPrim = p;
}

void ZEMGFX::Flush() {
    FlushDrawing();
    StopKeepingFrame();
}

void ZEMGFX::FlushDrawing() {
    FlushQueue();
    StopRecording();
}

ZEMGFX::Batch ZEMGFX::CurrentBatch() const {
    Batch b;
    b.prim = batchPrim;
    b.blend = blendMode;
    b.add = colourAdd;
    b.smooth = filterSmooth;
    b.anisotropy = maxAnisotropy;
    b.units = unitCount;
    std::copy_n(unitTex, unitCount, b.unitTex);
    return b;
}

void ZEMGFX::FlushQueue() {
    if (vertices.empty() || !OnGlThread()) {
        vertices.clear();
        unitCount = 0;
        return;
    }
    Batch b = CurrentBatch();
    HashBatch(b, vertices.data(), vertices.size() * sizeof(Vertex));
    if (recording) {
        b.first = layerNow.vertices.size();
        b.count = vertices.size();
        layerNow.vertices.insert(layerNow.vertices.end(), vertices.begin(), vertices.end());
        layerNow.batches.push_back(b);
    } else {
        b.count = vertices.size();
        DrawToScene(b, vertices.data(), false);
    }
    vertices.clear();
    unitCount = 0;
}

namespace {

// Folds bytes into h eight at a time (a multiply-rotate mix: fast, and any
// change of a vertex changes the result but for a chance of 2^-64).
uint64_t Fold(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    auto mix = [&h](uint64_t w) {
        h ^= w * 0x9E3779B97F4A7C15ull;
        h = (h << 27 | h >> 37) * 0xC2B2AE3D27D4EB4Full;
    };
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        mix(w);
    }
    uint64_t tail = bytes;
    for (; i < bytes; ++i) tail = tail << 8 | p[i];
    mix(tail);
    return h;
}

} // namespace

void ZEMGFX::HashBatch(const Batch& b, const void* data, size_t bytes) {
    const int32_t state[] = {static_cast<int32_t>(b.prim), b.blend, b.add, b.smooth, b.units};
    frameHash = Fold(frameHash, state, sizeof state);
    frameHash = Fold(frameHash, &b.anisotropy, sizeof b.anisotropy);
    frameHash = Fold(frameHash, b.unitTex, sizeof(unsigned int) * static_cast<size_t>(b.units));
    frameHash = Fold(frameHash, data, bytes);
}

// withFilter: replayed batches set the filter they were queued with; live
// ones already have it (SetAnisotropic applies it at once).
void ZEMGFX::SubmitBatch(const Batch& b, const Vertex* v, bool withFilter) {
    ApplyBlend(b.blend);
    if (withFilter) ApplySampler(b.smooth, b.anisotropy);
    glUseProgram(quadProgram);
    if (uniformAdd != b.add) {
        glUniform1i(quadAddLoc, b.add ? 1 : 0);
        uniformAdd = b.add;
    }
    for (int i = 0; i < b.units; ++i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, b.unitTex[i]);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.count * sizeof(Vertex)), v, GL_STREAM_DRAW);
    if (b.prim == Prim::Triangles)
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    else
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(b.count));
    ++drawCalls;
}

// ---------------------------------------------------------------- the cached layer

bool ZEMGFX::Batch::SameState(const Batch& o) const {
    return prim == o.prim && blend == o.blend && add == o.add && smooth == o.smooth &&
           anisotropy == o.anisotropy && units == o.units && std::equal(unitTex, unitTex + units, o.unitTex);
}

bool ZEMGFX::Batch::SameDraw(const Batch& o) const { return SameState(o) && first == o.first && count == o.count; }

bool ZEMGFX::LayerRecord::Same(const LayerRecord& o) const {
    if (clearColour != o.clearColour || batches.size() != o.batches.size() ||
        vertices.size() != o.vertices.size())
        return false;
    for (size_t i = 0; i < batches.size(); ++i)
        if (!batches[i].SameDraw(o.batches[i])) return false;
    // Vertex is six 4-byte fields, no padding: bytes compare exactly.
    return vertices.empty() ||
           std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(Vertex)) == 0;
}

void ZEMGFX::SetLayerCache(bool on) { layerCache = on; }

void ZEMGFX::TexturesChanged() {
    frameDirty = true;
    layerKeptValid = layerInTexture = false;
    layerEndNow.known = layerEndPrev.known = false;
    StopRecording();
    // A kept frame's quads would show the new pixels, and a name may come
    // back for another texture: whole frames until this one is shown.
    StopKeepingFrame();
    framePrevValid = false;
}

void ZEMGFX::DrawLayerRecord(const LayerRecord& r, bool toScene) {
    for (const Batch& b : r.batches) {
        if (toScene)
            DrawToScene(b, r.vertices.data() + b.first, true);
        else
            SubmitBatch(b, r.vertices.data() + b.first, true);
    }
    ApplyFilter();
}

void ZEMGFX::StopRecording() {
    if (!recording) return;
    recording = false;
    DrawLayerRecord(layerNow, true);
    layerNow.Clear();
}

void ZEMGFX::CopyLayerToScene() {
    const float w = static_cast<float>(backBuffer.x), h = static_cast<float>(backBuffer.y);
    // In back-buffer pixels, texel for pixel, unblended: the scene becomes
    // exactly what drawing the layer there would have made it.
    const Vertex quad[4] = {{0, 0, 0, 0, 0xFFFFFFFFu, 0},
                            {0, h, 0, 1, 0xFFFFFFFFu, 0},
                            {w, h, 1, 1, 0xFFFFFFFFu, 0},
                            {w, 0, 1, 0, 0xFFFFFFFFu, 0}};
    Batch b;
    b.blend = JENUM::BLEND_OPAQUE;
    b.units = 1;
    b.unitTex[0] = layerTexGl;
    b.count = 4;
    DrawToScene(b, quad, true);
    ApplyFilter();
}

void ZEMGFX::EndLayer() {
    if (frameState != 1 || !OnGlThread()) return;
    layerEnded = true;  // the next frame records its layer
    if (layerRepeated) return;
    FlushQueue();
    layerEndNow = LayerEnd{true, frameNow.batches.size(), frameNow.vertices.size(), frameNow.points.size(), frameHash,
                           {}};
    if (recording)
        NoteLayerTextures(layerNow.batches, layerNow.batches.size());
    else if (keepingFrame)
        NoteLayerTextures(frameNow.batches, frameNow.batches.size());
    else
        layerEndNow.known = false;  // drawn and gone: nothing to repeat from
    if (layerRepeatAsked && layerEndPrev.known && frameHash != layerEndPrev.hash) {
        ++layerRepeatMismatches;
        ZEM::Log(ZEM::LogLevel::Error, "Layer asked to repeat differs from the last frame's (%d so far)\n",
                 layerRepeatMismatches);
    }
    if (!recording) return;
    recording = false;
    layerRecordedNow = true;
    const bool same = layerKeptValid && layerNow.Same(layerKept);
    if (!same) {
        // Changed: drawn straight into the scene. A layer that changes every
        // frame (a pulsing hint) never pays for the texture and the copy.
        DrawLayerRecord(layerNow, true);
        std::swap(layerKept, layerNow);
        layerKeptValid = true;
        layerInTexture = false;
        layerNow.Clear();
        return;
    }
    if (layerInTexture)
        layerReused = true;
    else
        PutLayerInTexture(layerNow);  // the second frame alike: kept for the frames after
    layerNow.Clear();
    CopyLayerToScene();
}

void ZEMGFX::PutLayerInTexture(const LayerRecord& r) {
    EnsureTargetStorage(layerTexGl, layerStored);
    // Top row first like every texture, whichever way the scene goes.
    glBindFramebuffer(GL_FRAMEBUFFER, layerFbo);
    if (sceneDirect) SetProjection(true);
    ClearTo(r.clearColour);
    DrawLayerRecord(r, false);
    glBindFramebuffer(GL_FRAMEBUFFER, SceneTarget());
    if (sceneDirect) SetProjection(false);
    layerInTexture = true;
}

void ZEMGFX::NoteLayerTextures(const std::vector<Batch>& batches, size_t count) {
    std::vector<unsigned int>& t = layerEndNow.textures;
    t.clear();
    for (size_t i = 0; i < count; ++i) t.insert(t.end(), batches[i].unitTex, batches[i].unitTex + batches[i].units);
    std::sort(t.begin(), t.end());
    t.erase(std::unique(t.begin(), t.end()), t.end());
    // Drawn now: what was written before reached the graphics side.
    std::lock_guard<std::mutex> lock(infoMutex);
    editedTextures.clear();
}

bool ZEMGFX::LayerTexturesEdited() {
    std::lock_guard<std::mutex> lock(infoMutex);
    for (unsigned int name : editedTextures)
        if (std::binary_search(layerEndPrev.textures.begin(), layerEndPrev.textures.end(), name)) return true;
    return false;
}

bool ZEMGFX::RepeatLayer() {
    if (frameState != 1 || !OnGlThread() || layerEnded || !layerEndPrev.known) return false;
    FlushQueue();
    const bool can = (keepingFrame ? CanRepeatKeptLayer() : recording && CanRepeatRecordedLayer()) &&
                     !LayerTexturesEdited();
    if (layerRepeatCheck) {
        // Drawn as usual; EndLayer compares it with the last frame's.
        layerRepeatAsked = can;
        return false;
    }
    if (!can) return false;
    if (keepingFrame)
        RepeatKeptLayer();
    else
        RepeatRecordedLayer();
    {
        // None of them was the layer's.
        std::lock_guard<std::mutex> lock(infoMutex);
        editedTextures.clear();
    }
    frameHash = layerEndPrev.hash;
    layerEndNow = layerEndPrev;
    layerRepeated = layerEnded = true;
    return true;
}

namespace {

// Whether the first n batches and the vertices they hold are alike in the
// two records.
template <class Record>
bool SameStart(const Record& now, const Record& before, size_t n) {
    if (n > before.batches.size() || now.vertices.size() > before.vertices.size()) return false;
    for (size_t i = 0; i < n; ++i)
        if (!now.batches[i].SameDraw(before.batches[i])) return false;
    return now.vertices.empty() ||
           std::memcmp(now.vertices.data(), before.vertices.data(), now.vertices.size() * sizeof(now.vertices[0])) == 0;
}

} // namespace

bool ZEMGFX::CanRepeatKeptLayer() const {
    const LayerEnd& e = layerEndPrev;
    const FrameRecord &now = frameNow, &before = framePrev;
    if (!framePrevValid || now.clearColour != before.clearColour || e.batches > before.batches.size() ||
        e.vertices > before.vertices.size() || e.points > before.points.size())
        return false;
    const size_t nb = now.batches.size(), nv = now.vertices.size(), np = now.points.size();
    if (nb > e.batches || nv > e.vertices || np > e.points || !SameStart(now, before, nb)) return false;
    return np == 0 || std::memcmp(now.points.data(), before.points.data(), np * sizeof(PointVertex)) == 0;
}

void ZEMGFX::RepeatKeptLayer() {
    const LayerEnd& e = layerEndPrev;
    FrameRecord &now = frameNow, &before = framePrev;
    const auto from = [](size_t n) { return static_cast<long>(n); };
    now.batches.insert(now.batches.end(), before.batches.begin() + from(now.batches.size()),
                       before.batches.begin() + from(e.batches));
    now.vertices.insert(now.vertices.end(), before.vertices.begin() + from(now.vertices.size()),
                        before.vertices.begin() + from(e.vertices));
    now.points.insert(now.points.end(), before.points.begin() + from(now.points.size()),
                      before.points.begin() + from(e.points));
}

bool ZEMGFX::CanRepeatRecordedLayer() const {
    return layerKeptValid && layerKeptIsLast && layerNow.clearColour == layerKept.clearColour &&
           SameStart(layerNow, layerKept, layerNow.batches.size());
}

void ZEMGFX::RepeatRecordedLayer() {
    recording = false;
    layerRecordedNow = true;
    layerNow.Clear();
    if (layerInTexture)
        layerReused = true;
    else
        PutLayerInTexture(layerKept);
    CopyLayerToScene();
}

void ZEMGFX::RenderZEM4(ZEM4* q, float x, float y, float sx, float sy, float angle, int hx, int hy) {
    if (!q || !Drawing()) return;
    if (sy == 0.0f) sy = sx;
    float width = q->x3 - q->x0, height = q->y1 - q->y0;
    float left = -hx * sx, top = -hy * sy, right = (width - hx) * sx, bottom = (height - hy) * sy;
    float px[4] = {left, left, right, right}, py[4] = {top, bottom, bottom, top};
    if (angle != 0.0f) {
        float c = std::cos(angle), s = std::sin(angle);
        for (int i = 0; i < 4; ++i) {
            float rx = px[i] * c - py[i] * s, ry = py[i] * c + px[i] * s;
            px[i] = rx;
            py[i] = ry;
        }
    }
    SetBlendMode(q->blend);
    TextureStore::TexelMap map;
    unsigned int name = PrepareTexture(q->tex, &map);
    float uv[4][2] = {{q->u0, q->v0}, {q->u1, q->v1}, {q->u2, q->v2}, {q->u3, q->v3}};
    if (!TrimToOpaque(map, q->blend, px, py, uv)) return;
    Begin(Prim::Triangles, 4);
    uint32_t unit = UnitFor(name);
    for (int i = 0; i < 4; ++i) {
        Vertex v;
        world.Apply(px[i] + x, py[i] + y, v.x, v.y);
        v.u = map.u0 + uv[i][0] * map.su;
        v.v = map.v0 + uv[i][1] * map.sv;
        v.colour = q->colour;
        v.unit = unit;
        vertices.push_back(v);
    }
}

bool ZEMGFX::TrimToOpaque(const TextureStore::TexelMap& map, int blend, float px[4], float py[4],
                          float uv[4][2]) const {
    const bool whole = map.ou0 <= 0.0f && map.ov0 <= 0.0f && map.ou1 >= 1.0f && map.ov1 >= 1.0f;
    // Only where transparent texels change nothing: blending by their alpha,
    // filtering that reaches no further than the margin, and no repeats.
    const bool blended = blend == JENUM::BLEND_ALPHA || blend == JENUM::BLEND_PARTICLE_ALPHA ||
                         blend == JENUM::BLEND_ADD || blend == JENUM::BLEND_BRIGHTEN ||
                         blend == JENUM::BLEND_PARTICLE_ADD;
    if (!trimOpaque || whole || !blended || (filterSmooth && maxAnisotropy > 1.0f)) return true;
    // The quad's texels run along its sides: u from corner 0 to 3, v from 0 to 1.
    const float ua = uv[0][0], ub = uv[3][0], va = uv[0][1], vb = uv[1][1];
    if (uv[1][0] != ua || uv[2][0] != ub || uv[3][1] != va || uv[2][1] != vb || ua == ub || va == vb) return true;
    for (const auto& t : {ua, ub, va, vb})
        if (t < 0.0f || t > 1.0f) return true;
    // The share of each side that shows something.
    auto part = [](float a, float b, float lo, float hi, float& s0, float& s1) {
        s0 = (lo - a) / (b - a);
        s1 = (hi - a) / (b - a);
        if (s0 > s1) std::swap(s0, s1);
        s0 = std::max(s0, 0.0f);
        s1 = std::min(s1, 1.0f);
        return s0 < s1;
    };
    float s0, s1, t0, t1;
    if (!part(ua, ub, map.ou0, map.ou1, s0, s1) || !part(va, vb, map.ov0, map.ov1, t0, t1)) return false;
    if (s0 <= 0.0f && s1 >= 1.0f && t0 <= 0.0f && t1 >= 1.0f) return true;
    // Corners 0..3: (s, t) = (0, 0), (0, 1), (1, 1), (1, 0); positions and
    // texels both move along the sides, so what is drawn stays where it was.
    const float ex = px[3] - px[0], ey = py[3] - py[0];  // along u
    const float fx = px[1] - px[0], fy = py[1] - py[0];  // along v
    const float ox = px[0], oy = py[0];
    const float ss[4] = {s0, s0, s1, s1}, ts[4] = {t0, t1, t1, t0};
    for (int i = 0; i < 4; ++i) {
        px[i] = ox + ss[i] * ex + ts[i] * fx;
        py[i] = oy + ss[i] * ey + ts[i] * fy;
        uv[i][0] = ua + ss[i] * (ub - ua);
        uv[i][1] = va + ts[i] * (vb - va);
    }
    return true;
}

void ZEMGFX::RenderLine(float x1, float y1, float x2, float y2, unsigned long colour) {
    if (!Drawing()) return;
    Begin(Prim::Lines, 2);
    Vertex a{}, b{};
    world.Apply(x1, y1, a.x, a.y);
    world.Apply(x2, y2, b.x, b.y);
    // Through the middle of the pixels, so a line at y = 10 fills row 10.
    a.x += 0.5f, a.y += 0.5f, b.x += 0.5f, b.y += 0.5f;
    a.colour = b.colour = static_cast<uint32_t>(colour);
    a.unit = b.unit = kNoTexture;
    vertices.push_back(a);
    vertices.push_back(b);
}

void ZEMGFX::RenderBox(float x1, float y1, float x2, float y2, unsigned long border, unsigned long fill) {
    if (!Drawing()) return;
    Begin(Prim::Triangles, 4);
    const float px[4] = {x1, x1, x2, x2}, py[4] = {y1, y2, y2, y1};
    for (int i = 0; i < 4; ++i) {
        Vertex v{};
        world.Apply(px[i], py[i], v.x, v.y);
        v.colour = static_cast<uint32_t>(fill);
        v.unit = kNoTexture;
        vertices.push_back(v);
    }
    RenderLine(x1, y1, x1, y2, border);
    RenderLine(x1, y1, x2, y1, border);
    RenderLine(x1, y2, x2, y2, border);
    RenderLine(x2, y1, x2, y2, border);
}

float ZEMGFX::PointDiameter(float size, float x, float y) const {
    // Points are drawn as by a camera at distance d = (H / 2) / tan(pi / 8)
    // from the screen: a point of size s covers H s / D pixels, D its
    // distance from the eye, so points shrink a little towards the corners.
    float lw = static_cast<float>(GetBackWidth()), lh = static_cast<float>(GetBackHeight());
    float d = (lh + 1.0f) / 2.0f / std::tan(3.14159265f / 8.0f);
    float dx = x - (lw + 1.0f) / 2.0f, dy = y - (lh + 1.0f) / 2.0f;
    float dist = std::sqrt(dx * dx + dy * dy + d * d);
    // Point sizes are screen pixels: a logical screen shown larger does not
    // make its particles larger.
    return std::max(0.0f, lh * size / dist);
}

void ZEMGFX::RenderJPARTIC(ZEMPARTICSYS* s) {
    if (!s || !s->particles || !Drawing()) return;
    FlushDrawing();
    SetBlendMode(s->blendMode);
    unsigned int name = PrepareTexture(s->texture);
    float size = static_cast<float>(s->size) * s->scale;
    points.clear();
    for (ZEMPARTICLE* p = s->particles; p; p = p->next) {
        if (!p->alive) continue;
        PointVertex v;
        world.Apply(p->x, p->y, v.x, v.y);
        v.size = PointDiameter(size, p->x, p->y);
        v.colour = p->color;
        points.push_back(v);
    }
    if (points.empty() || !OnGlThread()) return;
    Batch b;
    b.prim = Prim::Points;
    b.blend = blendMode;
    b.add = colourAdd;
    b.smooth = filterSmooth;
    b.anisotropy = maxAnisotropy;
    b.units = 1;
    b.unitTex[0] = name ? name : PrepareTexture(defaultTexture);
    b.count = points.size();
    HashBatch(b, points.data(), points.size() * sizeof(PointVertex));
    DrawPointsToScene(b, points.data());
}

void ZEMGFX::SubmitPoints(const Batch& b, const PointVertex* p) {
    ApplyBlend(b.blend);
    glUseProgram(pointProgram);
    glUniform1i(pointAddLoc, b.add ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, b.unitTex[0]);
    glBindVertexArray(pointVao);
    glBindBuffer(GL_ARRAY_BUFFER, pointVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.count * sizeof(PointVertex)), p, GL_STREAM_DRAW);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(b.count));
    ++drawCalls;
}

} // namespace ZEM
