// The look of a ball's surface as a function of direction, shared by the ball maps and the ball icons.
#pragma once

#include "content/generator/image.h"

namespace feltline::assetgen {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Normalised(Vec3 v);
Vec3 RotateX(Vec3 v, float radians);
Vec3 RotateY(Vec3 v, float radians);
Vec3 RotateZ(Vec3 v, float radians);

enum class BallKind { Solid, Stripe, Cue };

struct BallLook {
    BallKind kind = BallKind::Solid;
    Rgba colour;
    int number = 0;  // 0: no number disc
};

// Ball `number` (1..15) of ball set `set`, or the cue ball for number 0.
BallLook LookOf(int set, int number);

class BallSurface {
public:
    explicit BallSurface(const BallLook& look);
    // Colour at unit direction d; `edge` is the angular width (radians) over which edges are smoothed.
    Rgba At(Vec3 d, float edge) const;

private:
    BallLook look_;
    Image glyph_;
    float glyphScale_ = 1;
};

// A lit ball of `radius` pixels at `centre` with a soft shadow. The view looks at the ball's +x disc;
// `turn` (radians about y) and `tilt` (about the view's x axis) turn the ball under the light.
void DrawShadedBall(Image& img, const BallSurface& surface, Vec2 centre, float radius, float turn, float tilt);

}  // namespace feltline::assetgen
