// Meshes of the table and of the aim guide, built from the table's plan shapes.
#pragma once

#ifndef FELTLINE_SCENE_BUILDERS_VISIBLE
#error "a scene builder's header: only the program, the tests and the benchmarks include it"
#endif

#include <functional>
#include <memory>

#include "content/vocabulary/plan_geometry.h"
#include "content/vocabulary/table_layout.h"
#include "engine/render/mesh.h"

namespace feltline::content {

// A flat polygon facing up at height y; UV is the plan position divided by uvTile. With maxCell > 0 it is
// cut on a grid of cells of about that size (see TriangulateOnGrid) instead of into long slivers.
std::shared_ptr<eng::Mesh> FlatPolygonMesh(const PlanPolygon& polygon, float y, float uvTile, float maxCell = 0.f);
// Which walls of an outline to build: the edge from a to b.
using EdgeFilter = std::function<bool(eng::Vector2 a, eng::Vector2 b)>;
// A polygon raised from yBottom to yTop: its top face (when withTop) and the walls that `walls` keeps
// (all of them when it is empty); no bottom. UV: the top by plan position, the walls by length round the
// outline and height, all divided by uvTile. With maxCell > 0 the top is cut into cells and the walls
// into lengths of about that size, so that light taken at the vertices follows the lamps.
std::shared_ptr<eng::Mesh> ExtrudedPolygonMesh(const PlanPolygon& polygon, float yBottom, float yTop, float uvTile,
                                               bool withTop = true, const EdgeFilter& walls = {}, float maxCell = 0.f);
// A cushion: its rubber profile (upright face to the nose, sloping to the top, flat back to the rail)
// swept along the nose and cut off by the two jaws.
std::shared_ptr<eng::Mesh> CushionMesh(const CushionLayout& cushion, const TableLayout& table, float uvTile);
// The inside of a pocket: an open tube seen from within and its floor.
std::shared_ptr<eng::Mesh> PocketLinerMesh(float radius, float depth, int segments = 32);
// A flat strip on y = 0 from z = 0 to z = length (a guide line whose z scale is its length), its width
// changing from startWidth to endWidth.
std::shared_ptr<eng::Mesh> StripMesh(float startWidth, float endWidth, float length);
// A square in the local xy plane facing +z (a marker whose normal is its local z).
std::shared_ptr<eng::Mesh> FacingQuadMesh(float size);
// A line of the given width lying on y = 0 along a plan polyline.
std::shared_ptr<eng::Mesh> PolylineRibbonMesh(const PlanPolygon& points, float width);

}  // namespace feltline::content
