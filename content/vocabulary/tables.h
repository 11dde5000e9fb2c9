// The rack tables the game carries, taken from the table's one rack definition (content/vocabulary/table_layout.h)
// so that they agree with where the scene puts the balls: the scene puts ball n on spot n - 1 (the
// eight-ball rack), and the other racks name those spots by index.
#pragma once

#ifdef FELTLINE_BUILDING_ENGINE
#error "the game's vocabulary: the engine knows nothing of the game"
#endif

#include <array>

#include "content/vocabulary/table_layout.h"

namespace feltline::tables {

namespace detail {
inline constexpr content::TableMeasurements kMeasurements{};
}  // namespace detail

// Spacing of the triangle's rows and columns (a ball's diameter plus a hair, so racked balls never touch).
inline constexpr float kRackSpacing = 2.f * detail::kMeasurements.ballRadius + detail::kMeasurements.rackGap;
// The foot spot, where the apex ball sits.
inline constexpr float kFootSpotZ = -detail::kMeasurements.headSpotZ;

struct RowColumn {
    int row;     // 0 at the apex
    int column;  // 0 to row
};

// Spot i of the scene's rack (ball i + 1 in eight-ball): its row and column in the triangle.
inline constexpr std::array<RowColumn, 15> kRackSpots = [] {
    std::array<RowColumn, 15> spots{};
    for (int s = 0; s < content::kRackSlots; ++s)
        spots[content::kEightBallRack[s] - 1] = {content::RackRow(s), content::RackColumn(s)};
    return spots;
}();

inline constexpr std::array<int, 9> kRackOrder9 = content::kRackOrder9;
inline constexpr std::array<int, 15> kRackOrder15 = content::kRackOrder15;
inline constexpr std::array<int, 4> kBreakNeighbours = content::kBreakNeighbours;
inline constexpr std::array<int, 4> kBreakNeighboursType2 = content::kBreakNeighboursType2;
inline constexpr std::array<int, 4> kBreakNeighboursNineBall = content::kBreakNeighboursNineBall;

}  // namespace feltline::tables
