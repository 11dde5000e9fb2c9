// The game scene's 3D part: the table built from its layout, the balls racked on their spots, the cue
// rig, the camera with its five anchors, the aim guide, the markers, the room and the sound sources.
#include "content/game_scene.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "content/game_hooks.h"
#include "content/resource_loading.h"
#include "content/screens/screens.h"
#include "content/table_meshes.h"
#include "content/vocabulary/asset_names.h"
#include "content/vocabulary/names.h"
#include "content/vocabulary/table_layout.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/match/game_controller.h"

namespace feltline::content {

using eng::Color;
using eng::GameObject;
using eng::Material;
using eng::MaterialKind;
using eng::Mesh;
using eng::Scene;
using eng::Transform;
using eng::Vector2;
using eng::Vector3;

namespace {

namespace layers = names::layers;

constexpr float kClothTile = 6.5f;         // world units per repeat of the cloth's felt and pattern
constexpr float kWoodTile = 8.f;           // world units per repeat of the rails' grain
constexpr float kClothColliderCell = 2.f;  // units; the cloth's collider is cut on this grid
constexpr float kClothBoxDepth = 1.f;      // units below the cloth of its boxes
// Drawn on a grid of this size (units) too: the rasteriser shades long slivers' edges at a loss.
constexpr float kClothDrawCell = 2.f;
// The big surfaces take their light at the vertices: their meshes are cut this fine (units).
constexpr float kLitCell = 1.5f;        // the rails
constexpr float kRoomLitCell = 8.f;     // the floor and walls
constexpr float kSurfaceLift = 0.004f;  // flat marks lie this far above the cloth, clear of it in depth
constexpr float kCueLength = 22.f;      // the stick scaler's cap (21.8) is about one cue
constexpr float kCueTipRadius = 0.115f, kCueButtRadius = 0.27f;
constexpr float kBallInHandRingSize = 1.8f;
constexpr float kRoomFloorSize = 400.f;
constexpr float kRoomHalfWidth = 70.f, kRoomHalfDepth = 90.f, kRoomHeight = 60.f;
constexpr float kLampHeight = 28.f, kLampSpacing = 26.f;  // two lamps over the table, along its length
constexpr int kBallSegments = 40, kBallRings = 24;        // a ball seen close
// Coarser balls for smaller sizes on screen (radius in pixels), each used while its outline stays within
// about a third of a pixel of round: a ball across the table is some ten pixels wide.
struct BallDetail {
    int segments, rings;
    float belowPixels;
};
constexpr BallDetail kBallDetails[] = {{12, 8, 10.f}, {16, 10, 20.f}, {28, 16, 60.f}};

// ---- small helpers for the builder

GameObject& Make(Scene& scene, std::string_view name, Transform* parent = nullptr, Vector3 localPosition = {},
                 Vector3 localEuler = {}, int layer = layers::kDefault, std::string_view tag = {}) {
    GameObject& go = scene.CreateObject(std::string(name), parent);
    go.transform().setLocalPosition(localPosition);
    go.transform().setLocalEulerAngles(localEuler);
    go.layer = layer;
    if (!tag.empty()) go.tag = std::string(tag);
    return go;
}

eng::MeshRenderer& AddMesh(GameObject& go, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    go.AddComponent<eng::MeshFilter>().mesh = std::move(mesh);
    auto& renderer = go.AddComponent<eng::MeshRenderer>();
    renderer.setSharedMaterial(std::move(material));
    return renderer;
}

std::shared_ptr<Material> NewMaterial(const char* name, Color color, MaterialKind kind,
                                      eng::Texture2D* texture = nullptr, float glossiness = 0.3f,
                                      float specular = 0.1f) {
    auto m = std::make_shared<Material>(color, kind);
    m->name = name;
    m->mainTexture = texture;
    m->glossiness = glossiness;
    m->specular = specular;
    return m;
}

Vector3 AtHeight(Vector2 plan, float y) { return {plan.x, y, plan.y}; }
// Yaw in degrees that turns forward (+z) onto a plan direction.
float YawOf(Vector2 direction) { return std::atan2(direction.x, direction.y) * eng::Mathf::Rad2Deg; }

eng::BoxCollider& AddBox(GameObject& go, Vector3 centre, Vector3 size, const eng::PhysicMaterial& material,
                         bool trigger = false) {
    auto& box = go.AddComponent<eng::BoxCollider>();
    box.center = centre;
    box.size = size;
    box.material = material;
    box.isTrigger = trigger;
    return box;
}

eng::Rigidbody& AddBallBody(GameObject& go) {
    auto& body = go.AddComponent<eng::Rigidbody>();
    body.setMass(kBallMass);
    // The game damps the balls itself; they slide at the cloth's height, their look rolls by script.
    body.setDrag(0.f);
    body.setAngularDrag(0.f);
    body.setConstraints(eng::RigidbodyConstraints::FreezePositionY | eng::RigidbodyConstraints::FreezeRotation);
    auto& sphere = go.AddComponent<eng::SphereCollider>();
    sphere.radius = Table().measurements().ballRadius;
    sphere.material = physic_materials::kBall;
    return body;
}

// ---- what the builder shares between its parts

struct Materials {
    std::shared_ptr<Material> cloth, wood, apron, leg, pocket, sight, spot, floorWood, floorCarpet, wall;
    std::shared_ptr<Material> cueBall, invisible, cueShadow, guideLine, ghostBall, handRing, trim, headString;
    std::array<std::array<std::shared_ptr<Material>, 15>, 2> balls;
    std::array<std::shared_ptr<Material>, 6> cues;
};

Materials MakeMaterials() {
    Materials m;
    // Every cloth texture and pattern the settings can pick repeats across the table: load them now so
    // the game's later loads get the same, repeating textures.
    for (int i = 0; i < assets::kClothTextureCount; ++i)
        LoadTexture(assets::Numbered(assets::kClothTexturePrefix, i), true);
    for (int i = assets::kFirstPattern; i <= assets::kLastPattern; ++i)
        LoadTexture(assets::Numbered(assets::kPatternTexturePrefix, i), true);
    eng::Texture2D* felt = LoadTexture(assets::Numbered(assets::kClothTexturePrefix, 0), true);
    eng::Texture2D* grain = LoadTexture(assets::kWoodTexture, true);
    eng::Texture2D* carpet = LoadTexture(assets::Numbered(assets::kClothTexturePrefix, 3), true);

    // The cloth's material is shared by the bed, the cushions and the settings swatch: the game changes it
    // through the cloth's renderer and every one of them follows.
    m.cloth = NewMaterial("Cloth", Color::white(), MaterialKind::Opaque, felt, 0.1f, 0.04f);
    m.wood = NewMaterial("RailWood", Color(0.78f, 0.55f, 0.38f), MaterialKind::Opaque, grain, 0.75f, 0.35f);
    m.apron = NewMaterial("ApronWood", Color(0.55f, 0.36f, 0.24f), MaterialKind::Opaque, grain, 0.6f, 0.25f);
    m.leg = NewMaterial("LegWood", Color(0.42f, 0.27f, 0.18f), MaterialKind::Opaque, grain, 0.5f, 0.2f);
    m.pocket = NewMaterial("PocketLeather", Color(0.05f, 0.04f, 0.035f), MaterialKind::Opaque, nullptr, 0.4f, 0.15f);
    m.sight = NewMaterial("Sight", Color(0.93f, 0.9f, 0.82f), MaterialKind::Opaque, nullptr, 0.9f, 0.6f);
    m.spot = NewMaterial("Spot", Color(0.92f, 0.92f, 0.88f, 0.85f), MaterialKind::UnlitTransparent);
    m.floorWood = NewMaterial("FloorBoards", Color(0.36f, 0.26f, 0.19f), MaterialKind::Opaque, grain, 0.4f, 0.1f);
    m.floorWood->mainTextureScale = Vector2(kRoomFloorSize / 24.f, kRoomFloorSize / 24.f);
    m.floorCarpet = NewMaterial("Carpet", Color(0.28f, 0.07f, 0.09f), MaterialKind::Opaque, carpet, 0.f, 0.f);
    m.wall = NewMaterial("Wall", Color(0.2f, 0.17f, 0.14f), MaterialKind::Opaque, nullptr, 0.f, 0.f);
    m.floorCarpet->mainTextureScale = Vector2(kRoomFloorSize / 10.f, kRoomFloorSize / 10.f);
    for (Material* big : {m.wood.get(), m.apron.get(), m.leg.get(), m.pocket.get(), m.floorWood.get(),
                          m.floorCarpet.get(), m.wall.get()})
        big->vertexLit = true;
    // The room is mostly behind or under the table: drawn after it.
    for (Material* room : {m.floorWood.get(), m.floorCarpet.get(), m.wall.get()})
        room->renderQueue = Material::kGeometryQueue + 100;

    for (int set = 0; set < assets::kBallSetCount; ++set)
        for (int n = 1; n <= 15; ++n) {
            eng::Texture2D* t = LoadTexture(assets::Numbered(assets::kBallTexturePrefix[set], n), false);
            m.balls[set][n - 1] = NewMaterial("Ball", Color::white(), MaterialKind::Opaque, t, 0.85f, 0.55f);
        }
    m.cueBall = NewMaterial("CueBall", Color::white(), MaterialKind::Opaque,
                            LoadTexture(assets::kCueBallTexture, false), 0.85f, 0.55f);
    // The ball maps run round the ball the other way from the sphere's u: mirror u so numbers read true.
    for (auto& set : m.balls)
        for (auto& b : set) {
            b->mainTextureScale = Vector2(-1.f, 1.f);
            b->mainTextureOffset = Vector2(1.f, 0.f);
        }
    m.cueBall->mainTextureScale = Vector2(-1.f, 1.f);
    m.cueBall->mainTextureOffset = Vector2(1.f, 0.f);
    for (int i = 0; i < assets::kCueCount; ++i)
        m.cues[i] = NewMaterial("Cue", Color::white(), MaterialKind::Opaque,
                                LoadTexture(assets::Numbered(assets::kCueTexturePrefix, i), false), 0.8f, 0.45f);

    m.invisible = NewMaterial("Invisible", Color::clear(), MaterialKind::UnlitTransparent);
    m.cueShadow = NewMaterial("CueShadow", Color(0.f, 0.f, 0.f, 0.28f), MaterialKind::UnlitTransparent);
    m.guideLine = NewMaterial("GuideLine", Color(1.f, 1.f, 1.f, 120.f / 255.f), MaterialKind::UnlitTransparent);
    m.ghostBall = NewMaterial("GhostBall", Color(1.f, 1.f, 1.f, 0.3f), MaterialKind::Transparent, nullptr, 0.8f, 0.3f);
    m.handRing = NewMaterial("BallInHandRing", Color(1.f, 0.95f, 0.6f, 0.9f), MaterialKind::UnlitTransparent,
                             LoadTexture(assets::kBallInHandRingTexture, false));
    m.trim = NewMaterial("TableTrim", Color(1.f, 1.f, 1.f, 0.75f), MaterialKind::UnlitTransparent);
    m.headString = NewMaterial("HeadString", Color(1.f, 1.f, 1.f, 0.22f), MaterialKind::UnlitTransparent);
    return m;
}

// ---- the table

void BuildTable(Scene& scene, const Materials& mat, GameWorld& world) {
    const TableLayout& t = Table();
    const TableMeasurements& tm = t.measurements();
    const float cloth = t.clothHeight(), railTop = t.railTop(), apron = t.apronBottom();
    GameObject& table = Make(scene, "Table");

    // The bed: a cloth with six holes, drawn as one mesh cut on a grid. It collides as boxes where it is whole and as a
    // small mesh only round the holes: the drawn mesh's long slivers would each be tested against every
    // ball on every sub-step.
    GameObject& bed = Make(scene, names::kCloth, &table.transform(), {}, {}, layers::kTable);
    AddMesh(bed, FlatPolygonMesh(t.clothOutline(), cloth, kClothTile, kClothDrawCell), mat.cloth);
    {
        const CellCover cover = CoverByCells(t.clothOutline(), kClothColliderCell);
        for (const PlanRect& r : cover.rects)
            AddBox(bed, AtHeight((r.min + r.max) * 0.5f, cloth - kClothBoxDepth * 0.5f),
                   {r.max.x - r.min.x, kClothBoxDepth, r.max.y - r.min.y}, physic_materials::kCloth);
        // Shared corners, so that the mesh's inner edges are known as inner and smoothed.
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        std::map<std::pair<float, float>, int> corners;
        for (const PlanTriangle& tri : cover.triangles)
            for (const Vector2& p : tri) {
                const auto [at, added] = corners.try_emplace({p.x, p.y}, static_cast<int>(vertices.size()));
                if (added) vertices.push_back(AtHeight(p, cloth));
                indices.push_back(at->second);
            }
        auto& collider = bed.AddComponent<eng::MeshCollider>();
        collider.SetMesh(std::move(vertices), std::move(indices));
        collider.material = physic_materials::kCloth;
    }

    // Cushions: an upright collider face at the nose (the ball meets it at its equator), jaws angled into
    // the pockets; the jaws bear the second counted tag.
    const float height = tm.railHeight, midY = cloth + height * 0.5f;
    for (int i = 0; i < 6; ++i) {
        const CushionLayout& c = t.cushions()[i];
        GameObject& cushion = Make(scene, names::Numbered("Cushion", i), &table.transform(), {}, {}, layers::kCushion,
                                   names::kCushionTag);
        AddMesh(cushion, CushionMesh(c, t, kClothTile), mat.cloth);
        const Vector2 outward = -c.inward;
        const Vector2 middle = (c.noseStart + c.noseEnd) * 0.5f + outward * (tm.cushionDepth * 0.5f);
        const float length = Vector2::Distance(c.noseStart, c.noseEnd);
        const bool alongX = std::fabs(c.inward.x) < 0.5f;
        AddBox(cushion, AtHeight(middle, midY),
               alongX ? Vector3(length, height, tm.cushionDepth) : Vector3(tm.cushionDepth, height, length),
               physic_materials::kCushion);
        const Vector2 cushionCentre = (c.noseStart + c.noseEnd + c.backStart + c.backEnd) * 0.25f;
        int jaw = 0;
        for (auto [nose, back] : {std::pair{c.noseStart, c.backStart}, std::pair{c.noseEnd, c.backEnd}}) {
            constexpr float kThickness = 1.f, kIntoRail = 0.3f;
            const Vector2 dir = (back - nose).normalized();
            Vector2 side(dir.y, -dir.x);
            if (Vector2::Dot(side, cushionCentre - nose) < 0.f) side = -side;
            const float jawLength = Vector2::Distance(nose, back) + kIntoRail;
            const Vector2 centre = nose + dir * (jawLength * 0.5f) + side * (kThickness * 0.5f);
            GameObject& j =
                Make(scene, names::Numbered("Cushion", i) + (jaw++ == 0 ? "JawStart" : "JawEnd"), &cushion.transform(),
                     AtHeight(centre, midY), {0.f, YawOf(dir), 0.f}, layers::kCushion, names::kPocketJawTag);
            AddBox(j, {}, {kThickness, height, jawLength}, physic_materials::kCushion);
        }
    }

    // Pockets: marker, pull, sensors, back wall, catch and liner.
    for (const PocketLayout& p : t.pockets()) {
        const std::string suffix = std::to_string(p.index);
        Make(scene, names::Numbered(names::kPocketPrefix, p.index), &table.transform(), p.marker);
        GameObject& group = Make(scene, "PocketParts" + suffix, &table.transform(), AtHeight(p.holeCentre, 0.f));

        GameObject& pull = Make(scene, "PocketPull" + suffix, &group.transform(), {0.f, t.ballHeight(), 0.f}, {},
                                layers::kPocketTrigger);
        auto& sphere = pull.AddComponent<eng::SphereCollider>();
        sphere.radius = p.pullRadius;
        sphere.isTrigger = true;
        // Just under the cloth in the hole: a ball starting to drop.
        GameObject& mouth = Make(scene, names::kCuePocketSoundTrigger, &group.transform(), {0.f, cloth - 0.3f, 0.f}, {},
                                 layers::kPocketTrigger);
        AddBox(mouth, {}, {1.6f * p.holeRadius, 0.5f, 1.6f * p.holeRadius}, {}, true);
        // Deep in the catch: a ball that gets here is surely down.
        GameObject& drop = Make(scene, names::kPocketScratchTrigger, &group.transform(), {0.f, p.floorTop + 0.7f, 0.f},
                                {}, layers::kPocketTrigger);
        AddBox(drop, {}, {2.f * p.holeRadius, 1.4f, 2.f * p.holeRadius}, {}, true);
        world.pocketPulls[p.index] = &pull;
        world.pocketSoundSensors[p.index] = &mouth;
        world.pocketSensors[p.index] = &drop;

        // The back of the pocket, above the cloth where the rail is cut away: it stops the guide's cast
        // and bears the second counted tag, so the computer keeps the cue ball from running into it.
        const Vector2 railCorner =
            p.corner ? Vector2(p.axis.x > 0 ? t.railInnerHalfSize().x : -t.railInnerHalfSize().x,
                               p.axis.y > 0 ? t.railInnerHalfSize().y : -t.railInnerHalfSize().y)
                     : Vector2(p.axis.x > 0 ? t.railInnerHalfSize().x : -t.railInnerHalfSize().x, 0.f);
        constexpr float kBackThickness = 0.4f;
        const float backDistance = Vector2::Dot(railCorner - p.holeCentre, p.axis) + kBackThickness * 0.5f;
        GameObject& back = Make(scene, "PocketBack" + suffix, &group.transform(), AtHeight(p.axis * backDistance, midY),
                                {0.f, YawOf(p.axis), 0.f}, layers::kCushion, names::kPocketJawTag);
        AddBox(back, {}, {p.mouthWidth + 1.5f, height, kBackThickness}, physic_materials::kPocketBack);

        // The catch under the hole: a floor and four walls up to the cloth.
        GameObject& cup = Make(scene, "PocketCatch" + suffix, &group.transform(), {}, {}, layers::kTable);
        const float h = p.cupHalfSize, wall = 0.2f, span = 2.f * (h + wall);
        const float wallHeight = cloth - 0.01f - p.floorTop, wallY = p.floorTop + wallHeight * 0.5f;
        AddBox(cup, {0.f, p.floorTop - 0.1f, 0.f}, {span, 0.2f, span}, physic_materials::kPocket);
        AddBox(cup, {h + wall * 0.5f, wallY, 0.f}, {wall, wallHeight, span}, physic_materials::kPocket);
        AddBox(cup, {-h - wall * 0.5f, wallY, 0.f}, {wall, wallHeight, span}, physic_materials::kPocket);
        AddBox(cup, {0.f, wallY, h + wall * 0.5f}, {span, wallHeight, wall}, physic_materials::kPocket);
        AddBox(cup, {0.f, wallY, -h - wall * 0.5f}, {span, wallHeight, wall}, physic_materials::kPocket);
        GameObject& liner = Make(scene, "PocketLiner" + suffix, &group.transform(), {0.f, cloth, 0.f});
        AddMesh(liner, PocketLinerMesh(p.holeRadius - 0.005f, cloth - p.floorTop), mat.pocket);
    }

    // Rails: drawn as six pieces with their pocket cuts, each walled down to the apron; collided as the
    // frame round the cushions, which is also where the put-away cue is laid (the placement layer).
    // The pocket cuts are lined in black; the rest of the rail is wood.
    auto onPocketCut = [&t](Vector2 a, Vector2 b) {
        const Vector2 middle = (a + b) * 0.5f;
        for (const PocketLayout& p : t.pockets())
            if (std::fabs(Vector2::Distance(middle, p.holeCentre) - p.holeRadius) < 0.01f) return true;
        return false;
    };
    for (size_t i = 0; i < t.railPieces().size(); ++i) {
        const PlanPolygon& piece = t.railPieces()[i];
        GameObject& rail = Make(scene, names::Numbered("Rail", static_cast<int>(i)), &table.transform());
        AddMesh(rail,
                ExtrudedPolygonMesh(
                    piece, apron, railTop, kWoodTile, true, [&](Vector2 a, Vector2 b) { return !onPocketCut(a, b); },
                    kLitCell),
                mat.wood);
        GameObject& lining = Make(scene, names::Numbered("RailPocketLining", static_cast<int>(i)), &rail.transform());
        AddMesh(lining, ExtrudedPolygonMesh(piece, apron, railTop, kWoodTile, false, onPocketCut, kLitCell),
                mat.pocket);
    }
    {
        const Vector2 inner = t.railInnerHalfSize(), outer = t.outerHalfSize();
        GameObject& frame = Make(scene, "RailFrame", &table.transform(), {}, {}, layers::kCueRest);
        const float width = outer.x - inner.x;
        for (float s : {-1.f, 1.f}) {
            AddBox(frame, {s * (inner.x + width * 0.5f), midY, 0.f}, {width, height, 2.f * outer.y},
                   physic_materials::kPocketBack);
            AddBox(frame, {0.f, midY, s * (inner.y + width * 0.5f)}, {2.f * inner.x, height, width},
                   physic_materials::kPocketBack);
        }
    }
    for (size_t i = 0; i < t.sights().size(); ++i) {
        GameObject& sight = Make(scene, names::Numbered("Sight", static_cast<int>(i)), &table.transform(),
                                 AtHeight(t.sights()[i], railTop + 0.005f), {}, layers::kDefault);
        sight.transform().setLocalScale({1.f, 0.02f, 1.f});
        AddMesh(sight, Mesh::Cylinder(0.16f, 1.f, 16), mat.sight);
    }
    // The spots on the cloth.
    for (auto [name, spot] : {std::pair{"FootSpotMark", t.footSpot()}, std::pair{"HeadSpotMark", t.headSpot()}}) {
        GameObject& mark = Make(scene, name, &table.transform(), {spot.x, cloth + kSurfaceLift, spot.z});
        mark.transform().setLocalScale({1.f, 0.001f, 1.f});
        AddMesh(mark, Mesh::Cylinder(0.18f, 1.f, 20), mat.spot);
    }

    // The body under the bed and the legs.
    {
        const Vector2 inner = t.railInnerHalfSize(), outer = t.outerHalfSize();
        GameObject& body = Make(scene, "TableBody", &table.transform(), {0.f, apron - 0.2f, 0.f});
        AddMesh(body, Mesh::Box({2.f * outer.x - 0.6f, 0.4f, 2.f * outer.y - 0.6f}), mat.apron);
        const float legHeight = apron - 0.4f;
        int leg = 0;
        for (float sx : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f}) {
                GameObject& g = Make(scene, names::Numbered("Leg", leg++), &table.transform(),
                                     {sx * (inner.x - 1.2f), legHeight * 0.5f, sz * (inner.y - 2.5f)});
                AddMesh(g, Mesh::Box({2.6f, legHeight, 2.6f}), mat.leg);
                GameObject& foot = Make(scene, names::Numbered("LegFoot", leg - 1), &g.transform(),
                                        {0.f, -legHeight * 0.5f + 0.4f, 0.f});
                AddMesh(foot, Mesh::Box({3.2f, 0.8f, 3.2f}), mat.leg);
            }
    }

    // Every table: a faint head string, the line a break's cue ball in hand stays behind.
    {
        const Vector2 nose = t.noseHalfSize();
        const float headZ = t.headSpot().z;
        constexpr float kLineWidth = 0.07f;
        GameObject& line = Make(scene, "HeadString", &table.transform(), {0.f, cloth + kSurfaceLift, 0.f});
        AddMesh(line, PolylineRibbonMesh({{-nose.x, headZ}, {nose.x, headZ}}, kLineWidth), mat.headString);
    }

    // The variant game's markings: the head line and the half circle behind it that ball in hand keeps to.
    {
        GameObject& trim = Make(scene, names::kType2TableObject, &table.transform(), {0.f, cloth + kSurfaceLift, 0.f});
        const Vector2 nose = t.noseHalfSize();
        const float headZ = t.headSpot().z;
        constexpr float kDRadius = 4.5f, kLineWidth = 0.07f;
        GameObject& line = Make(scene, "HeadLine", &trim.transform());
        AddMesh(line, PolylineRibbonMesh({{-nose.x, headZ}, {nose.x, headZ}}, kLineWidth), mat.trim);
        PlanPolygon arc;
        for (int k = 0; k <= 48; ++k) {
            const float a = eng::Mathf::PI * static_cast<float>(k) / 48.f;
            arc.push_back({kDRadius * std::cos(a), headZ - kDRadius * std::sin(a)});
        }
        GameObject& d = Make(scene, "HeadHalfCircle", &trim.transform());
        AddMesh(d, PolylineRibbonMesh(arc, kLineWidth), mat.trim);
    }
}

// ---- balls

void BuildBalls(Scene& scene, const Materials& mat, GameWorld& world) {
    const TableLayout& t = Table();
    const float r = t.measurements().ballRadius;
    auto ballMesh = Mesh::Sphere(r, kBallSegments, kBallRings);
    std::vector<eng::MeshRenderer::Lod> ballLods;
    for (const BallDetail& d : kBallDetails) ballLods.push_back({Mesh::Sphere(r, d.segments, d.rings), d.belowPixels});

    GameObject& cue = Make(scene, names::kCueBall, nullptr, t.headSpot(), {}, layers::kCueBall);
    AddBallBody(cue);
    cue.AddComponent<eng::AudioSource>();  // the effects of play
    GameObject& model = Make(scene, names::kCueBallModel, &cue.transform());
    AddMesh(model, ballMesh, mat.cueBall).lods = ballLods;
    // The shadow stays on the cloth while the model is lifted in hand: an unseen ball that casts it.
    GameObject& shadow = Make(scene, names::kCueBallChild, &cue.transform());
    AddMesh(shadow, ballMesh, mat.invisible).contactShadow = true;
    world.cueBall = &cue;

    for (int n = 1; n <= 15; ++n) {
        const std::string number = std::to_string(n);
        GameObject& ball = Make(scene, number, nullptr, BallSpot(t, n), {}, layers::kObjectBall, names::kObjectBallTag);
        AddBallBody(ball);
        GameObject& visual = Make(scene, number + std::string(names::kBallVisualSuffix), &ball.transform());
        for (int set = 0; set < 2; ++set) {
            GameObject& look = Make(scene, number + std::string(names::kBallVariantSeparator) + std::to_string(set),
                                    &visual.transform());
            eng::MeshRenderer& drawn = AddMesh(look, ballMesh, mat.balls[set][n - 1]);
            drawn.contactShadow = true;
            drawn.lods = ballLods;
        }
        world.balls[n - 1] = &ball;
    }
}

// ---- camera and its anchors

void BuildCamera(Scene& scene, GameWorld& world) {
    const TableLayout& t = Table();
    GameObject& camera =
        Make(scene, names::kMainCamera, nullptr, kCameraStartPosition, {}, layers::kDefault, names::kMainCameraTag);
    auto& c = camera.AddComponent<eng::Camera>();
    c.fieldOfView = kCameraFieldOfView;
    c.nearClipPlane = kCameraNear;
    c.farClipPlane = kCameraFar;
    c.backgroundColor = Color(0.035f, 0.03f, 0.03f);
    // Off until the game pauses or shows a result.
    camera.AddComponent<eng::BlurEffect>().setEnabled(false);
    camera.AddComponent<eng::AudioListener>();
    world.camera = &camera;

    Make(scene, names::kMenuCameraAnchor, nullptr, kMenuAnchorPose.position, kMenuAnchorPose.euler);
    Make(scene, names::kAimCameraAnchor, nullptr, t.headSpot(), {30.f, 0.f, 0.f});
    Make(scene, names::kTopCameraAnchor, nullptr, {0.f, kTopAnchorHeight, 0.f}, kTopAnchorEuler);
    GameObject& opponent = Make(scene, names::kOpponentCameraAnchor, nullptr, kOpponentAnchorPosition);
    opponent.transform().LookAt(kOpponentAnchorTarget);
    Make(scene, names::kOrbitCameraAnchor, nullptr, kOrbitAnchorPosition);
}

// ---- cue rig

void BuildCueRig(Scene& scene, const Materials& mat) {
    const TableLayout& t = Table();
    const float r = t.measurements().ballRadius;
    // Aimed from the head spot at the foot spot until the game turns it.
    GameObject& root = Make(scene, names::kCueRoot, nullptr, t.headSpot());
    GameObject& pivot = Make(scene, names::kCuePivot, &root.transform());
    GameObject& offset = Make(scene, names::kCueOffset, &pivot.transform(), {0.f, 0.f, -0.6f});
    GameObject& model = Make(scene, names::kCueModel, &offset.transform());
    // Each cue: butt to tip along +z of its mesh, tip at the model's origin, shaft along -z.
    auto cueMesh = Mesh::TaperedCylinder(kCueButtRadius, kCueTipRadius, kCueLength, 20);
    for (int i = 0; i < assets::kCueCount; ++i) {
        GameObject& cue =
            Make(scene, names::Numbered(names::kCuePrefix, i), &model.transform(), {0.f, 0.f, -kCueLength});
        AddMesh(cue, cueMesh, mat.cues[i]);
    }

    // The put-away cue leans on the outer edge of the rail: its rest parent tilts it up toward the table
    // so that the shaft crosses the rail's top edge and the butt stands near the floor.
    GameObject& restPoint = Make(scene, names::kCueRestPoint, nullptr, t.headSpot() + Vector3(0.f, 0.f, -40.f));
    Make(scene, names::kCueRestParent, &restPoint.transform(), {0.f, t.railTop() - t.ballHeight(), 0.f},
         {-62.f, 0.f, 0.f});

    // The stick scaler lays the cue's shadow on the cloth; its z scale is the shadow's length.
    GameObject& scaler = Make(scene, names::kCueStickScaler, &root.transform(), {0.f, -(r - kSurfaceLift), 0.f});
    GameObject& shadow = Make(scene, names::kAimingCueObject, &scaler.transform(), {}, {0.f, 180.f, 0.f});
    AddMesh(shadow, StripMesh(0.2f, 0.45f, 1.f), mat.cueShadow);

    Make(scene, names::kDragHintTarget, &root.transform(), {0.f, 0.f, -2.f});
    // The stroke object: a thin plate just over the balls' tops behind the cue ball, so that the camera's
    // ray through a touch finds it while no ball (held at the cloth's height) ever touches it. Casts never
    // see triggers, so it is solid, alone on its layer.
    GameObject& stroke = Make(scene, names::kStrokeObject, &root.transform(), {}, {}, layers::kStrokeTarget);
    AddBox(stroke, {0.f, r + 0.07f, -5.f}, {6.f, 0.02f, 12.f}, physic_materials::kCloth);
}

// ---- aim guide

void BuildGuide(Scene& scene, const Materials& mat) {
    const TableLayout& t = Table();
    const float lineY = t.clothHeight() + kSurfaceLift, r = t.measurements().ballRadius;
    auto line = StripMesh(0.07f, 0.07f, 1.f);

    GameObject& aim = Make(scene, names::kAimLine, nullptr, {t.headSpot().x, lineY, t.headSpot().z});
    AddMesh(aim, line, mat.guideLine);
    GameObject& ghost = Make(scene, names::kGhostBall, nullptr, t.footSpot() + Vector3(0.f, 0.f, -1.f));
    AddMesh(ghost, Mesh::Sphere(r, 24, 14), mat.ghostBall);

    for (auto [markerName, pathName, lineName] :
         {std::tuple{names::kCueBallPathMarker, names::kCueBallPath, names::kCueBallPathLine},
          std::tuple{names::kObjectBallPathMarker, names::kObjectBallPath, names::kObjectBallPathLine}}) {
        GameObject& marker = Make(scene, markerName, nullptr, t.footSpot());
        GameObject& path = Make(scene, pathName, &marker.transform(), {0.f, -(r - kSurfaceLift), 0.f});
        GameObject& l = Make(scene, lineName, &path.transform());
        l.transform().setLocalScale({1.f, 1.f, 4.f});
        AddMesh(l, line, mat.guideLine);
    }
}

// ---- markers, the room, lights and sound

void BuildMarkersAndRoom(Scene& scene, const Materials& mat, GameWorld& world) {
    const TableLayout& t = Table();
    // The ball-in-hand marker lies flat on the cloth; its ring scaler faces up along its local z.
    GameObject& hand =
        Make(scene, names::kBallInHandObject, nullptr, {0.f, t.clothHeight() + 2.f * kSurfaceLift, t.headSpot().z});
    GameObject& ring = Make(scene, names::kBallInHandRingScaler, &hand.transform(), {}, {-90.f, 0.f, 0.f});
    AddMesh(ring, FacingQuadMesh(kBallInHandRingSize), mat.handRing);

    // The two scene variants: the room's floor in warm boards or in a deep carpet.
    GameObject& off = Make(scene, names::kVariantObjectOff, nullptr);
    AddMesh(Make(scene, "FloorBoards", &off.transform()), Mesh::Plane(kRoomFloorSize, kRoomFloorSize, kRoomLitCell),
            mat.floorWood);
    GameObject& on = Make(scene, names::kVariantObjectOn, nullptr);
    AddMesh(Make(scene, "FloorCarpet", &on.transform()), Mesh::Plane(kRoomFloorSize, kRoomFloorSize, kRoomLitCell),
            mat.floorCarpet);
    // The walls of the room, dim beyond the lamp's reach.
    GameObject& room = Make(scene, "Room", nullptr);
    const struct {
        Vector3 position, euler;
        float width;
    } walls[] = {{{0.f, kRoomHeight * 0.5f, kRoomHalfDepth}, {-90.f, 0.f, 0.f}, 2.f * kRoomHalfWidth},
                 {{0.f, kRoomHeight * 0.5f, -kRoomHalfDepth}, {90.f, 0.f, 0.f}, 2.f * kRoomHalfWidth},
                 {{kRoomHalfWidth, kRoomHeight * 0.5f, 0.f}, {-90.f, 90.f, 0.f}, 2.f * kRoomHalfDepth},
                 {{-kRoomHalfWidth, kRoomHeight * 0.5f, 0.f}, {-90.f, -90.f, 0.f}, 2.f * kRoomHalfDepth}};
    for (int i = 0; i < 4; ++i)
        AddMesh(Make(scene, names::Numbered("Wall", i), &room.transform(), walls[i].position, walls[i].euler),
                Mesh::Plane(walls[i].width, kRoomHeight, kRoomLitCell), mat.wall);
    // One floor catches anything that ever leaves the table.
    GameObject& floor = Make(scene, "RoomFloor", nullptr, {}, {}, layers::kTable);
    AddBox(floor, {0.f, -0.5f, 0.f}, {kRoomFloorSize, 1.f, kRoomFloorSize}, physic_materials::kCloth);

    // Shown while the settings are open: a swatch of the cloth (its shared material, so it shows the
    // colour and pattern being chosen) held low in the camera's view.
    GameObject& swatch =
        Make(scene, names::kSettingsSceneObject, &world.camera->transform(), {-2.1f, -1.15f, 5.f}, {-70.f, 15.f, 0.f});
    AddMesh(swatch, Mesh::Box({2.4f, 0.05f, 1.6f}), mat.cloth);

    // The object start-up switches off at once; nothing else uses it.
    Make(scene, names::kHiddenAtStartSceneObject, nullptr);

    // Light: two lamps over the table, one over each half (the drawing takes two lights), so the cloth
    // lies in two warm pools and the room falls away into the dark. The game sets the ambient equator
    // colour per view; sky and ground are the room's.
    for (int i = 0; i < 2; ++i) {
        const float z = (i == 0 ? -1.f : 1.f) * kLampSpacing * 0.5f;
        GameObject& lamp = Make(scene, names::Numbered("TableLamp", i), nullptr, {0.f, kLampHeight, z});
        auto& light = lamp.AddComponent<eng::Light>();
        light.type = eng::LightType::Point;
        light.color = Color(1.f, 0.94f, 0.82f);
        light.intensity = 0.85f;
        light.range = 42.f;
    }
    eng::RenderSettings::ambientSkyColor = Color(0.22f, 0.23f, 0.26f);
    eng::RenderSettings::ambientEquatorColor = Color::From255(167, 167, 167);
    eng::RenderSettings::ambientGroundColor = Color(0.08f, 0.07f, 0.06f);

    GameObject& music = Make(scene, names::kMusic, nullptr);
    auto& musicSource = music.AddComponent<eng::AudioSource>();
    musicSource.loop = false;  // the music player picks the next track when one ends
    world.music = &music;
    GameObject& cushion = Make(scene, names::kCushionSound, nullptr, t.tableCentre());
    // Partly positional: panned toward the cushion that was hit, without fading away at the camera's
    // distance from the table.
    cushion.AddComponent<eng::AudioSource>().spatialBlend = 0.35f;
    world.cushionSound = &cushion;
}

}  // namespace

GameWorld BuildGameWorld(Scene& scene) {
    GameWorld world;
    const Materials materials = MakeMaterials();
    BuildTable(scene, materials, world);
    BuildBalls(scene, materials, world);
    BuildCamera(scene, world);
    BuildCueRig(scene, materials);
    BuildGuide(scene, materials);
    BuildMarkersAndRoom(scene, materials, world);
    return world;
}

void BuildGameScene(Scene& scene) {
    const GameWorld world = BuildGameWorld(scene);
    AttachGameComponents(world);
    // The canvas last: its controls call the controller that the cue ball now carries.
    BuildScreens(scene, *world.cueBall->GetComponent<GameController>());
}

namespace {
// The program finds both scenes by name as soon as the content library is loaded.
const bool kScenesRegistered = [] {
    eng::SceneManager::Register(std::string(names::kLoadingScene), BuildLoadingScene);
    eng::SceneManager::Register(std::string(names::kGameScene), BuildGameScene);
    return true;
}();
}  // namespace

}  // namespace feltline::content
