// ksound: synthesises the game's 25 sound effects and two music loops and
// writes them as Ogg Vorbis files named as the game asks for them.
//
//   ksound OUTDIR
//
// Effects are short, soft and mono; the music is stereo, calm, and loops
// without a seam (notes and reverb that ring past the loop's end are folded
// back onto its start).
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Synth.h"

using namespace synth;

namespace {

// ---------------------------------------------------------------- effects

Mono Click(double hz, double seconds, uint32_t seed) {
    Mono m = NoiseSweep(hz, hz, 1.2, seconds, 0.0005, seconds / 5, seed);
    return m;
}

Mono Bell(int midi, double seconds, double tau = 0.35) { return FmTone(NoteHz(midi), seconds, 2.0, 1.2, 0.12, 0.003, tau); }

std::map<std::string, std::function<Mono()>> Effects() {
    std::map<std::string, std::function<Mono()>> e;
    e["button_over.ogg"] = [] {
        Mono m = Glide(1500, 1700, 0.02, 0.06, 0.002, 0.012);
        Normalise(m, 0.3f);
        return m;
    };
    e["button_press.ogg"] = [] {
        Mono m = Glide(700, 260, 0.035, 0.14, 0.001, 0.035, 0.3);
        Mix(m, Click(2500, 0.02, 11), 0, 0.25f);
        Normalise(m, 0.6f);
        return m;
    };
    e["button_disabled.ogg"] = [] {  // a soft, muted knock
        Mono m = Glide(240, 170, 0.05, 0.16, 0.002, 0.04);
        Mix(m, Click(900, 0.03, 12), 0, 0.2f);
        Normalise(m, 0.45f);
        return m;
    };
    e["button_play_press.ogg"] = [] {  // bright two-note chime: let's go
        Mono m = Glide(600, 300, 0.03, 0.1, 0.001, 0.03);
        Mix(m, Bell(84, 0.7), 0, 0.8f);
        Mix(m, Bell(91, 0.8), Samples(0.08), 0.8f);
        Normalise(m, 0.6f);
        return m;
    };
    e["gui_click.ogg"] = [] {
        Mono m = Glide(2200, 1800, 0.01, 0.05, 0.0005, 0.008);
        Mix(m, Click(4000, 0.012, 13), 0, 0.3f);
        Normalise(m, 0.35f);
        return m;
    };
    e["window_open.ogg"] = [] {  // rising fifth
        Mono m = FmTone(NoteHz(72), 0.35, 1.0, 0.8, 0.1, 0.004, 0.12);
        Mix(m, FmTone(NoteHz(79), 0.4, 1.0, 0.8, 0.1, 0.004, 0.15), Samples(0.07));
        Normalise(m, 0.45f);
        return m;
    };
    e["window_close.ogg"] = [] {  // falling fifth
        Mono m = FmTone(NoteHz(79), 0.35, 1.0, 0.8, 0.1, 0.004, 0.12);
        Mix(m, FmTone(NoteHz(72), 0.4, 1.0, 0.8, 0.1, 0.004, 0.15), Samples(0.07));
        Normalise(m, 0.45f);
        return m;
    };
    e["tools_on.ogg"] = [] {
        Mono m = Glide(520, 880, 0.06, 0.16, 0.003, 0.05, 0.25);
        Normalise(m, 0.4f);
        return m;
    };
    e["tools_off.ogg"] = [] {
        Mono m = Glide(880, 520, 0.06, 0.16, 0.003, 0.05, 0.25);
        Normalise(m, 0.4f);
        return m;
    };
    e["tools_hint.ogg"] = [] {  // a little magic: quick rising pentatonic sparkle
        Mono m;
        const int notes[] = {81, 84, 86, 88, 91, 93};
        for (int i = 0; i < 6; ++i) Mix(m, FmTone(NoteHz(notes[i]), 0.5, 3.0, 0.6, 0.08, 0.002, 0.12), Samples(0.045 * i), 0.7f);
        FadeOut(m, 0.1);
        Normalise(m, 0.4f);
        return m;
    };
    e["tools_sort.ogg"] = [] {  // pieces shuffled on the table
        Mono m(Samples(0.55));
        Noise jitter(21);
        for (int i = 0; i < 9; ++i) {
            double at = 0.05 * i + 0.012 * (jitter.Next() + 1);
            double hz = 900 + 500 * (jitter.Next() + 1);
            Mix(m, NoiseSweep(hz, hz * 0.8, 2.0, 0.06, 0.001, 0.012, 100 + i), Samples(at), 0.6f + 0.2f * jitter.Next());
        }
        FadeOut(m, 0.05);
        Normalise(m, 0.45f);
        return m;
    };
    e["element_pickup.ogg"] = [] {  // light upward pop
        Mono m = Glide(380, 760, 0.04, 0.1, 0.002, 0.03, 0.2);
        Normalise(m, 0.4f);
        return m;
    };
    e["element_put.ogg"] = [] {  // soft wooden put-down
        Mono m = Glide(260, 170, 0.04, 0.13, 0.001, 0.03, 0.35);
        Mix(m, NoiseSweep(1400, 900, 1.5, 0.05, 0.0005, 0.01, 31), 0, 0.35f);
        Normalise(m, 0.45f);
        return m;
    };
    e["element_arrive.ogg"] = [] {  // a piece lands in its place
        Mono m = Glide(420, 330, 0.02, 0.12, 0.001, 0.03, 0.3);
        Mix(m, NoiseSweep(1800, 1400, 2.0, 0.04, 0.0005, 0.008, 32), 0, 0.3f);
        Normalise(m, 0.4f);
        return m;
    };
    e["groups_arrive.ogg"] = [] {  // several taps: a group settles
        Mono m;
        for (int i = 0; i < 3; ++i) {
            Mono t = Glide(420 - 40 * i, 320 - 30 * i, 0.02, 0.12, 0.001, 0.03, 0.3);
            Mix(t, NoiseSweep(1800, 1400, 2.0, 0.04, 0.0005, 0.008, 40 + i), 0, 0.3f);
            Mix(m, t, Samples(0.055 * i), 1.0f - 0.2f * i);
        }
        Normalise(m, 0.45f);
        return m;
    };
    e["element_rotation.ogg"] = [] {  // a quick swish
        Mono m = NoiseSweep(900, 2600, 3.0, 0.13, 0.03, 0.05, 51);
        Mix(m, Glide(1200, 1400, 0.02, 0.04, 0.001, 0.01), 0, 0.1f);
        Normalise(m, 0.35f);
        return m;
    };
    e["element_rotation_wrong.ogg"] = [] {  // gentle "uh-uh"
        Mono m = FmTone(NoteHz(57), 0.16, 1.0, 0.6, 0.05, 0.005, 0.05);
        Mix(m, FmTone(NoteHz(55), 0.2, 1.0, 0.6, 0.05, 0.005, 0.06), Samples(0.12));
        Normalise(m, 0.4f);
        return m;
    };
    // Joins: a snap and a bell whose pitch follows the size of the join.
    auto join = [](int midi, uint32_t seed) {
        return [midi, seed] {
            Mono m = Glide(900, 400, 0.02, 0.06, 0.0005, 0.012);
            Mix(m, Click(3000, 0.015, seed), 0, 0.3f);
            Mix(m, Bell(midi, 0.6, 0.22), Samples(0.01), 0.7f);
            Mix(m, Bell(midi + 7, 0.5, 0.15), Samples(0.01), 0.25f);
            Normalise(m, 0.5f);
            return m;
        };
    };
    e["element_connection_low.ogg"] = join(79, 61);
    e["element_connection_med.ogg"] = join(84, 62);
    e["element_connection_high.ogg"] = join(88, 63);
    e["use_pocket.ogg"] = [] {  // into the pocket: a soft cloth thump
        Mono m = NoiseSweep(600, 300, 0.8, 0.2, 0.005, 0.05, 71);
        Mix(m, Glide(160, 110, 0.05, 0.15, 0.002, 0.04), 0, 0.8f);
        Normalise(m, 0.45f);
        return m;
    };
    e["close_pocket.ogg"] = [] {  // the pocket closes: a short zip downwards
        Mono m = NoiseSweep(2400, 700, 4.0, 0.24, 0.04, 0.12, 72);
        Mix(m, Glide(180, 120, 0.05, 0.12, 0.002, 0.04), Samples(0.17), 0.6f);
        Normalise(m, 0.4f);
        return m;
    };
    e["puzzle_selection.ogg"] = [] {  // a soft plucked note
        Mono m = Pluck(NoteHz(81), 0.45, 0.996, 81);
        Mix(m, Pluck(NoteHz(88), 0.4, 0.995, 82), Samples(0.01), 0.35f);
        Normalise(m, 0.4f);
        return m;
    };
    e["puzzle_over.ogg"] = [] {  // the last piece: warm cadence F - G - C
        Mono m;
        const int chords[3][3] = {{65, 69, 72}, {67, 71, 74}, {72, 76, 79}};
        for (int c = 0; c < 3; ++c)
            for (int n = 0; n < 3; ++n)
                Mix(m, FmTone(NoteHz(chords[c][n]), c == 2 ? 1.6 : 0.5, 1.0, 1.0, 0.2, 0.005, c == 2 ? 0.5 : 0.2),
                    Samples(0.22 * c + 0.015 * n), 0.5f);
        Mix(m, Bell(96, 1.2, 0.4), Samples(0.44), 0.3f);
        FadeOut(m, 0.2);
        Normalise(m, 0.6f);
        return m;
    };
    e["level_win.ogg"] = [] {  // a rising major arpeggio into a shining chord
        Mono m;
        const int arp[] = {60, 64, 67, 72, 76, 79, 84};
        for (int i = 0; i < 7; ++i) Mix(m, Bell(arp[i], 1.8, 0.5), Samples(0.09 * i), 0.55f);
        double chordAt = 0.09 * 7;
        for (int n : {60, 64, 67, 72}) {
            Mono pad = PadTone(NoteHz(n), 1.2, 0.05, 1.2, 0.35);
            Mix(m, pad, Samples(chordAt), 0.22f);
        }
        Noise sparkle(91);
        for (int i = 0; i < 10; ++i) {
            int note = 88 + static_cast<int>((sparkle.Next() + 1) * 5);
            Mix(m, FmTone(NoteHz(note), 0.4, 3.0, 0.5, 0.05, 0.002, 0.08), Samples(chordAt + 0.12 * i), 0.18f);
        }
        FadeOut(m, 0.4);
        Normalise(m, 0.65f);
        return m;
    };
    return e;
}

// ---------------------------------------------------------------- music

struct Note {
    double beat;    // start, in beats from the loop's start
    double length;  // in beats
    int midi;
};

// Renders one loop: voices are mixed with wrap-round, then the reverb runs
// over two copies and the second is kept, so the loop's end flows into its start.
Stereo FinishLoop(Stereo dry, double room, double damp, float wet, float peak) {
    size_t n = dry.size();
    Stereo twice(2 * n);
    for (size_t i = 0; i < 2 * n; ++i) twice.left[i] = dry.left[i % n], twice.right[i] = dry.right[i % n];
    Reverb(twice, room, damp, wet);
    Stereo out(n);
    for (size_t i = 0; i < n; ++i) out.left[i] = twice.left[n + i], out.right[i] = twice.right[n + i];
    Normalise(out, peak);
    return out;
}

// Menu music: 24 bars at 80 beats a minute (72 s), a gentle electric piano
// over a soft pad in C major; the melody enters on the second pass.
Stereo MenuMusic() {
    const double bpm = 80, beat = 60.0 / bpm;
    const int bars = 24;
    Stereo s(Samples(bars * 4 * beat));
    auto at = [&](double b) { return Samples(b * beat); };
    // Eight-bar progression; chord tones as MIDI notes (root first).
    const std::vector<std::vector<int>> chords = {
        {53, 57, 60, 64}, {52, 55, 59, 62}, {50, 53, 57, 60}, {48, 52, 55, 59},
        {53, 57, 60, 64}, {55, 59, 62, 64}, {52, 55, 59, 62}, {50, 53, 57, 60}};
    for (int bar = 0; bar < bars; ++bar) {
        const auto& ch = chords[bar % 8];
        double b0 = bar * 4.0;
        // Pad: the three upper chord tones, an octave up, held over the bar.
        for (size_t k = 1; k < ch.size(); ++k)
            MixPan(s, PadTone(NoteHz(ch[k] + 12), 4 * beat, 0.8, 1.5, 0.35), at(b0), 0.05f, k == 1 ? -0.5f : k == 2 ? 0.0f : 0.5f);
        // Bass: root on one, fifth on four.
        MixPan(s, FmTone(NoteHz(ch[0] - 12), 3 * beat, 1.0, 0.5, 0.3, 0.01, 1.2), at(b0), 0.22f, 0.0f);
        MixPan(s, FmTone(NoteHz(ch[0] - 5), beat, 1.0, 0.5, 0.3, 0.01, 0.6), at(b0 + 3), 0.14f, 0.0f);
        // Electric piano arpeggio in eighths: up and back down the chord.
        const int order[8] = {0, 1, 2, 3, 2, 3, 1, 2};
        for (int i = 0; i < 8; ++i) {
            int midi = ch[order[i]] + 12;
            float gain = (i % 2 == 0 ? 0.11f : 0.08f);
            MixPan(s, FmTone(NoteHz(midi), 1.6, 1.0, 1.4, 0.25, 0.004, 0.5), at(b0 + 0.5 * i), gain, i % 2 ? 0.35f : -0.35f);
        }
    }
    // Melody (eight bars), played on passes two and three, the third an octave higher and sparser.
    const std::vector<Note> tune = {
        {0, 1, 81}, {1, 1, 84}, {2, 1, 81}, {3, 1, 79},  {4, 2, 79},  {6, 2, 76},  {8, 1, 77},  {9, 1, 81},
        {10, 1, 86}, {11, 1, 84}, {12, 3, 76}, {16, 1, 81}, {17, 1, 84}, {18, 1, 89}, {19, 1, 88}, {20, 2, 86},
        {22, 1, 83}, {23, 1, 79}, {24, 1, 76}, {25, 1, 79}, {26, 1, 84}, {27, 1, 83}, {28, 2, 81}, {30, 2, 79}};
    for (int pass = 1; pass < 3; ++pass)
        for (const Note& n : tune) {
            if (pass == 2 && static_cast<int>(n.beat) % 2 == 1) continue;
            int midi = n.midi - (pass == 1 ? 12 : 0);
            MixPan(s, FmTone(NoteHz(midi), n.length * beat + 1.0, 2.0, 0.9, 0.15, 0.01, 0.6 + 0.3 * n.length),
                   at(pass * 32 + n.beat), 0.16f, 0.15f);
        }
    return FinishLoop(std::move(s), 0.75, 0.5, 0.9f, 0.6f);
}

// Music while puzzling: 16 bars at 60 beats a minute (64 s), slow pads in D
// with a low drone and sparse bells, quieter than the menu.
Stereo GameMusic() {
    const double beat = 1.0;
    const int bars = 16;
    Stereo s(Samples(bars * 4 * beat));
    auto at = [&](double b) { return Samples(b * beat); };
    // Two bars per chord: Dmaj9, Bm7, Gmaj7, A6/sus.
    const std::vector<std::vector<int>> chords = {{50, 57, 61, 64, 66}, {47, 54, 57, 61, 62}, {43, 55, 59, 62, 66}, {45, 57, 62, 64, 66}};
    for (int c = 0; c < bars / 2; ++c) {
        const auto& ch = chords[c % 4];
        double b0 = c * 8.0;
        MixPan(s, PadTone(NoteHz(ch[0] - 12), 8 * beat, 2.0, 3.0, 0.25), at(b0), 0.09f, 0.0f);
        for (size_t k = 1; k < ch.size(); ++k)
            MixPan(s, PadTone(NoteHz(ch[k]), 8 * beat, 2.5, 3.0, 0.3), at(b0), 0.045f, -0.6f + 0.3f * (k - 1));
    }
    // Bells on a fixed, unhurried pattern of D major pentatonic notes.
    const int scale[] = {74, 76, 78, 81, 83, 86, 88, 90};
    Noise pick(2024);
    for (int i = 0; i < 28; ++i) {
        double b = i * (64.0 / 28) + 0.5 * (pick.Next() + 1);
        int note = scale[static_cast<int>((pick.Next() + 1) * 3.99)];
        MixPan(s, FmTone(NoteHz(note), 3.0, 3.5, 0.7, 0.2, 0.005, 0.9), at(b), 0.06f, pick.Next() * 0.7f);
    }
    return FinishLoop(std::move(s), 0.85, 0.6, 1.2f, 0.5f);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ksound OUTDIR\n");
        return 2;
    }
    std::string dir = argv[1];
    int serial = 1;
    for (auto& [name, make] : Effects()) {
        Mono m = make();
        std::string err = WriteOgg(dir + "/" + name, {&m}, 0.4f, serial++);
        if (!err.empty()) {
            std::fprintf(stderr, "ksound: %s\n", err.c_str());
            return 1;
        }
    }
    Stereo menu = MenuMusic(), game = GameMusic();
    for (auto& [name, music] : std::map<std::string, Stereo*>{{"game_01.ogg", &menu}, {"game_02.ogg", &game}}) {
        std::string err = WriteOgg(dir + "/" + name, {&music->left, &music->right}, 0.2f, serial++);
        if (!err.empty()) {
            std::fprintf(stderr, "ksound: %s\n", err.c_str());
            return 1;
        }
    }
    return 0;
}
