/*
 * Turns the player's counters and a finished puzzle into trophy levels. Each kind but overlord has
 * a table of configuration thresholds, and TrophyLevel counts how many of them a counter meets.
 * CountTrophies caps the stored levels, adds the puzzle to the saturating counters, then sets each
 * kind's level. It reports in the result the new level of any kind that rose, or 0 otherwise.
 * Overlord is one level granted by its own rule.
 */
#include "puzzle/PUZZLE_TROPHIES.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/Config.h"

namespace GAME {

namespace {

// Levels per kind, indexed like the profile's trophyLevels. Each of the first six equals its
// threshold table's length.
constexpr int kMaxLevels[kTrophyKinds] = {5, 3, 4, 4, 4, 6, 1};
constexpr int kOverlordPieces = 200;

// The thresholds of a kind in rising order, as members of the
// configuration; count is the number of levels.
using Threshold = int32_t GameConfig::*;
const Threshold* Thresholds(int kind) {
    static const Threshold collector[] = {&GameConfig::COLLECTOR_1, &GameConfig::COLLECTOR_2, &GameConfig::COLLECTOR_3,
                                          &GameConfig::COLLECTOR_4, &GameConfig::COLLECTOR_5};
    static const Threshold master[] = {&GameConfig::JIGSAW_MASTER_1, &GameConfig::JIGSAW_MASTER_2,
                                       &GameConfig::JIGSAW_MASTER_3};
    static const Threshold endurance[] = {&GameConfig::ENDURANCE_1, &GameConfig::ENDURANCE_2, &GameConfig::ENDURANCE_3,
                                          &GameConfig::ENDURANCE_4};
    static const Threshold meditation[] = {&GameConfig::MEDITATION_1, &GameConfig::MEDITATION_2,
                                           &GameConfig::MEDITATION_3, &GameConfig::MEDITATION_4};
    static const Threshold inconstancy[] = {&GameConfig::BICH_1, &GameConfig::BICH_2, &GameConfig::BICH_3,
                                            &GameConfig::BICH_4};
    static const Threshold sage[] = {&GameConfig::SAGE_1, &GameConfig::SAGE_2, &GameConfig::SAGE_3,
                                     &GameConfig::SAGE_4, &GameConfig::SAGE_5, &GameConfig::SAGE_6};
    switch (kind) {
    case kCollector: return collector;
    case kJigsawMaster: return master;
    case kEndurance: return endurance;
    case kMeditation: return meditation;
    case kInconstancy: return inconstancy;
    case kSage: return sage;
    // Overlord and any unknown kind have no table, so TrophyLevel gives them 0.
    default: return nullptr;
    }
}

// Adds without wrapping round: a counter stops at its type's largest value.
template <class T>
void AddSaturated(T& counter, int64_t amount) {
    // For example, a uint32_t counter at 4294967000 plus 1000 stops at 4294967295.
    if (amount <= 0) return;
    const int64_t sum = static_cast<int64_t>(counter) + amount;
    counter = static_cast<T>(std::min<int64_t>(sum, std::numeric_limits<T>::max()));
}

} // namespace

int TrophyMaxLevel(int kind) { return kind >= 0 && kind < kTrophyKinds ? kMaxLevels[kind] : 0; }

int TrophyLevel(int kind, int64_t counter) {
    const Threshold* table = Thresholds(kind);
    if (!table) return 0;
    const GameConfig& config = GAME::TheConfig();
    // Collector and jigsaw master compare as unsigned numbers, as their counters are.
    const bool unsignedCompare = kind == kCollector || kind == kJigsawMaster;
    int level = 0;
    for (int i = 0; i < kMaxLevels[kind]; ++i) {
        // A negative configured threshold reads here as a large unsigned one, for example -1 as
        // 4294967295, which puts it out of reach.
        const int64_t threshold = unsignedCompare ? static_cast<int64_t>(static_cast<uint32_t>(config.*table[i]))
                                                  : static_cast<int64_t>(config.*table[i]);
        // Every threshold met counts: with thresholds 10, 50 and 100, a counter of 60 gives level
        // 2.
        if (counter >= threshold) ++level;
    }
    return level;
}

void ClampTrophyLevels(PUZZLE_PLAYER_PROFILE& player) {
    for (int k = 0; k < kTrophyKinds; ++k)
        player.trophyLevels[k] = static_cast<uint8_t>(std::min<int>(player.trophyLevels[k], kMaxLevels[k]));
}

void CountTrophies(PUZZLE_PLAYER_PROFILE& player, const WON_PUZZLE& won, REG& result) {
    // Capping first keeps the before values below within each kind's range.
    ClampTrophyLevels(player);
    uint8_t* levels = player.trophyLevels;
    // A cumulative kind follows its counter; only a rise is a new trophy.
    auto cumulative = [&](int kind, int64_t counter) {
        const int level = TrophyLevel(kind, counter);
        const int before = levels[kind];
        levels[kind] = static_cast<uint8_t>(level);
        // The stored level is overwritten even when it is lower, and the result gets the level
        // only when it rose.
        return level > before ? level : 0;
    };
    // A kind of one puzzle only rises.
    auto best = [&](int kind, int64_t counter) {
        const int level = TrophyLevel(kind, counter);
        if (level <= levels[kind]) return 0;
        levels[kind] = static_cast<uint8_t>(level);
        return level;
    };

    AddSaturated(player.piecesCollected, won.borderGroupSize);
    result.collector = cumulative(kCollector, player.piecesCollected);

    AddSaturated(player.totalScore, won.points);
    result.jigsawMaster = cumulative(kJigsawMaster, player.totalScore);

    result.endurance = best(kEndurance, won.pieces);

    // A negative, endless or absurd time adds nothing.
    if (std::isfinite(won.playTime) && won.playTime > 0.0f)
        AddSaturated(player.playSeconds, static_cast<int64_t>(std::min(won.playTime, 2.0e9f)));
    // playSeconds was raised by at most 2e9, under int32_t's maximum, so the cast cannot overflow,
    // and the sum saturates.
    result.meditation = cumulative(kMeditation, player.playSeconds);

    AddSaturated(player.puzzlesCompleted, 1);
    result.inconstancy = cumulative(kInconstancy, player.puzzlesCompleted);

    result.sage = best(kSage, won.quickJoins);

    const bool clean = !won.pocketUsed && won.hintsUsed == 0 && !won.sortUsed;
    // Granted once, for at least 200 pieces with no pocket, hint or sort used.
    if (won.pieces >= kOverlordPieces && clean && levels[kOverlord] == 0) {
        levels[kOverlord] = 1;
        result.overlord = 1;
    }
}

} // namespace GAME
