// Interface sprites (panels, buttons, slider parts, toggles, knobs, the logo, the spinner) and the
// ball-in-hand ring. Most are white and greys so that an image colour tints them.
#include <cmath>
#include <numbers>

#include "content/generator/ball_surface.h"
#include "content/generator/drawing.h"
#include "content/generator/font.h"
#include "content/generator/generator.h"
#include "content/generator/image.h"
#include "content/vocabulary/asset_names.h"

namespace feltline::assetgen {

namespace a = feltline::assets;
constexpr float kPi = std::numbers::pi_v<float>;

namespace {

Rgba Grey(float v, float alpha = 1) { return {v, v, v, alpha}; }

// A rounded card inset from the sprite's edges, with a drop shadow, a top-to-bottom shade and a rim.
struct Card {
    // RoundedCard's callers fill these by position, so changing the order of the fields changes
    // the sprites without a compile error.
    int width, height;
    // The insets leave a clear margin round the card, which is where the shadow shows.
    float insetX, insetY, corner;
    float shadowDrop, shadowAlpha, shadowSoftness;
    float bottomGrey, rimWidth, rimGrey;
};

// Paints from back to front: shadow, face, then rim. Each layer covers the one before, so the
// order matters.
Image RoundedCard(const Card& c) {
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    Image img(c.width, c.height);
    const Sdf body = Box({w / 2, h / 2}, {w / 2 - c.insetX, h / 2 - c.insetY}, c.corner);
    // With no turn and a pivot at the origin, Transformed only shifts the card down by shadowDrop.
    img.Shadow(Transformed(body, {0, 0}, 0, {0, c.shadowDrop}), Grey(0, c.shadowAlpha), c.shadowSoftness);
    img.Fill(body, Linear({0, c.insetY}, Grey(1.0f), {0, h - c.insetY}, Grey(c.bottomGrey)));
    // Cutting a slightly smaller copy out of the body leaves a band just inside its edge. With
    // rimWidth 2, the band covers distances from -2 to 0, so the rim never widens the card.
    img.Fill(Subtract(body, Offset(body, -c.rimWidth)), Grey(c.rimGrey));
    return img;
}

// The sliced pictures are drawn at this multiple of their size and shrunk: the corners keep their shape.
constexpr int kSlicedDrawScale = 2;

Image Panel() {
    constexpr int n = a::kPanelSize * kSlicedDrawScale;
    return RoundedCard({n, n, 8, 8, 22, 3, 0.35f, 6, 0.9f, 2, 0.72f}).Resized(a::kPanelSize, a::kPanelSize);
}

Image Button() {
    const float w = a::kButtonWidth * kSlicedDrawScale, h = a::kButtonHeight * kSlicedDrawScale;
    Image img(a::kButtonWidth * kSlicedDrawScale, a::kButtonHeight * kSlicedDrawScale);
    const Sdf body = Box({w / 2, h / 2 - 2}, {w / 2 - 6, h / 2 - 10}, 24);
    const Sdf lip = Box({w / 2, h / 2 + 3}, {w / 2 - 6, h / 2 - 9}, 24);
    img.Shadow(Transformed(lip, {0, 0}, 0, {0, 2}), Grey(0, 0.35f), 4);
    img.Fill(lip, Grey(0.62f));  // the button's side, seen below its face
    img.Fill(body, Linear({0, 8}, Grey(1.0f), {0, h - 12}, Grey(0.84f)));
    // A soft sheen on the upper half of the face.
    img.Fill(Intersect(Offset(body, -4), Box({w / 2, 16}, {w / 2, 14})), Grey(1, 0.35f));
    return img.Resized(a::kButtonWidth, a::kButtonHeight);
}

Image Banner() {
    return RoundedCard({a::kBannerWidth * kSlicedDrawScale, a::kBannerHeight * kSlicedDrawScale, 8, 12, 24, 4, 0.4f, 7,
                        0.82f, 2.5f, 0.7f})
        .Resized(a::kBannerWidth, a::kBannerHeight);
}

// A round raised knob: shadow, a face lit from above and a rim; `dish` sinks a shallow hollow in it.
Image RoundKnob(int size, bool dish) {
    const float s = static_cast<float>(size);
    Image img(size, size);
    const Vec2 c{s / 2, s / 2};
    // Radii and offsets are shares of the size, so the knob keeps its proportions at any sprite
    // size.
    const float r = s * (dish ? 0.42f : 0.4f);
    img.Shadow(Circle(c + Vec2{0, s * 0.035f}, r), Grey(0, 0.42f), s * 0.05f);
    img.Fill(Circle(c, r), Linear({0, s * 0.1f}, Grey(1.0f), {0, s * 0.9f}, Grey(dish ? 0.75f : 0.8f)));
    // The shade runs the other way from the face, darker at the top and lighter at the bottom,
    // which makes the disc read as a hollow under the same light.
    if (dish) img.Fill(Circle(c, s * 0.32f), Linear({0, s * 0.2f}, Grey(0.82f), {0, s * 0.8f}, Grey(0.98f)));
    // The ring is centred on the face's edge, so half its width lies outside the face.
    img.Fill(Ring(c, r, s * 0.012f), Grey(0.6f));
    return img;
}

// The knob and the arrow are drawn at the round sprites' size and shrunk to theirs.
Image Knob() {
    return RoundKnob(a::kRoundSpriteSize, true).Resized(a::kSmallRoundSpriteSize, a::kSmallRoundSpriteSize);
}

Image SpinBall() {
    const float s = a::kRoundSpriteSize;
    Image img(a::kRoundSpriteSize, a::kRoundSpriteSize);
    const Vec2 c{s / 2, s / 2};
    // The cue ball head on: bright ivory, softly rounded, with aiming marks for where the tip strikes.
    const float r = s * 0.46f;
    img.Shadow(Circle(c + Vec2{0, 3}, r), Grey(0, 0.35f), 4);
    img.Fill(Circle(c, r), [=](Vec2 p) {
        // Distance from a highlight up and to the left of the centre, which squaring keeps bright
        // for longer. The farthest point of the rim is about 1.39 r away, so d is about 0.87 and
        // the mix stops near 0.76, short of the darker colour.
        const float d = Length(p - (c + Vec2{-r * 0.25f, -r * 0.3f})) / (r * 1.6f);
        return Mix(Hex(0xFFFDF6), Hex(0xCFC8B6), Clamp01(d * d));
    });
    const Rgba mark = Grey(0.3f, 0.55f);
    // Each mark is blended separately, so they come out darker where they cross: two layers of
    // 0.55 cover about 0.8.
    img.Fill(Capsule({c.x, c.y - r * 0.8f}, {c.x, c.y + r * 0.8f}, 0.8f), mark);
    img.Fill(Capsule({c.x - r * 0.8f, c.y}, {c.x + r * 0.8f, c.y}, 0.8f), mark);
    img.Fill(Ring(c, r * 0.5f, 0.8f), mark);
    img.Fill(Ring(c, r, 1.2f), Grey(0.55f, 0.8f));
    return img;
}

Image Arrow() {
    const float s = a::kRoundSpriteSize;
    Image img(a::kRoundSpriteSize, a::kRoundSpriteSize);
    const Sdf arrow = Union(Box({s * 0.36f, s / 2}, {s * 0.24f, s * 0.09f}, s * 0.04f),
                            Offset(Polygon({{s * 0.54f, s * 0.22f}, {s * 0.86f, s / 2}, {s * 0.54f, s * 0.78f}}), 3));
    img.Shadow(Transformed(arrow, {0, 0}, 0, {0, 3}), Grey(0, 0.35f), 4);
    img.Fill(arrow, Grey(1));
    return img.Resized(a::kSmallRoundSpriteSize, a::kSmallRoundSpriteSize);
}

Image TouchHint() {
    const float s = a::kRoundSpriteSize;
    Image img(a::kRoundSpriteSize, a::kRoundSpriteSize);
    DrawTouch(img, {s / 2, s / 2}, s * 0.2f, Grey(1, 0.95f));
    return img;
}

Image CircleSprite() {
    const float s = a::kRoundSpriteSize;
    // Starts from transparent white, not the default transparent black: WritePng carries the edge
    // colour only four pixels out, and pixels beyond that keep the colour they were filled with.
    Image img(a::kRoundSpriteSize, a::kRoundSpriteSize, {1, 1, 1, 0});
    // The radius stops one pixel short of the sprite's side, which leaves room for the smoothed
    // edge.
    img.Fill(Circle({s / 2, s / 2}, s / 2 - 1), Grey(1));
    return img;
}

Image Spinner() {
    const float s = a::kRoundSpriteSize;
    Image img(a::kRoundSpriteSize, a::kRoundSpriteSize, {1, 1, 1, 0});
    const Vec2 c{s / 2, s / 2};
    const float r = s * 0.38f, half = s * 0.055f;
    // An arc whose head is at the top and whose tail fades away behind it (the spinner turns clockwise
    // on screen, so the tail trails counter-clockwise).
    img.Fill(Ring(c, r, half), [=](Vec2 p) {
        const float angle = std::atan2(p.x - c.x, -(p.y - c.y));    // 0 at the top, clockwise positive
        const float behind = std::fmod(-angle + 4 * kPi, 2 * kPi);  // 0 at the head, growing backward
        return Grey(1, Clamp01(1 - behind / (1.6f * kPi)));
    });
    img.Fill(Circle({c.x, c.y - r}, half), Grey(1));
    return img;
}

Image SliderTrack() {
    const float w = a::kSliderWidth, h = a::kSliderHeight;
    Image img(a::kSliderWidth, a::kSliderHeight);
    // The corner radius equals half the body's height, which turns both ends into half circles.
    const Sdf body = Box({w / 2, h / 2}, {w / 2 - 2, h / 2 - 4}, h / 2 - 4);
    img.Fill(body, Linear({0, 4}, Grey(0.38f), {0, h - 4}, Grey(0.58f)));  // sunk into the panel
    img.Fill(Subtract(body, Offset(body, -1.5f)), Grey(0.3f));
    return img;
}

Image SliderFill() {
    const float w = a::kSliderWidth, h = a::kSliderHeight;
    Image img(a::kSliderWidth, a::kSliderHeight);
    // Same outline as SliderTrack, so the two line up when laid over each other; change them
    // together.
    const Sdf body = Box({w / 2, h / 2}, {w / 2 - 2, h / 2 - 4}, h / 2 - 4);
    img.Fill(body, Linear({0, 4}, Grey(1.0f), {0, h - 4}, Grey(0.82f)));
    img.Fill(Intersect(Offset(body, -3), Box({w / 2, 9}, {w / 2, 2.5f})), Grey(1, 0.5f));
    return img;
}

Image SliderHandle() { return RoundKnob(a::kSliderHandleSize, false); }

Image Toggle(bool on) {
    const float w = a::kToggleWidth, h = a::kToggleHeight;
    Image img(a::kToggleWidth, a::kToggleHeight);
    const Sdf track = Box({w / 2, h / 2}, {w / 2 - 4, h / 2 - 6}, h / 2 - 6);
    const Rgba colour = on ? Hex(0x36C25E) : Hex(0x8E959E);
    img.Fill(track, Linear({0, 6}, Scale(colour, 0.85f), {0, h - 6}, Scale(colour, 1.08f)));
    // The knob sits half the sprite's height from one end. Everything else but the track colour is
    // the same in both states, so swapping the sprites moves only the knob.
    const Vec2 knob{on ? w - h / 2 : h / 2, h / 2};
    img.Shadow(Circle(knob + Vec2{0, 2}, h / 2 - 9), Grey(0, 0.4f), 3);
    img.Fill(Circle(knob, h / 2 - 9), Linear({0, 9}, Grey(1.0f), {0, h - 9}, Grey(0.86f)));
    return img;
}

Image Logo() {
    const float w = a::kLogoWidth, h = a::kLogoHeight;
    Image img(a::kLogoWidth, a::kLogoHeight);
    // A felt badge in a wooden frame, two balls at the top, and the name.
    const Sdf frame = Box({w / 2, h / 2 + 20}, {w / 2 - 12, h / 2 - 40}, 34);
    // Leaves 10 pixels of the wooden frame showing all round the felt.
    const Sdf felt = Offset(frame, -10);
    img.Shadow(Transformed(frame, {0, 0}, 0, {0, 6}), Grey(0, 0.45f), 10);
    img.Fill(frame, Linear({0, 60}, Hex(0x8A4B26), {0, h}, Hex(0x4A2412)));
    img.Fill(felt, [=](Vec2 p) {
        return Mix(Hex(0x2A9354), Hex(0x145A32), Clamp01(Length(p - Vec2{w / 2, h * 0.45f}) / (w * 0.5f)));
    });
    // The balls are centred near the frame's top edge at y = 60 and drawn after it, so they
    // overlap the badge instead of being covered by it.
    DrawShadedBall(img, BallSurface(LookOf(0, 8)), {w / 2 + 34, 56}, 40, -0.2f, 0.15f);
    BallLook cue = LookOf(0, 0);
    DrawShadedBall(img, BallSurface(cue), {w / 2 - 38, 62}, 40, 0.5f, 0.4f);
    // A dark copy, 2 pixels right and 3 down, goes first and serves as the shadow of the
    // lettering.
    DrawText(img, Font::Weight::Bold, "FELTLINE", {w / 2 + 2, 168 + 3}, 58, Grey(0, 0.45f));
    DrawText(img, Font::Weight::Bold, "FELTLINE", {w / 2, 168}, 58, Hex(0xFFF6E0));
    return img;
}

Image BallInHandRing() {
    constexpr int kDrawSize = 256;  // shrunk to the texture's size, its edges stay smooth
    const float s = kDrawSize;
    Image img(kDrawSize, kDrawSize, {1, 1, 1, 0});
    const Vec2 c{s / 2, s / 2};
    img.Fill(Circle(c, s * 0.34f), Grey(1, 0.14f));
    img.Fill(Ring(c, s * 0.34f, s * 0.022f), Grey(1, 0.95f));
    // Four arrow heads pointing outward: the ball can be moved anywhere.
    for (int i = 0; i < 4; ++i) {
        const float t = i * kPi / 2;
        const Vec2 dir{std::cos(t), std::sin(t)}, side{-dir.y, dir.x};
        const Vec2 base = c + dir * (s * 0.39f), tip = c + dir * (s * 0.47f);
        img.Fill(Offset(Polygon({base + side * (s * 0.06f), tip, base - side * (s * 0.06f)}), 1.5f), Grey(1, 0.95f));
    }
    return img.Resized(a::kBallInHandRingSize, a::kBallInHandRingSize);
}

}  // namespace

// Only queues the work: each sprite is drawn and saved when Jobs::Run calls its job. The jobs
// capture by value, so each holds its own copy of root and shares no canvas with another.
void MakeInterfaceSprites(Jobs& jobs, const std::string& root) {
    jobs.Add([=] { Save(root, a::kPanelSprite, Panel()); });
    jobs.Add([=] { Save(root, a::kButtonSprite, Button()); });
    jobs.Add([=] { Save(root, a::kBannerSprite, Banner()); });
    jobs.Add([=] { Save(root, a::kKnobSprite, Knob()); });
    jobs.Add([=] { Save(root, a::kSpinBallSprite, SpinBall()); });
    jobs.Add([=] { Save(root, a::kArrowSprite, Arrow()); });
    jobs.Add([=] { Save(root, a::kTouchHintSprite, TouchHint()); });
    jobs.Add([=] { Save(root, a::kCircleSprite, CircleSprite()); });
    jobs.Add([=] { Save(root, a::kSpinnerSprite, Spinner()); });
    jobs.Add([=] { Save(root, a::kSliderTrackSprite, SliderTrack()); });
    jobs.Add([=] { Save(root, a::kSliderFillSprite, SliderFill()); });
    jobs.Add([=] { Save(root, a::kSliderHandleSprite, SliderHandle()); });
    jobs.Add([=] { Save(root, a::kToggleOnSprite, Toggle(true)); });
    jobs.Add([=] { Save(root, a::kToggleOffSprite, Toggle(false)); });
    jobs.Add([=] { Save(root, a::kWhiteSquareSprite, Image(a::kWhiteSquareSize, a::kWhiteSquareSize, Grey(1))); });
    jobs.Add([=] { Save(root, a::kLogoSprite, Logo()); });
    jobs.Add([=] { Save(root, a::kBallInHandRingTexture, BallInHandRing()); });
}

}  // namespace feltline::assetgen
