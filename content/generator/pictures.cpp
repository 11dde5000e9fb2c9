// The control-scheme pictures (how a player strikes) and the aim-guide pictures (what each mode shows).
#include <cmath>

#include "content/generator/ball_surface.h"
#include "content/generator/drawing.h"
#include "content/generator/generator.h"
#include "content/generator/image.h"
#include "content/vocabulary/asset_names.h"

namespace feltline::assetgen {

namespace a = feltline::assets;

namespace {

constexpr float W = a::kPictureWidth, H = a::kPictureHeight;
constexpr float kBall = 11;  // ball radius in these pictures

Vec2 Unit(Vec2 v) { return v * (1.0f / Length(v)); }

// A piece of the table from above: wooden rail, cloth, and a corner pocket at the top right.
void TableCorner(Image& img, Vec2 pocket) {
    img.Fill(Box({W / 2, H / 2}, {W / 2, H / 2}, 18), Linear({0, 0}, Hex(0x7A4326), {0, H}, Hex(0x4E2814)));
    img.Fill(Box({W / 2, H / 2}, {W / 2 - 14, H / 2 - 14}, 6), [](Vec2 p) {
        return Mix(Hex(0x2A9050), Hex(0x1D7440), Clamp01(Length(p - Vec2{W * 0.4f, H * 0.45f}) / (W * 0.7f)));
    });
    img.Shadow(Box({W / 2, H / 2}, {W / 2 - 14, H / 2 - 14}, 6), {0, 0, 0, 0.0f}, 1);
    img.Fill(Circle(pocket, 15), Hex(0x101010));
    img.Fill(Ring(pocket, 15, 1.2f), Hex(0x000000, 0.6f));
}

void Ball(Image& img, int number, Vec2 at) {
    DrawShadedBall(img, BallSurface(LookOf(0, number)), at, kBall, -0.3f, 0.2f);
}

Image GuidePicture(int mode) {
    Image img(a::kPictureWidth, a::kPictureHeight);
    const Vec2 pocket{W - 22, 22}, object{170, 78}, cue{64, 146};
    TableCorner(img, pocket);
    const Vec2 toPocket = Unit(pocket - object);
    const Vec2 ghost = object - toPocket * (2 * kBall);
    const Vec2 aim = Unit(ghost - cue);
    // After a cut the cue ball leaves along the tangent line, on the side it came from.
    Vec2 tangent{-toPocket.y, toPocket.x};
    if (Dot(tangent, aim) < 0) tangent = tangent * -1.0f;
    const Rgba guide{1, 1, 1, 0.75f}, path{1, 1, 1, 0.55f};
    if (mode >= 2) {
        const float objectLength = mode == 2 ? 34 : 78, cueLength = mode == 2 ? 26 : 70;
        img.Fill(Capsule(object, object + toPocket * objectLength, 2.0f), path);
        img.Fill(Capsule(ghost, ghost + tangent * cueLength, 2.0f), path);
    }
    if (mode >= 1) {
        img.Fill(Capsule(cue + aim * kBall, ghost - aim * kBall, 1.6f), guide);
    }
    Ball(img, 3, object);
    Ball(img, 0, cue);
    if (mode >= 1) img.Fill(Ring(ghost, kBall - 1, 1.6f), guide);
    DrawCueStick(img, cue - aim * (kBall + 6), aim * -1.0f, 150, 2.2f);
    return img;
}

// A dark card with a table scene: on the left beside an on-screen slider, or across the whole card
// when the player works on the table itself.
Image SchemeCard(bool wholeTable, Vec2& cueBall) {
    Image img(a::kPictureWidth, a::kPictureHeight);
    img.Fill(Box({W / 2, H / 2}, {W / 2, H / 2}, 18), Linear({0, 0}, Hex(0x2C3A46), {0, H}, Hex(0x17212A)));
    const float cx = wholeTable ? W / 2 : 78, halfW = wholeTable ? W / 2 - 14 : 64;
    img.Fill(Box({cx, H / 2}, {halfW, 80}, 10), Hex(0x1F7A44));
    cueBall = {wholeTable ? 96.0f : 78.0f, 78};
    Ball(img, 1, {cueBall.x, 34});
    return img;
}

void Slider(Image& img, float x, float fill, float handle, bool powerColours) {
    const float top = 26, bottom = H - 26;
    img.Fill(Box({x, H / 2}, {10, (bottom - top) / 2}, 10), Hex(0x0D1318));
    if (fill > 0) {
        const float y = bottom - (bottom - top) * fill;
        img.Fill(Box({x, (y + bottom) / 2}, {7, (bottom - y) / 2}, 7),
                 powerColours ? Linear({0, bottom}, Hex(0x3FCB5A), {0, top}, Hex(0xE8402E))
                              : Linear({0, bottom}, Hex(0x5A8FD8), {0, top}, Hex(0x9CC4F5)));
    }
    const float hy = bottom - (bottom - top) * handle;
    img.Shadow(Circle({x + 1, hy + 2}, 15), {0, 0, 0, 0.4f}, 3);
    img.Fill(Circle({x, hy}, 15), Linear({0, hy - 15}, Hex(0xFFFFFF), {0, hy + 15}, Hex(0xC9CFD6)));
}

Image SchemePicture(int scheme) {
    Vec2 cueBall;
    Image img = SchemeCard(scheme == 2, cueBall);
    const Rgba arrow = Hex(0xFFD54A), touch{1, 1, 1, 0.92f};
    if (scheme == 0) {
        // Power slider: set the power, then let go to strike.
        Ball(img, 0, cueBall);
        DrawCueStick(img, cueBall + Vec2{0, kBall + 16}, {0, 1}, 90, 2.2f);
        DrawArrow(img, {78, cueBall.y + 24}, {78, cueBall.y + kBall + 4}, 2.5f, arrow);
        Slider(img, 200, 0.7f, 0.7f, true);
        DrawTouch(img, {200, H - 26 - (H - 52) * 0.7f}, 11, touch);
        DrawArrow(img, {228, 140}, {228, 70}, 3, arrow);
    } else if (scheme == 1) {
        // Stroke slider: pull the handle back, then push it forward.
        Ball(img, 0, cueBall);
        DrawCueStick(img, cueBall + Vec2{0, kBall + 26}, {0, 1}, 90, 2.2f);
        Slider(img, 200, 0, 0.3f, false);
        DrawTouch(img, {200, H - 26 - (H - 52) * 0.3f}, 11, touch);
        DrawArrow(img, {232, 60}, {232, 140}, 3, Hex(0x9CC4F5));
        DrawArrow(img, {168, 140}, {168, 60}, 3, arrow);
    } else {
        // Drag: touch the table behind the cue ball, pull back and push through.
        Ball(img, 0, cueBall);
        DrawCueStick(img, cueBall + Vec2{0, kBall + 22}, {0, 1}, 90, 2.2f);
        DrawTouch(img, {cueBall.x, 138}, 12, touch);
        DrawArrow(img, {cueBall.x + 40, 100}, {cueBall.x + 40, 170}, 3, Hex(0x9CC4F5));
        DrawArrow(img, {cueBall.x + 66, 170}, {cueBall.x + 66, 84}, 3, arrow);
    }
    return img;
}

}  // namespace

void MakePictures(Jobs& jobs, const std::string& root) {
    for (int s = 0; s < a::kControlSchemeCount; ++s) {
        jobs.Add([=] { Save(root, a::Numbered(a::kControlSchemePicturePrefix, s), SchemePicture(s)); });
    }
    for (int m = 0; m < a::kGuideModeCount; ++m) {
        jobs.Add([=] { Save(root, a::Numbered(a::kGuideModePicturePrefix, m), GuidePicture(m)); });
    }
}

}  // namespace feltline::assetgen
