// Flat shapes on the table's plan, for the cloth with its pocket holes and the rails with their pocket
// cuts. A plan point is a Vector2 holding world (x, z); polygons are simple and run counter-clockwise
// in (x, z), that is with the inside on the left when x points right and z up.
#pragma once

#ifdef FELTLINE_BUILDING_ENGINE
#error "the game's vocabulary: the engine knows nothing of the game"
#endif

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace feltline::content {

using PlanPolygon = std::vector<eng::Vector2>;

// Twice the signed area: positive for counter-clockwise.
float SignedArea2(const PlanPolygon& polygon);
// Reversed when it runs clockwise.
void MakeCounterClockwise(PlanPolygon& polygon);
bool Contains(const PlanPolygon& polygon, eng::Vector2 point);

// The polygon minus a disc that bites into its boundary once (the disc's centre may lie outside). The
// bitten part of the boundary is replaced by the disc's arc, with a point at least every maxStep units.
// A disc that misses the boundary leaves the polygon as it was.
PlanPolygon SubtractDisc(const PlanPolygon& polygon, eng::Vector2 centre, float radius, float maxStep);

// Triangles of a simple counter-clockwise polygon by ear clipping: index triples into the polygon,
// each counter-clockwise. Returns an empty list (and logs) for a degenerate polygon.
std::vector<std::array<uint32_t, 3>> Triangulate(const PlanPolygon& polygon);

// An axis-aligned rectangle on the plan.
struct PlanRect {
    eng::Vector2 min, max;
};
using PlanTriangle = std::array<eng::Vector2, 3>;
// A polygon's area on a grid of cells about cellSize across (the grid fits the polygon's bounds exactly):
// the cells it covers whole, merged into rectangles, and the pieces of its triangulation inside the cells
// its boundary crosses, as counter-clockwise triangles. A cell next to a crossed cell also goes into the
// triangles, so that no rectangle's edge comes within a cell of the boundary. The rectangles and the
// triangles together cover exactly the polygon and overlap nowhere.
struct CellCover {
    std::vector<PlanRect> rects;
    std::vector<PlanTriangle> triangles;
};
CellCover CoverByCells(const PlanPolygon& polygon, float cellSize);
// Counter-clockwise triangles of the polygon cut on the same grid: two for each cell it covers whole, and
// the part of the polygon inside each cell its boundary crosses. Neighbouring cells share every vertex on
// their common edge (no vertex of one lies inside an edge of the other), so no crack opens between them;
// and no triangle is much longer than a cell, which light taken at vertices and a software rasteriser
// both want.
std::vector<PlanTriangle> TriangulateOnGrid(const PlanPolygon& polygon, float cellSize);

// The point of a segment nearest to p.
eng::Vector2 ClosestOnSegment(eng::Vector2 a, eng::Vector2 b, eng::Vector2 p);

inline float Cross2(eng::Vector2 a, eng::Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace feltline::content
