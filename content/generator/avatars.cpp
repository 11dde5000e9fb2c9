// The players' avatars: ten animal faces on round backgrounds, and the picture for "no avatar".
#include <cmath>
#include <numbers>

#include "content/generator/generator.h"
#include "content/generator/image.h"
#include "content/vocabulary/asset_names.h"

namespace feltline::assetgen {

namespace a = feltline::assets;
// Draws the avatar pictures from signed distance shapes and queues them as jobs that shrink and
// save them. Each face function starts a square image, lays down a round gradient with Background,
// stacks coloured shapes from back to front, and hands the result to Framed, which cuts it to the
// disc and adds the rim. Drawing order is therefore what puts eyes over fur and noses over
// muzzles. The faces share only constants and helpers, no changing state, and MakeAvatars ties
// each one to its number.
constexpr float kPi = std::numbers::pi_v<float>;

namespace {

// Avatars are drawn on this square and shrunk to the size they are kept at.
constexpr int kDrawSize = 256;
// Float form of the size, so that S / 2 and S * 0.45f need no casts. Only Mirror, Paint,
// Background and Framed follow it; the faces use literal coordinates for a 256 square, so a new
// draw size would leave their features where they are.
constexpr float S = kDrawSize;

// Arc of a circle from angle a0 to a1 (radians, y down so positive angles turn clockwise on screen).
Sdf Arc(Vec2 c, float r, float halfWidth, float a0, float a1) {
    // Captures by value, because the returned function is called after Arc's parameters are gone.
    return [=](Vec2 p) {
        const Vec2 q = p - c;
        // atan2 gives -pi to pi, so the angle is raised by whole turns until it is at least a0.
        // With a Smile's range of 0.2 pi to 0.8 pi, a point straight above the centre has -0.5 pi,
        // becomes 1.5 pi and falls outside the arc.
        float t = std::atan2(q.y, q.x);
        while (t < a0) t += 2 * kPi;
        if (t <= a1) return std::fabs(Length(q) - r) - halfWidth;
        const Vec2 e0 = c + Vec2{std::cos(a0), std::sin(a0)} * r, e1 = c + Vec2{std::cos(a1), std::sin(a1)} * r;
        // Outside the angular range the nearest part of the arc is one of its ends, and measuring
        // to those points gives the stroke round caps.
        return std::fmin(Length(p - e0), Length(p - e1)) - halfWidth;
    };
}

// Joins a shape with its reflection about the picture's vertical centre line, so faces give only
// one side: a circle at x = 62 also appears at x = 194. The shape is evaluated twice per point.
Sdf Mirror(Sdf s) {
    return [=](Vec2 p) { return std::fmin(s(p), s({S - p.x, p.y})); };
}

// Flat colour lit a little from above: lighter at the top of the picture, darker at the bottom.
void Paint(Image& img, const Sdf& shape, Rgba c) {
    // The factor runs from 1.10 at y = 0 through 1.0 at y = 128 to 0.90 at y = 256. It depends on
    // the place in the picture, not in the shape, so overlapping parts of one colour join without
    // a seam.
    img.Fill(shape, [c](Vec2 p) { return Scale(c, 1.10f - 0.2f * p.y / S); });
}

// An eye at c: white, iris, pupil and a catch light; `look` moves the iris.
void Eye(Image& img, Vec2 c, float r, Rgba iris, Vec2 look = {0, 0}) {
    img.Fill(Circle(c, r), Hex(0xFFFFFF));
    // The look offset is a fraction of the eye's radius: 0.1 with r = 13 shifts iris and pupil by
    // 1.3 pixels. The iris stays within the white as long as the offset's length is at most 0.38,
    // which is 1 - 0.62.
    img.Fill(Circle(c + look * r, r * 0.62f), iris);
    img.Fill(Circle(c + look * r, r * 0.36f), Hex(0x111111));
    img.Fill(Circle(c + look * r + Vec2{-r * 0.25f, -r * 0.28f}, r * 0.17f), Hex(0xFFFFFF));
}

// A small dark bead eye with a catch light, for the animals that have no visible white.
void BeadEye(Image& img, Vec2 c, float r) {
    img.Fill(Circle(c, r), Hex(0x1A1410));
    img.Fill(Circle(c + Vec2{-r * 0.3f, -r * 0.35f}, r * 0.32f), Hex(0xFFFFFF));
}

// Radial gradient from inner to outer, centred above and to the left of the middle as if lit from
// there. It reaches the outer colour at 0.62 of the side, about 159 pixels, so the clamp matters
// at the lower right edge, which lies up to 166 pixels away.
void Background(Image& img, unsigned inner, unsigned outer) {
    const Vec2 mid{S / 2, S / 2};
    img.Fill(Circle(mid, S / 2 - 2), [=](Vec2 p) {
        return Mix(Hex(inner), Hex(outer), Clamp01(Length(p - Vec2{S * 0.45f, S * 0.35f}) / (S * 0.62f)));
    });
}

// Everything drawn after the background stays inside the round frame.
Image Framed(const Image& face) {
    Image out(face.Width(), face.Height());
    const Sdf frame = Circle({S / 2, S / 2}, S / 2 - 2);
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            // Turns the distance at the pixel's centre into coverage: 1 from half a pixel inside
            // the edge, 0 from half a pixel outside, and a linear ramp between, which smooths the
            // cut.
            const float cover = Clamp01(0.5f - frame({x + 0.5f, y + 0.5f}));
            Rgba c = face.At(x, y);
            // Multiplying keeps transparency the face already has; only alpha changes, not colour.
            c.a *= cover;
            out.At(x, y) = c;
        }
    }
    // A thin light rim so the picture holds its edge on any panel.
    out.Fill(Ring({S / 2, S / 2}, S / 2 - 4, 2.0f), Hex(0xFFFFFF, 0.55f));
    return out;
}

void Smile(Image& img, Vec2 c, float r, float width, Rgba colour) {
    img.Fill(Arc(c, r, width, kPi * 0.2f, kPi * 0.8f), colour);
}

Image Fox() {
    Image img(S, S);
    Background(img, 0x7ED6C9, 0x2F8F86);
    const Rgba orange = Hex(0xEE7A2A), cream = Hex(0xFFF3E2), dark = Hex(0x3A2418);
    Paint(img, Mirror(Polygon({{50, 130}, {66, 28}, {118, 92}})), orange);
    Paint(img, Mirror(Polygon({{64, 112}, {72, 52}, {104, 92}})), dark);
    Paint(img, Union(Ellipse({128, 140}, {84, 70}), Polygon({{44, 150}, {128, 222}, {212, 150}})), orange);
    // The two cream halves meet only at the chin. At y = 150 they end at x = 120 and x = 136,
    // leaving a strip of orange that narrows down to (128, 222).
    Paint(img, Mirror(Polygon({{48, 152}, {128, 222}, {120, 150}, {88, 136}})), cream);
    // Both eyes get the same look, so the fox glances sideways. They are placed singly instead of
    // through Mirror, which would also flip one catch light.
    Eye(img, {96, 132}, 13, Hex(0x6B3A12), {0.1f, 0.05f});
    Eye(img, {160, 132}, 13, Hex(0x6B3A12), {0.1f, 0.05f});
    img.Fill(Ellipse({128, 196}, {15, 11}), Hex(0x1A1A1A));
    img.Fill(Circle({123, 192}, 3.5f), Hex(0xFFFFFF, 0.6f));
    return Framed(img);
}

Image Owl() {
    Image img(S, S);
    Background(img, 0x5A5AA8, 0x23245A);
    const Rgba brown = Hex(0x8A5A3A), belly = Hex(0xD9B88E), dark = Hex(0x5A3A24);
    Paint(img, Mirror(Polygon({{52, 98}, {58, 34}, {100, 78}})), dark);
    Paint(img, Ellipse({128, 150}, {88, 92}), brown);
    Paint(img, Ellipse({128, 200}, {54, 44}), belly);
    for (int i = 0; i < 3; ++i) {
        for (int j = -1; j <= 1; ++j) {
            // Odd rows shift by 11, half the spacing of 22, so the feather marks interlock like
            // scales.
            img.Fill(Arc({128.0f + j * 22 + (i % 2) * 11, 182.0f + i * 14}, 7, 1.6f, kPi * 0.15f, kPi * 0.85f), dark);
        }
    }
    for (const float x : {92.0f, 164.0f}) {
        img.Fill(Circle({x, 124}, 34), Hex(0xF3E6CF));
        img.Fill(Ring({x, 124}, 34, 2.5f), dark);
        img.Fill(Circle({x, 124}, 21), Hex(0xF4B41A));
        img.Fill(Circle({x, 124}, 12), Hex(0x111111));
        img.Fill(Circle({x - 5, 118}, 4.5f), Hex(0xFFFFFF));
    }
    // Drawn after the eyes because its upper corners overlap both eye discs.
    Paint(img, Polygon({{116, 146}, {140, 146}, {128, 172}}), Hex(0xF08A24));
    return Framed(img);
}

Image Bear() {
    Image img(S, S);
    Background(img, 0xA8D8F0, 0x4A8FC0);
    const Rgba brown = Hex(0x8B5A36), light = Hex(0xD7AE82), dark = Hex(0x2A1A10);
    Paint(img, Mirror(Circle({62, 70}, 30)), brown);
    Paint(img, Mirror(Circle({62, 70}, 16)), light);
    Paint(img, Ellipse({128, 140}, {92, 84}), brown);
    Paint(img, Ellipse({128, 176}, {44, 34}), light);
    BeadEye(img, {94, 128}, 10);
    BeadEye(img, {162, 128}, 10);
    img.Fill(Ellipse({128, 160}, {17, 12}), dark);
    img.Fill(Capsule({128, 168}, {128, 182}, 2.2f), dark);
    Smile(img, {128, 172}, 16, 2.2f, dark);
    return Framed(img);
}

Image Cat() {
    Image img(S, S);
    Background(img, 0xFFE27A, 0xE8A92A);
    const Rgba grey = Hex(0x8E939C), pale = Hex(0xE9E6E2), pink = Hex(0xF2A0AE), dark = Hex(0x2B2D33);
    Paint(img, Mirror(Polygon({{46, 126}, {56, 34}, {112, 84}})), grey);
    Paint(img, Mirror(Polygon({{60, 110}, {64, 56}, {98, 86}})), pink);
    Paint(img, Ellipse({128, 148}, {90, 76}), grey);
    // Tabby stripes on the brow.
    for (const float dx : {-18.0f, 0.0f, 18.0f})
        img.Fill(Capsule({128 + dx, 76}, {128 + dx * 0.7f, 98}, 4.5f), Hex(0x6A6F78));
    Paint(img, Union(Ellipse({110, 180}, {24, 18}), Ellipse({146, 180}, {24, 18})), pale);
    for (const float x : {94.0f, 162.0f}) {
        img.Fill(Ellipse({x, 138}, {17, 15}), Hex(0x9BD34A));
        img.Fill(Ellipse({x, 138}, {4.5f, 13}), Hex(0x111111));
        img.Fill(Circle({x - 5, 132}, 3.5f), Hex(0xFFFFFF));
    }
    img.Fill(Polygon({{118, 164}, {138, 164}, {128, 175}}), pink);
    for (const float dy : {-6.0f, 4.0f}) {
        // The outer ends are spread 1.6 times as far as the inner ones, 16 pixels against 10, so
        // the whiskers fan out.
        img.Fill(Mirror(Capsule({40, 170 + dy * 1.6f}, {92, 176 + dy}, 1.4f)), dark);
    }
    // The two arcs' centres are 20 apart, twice the radius, and their inner ends come within 4
    // pixels of each other. The round caps of half width 2 close that gap into one mouth line.
    Smile(img, {118, 178}, 10, 2.0f, dark);
    Smile(img, {138, 178}, 10, 2.0f, dark);
    return Framed(img);
}

Image Panda() {
    Image img(S, S);
    Background(img, 0xB8E6A0, 0x4E9E4A);
    const Rgba white = Hex(0xF7F7F4), black = Hex(0x1E1E22);
    Paint(img, Mirror(Circle({60, 72}, 30)), black);
    Paint(img, Ellipse({128, 142}, {94, 84}), white);
    Paint(img, Transformed(Ellipse({94, 136}, {24, 30}), {94, 136}, 0.6f), black);
    Paint(img, Transformed(Ellipse({162, 136}, {24, 30}), {162, 136}, -0.6f), black);
    // The eyes look in opposite x directions, both towards the nose.
    Eye(img, {98, 132}, 9, Hex(0x3A2A20), {0.1f, 0});
    Eye(img, {158, 132}, 9, Hex(0x3A2A20), {-0.1f, 0});
    img.Fill(Ellipse({128, 172}, {16, 11}), black);
    Smile(img, {128, 180}, 14, 2.2f, black);
    img.Fill(Mirror(Ellipse({72, 180}, {12, 8})), Hex(0xF5A3B0, 0.6f));
    return Framed(img);
}

Image Frog() {
    Image img(S, S);
    Background(img, 0xFFD3A0, 0xF0894A);
    const Rgba green = Hex(0x5DBB46), belly = Hex(0xC9EA8A), dark = Hex(0x1E4A1E);
    Paint(img, Mirror(Circle({86, 92}, 36)), green);
    Paint(img, Ellipse({128, 160}, {100, 70}), green);
    Paint(img, Ellipse({128, 196}, {66, 34}), belly);
    // The eyes reach below the top of the body ellipse, so they have to follow it.
    Eye(img, {86, 90}, 24, Hex(0x8A5A1A), {0.15f, 0.1f});
    Eye(img, {170, 90}, 24, Hex(0x8A5A1A), {-0.15f, 0.1f});
    img.Fill(Arc({128, 140}, 50, 3.2f, kPi * 0.22f, kPi * 0.78f), dark);
    img.Fill(Mirror(Circle({118, 146}, 3.2f)), dark);
    img.Fill(Mirror(Ellipse({64, 168}, {14, 9})), Hex(0xF58A8A, 0.7f));
    return Framed(img);
}

Image Penguin() {
    Image img(S, S);
    Background(img, 0xD6F2FF, 0x6CB8E0);
    const Rgba black = Hex(0x22262E), white = Hex(0xFAFAFA), orange = Hex(0xF59A1E);
    Paint(img, Ellipse({128, 146}, {92, 96}), black);
    // The overlapping circles leave a notch at the top centre, where the black comes down between
    // the eyes to about y = 116.
    Paint(img, Union(Circle({100, 150}, 44), Circle({156, 150}, 44)), white);
    Paint(img, Ellipse({128, 196}, {52, 36}), white);
    BeadEye(img, {102, 138}, 11);
    BeadEye(img, {154, 138}, 11);
    Paint(img, Polygon({{110, 160}, {146, 160}, {128, 184}}), orange);
    // Spans the beak's width at this height: the triangle is 27 pixels wide at y = 166.
    img.Fill(Capsule({114, 166}, {142, 166}, 1.2f), Hex(0xC46E0E));
    img.Fill(Mirror(Ellipse({80, 172}, {11, 7})), Hex(0xF5A3B0, 0.6f));
    return Framed(img);
}

Image Lion() {
    Image img(S, S);
    Background(img, 0xF58A7A, 0xB8322E);
    const Rgba mane = Hex(0xB8641E), face = Hex(0xF2C14E), muzzle = Hex(0xFBE6B0), dark = Hex(0x3A2010);
    // The mane: a ring of rounded tufts.
    Sdf tufts = Circle({128, 136}, 86);
    for (int i = 0; i < 14; ++i) {
        const float t = i * 2 * kPi / 14;
        // Neighbouring tufts are about 39 pixels apart and 52 across, so they overlap without
        // gaps. The mane reaches 112 from its centre, down to y = 248, just inside the frame.
        tufts = Union(tufts, Circle(Vec2{128, 136} + Vec2{std::cos(t), std::sin(t)} * 86, 26));
    }
    Paint(img, tufts, mane);
    Paint(img, Mirror(Circle({78, 82}, 16)), face);
    Paint(img, Ellipse({128, 142}, {72, 70}), face);
    Paint(img, Union(Ellipse({112, 178}, {24, 20}), Ellipse({144, 178}, {24, 20})), muzzle);
    BeadEye(img, {100, 132}, 10);
    BeadEye(img, {156, 132}, 10);
    img.Fill(Polygon({{114, 160}, {142, 160}, {128, 176}}), Hex(0x6A3A2A));
    Smile(img, {116, 184}, 11, 2.0f, dark);
    Smile(img, {140, 184}, 11, 2.0f, dark);
    return Framed(img);
}

Image Rabbit() {
    Image img(S, S);
    Background(img, 0xE8C8F5, 0x9A64C8);
    const Rgba fur = Hex(0xF4F1EE), pink = Hex(0xF5A8BC), dark = Hex(0x3A2A30);
    Paint(img, Transformed(Ellipse({96, 64}, {20, 58}), {96, 110}, -0.15f), fur);
    Paint(img, Transformed(Ellipse({160, 64}, {20, 58}), {160, 110}, 0.15f), fur);
    // Uses the same point and angle as the fur ear, which keeps the pink lined up inside it.
    Paint(img, Transformed(Ellipse({96, 66}, {10, 44}), {96, 110}, -0.15f), pink);
    Paint(img, Transformed(Ellipse({160, 66}, {10, 44}), {160, 110}, 0.15f), pink);
    Paint(img, Ellipse({128, 160}, {80, 72}), fur);
    Eye(img, {100, 150}, 12, Hex(0x5A3A4A), {0.05f, 0.05f});
    Eye(img, {156, 150}, 12, Hex(0x5A3A4A), {-0.05f, 0.05f});
    img.Fill(Ellipse({128, 176}, {9, 6.5f}), pink);
    img.Fill(Capsule({128, 181}, {128, 190}, 1.8f), dark);
    Smile(img, {120, 186}, 8, 1.8f, dark);
    Smile(img, {136, 186}, 8, 1.8f, dark);
    img.Fill(Box({128, 200}, {8, 7}, 2), Hex(0xFFFFFF));
    img.Fill(Capsule({128, 194}, {128, 206}, 0.7f), Hex(0xCCCCCC));
    img.Fill(Mirror(Ellipse({78, 178}, {11, 7})), Hex(0xF5A3B0, 0.7f));
    return Framed(img);
}

Image Dog() {
    Image img(S, S);
    Background(img, 0xA6E3F2, 0x3F8FB3);
    const Rgba tan = Hex(0xD99A52), brown = Hex(0x6E4024), white = Hex(0xFBF7F0), dark = Hex(0x1A1A1A);
    Paint(img, Ellipse({128, 140}, {80, 80}), tan);
    Paint(img, Union(Ellipse({128, 120}, {14, 60}), Ellipse({128, 184}, {48, 36})), white);
    Paint(img, Transformed(Ellipse({52, 140}, {24, 56}), {52, 100}, 0.25f), brown);
    Paint(img, Transformed(Ellipse({204, 140}, {24, 56}), {204, 100}, -0.25f), brown);
    Eye(img, {98, 128}, 12, Hex(0x5A3218), {0.05f, 0.1f});
    Eye(img, {158, 128}, 12, Hex(0x5A3218), {-0.05f, 0.1f});
    img.Fill(Ellipse({128, 166}, {18, 13}), dark);
    img.Fill(Circle({122, 162}, 4), Hex(0xFFFFFF, 0.5f));
    img.Fill(Capsule({128, 176}, {128, 186}, 2.0f), dark);
    // The tongue comes before the mouth arc so that the mouth line crosses over it.
    Paint(img, Union(Ellipse({128, 206}, {13, 15}), Box({128, 198}, {13, 6})), Hex(0xF27A8A));
    img.Fill(Arc({128, 180}, 20, 2.2f, kPi * 0.15f, kPi * 0.85f), dark);
    return Framed(img);
}

// No avatar: a plain grey bust, meant to read as "nobody chosen".
Image Nobody() {
    Image img(S, S);
    Background(img, 0xB4B8BE, 0x7A7F87);
    const Rgba figure = Hex(0xE6E8EB);
    img.Fill(Circle({128, 104}, 44), WithAlpha(figure, 0.9f));
    // Joined into one shape because the colour is partly transparent: two separate fills would
    // show a brighter patch where they overlap. The ellipse runs past the bottom of the picture
    // and Framed trims it.
    img.Fill(Union(Ellipse({128, 236}, {86, 78}), Box({128, 250}, {86, 20})), WithAlpha(figure, 0.9f));
    return Framed(img);
}

}  // namespace

void MakeAvatars(Jobs& jobs, const std::string& root) {
    using Maker = Image (*)();
    // The position here is the number in the saved name, so reordering entries changes which
    // animal a number shows. An entry must exist for every number below kAvatarCount, since a
    // missing one would be a null pointer that its job calls.
    const Maker makers[a::kAvatarCount] = {Fox, Owl, Bear, Cat, Panda, Frog, Penguin, Lion, Rabbit, Dog, Nobody};
    for (int i = 0; i < a::kAvatarCount; ++i) {
        // The maker, the index and the root path are copied into the job, so it does not depend on
        // this function's locals still existing when it runs.
        jobs.Add([=, make = makers[i]] {
            Save(root, a::Numbered(a::kAvatarPrefix, i), make().Resized(a::kAvatarSize, a::kAvatarSize));
        });
    }
}

}  // namespace feltline::assetgen
