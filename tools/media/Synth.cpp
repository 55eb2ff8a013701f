/*
 * Synth.cpp renders every sound sample by sample at kRate into fresh buffers. FmTone, Glide, Pluck
 * and NoiseSweep shape their output with AttackDecay and end with FadeOut, while PadTone uses its
 * own envelope. Mix and MixPan add these buffers into a longer track, and Reverb and Normalise
 * then work on the stereo mix in place. WriteOgg encodes the result. Noise, OnePole, BandPass and
 * the reverb's private Comb and AllPass keep state between calls, so each instance must be fed
 * samples in order.
 */
#include "Synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "ImageIO.h"

namespace synth {

// Rounds to the nearest sample, so 0.5 s at 22050 Hz gives 11025 samples.
size_t Samples(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

// MIDI 69 is 440 Hz and each semitone multiplies by 2^(1/12), so note 81 gives 880 Hz.
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Xorshift with shifts 13, 17 and 5; a state of zero would stay zero for ever.
float Noise::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing the 32-bit state by 2^31 gives [0, 2), and subtracting 1 gives [-1, 1).
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// At 1000 Hz, 2π·1000/22050 ≈ 0.285, so a ≈ 1 − e^−0.285 ≈ 0.248.
void OnePole::SetLowPass(double hz) { a = 1.0 - std::exp(-2.0 * kPi * hz / kRate); }

float OnePole::LowPass(float x) {
    // z moves the fraction a of the way toward the input. HighPass calls this too, so it also
    // advances z.
    z += a * (x - z);
    return static_cast<float>(z);
}

// RBJ band-pass with 0 dB peak gain: b1 is zero and so has no field, and every coefficient is
// divided by a0.
void BandPass::Set(double hz, double q) {
    double w = 2 * kPi * hz / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    b0 = alpha / a0;
    b2 = -alpha / a0;
    a1 = -2 * std::cos(w) / a0;
    a2 = (1 - alpha) / a0;
}

float BandPass::Process(float x) {
    // Direct form I: the last two inputs and outputs are kept in x1, x2, y1 and y2.
    double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return static_cast<float>(y);
}

// With a = 0.01 and tau = 0.2, the envelope is 0.5 at t = 0.005 and e^−1 ≈ 0.37 at t = 0.21. If a
// ≤ 0 there is no ramp, and a negative t gives 0.
double AttackDecay(double t, double a, double tau) {
    if (t < 0) return 0;
    double up = a > 0 ? std::min(1.0, t / a) : 1.0;
    return up * std::exp(-std::max(0.0, t - a) / tau);
}

void Mix(Mono& out, const Mono& in, size_t start, float gain) {
    // out grows with zeros to fit in, so Mix never wraps, unlike MixPan.
    if (out.size() < start + in.size()) out.resize(start + in.size(), 0.f);
    for (size_t i = 0; i < in.size(); ++i) out[start + i] += gain * in[i];
}

void MixPan(Stereo& out, const Mono& in, size_t start, float gain, float pan) {
    // Constant-power panning; samples past the end wrap round, so that music
    // rendered for one loop keeps its tails at the loop's start.
    float l = gain * static_cast<float>(std::cos((pan + 1) * kPi / 4)), r = gain * static_cast<float>(std::sin((pan + 1) * kPi / 4));
    // out must not be empty, because every index is taken modulo its size. A pan of −1 puts the
    // whole gain on the left, and 0 puts 0.707 of the gain on each side.
    size_t n = out.size();
    for (size_t i = 0; i < in.size(); ++i) {
        size_t k = (start + i) % n;
        out.left[k] += l * in[i];
        out.right[k] += r * in[i];
    }
}

Mono FmTone(double hz, double seconds, double ratio, double index, double tauIndex, double attack, double tau) {
    Mono m(Samples(seconds));
    double pc = 0, pm = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The modulation index decays with tauIndex, so the bright attack settles toward a plain
        // sine.
        double idx = index * std::exp(-t / tauIndex);
        double v = std::sin(pc + idx * std::sin(pm));
        pc += 2 * kPi * hz / kRate;
        pm += 2 * kPi * hz * ratio / kRate;
        m[i] = static_cast<float>(v * AttackDecay(t, attack, tau));
    }
    // The fade lasts 20 ms, or a quarter of the note when the note is shorter; a 0.04 s note fades
    // over 10 ms.
    FadeOut(m, std::min(0.02, seconds / 4));
    return m;
}

Mono Glide(double f0, double f1, double glide, double seconds, double attack, double tau, double harmonics) {
    Mono m(Samples(seconds));
    double phase = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The glide is exponential. For 200 → 800 Hz over 0.1 s, f is 400 Hz at t = 0.05 and stays
        // at f1 once t passes glide. The phase is accumulated from f, so the pitch moves without
        // jumps.
        double f = f0 * std::pow(f1 / f0, std::min(1.0, t / glide));
        // The second and third harmonics weigh harmonics/2 and harmonics²/4.
        double v = std::sin(phase) + harmonics * std::sin(2 * phase) * 0.5 + harmonics * harmonics * std::sin(3 * phase) * 0.25;
        phase += 2 * kPi * f / kRate;
        m[i] = static_cast<float>(v * AttackDecay(t, attack, tau));
    }
    FadeOut(m, std::min(0.01, seconds / 4));
    return m;
}

Mono Pluck(double hz, double seconds, double damping, uint32_t seed) {
    Mono m(Samples(seconds));
    // The delay length is rounded, so at 441 Hz it is 50 samples, and the pitch can only be kRate
    // divided by a whole period.
    size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(kRate / hz)));
    std::vector<float> line(period);
    Noise n(seed);
    OnePole soft;
    soft.SetLowPass(hz * 4);
    // The line starts as low-passed noise, which softens the initial burst.
    for (auto& v : line) v = soft.LowPass(n.Next());
    size_t pos = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        float cur = line[pos], next = line[(pos + 1) % period];
        m[i] = cur;
        // Averaging neighbours is a low-pass, so high partials die first, and a damping below 1
        // shortens the whole decay.
        line[pos] = static_cast<float>(damping * 0.5 * (cur + next));
        pos = (pos + 1) % period;
    }
    // A 40-sample ramp, about 1.8 ms, removes the click of the raw noise start.
    for (size_t i = 0; i < std::min<size_t>(m.size(), 40); ++i) m[i] *= static_cast<float>(i) / 40;
    FadeOut(m, std::min(0.03, seconds / 4));
    return m;
}

Mono NoiseSweep(double f0, double f1, double q, double seconds, double attack, double tau, uint32_t seed) {
    Mono m(Samples(seconds));
    Noise n(seed);
    BandPass bp;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The filter is retuned every 32 samples, sweeping exponentially from f0 at t = 0 toward
        // f1 at t = seconds.
        if (i % 32 == 0) bp.Set(f0 * std::pow(f1 / f0, t / seconds), q);
        m[i] = static_cast<float>(bp.Process(n.Next()) * AttackDecay(t, attack, tau));
    }
    FadeOut(m, std::min(0.01, seconds / 4));
    return m;
}

Mono PadTone(double hz, double seconds, double attack, double release, double brightness) {
    // The buffer also holds the release tail after seconds.
    Mono m(Samples(seconds + release));
    const double detune[3] = {-0.004, 0.0, 0.0045};
    // 3 detuned voices times 6 harmonics, indexed d * 6 + h − 1.
    std::array<double, 18> phase{};
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The raised-cosine attack rises from 0 to 1. After seconds the decay has time constant
        // release/4, so by the end it is e^−4 ≈ 0.018.
        double env = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1.0;
        if (t > seconds) env *= std::exp(-(t - seconds) / (release / 4));
        double v = 0;
        for (int d = 0; d < 3; ++d)
            for (int h = 1; h <= 6; ++h) {
                double& p = phase[d * 6 + h - 1];
                // Harmonic h weighs brightness^(h−1)/h.
                v += std::sin(p) * std::pow(brightness, h - 1) / h;
                p += 2 * kPi * hz * (1 + detune[d]) * h / kRate;
            }
        m[i] = static_cast<float>(v * env / 3);
    }
    return m;
}

namespace {

// A feedback comb with a one-pole low-pass (store) in its loop. A damp of 0 leaves the loop
// unfiltered.
class Comb {
public:
    explicit Comb(size_t n) : buf(n, 0.f) {}
    float Process(float x, float feedback, float damp) {
        float out = buf[pos];
        store = out * (1 - damp) + store * damp;
        buf[pos] = x + store * feedback;
        pos = (pos + 1) % buf.size();
        return out;
    }

private:
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0;
};

// An all-pass section with a fixed internal gain of 0.5.
class AllPass {
public:
    explicit AllPass(size_t n) : buf(n, 0.f) {}
    float Process(float x) {
        float b = buf[pos];
        float out = -x + b;
        buf[pos] = x + b * 0.5f;
        pos = (pos + 1) % buf.size();
        return out;
    }

private:
    std::vector<float> buf;
    size_t pos = 0;
};

} // namespace

void Reverb(Stereo& s, double roomSize, double damping, float wet) {
    // Freeverb's tunings, scaled from 44.1 kHz to our rate.
    const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const int allpasses[4] = {556, 441, 341, 225};
    const int spread = 23;
    // At 22050 Hz every delay is halved; 1116 becomes 558 samples.
    auto scaled = [](int n) { return static_cast<size_t>(n * kRate / 44100); };
    for (int ch = 0; ch < 2; ++ch) {
        Mono& io = ch == 0 ? s.left : s.right;
        std::vector<Comb> cs;
        std::vector<AllPass> as;
        // The right channel's delays are longer by spread, which decorrelates the two channels.
        for (int c : combs) cs.emplace_back(scaled(c + ch * spread));
        for (int a : allpasses) as.emplace_back(scaled(a + ch * spread));
        // The feedback ranges over 0.7–0.98 as roomSize goes from 0 to 1, and damp over 0–0.4.
        float feedback = static_cast<float>(0.7 + 0.28 * roomSize), damp = static_cast<float>(damping * 0.4);
        Mono out(io.size());
        for (size_t i = 0; i < io.size(); ++i) {
            float in = (s.left[i] + s.right[i]) * 0.015f;
            float acc = 0;
            for (auto& c : cs) acc += c.Process(in, feedback, damp);
            for (auto& a : as) acc = a.Process(acc);
            out[i] = acc;
        }
        // The dry signal stays as it is, and only wet times the reverb is added.
        for (size_t i = 0; i < io.size(); ++i) io[i] += wet * out[i];
    }
}

void Normalise(Mono& m, float peak) {
    float mx = 0;
    for (float v : m) mx = std::max(mx, std::fabs(v));
    // A silent buffer has mx = 0 and is left unchanged.
    if (mx > 0)
        for (float& v : m) v *= peak / mx;
}

void Normalise(Stereo& s, float peak) {
    float mx = 0;
    // One peak is shared by both channels, so their balance is kept.
    for (size_t i = 0; i < s.size(); ++i) mx = std::max({mx, std::fabs(s.left[i]), std::fabs(s.right[i])});
    if (mx > 0)
        for (size_t i = 0; i < s.size(); ++i) s.left[i] *= peak / mx, s.right[i] *= peak / mx;
}

void FadeOut(Mono& m, double seconds) {
    size_t n = std::min(m.size(), Samples(seconds));
    // The sample i from the end gets gain i/n, so the last sample becomes 0.
    for (size_t i = 0; i < n; ++i) m[m.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// channels must not be empty, and each must be at least as long as the first. Returns an error
// text, empty on success.
std::string WriteOgg(const std::string& path, const std::vector<const Mono*>& channels, float quality, int serial) {
    media::MakeParentDirs(path);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return "cannot write " + path;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, static_cast<long>(channels.size()), kRate, quality) != 0) {
        std::fclose(f);
        return "vorbis encoder refused the settings for " + path;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "Kusochki");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The fixed serial is what keeps the bytes the same for the same samples.
    ogg_stream_init(&os, serial);
    ogg_packet h, hc, hcode;
    // The three header packets are flushed onto their own pages before any audio.
    vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
    ogg_stream_packetin(&os, &h);
    ogg_stream_packetin(&os, &hc);
    ogg_stream_packetin(&os, &hcode);
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), f);
        std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), f);
    }
    // Pulls every finished block through analysis and bitrate management, and writes only full
    // pages.
    auto drain = [&] {
        ogg_packet op;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), f);
                    std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), f);
                }
            }
        }
    };
    size_t total = channels.front()->size();
    for (size_t pos = 0; pos < total;) {
        // Feeds up to 1024 frames at a time, with samples clamped to [−1, 1].
        size_t n = std::min<size_t>(1024, total - pos);
        float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        for (size_t c = 0; c < channels.size(); ++c)
            for (size_t i = 0; i < n; ++i) buf[c][i] = std::clamp((*channels[c])[pos + i], -1.f, 1.f);
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        drain();
        pos += n;
    }
    // A zero-length write marks the end of the stream, so drain then emits the final packets.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    // Writes the last, partial page.
    while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), f);
        std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), f);
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(f) == 0 ? std::string() : "cannot finish " + path;
}

} // namespace synth
