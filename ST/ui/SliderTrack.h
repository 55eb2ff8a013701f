#pragma once
// The arithmetic both sliders share: where the knob sits along its bar for a
// percentage, which percentage a point on the bar means, and the value of a
// percentage. "start" is the centre of the start cap, q the width of one
// image strip (a cap or the knob), length the distance between the caps.
#include <algorithm>
#include <cmath>

namespace ZEM::slider_track {

// The knob's travel: from start + q/2 (0 %) to start + length - q/2 (100 %).
inline float Travel(float length, float q) { return std::max(0.0f, length - q); }

inline float KnobAt(float start, float q, float length, float percent) {
    return start + q / 2 + percent * Travel(length, q) / 100.0f;
}

// The percentage of a point along the bar, clamped to the knob's travel.
inline float PercentAt(float coordinate, float start, float q, float length) {
    float travel = Travel(length, q);
    if (travel <= 0.0f) return 0.0f;
    float lo = start + q / 2, hi = start + length - q / 2;
    coordinate = std::clamp(coordinate, lo, hi);
    return (coordinate - lo) / (travel / 100.0f);
}

// curve above 1 spreads the low values over more of the bar (and packs the
// high ones closer): value = min + (max - min) * (percent / 100) ^ curve.
inline float ValueOf(float min, float max, float percent, float curve = 1.0f) {
    if (curve == 1.0f) return std::min(max, min + (max - min) / 100.0f * percent);
    const float share = std::pow(std::clamp(percent, 0.0f, 100.0f) / 100.0f, curve);
    return std::min(max, min + (max - min) * share);
}

// The percentage of a value; an empty range has only its start.
inline float PercentOf(float min, float max, float value, float curve = 1.0f) {
    if (max <= min) return 0.0f;
    const float linear = std::clamp((value - min) * (100.0f / (max - min)), 0.0f, 100.0f);
    if (curve == 1.0f) return linear;
    return 100.0f * std::pow(linear / 100.0f, 1.0f / curve);
}

} // namespace ZEM::slider_track
