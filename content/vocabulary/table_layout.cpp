#include "content/vocabulary/table_layout.h"

#include <cmath>

namespace feltline::content {

using eng::Vector2;
using eng::Vector3;

namespace {

constexpr float kArcStep = 0.05f;   // plan units between points of a drawn pocket arc
constexpr float kCupMargin = 0.1f;  // a pocket's catch reaches this far beyond its hole

// The jaw at a nose: it leaves the nose toward the pocket (`towardPocket`, along the nose line) turned
// by `angle` toward the rail, and ends where it meets the cushion's back line.
Vector2 JawBack(Vector2 nose, Vector2 towardPocket, Vector2 inward, float angle, float depth) {
    const float a = angle * eng::Mathf::Deg2Rad;
    const Vector2 direction = towardPocket * std::cos(a) - inward * std::sin(a);
    return nose + direction * (depth / std::sin(a));
}

}  // namespace

TableLayout::TableLayout(const TableMeasurements& m) : m_(m) {
    const Vector2 nose = m_.noseHalfSize;
    const float g = m_.cornerMouth / std::sqrt(2.f);  // each nose's distance from where the nose lines meet
    const float halfSide = m_.sideMouth * 0.5f;

    // Pockets.
    const int signs[6][2] = {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
    for (int i = 0; i < 6; ++i) {
        PocketLayout& p = pockets_[i];
        const float sx = static_cast<float>(signs[i][0]), sz = static_cast<float>(signs[i][1]);
        p.index = i;
        p.corner = signs[i][1] != 0;
        if (p.corner) {
            const Vector2 meet(sx * nose.x, sz * nose.y);
            p.axis = Vector2(sx, sz).normalized();
            p.noseA = {sx * nose.x, sz * (nose.y - g)};
            p.noseB = {sx * (nose.x - g), sz * nose.y};
            p.holeCentre = meet + p.axis * m_.cornerHoleSetback;
            p.holeRadius = m_.cornerHoleRadius;
            p.marker = {meet.x, ballHeight(), meet.y};
        } else {
            p.axis = {sx, 0.f};
            p.noseA = {sx * nose.x, -halfSide};
            p.noseB = {sx * nose.x, halfSide};
            p.holeCentre = Vector2(sx * nose.x, 0.f) + p.axis * m_.sideHoleSetback;
            p.holeRadius = m_.sideHoleRadius;
            const Vector2 marker = Vector2(sx * nose.x, 0.f) + p.axis * m_.sideMarkerDepth;
            p.marker = {marker.x, ballHeight(), marker.y};
        }
        p.mouthCentre = (p.noseA + p.noseB) * 0.5f;
        p.mouthWidth = Vector2::Distance(p.noseA, p.noseB);
        p.pullRadius = Vector2::Distance(p.holeCentre, p.mouthCentre) + m_.pullLead - m_.ballRadius;
        p.cupHalfSize = p.holeRadius + kCupMargin;
        p.floorTop = m_.clothHeight - m_.pocketDepth;
    }

    // Cushions, counter-clockwise round the table: nose ends, pockets at each end, inward normal.
    struct Spec {
        Vector2 start, end, inward;
        int pocketStart, pocketEnd;
    };
    const Spec specs[6] = {
        {{-nose.x + g, -nose.y}, {nose.x - g, -nose.y}, {0.f, 1.f}, 0, 1},
        {{nose.x, -nose.y + g}, {nose.x, -halfSide}, {-1.f, 0.f}, 1, 3},
        {{nose.x, halfSide}, {nose.x, nose.y - g}, {-1.f, 0.f}, 3, 5},
        {{nose.x - g, nose.y}, {-nose.x + g, nose.y}, {0.f, -1.f}, 5, 4},
        {{-nose.x, nose.y - g}, {-nose.x, halfSide}, {1.f, 0.f}, 4, 2},
        {{-nose.x, -halfSide}, {-nose.x, -nose.y + g}, {1.f, 0.f}, 2, 0},
    };
    for (int i = 0; i < 6; ++i) {
        const Spec& s = specs[i];
        CushionLayout& c = cushions_[i];
        c.noseStart = s.start;
        c.noseEnd = s.end;
        c.inward = s.inward;
        c.pocketAtStart = s.pocketStart;
        c.pocketAtEnd = s.pocketEnd;
        const Vector2 along = (s.end - s.start).normalized();
        auto jawAngle = [&](int pocket) {
            return pockets_[pocket].corner ? 45.f - m_.cornerJawTurn : 90.f - m_.sideJawTurn;
        };
        c.backStart = JawBack(s.start, -along, s.inward, jawAngle(s.pocketStart), m_.cushionDepth);
        c.backEnd = JawBack(s.end, along, s.inward, jawAngle(s.pocketEnd), m_.cushionDepth);
    }

    // The cloth: out to the rails, less the holes.
    const Vector2 inner = railInnerHalfSize(), outer = outerHalfSize();
    clothOutline_ = {{-inner.x, -inner.y}, {inner.x, -inner.y}, {inner.x, inner.y}, {-inner.x, inner.y}};
    for (const PocketLayout& p : pockets_)
        clothOutline_ = SubtractDisc(clothOutline_, p.holeCentre, p.holeRadius, kArcStep);

    // The rail top: the band between the cushions' back line and the outer edge, cut at each pocket's
    // axis into six pieces, less the pocket cuts.
    auto bandPoint = [&](int pocket, bool outerEdge) {
        const Vector2 h = outerEdge ? outer : inner;
        const PocketLayout& p = pockets_[pocket];
        return p.corner ? Vector2(p.axis.x > 0 ? h.x : -h.x, p.axis.y > 0 ? h.y : -h.y)
                        : Vector2(p.axis.x > 0 ? h.x : -h.x, 0.f);
    };
    for (const CushionLayout& c : cushions_) {
        PlanPolygon piece = {bandPoint(c.pocketAtStart, false), bandPoint(c.pocketAtStart, true),
                             bandPoint(c.pocketAtEnd, true), bandPoint(c.pocketAtEnd, false)};
        MakeCounterClockwise(piece);
        for (int pocket : {c.pocketAtStart, c.pocketAtEnd})
            piece = SubtractDisc(piece, pockets_[pocket].holeCentre, pockets_[pocket].holeRadius, kArcStep);
        railPieces_.push_back(std::move(piece));
    }

    // Sights: three between each pair of pockets, at eighths of the length and quarters of the width.
    const float railMiddle = m_.cushionDepth + m_.railWidth * 0.5f;
    for (int k : {-3, -2, -1, 1, 2, 3}) {
        const float z = nose.y * static_cast<float>(k) / 4.f;
        sights_.push_back({-(nose.x + railMiddle), z});
        sights_.push_back({nose.x + railMiddle, z});
    }
    for (int k : {-1, 0, 1}) {
        const float x = nose.x * static_cast<float>(k) / 2.f;
        sights_.push_back({x, -(nose.y + railMiddle)});
        sights_.push_back({x, nose.y + railMiddle});
    }
}

const TableLayout& Table() {
    static const TableLayout table;
    return table;
}

Vector2 RackSlotPosition(const TableLayout& table, int slot) {
    const TableMeasurements& m = table.measurements();
    const float pitch = 2.f * m.ballRadius + m.rackGap;
    const float rowPitch = pitch * std::sqrt(3.f) * 0.5f;
    const int row = RackRow(slot), column = RackColumn(slot);
    return {(static_cast<float>(column) - static_cast<float>(row) * 0.5f) * pitch,
            table.footSpot().z + static_cast<float>(row) * rowPitch};
}

Vector3 BallSpot(const TableLayout& table, int ballNumber) {
    for (int s = 0; s < kRackSlots; ++s)
        if (kEightBallRack[s] == ballNumber) {
            const Vector2 p = RackSlotPosition(table, s);
            return {p.x, table.ballHeight(), p.y};
        }
    return table.footSpot();
}

}  // namespace feltline::content
