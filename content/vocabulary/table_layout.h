// The pool table worked out from a few measurements, so that the numbers the game relies on hold by
// construction: balls of radius 0.5 whose centres lie at 13.95 on the cloth, the head spot at
// (0, 13.95, -12), the cue ball's placement area one radius inside the cushion noses (x ±11.5,
// z ±24.3), six pockets with their markers at ball height, and the whole table inside the top view's
// orthographic volume (half height 21 across the table) at 4:3 and wider.
//
// The length of the table runs along z; the head end is at -z. Plan points are Vector2 holding world
// (x, z). Pockets are numbered 0 (-x, -z), 1 (+x, -z), 2 (-x, 0), 3 (+x, 0), 4 (-x, +z), 5 (+x, +z).
#pragma once

#ifdef FELTLINE_BUILDING_ENGINE
#error "the game's vocabulary: the engine knows nothing of the game"
#endif

#include <array>
#include <vector>

#include "content/vocabulary/plan_geometry.h"
#include "engine/core/math.h"

namespace feltline::content {

// What the table is made from. Lengths in world units (a ball's diameter is 1), angles in degrees.
struct TableMeasurements {
    float ballRadius = 0.5f;
    float clothHeight = 13.45f;              // top of the cloth; a ball's centre is one radius above
    eng::Vector2 noseHalfSize{12.f, 24.8f};  // the cushion noses run at x = ±12 and z = ±24.8
    float cushionDepth = 1.f;                // nose to rail, in plan
    float railWidth = 2.f;                   // cushion back to the outer edge of the rail
    float railHeight = 0.85f;                // top of rail and cushion above the cloth
    float noseHeight = 0.6f;                 // the rubber's nose above the cloth (drawn; the collider face is upright)
    float cornerMouth = 2.3f, sideMouth = 2.5f;      // between the two jaw noses of a pocket
    float cornerJawTurn = 7.f, sideJawTurn = 13.5f;  // the jaws lean into the pocket by this past 45° / square
    float cornerHoleRadius = 1.2f, sideHoleRadius = 1.15f;
    float cornerHoleSetback = 0.5f;  // corner hole centre beyond the meeting point of the nose lines
    float sideHoleSetback = 0.7f;    // side hole centre beyond the side nose line
    float sideMarkerDepth = 0.3f;    // side pocket marker beyond the mouth (corner markers sit where the noses meet)
    float pullLead = 0.1f;           // a ball is pulled in once its centre is this short of the mouth line
    float pocketDepth = 2.65f;       // cloth down to the top of a pocket's floor
    float apronDepth = 3.05f;        // cloth down to the bottom edge of the rails' apron
    float headSpotZ = -12.f;         // the head line; the foot spot mirrors it
    float rackGap = 0.01f;           // between neighbouring racked balls, so no two start in contact
};

struct PocketLayout {
    int index = 0;
    bool corner = false;
    eng::Vector2 axis;          // unit, in plan, from the table into the pocket
    eng::Vector2 noseA, noseB;  // the jaw noses, B counter-clockwise from A as seen from the pocket's centre
    eng::Vector2 mouthCentre;   // midway between the noses
    float mouthWidth = 0.f;
    eng::Vector2 holeCentre;  // centre of the hole in the cloth: where a pulled ball goes
    float holeRadius = 0.f;
    eng::Vector3 marker;     // the point the computer aims at, at ball height
    float pullRadius = 0.f;  // radius of the pull trigger, a sphere at the hole centre at ball height
    // The pocket's catch under the cloth: a square of this half size round the hole, floor top at floorTop.
    float cupHalfSize = 0.f;
    float floorTop = 0.f;
};

struct CushionLayout {
    eng::Vector2 noseStart, noseEnd;  // the nose line, counter-clockwise round the table
    eng::Vector2 backStart, backEnd;  // where the jaws from those noses meet the rail
    eng::Vector2 inward;              // unit, in plan, from the nose into the table
    int pocketAtStart = 0, pocketAtEnd = 0;
};

struct Pose {
    eng::Vector3 position;
    eng::Vector3 euler;  // degrees
};

class TableLayout {
public:
    explicit TableLayout(const TableMeasurements& m = {});

    const TableMeasurements& measurements() const { return m_; }

    float clothHeight() const { return m_.clothHeight; }
    float ballHeight() const { return m_.clothHeight + m_.ballRadius; }  // 13.95
    float railTop() const { return m_.clothHeight + m_.railHeight; }
    float apronBottom() const { return m_.clothHeight - m_.apronDepth; }
    eng::Vector3 headSpot() const { return {0.f, ballHeight(), m_.headSpotZ}; }
    eng::Vector3 footSpot() const { return {0.f, ballHeight(), -m_.headSpotZ}; }
    eng::Vector3 tableCentre() const { return {0.f, ballHeight(), 0.f}; }

    // Where the cue ball's centre may go in hand: one radius inside the noses.
    eng::Vector2 placementHalfSize() const { return m_.noseHalfSize - eng::Vector2(m_.ballRadius, m_.ballRadius); }
    eng::Vector2 noseHalfSize() const { return m_.noseHalfSize; }
    // The cushions' back line, where the rails begin.
    eng::Vector2 railInnerHalfSize() const { return m_.noseHalfSize + eng::Vector2(m_.cushionDepth, m_.cushionDepth); }
    eng::Vector2 outerHalfSize() const { return railInnerHalfSize() + eng::Vector2(m_.railWidth, m_.railWidth); }

    // The orthographic top view shows 2 × halfHeight across the table (world x) and aspect times that
    // along it (world z).
    bool FitsTopView(float orthoHalfHeight, float aspect) const {
        return outerHalfSize().x <= orthoHalfHeight && outerHalfSize().y <= orthoHalfHeight * aspect;
    }

    const std::array<PocketLayout, 6>& pockets() const { return pockets_; }
    // Counter-clockwise from the head end: head (0-1), +x head side (1-3), +x foot side (3-5), foot (5-4),
    // -x foot side (4-2), -x head side (2-0).
    const std::array<CushionLayout, 6>& cushions() const { return cushions_; }

    // The cloth out to the cushions' back line, with the six holes cut out.
    const PlanPolygon& clothOutline() const { return clothOutline_; }
    // The rail top in six pieces (split at the pockets' axes), each with its pocket cuts.
    const std::vector<PlanPolygon>& railPieces() const { return railPieces_; }
    // The sights set into the rail tops (plan positions on the rails' centre lines).
    const std::vector<eng::Vector2>& sights() const { return sights_; }

private:
    TableMeasurements m_;
    std::array<PocketLayout, 6> pockets_{};
    std::array<CushionLayout, 6> cushions_{};
    PlanPolygon clothOutline_;
    std::vector<PlanPolygon> railPieces_;
    std::vector<eng::Vector2> sights_;
};

// The table of the game scene.
const TableLayout& Table();

// ---------------------------------------------------------------------------------------------------
// The rack. One triangle of 15 slots with its apex on the foot spot and its rows toward the foot
// cushion; slot s lies in row r at column c (s = r (r + 1) / 2 + c). Each rack says which ball number
// sits in which slot (0: empty). The scene places the balls as the eight-ball rack, so ball n's scene
// position is spot n - 1, and the other racks' tables name those spots.

inline constexpr int kRackSlots = 15;
inline constexpr int kRackRows = 5;

// Eight-ball (game types 0, 3, 4, 5) and the scene's placement: the 1 at the apex, because every rack
// starts with the cue aimed at ball 1 (and the computer breaks at it), so the break is full on the apex;
// the 8 in the middle of the third row, one ball of each group in the back corners. The nine-ball
// re-spot (spot 8, ball 9's place) is then the second row's left slot; the push clears it of others.
inline constexpr std::array<int, kRackSlots> kEightBallRack = {1, 9, 10, 2, 8, 11, 12, 3, 13, 4, 14, 5, 15, 6, 7};
// The variant game (type 2, second ball set): the 1 at the apex, the 8 in the middle.
inline constexpr std::array<int, kRackSlots> kVariantRack = {1, 9, 10, 2, 8, 11, 12, 3, 13, 4, 14, 5, 15, 6, 7};
// Nine-ball (type 1): a diamond, the 1 at the apex and the 9 in its middle.
inline constexpr std::array<int, kRackSlots> kNineBallRack = {1, 2, 3, 4, 9, 5, 0, 6, 7, 0, 0, 0, 8, 0, 0};

constexpr int RackRow(int slot) {
    int row = 0;
    while ((row + 1) * (row + 2) / 2 <= slot) ++row;
    return row;
}
constexpr int RackColumn(int slot) { return slot - RackRow(slot) * (RackRow(slot) + 1) / 2; }

namespace detail {
// Entry i: the scene spot (index into ballSpots) that ball i + 1 takes in `rack`.
template <size_t N>
constexpr std::array<int, N> RackOrder(const std::array<int, kRackSlots>& rack) {
    std::array<int, N> order{};
    for (int s = 0; s < kRackSlots; ++s)
        if (rack[s] > 0 && rack[s] <= static_cast<int>(N)) order[rack[s] - 1] = kEightBallRack[s] - 1;
    return order;
}
// The balls pushed along with the apex ball on the break: the second row; then the outer balls of the
// third row fill the two entries the game does not use.
constexpr std::array<int, 4> BreakNeighbours(const std::array<int, kRackSlots>& rack) {
    return {rack[1] - 1, rack[2] - 1, rack[3] - 1, rack[5] - 1};
}
}  // namespace detail

inline constexpr std::array<int, 15> kRackOrder15 = detail::RackOrder<15>(kVariantRack);
inline constexpr std::array<int, 9> kRackOrder9 = detail::RackOrder<9>(kNineBallRack);
inline constexpr std::array<int, 4> kBreakNeighbours = detail::BreakNeighbours(kEightBallRack);
inline constexpr std::array<int, 4> kBreakNeighboursType2 = detail::BreakNeighbours(kVariantRack);
inline constexpr std::array<int, 4> kBreakNeighboursNineBall = detail::BreakNeighbours(kNineBallRack);

// Plan position of a rack slot on `table`.
eng::Vector2 RackSlotPosition(const TableLayout& table, int slot);
// Where the scene puts object ball n (1-15): its eight-ball slot at ball height.
eng::Vector3 BallSpot(const TableLayout& table, int ballNumber);

// ---------------------------------------------------------------------------------------------------
// Camera poses of the game scene.

// View 0: where start-up puts the menu anchor.
inline constexpr Pose kMenuAnchorPose{{18.f, 25.6f, -31.f}, {32.f, 317.f, 0.f}};
// Where start-up puts the camera before it glides to the menu view.
inline constexpr eng::Vector3 kCameraStartPosition{-30.f, 16.5f, 23.f};
// View 2, straight down with world +x up the screen and -z to its right (a drag right moves the ball
// toward -z, a drag up toward +x), high enough that the near plane (5) stays above the rails.
inline constexpr eng::Vector3 kTopAnchorEuler{90.f, 90.f, 0.f};
inline constexpr float kTopAnchorHeight = 45.f;
inline constexpr float kOrthoHalfHeight = 21.f;
inline constexpr float kOrthoNear = 5.f;
// View 3: the computer's view, high over the head end looking down the table.
inline constexpr eng::Vector3 kOpponentAnchorPosition{0.f, 40.f, -40.f};
inline constexpr eng::Vector3 kOpponentAnchorTarget{0.f, 13.95f, 2.f};
// View 4: the orbit anchor's height and x (its z follows the aim).
inline constexpr eng::Vector3 kOrbitAnchorPosition{0.f, 14.f, 0.f};
// The camera's own perspective.
inline constexpr float kCameraFieldOfView = 50.f;
inline constexpr float kCameraNear = 0.3f;
inline constexpr float kCameraFar = 1000.f;

}  // namespace feltline::content
