#pragma once
// Small sound synthesis kit for the game's effects and music: oscillators,
// envelopes, noise, filters and a reverb, all deterministic.
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int kRate = 22050;  // the game's mixer rate
constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;

struct Stereo {
    Mono left, right;
    explicit Stereo(size_t n = 0) : left(n, 0.f), right(n, 0.f) {}
    size_t size() const { return left.size(); }
};

size_t Samples(double seconds);
double NoteHz(int midi);

// Repeatable white noise in [-1, 1].
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1) {
        for (int i = 0; i < 8; ++i) Next();  // small seeds start out correlated
    }
    float Next();

private:
    uint32_t state;
};

// One-pole low-pass and high-pass, and an RBJ band-pass biquad.
class OnePole {
public:
    void SetLowPass(double hz);
    float LowPass(float x);
    float HighPass(float x) { return x - LowPass(x); }

private:
    double a = 0, z = 0;
};

class BandPass {
public:
    void Set(double hz, double q);
    float Process(float x);

private:
    double b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Envelope with a linear attack of a seconds and an exponential decay of time constant tau.
double AttackDecay(double t, double a, double tau);

// Adds into out at sample offset start (mono), with gain.
void Mix(Mono& out, const Mono& in, size_t start, float gain = 1.f);
void MixPan(Stereo& out, const Mono& in, size_t start, float gain, float pan);  // pan -1 … 1

// A soft bell or electric piano: FM with carrier f and modulator f * ratio,
// index decaying with tauIndex, amplitude decaying with tau.
Mono FmTone(double hz, double seconds, double ratio, double index, double tauIndex, double attack, double tau);
// A sine whose frequency glides exponentially from f0 to f1 over glide seconds.
Mono Glide(double f0, double f1, double glide, double seconds, double attack, double tau, double harmonics = 0);
// Plucked string (Karplus-Strong).
Mono Pluck(double hz, double seconds, double damping, uint32_t seed);
// Band-passed noise burst whose centre sweeps from f0 to f1.
Mono NoiseSweep(double f0, double f1, double q, double seconds, double attack, double tau, uint32_t seed);
// Warm sustained tone of a few detuned harmonics, attack and release in seconds.
Mono PadTone(double hz, double seconds, double attack, double release, double brightness);

// Stereo room reverb (comb and all-pass network); wet mix added to the input.
void Reverb(Stereo& s, double roomSize, double damping, float wet);

// Scales so the largest sample is peak; fades the last fadeOut seconds.
void Normalise(Mono& m, float peak);
void Normalise(Stereo& s, float peak);
void FadeOut(Mono& m, double seconds);

// Ogg Vorbis file with a fixed stream serial: same samples, same bytes.
std::string WriteOgg(const std::string& path, const std::vector<const Mono*>& channels, float quality, int serial);

} // namespace synth
