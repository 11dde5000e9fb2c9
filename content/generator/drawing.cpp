/*
 * Builds each figure from signed-distance shapes whose sizes are multiples of one radius or half
 * width, so a figure keeps its proportions at any scale. The fills go straight onto the caller's
 * image in painter's order: shadows must come before the bodies that cover them, and highlights
 * last.
 */
#include "content/generator/drawing.h"

#include <cmath>

namespace feltline::assetgen {

void DrawArrow(Image& img, Vec2 from, Vec2 to, float halfWidth, Rgba colour) {
    const Vec2 d = to - from;
    const float len = Length(d);
    // Coincident ends give no direction, so nothing is drawn and the division below never sees
    // zero.
    if (len <= 0) return;
    const Vec2 dir = d * (1.0f / len), side{-dir.y, dir.x};
    const float headLength = halfWidth * 4.5f, headHalf = halfWidth * 3.2f;
    const Vec2 neck = to - dir * headLength;
    const Sdf shaft = Capsule(from, neck, halfWidth);
    const Sdf head = Offset(Polygon({neck + side * headHalf, to, neck - side * headHalf}), halfWidth * 0.25f);
    // One fill of the union covers the overlap of shaft and head once; two fills would show a
    // darker patch there with a translucent colour.
    img.Fill(Union(shaft, head), colour);
}

void DrawCueStick(Image& img, Vec2 tip, Vec2 dir, float length, float tipRadius) {
    const Vec2 side{-dir.y, dir.x};
    const Vec2 butt = tip + dir * length;
    const float buttRadius = tipRadius * 2.1f;
    // A tapered body: a polygon from the tip to the butt with round ends.
    const Sdf body = Union(
        Polygon({tip + side * tipRadius, butt + side * buttRadius, butt - side * buttRadius, tip - side * tipRadius}),
        Circle(butt, buttRadius));
    img.Shadow(Transformed(body, {0, 0}, 0, {3, 4}), {0, 0, 0, 0.35f}, 3);
    const float joint = 0.55f, wrapFrom = 0.74f, wrapTo = 0.9f;
    img.Fill(body, [=](Vec2 p) {
        // Share of the length from the tip, which holds only for a unit `dir`: with length 200, a
        // point 20 pixels along gives 0.1 and takes the third colour. The round butt reaches past
        // 1 and falls through to the last.
        const float t = Dot(p - tip, dir) / length;
        if (t < 0.03f) return Hex(0x2E5E9E);
        if (t < 0.06f) return Hex(0xF3F1EA);
        if (t < joint) return Hex(0xE6CC98);
        if (t < wrapFrom) return Hex(0x3A2416);
        if (t < wrapTo) return Hex(0x1A1A1A);
        return Hex(0x3A2416);
    });
    // A highlight along the shaft gives it roundness.
    img.Fill(Capsule(tip + dir * (length * 0.06f) + side * (tipRadius * 0.35f),
                     butt - dir * buttRadius + side * (buttRadius * 0.35f), tipRadius * 0.3f),
             Hex(0xFFFFFF, 0.3f));
}

void DrawTouch(Image& img, Vec2 c, float r, Rgba colour) {
    img.Fill(Ring(c, r * 1.75f, r * 0.07f), WithAlpha(colour, colour.a * 0.35f));
    img.Fill(Ring(c, r * 1.35f, r * 0.09f), WithAlpha(colour, colour.a * 0.6f));
    img.Shadow(Circle(c + Vec2{r * 0.08f, r * 0.12f}, r), {0, 0, 0, 0.3f}, r * 0.15f);
    img.Fill(Circle(c, r), colour);
    img.Fill(Ring(c, r * 0.62f, r * 0.08f), {0, 0, 0, 0.12f});
}

}  // namespace feltline::assetgen
