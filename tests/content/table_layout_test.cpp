// The table's numbers and the rack tables: what the game's rules and casts rely on.
#include "content/vocabulary/table_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "content/vocabulary/plan_geometry.h"
#include "content/vocabulary/tables.h"

using namespace feltline::content;
using eng::Vector2;
using eng::Vector3;

namespace {

float TriangulatedArea(const PlanPolygon& polygon) {
    float sum = 0.f;
    for (const auto& t : Triangulate(polygon)) {
        const float area2 = Cross2(polygon[t[1]] - polygon[t[0]], polygon[t[2]] - polygon[t[0]]);
        EXPECT_GT(area2, 0.f) << "every triangle keeps the polygon's turn";
        sum += area2 * 0.5f;
    }
    return sum;
}

float DistanceToRect(Vector2 p, Vector2 halfSize) {
    const float dx = std::max(std::fabs(p.x) - halfSize.x, 0.f), dy = std::max(std::fabs(p.y) - halfSize.y, 0.f);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

TEST(PlanGeometry, DiscBittenOutOfASquareLeavesTheRightArea) {
    // A unit square less a quarter disc at one corner, and less a half disc on one side.
    const PlanPolygon square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const PlanPolygon corner = SubtractDisc(square, {1, 1}, 0.4f, 0.01f);
    const PlanPolygon side = SubtractDisc(square, {0, 0.5f}, 0.3f, 0.01f);
    const float pi = eng::Mathf::PI;
    EXPECT_NEAR(SignedArea2(corner) * 0.5f, 1.f - pi * 0.16f / 4.f, 1e-3f);
    EXPECT_NEAR(SignedArea2(side) * 0.5f, 1.f - pi * 0.09f / 2.f, 1e-3f);
    EXPECT_NEAR(TriangulatedArea(corner), SignedArea2(corner) * 0.5f, 1e-4f);
    EXPECT_NEAR(TriangulatedArea(side), SignedArea2(side) * 0.5f, 1e-4f);
    EXPECT_FALSE(Contains(corner, {0.9f, 0.9f}));
    EXPECT_TRUE(Contains(corner, {0.5f, 0.5f}));
    // A disc that misses the square changes nothing.
    EXPECT_EQ(SubtractDisc(square, {3, 3}, 0.5f, 0.01f).size(), square.size());
}

TEST(TableLayout, HoldsTheNumbersTheGameUses) {
    const TableLayout& t = Table();
    EXPECT_FLOAT_EQ(t.ballHeight(), 13.95f);
    EXPECT_EQ(t.headSpot(), Vector3(0.f, 13.95f, -12.f));
    EXPECT_FLOAT_EQ(t.placementHalfSize().x, 11.5f);
    EXPECT_FLOAT_EQ(t.placementHalfSize().y, 24.3f);
    // The top view shows 42 across the table and 42 x aspect along it.
    for (float aspect : {4.f / 3.f, 3.f / 2.f, 16.f / 9.f, 2.f})
        EXPECT_TRUE(t.FitsTopView(kOrthoHalfHeight, aspect)) << aspect;
    EXPECT_FALSE(t.FitsTopView(kOrthoHalfHeight, 1.f)) << "the table is longer than it is wide";
    // The top view's near plane stays above the rails.
    EXPECT_GT(kTopAnchorHeight - kOrthoNear, t.railTop());
    // The cue's put-away fall-back (a sphere of 32 round the table's centre) lies outside the table.
    EXPECT_LT(t.outerHalfSize().magnitude(), 32.f);
}

TEST(TableLayout, PocketsOpenBetweenTheirJawsAndCatchBelow) {
    const TableLayout& t = Table();
    const float r = t.measurements().ballRadius;
    for (const PocketLayout& p : t.pockets()) {
        SCOPED_TRACE(p.index);
        // The computer's aim point is at ball height, on the pocket's axis, in or beyond the mouth.
        EXPECT_FLOAT_EQ(p.marker.y, t.ballHeight());
        const Vector2 marker(p.marker.x, p.marker.z);
        EXPECT_NEAR(Cross2(p.axis, marker - p.mouthCentre), 0.f, 1e-5f);
        EXPECT_GT(Vector2::Dot(marker - p.mouthCentre, p.axis), 0.f);
        // A ball fits through the mouth with room to spare, and is pulled in just before the mouth line.
        EXPECT_GT(p.mouthWidth, 4.f * r);
        const float reach = p.pullRadius + r;
        EXPECT_NEAR(Vector2::Distance(p.holeCentre, p.mouthCentre) - reach, -t.measurements().pullLead, 1e-5f);
        // The hole never reaches into the area where the cue ball may be placed.
        EXPECT_GT(DistanceToRect(p.holeCentre, t.placementHalfSize()), p.holeRadius);
        // A ball lying on the pocket's floor is wholly below the cloth, and the floor is above the apron.
        EXPECT_LT(p.floorTop + 2.f * r, t.clothHeight());
        EXPECT_GE(p.floorTop, t.apronBottom());
    }
    // Index order: head corners, sides, foot corners; -x before +x.
    EXPECT_LT(t.pockets()[0].marker.x, 0.f);
    EXPECT_LT(t.pockets()[0].marker.z, 0.f);
    EXPECT_GT(t.pockets()[3].marker.x, 0.f);
    EXPECT_FLOAT_EQ(t.pockets()[3].marker.z, 0.f);
    EXPECT_GT(t.pockets()[5].marker.z, 0.f);
}

TEST(TableLayout, CushionJawsNarrowIntoTheHole) {
    const TableLayout& t = Table();
    const TableMeasurements& m = t.measurements();
    for (const CushionLayout& c : t.cushions()) {
        // Noses on the nose lines, backs on the rail line.
        const Vector2 outward = -c.inward;
        const float noseLine = std::fabs(Vector2::Dot(m.noseHalfSize, outward));
        EXPECT_NEAR(Vector2::Dot(c.noseStart, outward), noseLine, 1e-5f);
        EXPECT_NEAR(Vector2::Dot(c.noseEnd, outward), noseLine, 1e-5f);
        EXPECT_NEAR(Vector2::Dot(c.backStart, outward), noseLine + m.cushionDepth, 1e-4f);
        EXPECT_NEAR(Vector2::Dot(c.backEnd, outward), noseLine + m.cushionDepth, 1e-4f);
        for (auto [nose, back, pocket] :
             {std::tuple{c.noseStart, c.backStart, c.pocketAtStart}, std::tuple{c.noseEnd, c.backEnd, c.pocketAtEnd}}) {
            const PocketLayout& p = t.pockets()[pocket];
            // The jaw runs toward the pocket and ends over its hole.
            EXPECT_LT(Vector2::Distance(back, p.holeCentre), Vector2::Distance(nose, p.holeCentre));
            EXPECT_LT(Vector2::Distance(back, p.holeCentre), p.holeRadius);
        }
    }
    // The throat (between the jaws' ends) is narrower than the mouth but still wider than a ball.
    for (const PocketLayout& p : t.pockets()) {
        std::vector<Vector2> backs;
        for (const CushionLayout& c : t.cushions()) {
            if (c.pocketAtStart == p.index) backs.push_back(c.backStart);
            if (c.pocketAtEnd == p.index) backs.push_back(c.backEnd);
        }
        ASSERT_EQ(backs.size(), 2u);
        const float throat = std::fabs(Cross2(p.axis, backs[1] - backs[0]));
        EXPECT_LT(throat, p.mouthWidth) << p.index;
        EXPECT_GT(throat, 2.f * m.ballRadius * 1.5f) << p.index;
    }
}

TEST(TableLayout, ClothCoversThePlayingAreaAndLeavesTheHolesOpen) {
    const TableLayout& t = Table();
    const PlanPolygon& cloth = t.clothOutline();
    const Vector2 inner = t.railInnerHalfSize();
    const float area = SignedArea2(cloth) * 0.5f;
    EXPECT_LT(area, 4.f * inner.x * inner.y);
    EXPECT_GT(area, 4.f * inner.x * inner.y - 6.f * eng::Mathf::PI * 1.3f * 1.3f);
    EXPECT_NEAR(TriangulatedArea(cloth), area, area * 1e-5f);
    const Vector2 h = t.placementHalfSize();
    for (Vector2 p : {Vector2(h.x, h.y), Vector2(-h.x, h.y), Vector2(h.x, 0.f), Vector2(0.f, -h.y), Vector2(0.f, 0.f)})
        EXPECT_TRUE(Contains(cloth, p)) << p.x << "," << p.y;
    for (const PocketLayout& p : t.pockets()) EXPECT_FALSE(Contains(cloth, p.holeCentre)) << p.index;
    // The rails: six pieces round the table, clear of every hole.
    ASSERT_EQ(t.railPieces().size(), 6u);
    for (const PlanPolygon& piece : t.railPieces()) {
        EXPECT_GT(SignedArea2(piece), 0.f);
        EXPECT_FALSE(Triangulate(piece).empty());
        for (const PocketLayout& p : t.pockets())
            for (const Vector2& q : piece) EXPECT_GE(Vector2::Distance(q, p.holeCentre), p.holeRadius - 1e-4f);
    }
}

// The cloth's collider: whole cells as rectangles, the cells round the holes as triangles. Sampled on a
// fine grid, every point of the outline lies in exactly one piece and no point outside it in any, and no
// rectangle comes within a cell of the outline's boundary (where a ball drops into a hole).
struct GridCase {
    const char* name;
    PlanPolygon outline;
    float cell;
};
std::vector<GridCase> GridCases() {
    const PlanPolygon square = {{0, 0}, {10, 0}, {10, 6}, {0, 6}};
    return {
        {"square", square, 1.f},
        {"square with a corner and a side bitten",
         SubtractDisc(SubtractDisc(square, {10, 6}, 1.5f, 0.1f), {5, 0}, 1.2f, 0.1f), 1.f},
        {"cells that do not divide the sides", SubtractDisc(square, {0, 3}, 1.f, 0.2f), 1.3f},
        {"the table's cloth", Table().clothOutline(), 2.f},
        {"a rail piece", Table().railPieces()[0], 1.5f},
    };
}

TEST(PlanGeometry, CellCoverIsTheOutlineItselfWithBoxesOnlyWhereItIsWhole) {
    for (const auto& c : GridCases()) {
        SCOPED_TRACE(c.name);
        const CellCover cover = CoverByCells(c.outline, c.cell);
        ASSERT_FALSE(cover.rects.empty());
        float area = 0.f;
        for (const PlanRect& r : cover.rects) area += (r.max.x - r.min.x) * (r.max.y - r.min.y);
        for (const PlanTriangle& t : cover.triangles) {
            const float a2 = Cross2(t[1] - t[0], t[2] - t[0]);
            EXPECT_GT(a2, 0.f);
            area += a2 * 0.5f;
        }
        const float outlineArea = SignedArea2(c.outline) * 0.5f;
        EXPECT_NEAR(area, outlineArea, outlineArea * 1e-4f);

        auto inTriangle = [](const PlanTriangle& t, Vector2 p) {
            return Cross2(t[1] - t[0], p - t[0]) > 0.f && Cross2(t[2] - t[1], p - t[1]) > 0.f &&
                   Cross2(t[0] - t[2], p - t[2]) > 0.f;
        };
        Vector2 lo = c.outline[0], hi = c.outline[0];
        for (const Vector2& p : c.outline) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        int wrong = 0;
        for (float x = lo.x + 0.0137f; x < hi.x; x += 0.173f)
            for (float z = lo.y + 0.0291f; z < hi.y; z += 0.173f) {
                const Vector2 p(x, z);
                int pieces = 0;
                for (const PlanRect& r : cover.rects)
                    pieces += p.x > r.min.x && p.x < r.max.x && p.y > r.min.y && p.y < r.max.y;
                for (const PlanTriangle& t : cover.triangles) pieces += inTriangle(t, p);
                wrong += pieces != (Contains(c.outline, p) ? 1 : 0);
            }
        EXPECT_EQ(wrong, 0);

        // A rectangle keeps a cell's width from every boundary point that is not on the outline's bounds.
        for (const PlanRect& r : cover.rects)
            for (const Vector2& q : c.outline) {
                const bool onBounds = q.x == lo.x || q.x == hi.x || q.y == lo.y || q.y == hi.y;
                if (onBounds) continue;
                const float dx = std::max({r.min.x - q.x, 0.f, q.x - r.max.x});
                const float dz = std::max({r.min.y - q.y, 0.f, q.y - r.max.y});
                EXPECT_GE(std::hypot(dx, dz), c.cell * 0.99f) << q.x << "," << q.y;
            }
    }
}

// The drawn grid: the outline's area exactly, every triangle counter-clockwise and within a cell, and no
// vertex lying inside another triangle's edge (where the rasteriser would leave a crack).
TEST(PlanGeometry, GridTriangulationCoversTheOutlineWithoutCracks) {
    for (const auto& c : GridCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<PlanTriangle> triangles = TriangulateOnGrid(c.outline, c.cell);
        ASSERT_FALSE(triangles.empty());
        float area = 0.f, longest = 0.f;
        std::vector<Vector2> corners;
        for (const PlanTriangle& t : triangles) {
            const float a2 = Cross2(t[1] - t[0], t[2] - t[0]);
            EXPECT_GT(a2, 0.f);
            area += a2 * 0.5f;
            for (int k = 0; k < 3; ++k) {
                longest = std::max(longest, Vector2::Distance(t[k], t[(k + 1) % 3]));
                corners.push_back(t[k]);
            }
        }
        const float outlineArea = SignedArea2(c.outline) * 0.5f;
        EXPECT_NEAR(area, outlineArea, outlineArea * 1e-4f);
        // A cell's side is within half a cell of the asked size, so its diagonal is within 1.5 sqrt 2 of it.
        EXPECT_LE(longest, c.cell * 2.13f) << "a cell's diagonal at most";
        // Every edge is either shared with a neighbour running the other way or lies on the outline: an edge
        // that is neither borders a crack.
        auto key = [](Vector2 p) { return std::pair{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f)}; };
        std::set<std::pair<std::pair<long, long>, std::pair<long, long>>> edges;
        for (const PlanTriangle& t : triangles)
            for (int k = 0; k < 3; ++k) edges.insert({key(t[k]), key(t[(k + 1) % 3])});
        auto onOutline = [&](Vector2 p) {
            for (size_t k = 0; k < c.outline.size(); ++k) {
                const Vector2 a = c.outline[k], b = c.outline[(k + 1) % c.outline.size()];
                if (Vector2::Distance(ClosestOnSegment(a, b, p), p) < 1e-3f) return true;
            }
            return false;
        };
        int open = 0;
        for (const PlanTriangle& t : triangles)
            for (int k = 0; k < 3; ++k) {
                const Vector2 a = t[k], b = t[(k + 1) % 3];
                if (edges.count({key(b), key(a)})) continue;
                const bool outline = onOutline(a) && onOutline(b) && onOutline((a + b) * 0.5f);
                open += !outline;
            }
        EXPECT_EQ(open, 0);
    }
}

TEST(Rack, TablesArePermutationsOfTheScenesSpots) {
    auto distinct = [](auto table) { return std::set<int>(table.begin(), table.end()).size() == table.size(); };
    auto inRange = [](auto table) {
        return std::all_of(table.begin(), table.end(), [](int v) { return v >= 0 && v < 15; });
    };
    EXPECT_TRUE(distinct(kRackOrder15) && inRange(kRackOrder15));
    EXPECT_TRUE(distinct(kRackOrder9) && inRange(kRackOrder9));
    for (auto table : {kBreakNeighbours, kBreakNeighboursType2, kBreakNeighboursNineBall}) {
        EXPECT_TRUE(inRange(table));
        EXPECT_NE(table[0], table[1]);
    }
}

TEST(Rack, RackedBallsDoNotTouchAndSitWhereTheRulesWantThem) {
    const TableLayout& t = Table();
    std::vector<Vector3> spots;
    for (int n = 1; n <= 15; ++n) spots.push_back(BallSpot(t, n));
    for (size_t i = 0; i < spots.size(); ++i) {
        EXPECT_FLOAT_EQ(spots[i].y, t.ballHeight());
        EXPECT_LT(std::fabs(spots[i].x), t.placementHalfSize().x);
        EXPECT_LT(std::fabs(spots[i].z), t.placementHalfSize().y);
        for (size_t j = i + 1; j < spots.size(); ++j)
            EXPECT_GT(Vector3::Distance(spots[i], spots[j]), 1.f) << i + 1 << " and " << j + 1;
    }
    auto spotOf = [&](const auto& order, int ball) { return spots[order[ball - 1]]; };
    const float pitch = 1.f + t.measurements().rackGap;
    // Ball 1 at the apex on the foot spot in every rack (each rack starts aimed at it); in nine-ball the 9
    // is in the middle of the diamond.
    EXPECT_EQ(spots[0], t.footSpot());
    EXPECT_EQ(spotOf(kRackOrder9, 1), t.footSpot());
    EXPECT_EQ(spotOf(kRackOrder15, 1), t.footSpot());
    EXPECT_NEAR(spotOf(kRackOrder9, 9).x, 0.f, 1e-6f);
    EXPECT_NEAR(spotOf(kRackOrder9, 9).z, t.footSpot().z + 2.f * pitch * std::sqrt(3.f) / 2.f, 1e-4f);
    // The two eight-ball racks: the 8 in the middle of the third row; the back corners hold one ball
    // of each group.
    std::vector<Vector3> variant;
    for (int n = 1; n <= 15; ++n) variant.push_back(spotOf(kRackOrder15, n));
    for (const auto& placed : {spots, variant}) {
        EXPECT_NEAR(placed[7].x, 0.f, 1e-6f);
        EXPECT_NEAR(placed[7].z, t.footSpot().z + 2.f * pitch * std::sqrt(3.f) / 2.f, 1e-4f);
        std::vector<int> backCorners;
        for (int i = 0; i < 15; ++i)
            if (std::fabs(std::fabs(placed[i].x) - 2.f * pitch) < 1e-4f) backCorners.push_back(i + 1);
        ASSERT_EQ(backCorners.size(), 2u);
        EXPECT_NE(backCorners[0] < 8, backCorners[1] < 8);
    }
    // The break neighbours are the two balls touching the apex ball of each rack.
    struct Case {
        std::array<int, 4> neighbours;
        std::vector<Vector3> placed;
    };
    std::vector<Vector3> nine(15, Vector3(0, -100, 0));
    for (int n = 1; n <= 9; ++n) nine[n - 1] = spotOf(kRackOrder9, n);
    for (const Case& c :
         {Case{kBreakNeighbours, spots}, Case{kBreakNeighboursType2, variant}, Case{kBreakNeighboursNineBall, nine}}) {
        for (int k = 0; k < 2; ++k)
            EXPECT_NEAR(Vector3::Distance(c.placed[c.neighbours[k]], t.footSpot()), pitch, 1e-4f);
    }
}

// The tables the game's controller carries are the layout's: their spots are where the scene racks the
// balls, and their orders are the same.
TEST(Rack, TheGamesTablesAreTheLayouts) {
    const TableLayout& t = Table();
    for (int n = 1; n <= 15; ++n) {
        const auto rc = feltline::tables::kRackSpots[n - 1];
        const Vector3 spot = BallSpot(t, n);
        EXPECT_NEAR(
            spot.x,
            (static_cast<float>(rc.column) - 0.5f * static_cast<float>(rc.row)) * feltline::tables::kRackSpacing,
            1e-5f);
        EXPECT_NEAR(
            spot.z,
            feltline::tables::kFootSpotZ + static_cast<float>(rc.row) * feltline::tables::kRackSpacing * 0.8660254f,
            1e-4f);
    }
    EXPECT_EQ(feltline::tables::kRackOrder9, kRackOrder9);
    EXPECT_EQ(feltline::tables::kRackOrder15, kRackOrder15);
    EXPECT_EQ(feltline::tables::kBreakNeighboursNineBall, kBreakNeighboursNineBall);
}
