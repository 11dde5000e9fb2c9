// Small drawings shared by the pictures and the interface sprites.
#pragma once

#include "content/generator/image.h"

namespace feltline::assetgen {

// An arrow from `from` to `to` with a shaft of half width `halfWidth` and a head at `to`.
void DrawArrow(Image& img, Vec2 from, Vec2 to, float halfWidth, Rgba colour);
// A cue stick seen from above, tip at `tip`, running away along `direction` (unit) for `length` pixels.
void DrawCueStick(Image& img, Vec2 tip, Vec2 direction, float length, float tipRadius);
// The touch mark: a fingertip with two ripples round it.
void DrawTouch(Image& img, Vec2 centre, float radius, Rgba colour);

}  // namespace feltline::assetgen
