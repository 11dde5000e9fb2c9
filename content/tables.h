// The rack as placed in the scene and the tables that re-use its spots. One definition: the scene puts
// ball n on spot n - 1 (the eight-ball rack), and the other racks name those spots by index.
#pragma once

#include <array>

namespace feltline::tables {

// Spacing of the triangle's rows and columns (a ball's diameter plus a hair, so racked balls never touch).
inline constexpr float kRackSpacing = 1.002f;
// The foot spot, where the apex ball sits.
inline constexpr float kFootSpotZ = 12.f;

struct RowColumn {
    int row;     // 0 at the apex
    int column;  // 0 to row
};

// Spot i of the scene's rack (ball i + 1 in eight-ball): its row and column in the triangle.
inline constexpr std::array<RowColumn, 15> kRackSpots{{
    {0, 0},
    {1, 1},
    {2, 2},
    {3, 3},
    {4, 0},
    {4, 3},
    {3, 1},
    {2, 1},  // balls 1-8 (the 8 in the middle)
    {1, 0},
    {2, 0},
    {3, 0},
    {4, 4},
    {4, 1},
    {3, 2},
    {4, 2},  // balls 9-15
}};

// Nine-ball diamond: ball i + 1 takes spot rackOrder9[i]; the 1 at the apex, the 9 in the middle.
inline constexpr std::array<int, 9> kRackOrder9{0, 8, 1, 9, 2, 6, 13, 14, 7};
// The variant's rack (second ball set): ball i + 1 takes spot rackOrder15[i].
inline constexpr std::array<int, 15> kRackOrder15{0, 8, 9, 10, 4, 14, 11, 7, 1, 2, 3, 12, 5, 6, 13};

// Ball indices pushed along with the first ball hit on the break (the first two are used): the two
// balls behind the apex in each rack.
inline constexpr std::array<int, 4> kBreakNeighbours{8, 1, 9, 7};
inline constexpr std::array<int, 4> kBreakNeighboursType2{1, 8, 2, 7};
inline constexpr std::array<int, 4> kBreakNeighboursNineBall{1, 2, 3, 8};

}  // namespace feltline::tables
