// The renderer's frames shown in part (see ZEMGFX::SetPartialPresent): a
// frame drawn into the window is kept until its end, compared with the one
// before, and drawn and shown only where the two differ.
#include "render/ZEMGFX.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace ZEM {

void ZEMGFX::SetPartialPresent(bool on) {
    partialPresent = on;
    framePrevValid = false;
}

void ZEMGFX::DrawToScene(const Batch& b, const Vertex* v, bool withFilter) {
    if (!keepingFrame) {
        SubmitBatch(b, v, withFilter);
        return;
    }
    Batch kept = b;
    kept.first = frameNow.vertices.size();
    for (size_t i = 0; i < b.count; ++i) kept.bounds.Add(v[i].x, v[i].y, v[i].x, v[i].y);
    frameNow.vertices.insert(frameNow.vertices.end(), v, v + b.count);
    frameNow.batches.push_back(kept);
}

void ZEMGFX::DrawPointsToScene(const Batch& b, const PointVertex* p) {
    if (!keepingFrame) {
        SubmitPoints(b, p);
        return;
    }
    Batch kept = b;
    kept.first = frameNow.points.size();
    for (size_t i = 0; i < b.count; ++i) AddPoint(p[i], kept.bounds);
    frameNow.points.insert(frameNow.points.end(), p, p + b.count);
    frameNow.batches.push_back(kept);
}

void ZEMGFX::StopKeepingFrame() {
    if (!keepingFrame) return;
    keepingFrame = false;
    // The queue is drawn after what was kept before it.
    std::vector<Vertex> queued;
    queued.swap(vertices);
    DrawKeptFrame(Area{0, 0, backBuffer.x, backBuffer.y});
    vertices.swap(queued);
    frameNow.Clear();
    // Presented by a swap: the frame after is drawn whole.
    framePrevValid = false;
}

// Batches alike at the start and at the end of the two runs are skipped;
// the primitives between are compared one by one (see
// AddPrimitiveDifferences).
void ZEMGFX::AddDifferences(const BatchRun& a, const BatchRun& b, Boxes& d) {
    auto same = [&](size_t i, size_t j) {
        const Batch &x = a.batches[i], &y = b.batches[j];
        if (!x.SameState(y) || x.count != y.count) return false;
        if (x.prim == Prim::Points)
            return std::memcmp(a.points + x.first, b.points + y.first, x.count * sizeof(PointVertex)) == 0;
        return std::memcmp(a.vertices + x.first, b.vertices + y.first, x.count * sizeof(Vertex)) == 0;
    };
    size_t ha = a.from, hb = b.from, ta = a.to, tb = b.to;
    while (ha < ta && hb < tb && same(ha, hb)) ++ha, ++hb;
    while (ta > ha && tb > hb && same(ta - 1, tb - 1)) --ta, --tb;
    if (ha < ta || hb < tb) AddPrimitiveDifferences(a, ha, ta, b, hb, tb, d);
}

size_t ZEMGFX::PrimitiveSize(Prim p) { return p == Prim::Triangles ? 4 : p == Prim::Lines ? 2 : 1; }

bool ZEMGFX::SamePrimitive(const BatchRun& a, size_t i, size_t n, const BatchRun& b, size_t j, size_t m) {
    const Batch &x = a.batches[i], &y = b.batches[j];
    if (!x.SameState(y)) return false;
    const size_t step = PrimitiveSize(x.prim);
    if (x.prim == Prim::Points)
        return std::memcmp(a.points + x.first + n, b.points + y.first + m, sizeof(PointVertex)) == 0;
    return std::memcmp(a.vertices + x.first + n, b.vertices + y.first + m, step * sizeof(Vertex)) == 0;
}

// A point sprite covers its size around its middle.
void ZEMGFX::AddPoint(const PointVertex& p, Bounds& d) {
    const float rad = p.size / 2.0f + 1.0f;
    d.Add(p.x - rad, p.y - rad, p.x + rad, p.y + rad);
}

void ZEMGFX::AddPrimitiveBox(const BatchRun& r, size_t i, size_t n, Boxes& d) {
    Bounds q;
    AddPrimitive(r, i, n, q);
    d.insert(d.end(), {q.x0, q.y0, q.x1, q.y1});
}

void ZEMGFX::AddPrimitive(const BatchRun& r, size_t i, size_t n, Bounds& d) {
    const Batch& b = r.batches[i];
    if (b.prim == Prim::Points) {
        AddPoint(r.points[b.first + n], d);
        return;
    }
    const size_t step = PrimitiveSize(b.prim);
    for (size_t j = 0; j < step; ++j) {
        const Vertex& v = r.vertices[b.first + n + j];
        d.Add(v.x, v.y, v.x, v.y);
    }
}

namespace {

// The primitives of a sequence a[0, n) missing from a longest sequence it
// shares with b[0, m), and those of b missing from it (Myers' greedy
// difference). Gives up, false, past maxEdits or when the comparisons
// would run past a few per primitive.
template <class Same>
bool ShortestEdit(size_t n, size_t m, Same same, int maxEdits, std::vector<size_t>& onlyA, std::vector<size_t>& onlyB) {
    const long N = static_cast<long>(n), M = static_cast<long>(m);
    const long limit = std::min<long>(N + M, maxEdits);
    if (std::labs(N - M) > limit) return false;
    const long off = limit + 1;
    std::vector<long> v(static_cast<size_t>(2 * limit + 3), 0);
    std::vector<std::vector<long>> trace;
    long budget = 8 * (N + M) + 1024;
    for (long e = 0; e <= limit; ++e) {
        trace.push_back(v);
        for (long k = -e; k <= e; k += 2) {
            long x = (k == -e || (k != e && v[off + k - 1] < v[off + k + 1])) ? v[off + k + 1] : v[off + k - 1] + 1;
            long y = x - k;
            while (x < N && y < M && same(static_cast<size_t>(x), static_cast<size_t>(y))) {
                ++x, ++y;
                if (--budget < 0) return false;
            }
            v[off + k] = x;
            if (--budget < 0) return false;
            if (x < N || y < M) continue;
            // Back from the end: each step one primitive only in a or only in b.
            for (long s = e; s > 0; --s) {
                const std::vector<long>& w = trace[static_cast<size_t>(s)];
                const long kk = x - y;
                const bool down = kk == -s || (kk != s && w[off + kk - 1] < w[off + kk + 1]);
                const long pk = down ? kk + 1 : kk - 1;
                const long px = w[off + pk], py = px - pk;
                if (down)
                    onlyB.push_back(static_cast<size_t>(py));
                else
                    onlyA.push_back(static_cast<size_t>(px));
                x = px, y = py;
            }
            return true;
        }
    }
    return false;
}

} // namespace

// The particles of the two stretches, emitter by emitter in drawing order:
// a particle that moved, came or went counts where it was and where it is.
void ZEMGFX::AddPointDifferences(const BatchRun& a, size_t ha, size_t ta, const BatchRun& b, size_t hb, size_t tb,
                                 Boxes& d) {
    auto points = [](const BatchRun& r, size_t from, size_t to) {
        std::vector<size_t> out;
        for (size_t i = from; i < to; ++i)
            if (r.batches[i].prim == Prim::Points) out.push_back(i);
        return out;
    };
    const std::vector<size_t> qa = points(a, ha, ta), qb = points(b, hb, tb);
    for (size_t k = 0; k < std::max(qa.size(), qb.size()); ++k) {
        const size_t na = k < qa.size() ? a.batches[qa[k]].count : 0;
        const size_t nb = k < qb.size() ? b.batches[qb[k]].count : 0;
        for (size_t n = 0; n < std::max(na, nb); ++n) {
            if (n < na && n < nb && SamePrimitive(a, qa[k], n, b, qb[k], n)) continue;
            if (n < na) AddPrimitiveBox(a, qa[k], n, d);
            if (n < nb) AddPrimitiveBox(b, qb[k], n, d);
        }
    }
}

// Pixels are the same wherever the two frames draw the same primitives in
// the same order: only primitives outside a longest sequence the two share
// change anything. Past a few dozen such primitives, everything between the
// primitives alike at the start and at the end counts.
void ZEMGFX::AddPrimitiveDifferences(const BatchRun& a, size_t ha, size_t ta, const BatchRun& b, size_t hb,
                                     size_t tb, Boxes& d) {
    AddPointDifferences(a, ha, ta, b, hb, tb, d);
    // Every quad and line of the two stretches, as (batch, first vertex).
    // Particles are compared apart: dozens of them move every frame, and
    // among the quads they would use up the edits the comparison allows.
    auto list = [](const BatchRun& r, size_t from, size_t to) {
        std::vector<std::pair<size_t, size_t>> out;
        for (size_t i = from; i < to; ++i) {
            if (r.batches[i].prim == Prim::Points) continue;
            const size_t step = PrimitiveSize(r.batches[i].prim);
            for (size_t n = 0; n + step <= r.batches[i].count; n += step) out.emplace_back(i, n);
        }
        return out;
    };
    const auto pa = list(a, ha, ta), pb = list(b, hb, tb);
    auto same = [&](size_t i, size_t j) {
        return SamePrimitive(a, pa[i].first, pa[i].second, b, pb[j].first, pb[j].second);
    };
    size_t head = 0, ea = pa.size(), eb = pb.size();
    while (head < ea && head < eb && same(head, head)) ++head;
    while (ea > head && eb > head && same(ea - 1, eb - 1)) --ea, --eb;
    std::vector<size_t> onlyA, onlyB;
    constexpr int kMaxEdits = 64;
    if (ShortestEdit(
            ea - head, eb - head, [&](size_t i, size_t j) { return same(head + i, head + j); }, kMaxEdits, onlyA,
            onlyB)) {
        for (size_t k : onlyA) AddPrimitiveBox(a, pa[head + k].first, pa[head + k].second, d);
        for (size_t k : onlyB) AddPrimitiveBox(b, pb[head + k].first, pb[head + k].second, d);
        return;
    }
    for (size_t k = head; k < ea; ++k) AddPrimitiveBox(a, pa[k].first, pa[k].second, d);
    for (size_t k = head; k < eb; ++k) AddPrimitiveBox(b, pb[k].first, pb[k].second, d);
}

namespace {

using Area = ZEMGFX::Area;

long Pixels(const Area& a) { return a.Empty() ? 0 : static_cast<long>(a.x1 - a.x0) * (a.y1 - a.y0); }

Area Join(const Area& a, const Area& b) {
    return Area{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool Near(const Area& a, const Area& b, int gap) {
    return a.x0 <= b.x1 + gap && b.x0 <= a.x1 + gap && a.y0 <= b.y1 + gap && b.y0 <= a.y1 + gap;
}

// Joins every two areas within gap of each other until none are; then,
// past most, the pair whose join adds the fewest pixels.
void JoinClose(std::vector<Area>& areas, int gap, size_t most) {
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < areas.size() && !joined; ++i)
            for (size_t j = i + 1; j < areas.size() && !joined; ++j)
                if (Near(areas[i], areas[j], gap)) {
                    areas[i] = Join(areas[i], areas[j]);
                    areas.erase(areas.begin() + static_cast<long>(j));
                    joined = true;
                }
    }
    while (areas.size() > most) {
        size_t bi = 0, bj = 1;
        long best = -1;
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j) {
                long added = Pixels(Join(areas[i], areas[j])) - Pixels(areas[i]) - Pixels(areas[j]);
                if (best < 0 || added < best) best = added, bi = i, bj = j;
            }
        areas[bi] = Join(areas[bi], areas[bj]);
        areas.erase(areas.begin() + static_cast<long>(bj));
        // A join may now reach a third area.
        JoinClose(areas, gap, areas.size());
    }
}

} // namespace

std::vector<ZEMGFX::Area> ZEMGFX::JoinAreas(const std::vector<float>& boxes, int w, int h, int gap) {
    // Stretches go into a working list as they come, each into the first
    // area close to it; the list is kept short so this stays linear.
    constexpr size_t kWorking = 32;
    std::vector<Area> areas;
    for (size_t i = 0; i + 4 <= boxes.size(); i += 4) {
        // Lines are drawn through pixel middles, filtering reaches half a
        // texel out: one pixel to spare.
        Area a{std::max(0, static_cast<int>(std::floor(boxes[i])) - 1),
               std::max(0, static_cast<int>(std::floor(boxes[i + 1])) - 1),
               std::min(w, static_cast<int>(std::ceil(boxes[i + 2])) + 1),
               std::min(h, static_cast<int>(std::ceil(boxes[i + 3])) + 1)};
        if (a.Empty()) continue;
        bool placed = false;
        for (Area& b : areas)
            if (Near(a, b, gap)) {
                b = Join(a, b);
                placed = true;
                break;
            }
        if (placed) continue;
        areas.push_back(a);
        if (areas.size() > kWorking) JoinClose(areas, gap, kWorking / 2);
    }
    JoinClose(areas, gap, kMaxAreas);
    return areas;
}

long ZEMGFX::GetPresentedPixelsLastFrame() const {
    long n = 0;
    for (const Area& a : presentedAreas) n += Pixels(a);
    return n;
}

// Where the frame kept now differs from the one before, as a few
// rectangles; the whole back buffer when they would cover most of it
// anyway (one pass draws it cheaper than several).
std::vector<ZEMGFX::Area> ZEMGFX::Damage() const {
    const Area whole{0, 0, backBuffer.x, backBuffer.y};
    const FrameRecord &a = framePrev, &b = frameNow;
    if (!framePrevValid || a.clearColour != b.clearColour) return {whole};
    Boxes d;
    AddDifferences(BatchRun{a.batches, 0, a.batches.size(), a.vertices.data(), a.points.data()},
                   BatchRun{b.batches, 0, b.batches.size(), b.vertices.data(), b.points.data()}, d);
    constexpr int kGap = 24;
    std::vector<Area> areas = JoinAreas(d, backBuffer.x, backBuffer.y, kGap);
    long covered = 0;
    for (const Area& r : areas) covered += Pixels(r);
    if (areas.size() > 1 && covered * 2 > Pixels(whole)) return {whole};
    return areas;
}

void ZEMGFX::PresentInPart() {
    keepingFrame = false;
    presentedAreas = Damage();
    presentedLastFrame = Area{};
    for (const Area& d : presentedAreas) {
        DrawKeptFrame(d);
        presentedLastFrame = presentedLastFrame.Empty() ? d : Join(presentedLastFrame, d);
    }
    // Shown once all are drawn: each showing waits for the drawing before it.
    for (const Area& d : presentedAreas) presenter.Present(d.x0, backBuffer.y - d.y1, d.x1 - d.x0, d.y1 - d.y0);
    std::swap(framePrev, frameNow);
    frameNow.Clear();
    framePrevValid = true;
}

// The kept frame within the area: cleared there, and every batch with only
// the primitives that reach it (a board of a thousand pieces with one of
// them moved sends a handful of quads).
void ZEMGFX::DrawKeptFrame(const Area& d) {
    glBindFramebuffer(GL_FRAMEBUFFER, SceneTarget());
    glEnable(GL_SCISSOR_TEST);
    // OpenGL counts rows from the bottom.
    glScissor(d.x0, backBuffer.y - d.y1, d.x1 - d.x0, d.y1 - d.y0);
    ClearTo(frameNow.clearColour);
    const float x0 = d.x0 - 1.0f, y0 = d.y0 - 1.0f, x1 = d.x1 + 1.0f, y1 = d.y1 + 1.0f;
    auto outside = [&](const Bounds& q) { return q.x1 < x0 || q.x0 > x1 || q.y1 < y0 || q.y0 > y1; };
    const BatchRun run{frameNow.batches, 0, frameNow.batches.size(), frameNow.vertices.data(), frameNow.points.data()};
    for (size_t i = 0; i < frameNow.batches.size(); ++i) {
        const Batch& b = frameNow.batches[i];
        if (outside(b.bounds)) continue;
        if (b.prim == Prim::Points) {
            ApplySampler(b.smooth, b.anisotropy);
            SubmitPoints(b, frameNow.points.data() + b.first);
            continue;
        }
        const Vertex* v = frameNow.vertices.data() + b.first;
        if (b.bounds.x0 >= x0 && b.bounds.x1 <= x1 && b.bounds.y0 >= y0 && b.bounds.y1 <= y1) {
            SubmitBatch(b, v, true);
            continue;
        }
        const size_t step = PrimitiveSize(b.prim);
        vertices.clear();
        for (size_t k = 0; k + step <= b.count; k += step) {
            Bounds q;
            AddPrimitive(run, i, k, q);
            if (!outside(q)) vertices.insert(vertices.end(), v + k, v + k + step);
        }
        if (vertices.empty()) continue;
        Batch part = b;
        part.count = vertices.size();
        SubmitBatch(part, vertices.data(), true);
    }
    vertices.clear();
    ApplyFilter();
    glDisable(GL_SCISSOR_TEST);
}

} // namespace ZEM
