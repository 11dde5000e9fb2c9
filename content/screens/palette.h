// The look of the screens: one palette, one type scale, one set of sizes. A pool hall: deep felt,
// dark wood, brass for what matters most, cream for text.
#pragma once

#ifndef FELTLINE_SCENE_BUILDERS_VISIBLE
#error "a scene builder's header: only the program, the tests and the benchmarks include it"
#endif

#include "engine/core/math.h"

namespace feltline::content::look {

using eng::Color;

// ---- colours
inline constexpr Color kFelt = Color::From255(27, 94, 58);          // panels
inline constexpr Color kFeltDeep = Color::From255(15, 56, 34);      // backdrops, title bars
inline constexpr Color kFeltBright = Color::From255(48, 140, 86);   // a chosen tab or option
inline constexpr Color kWood = Color::From255(104, 66, 38);         // ordinary buttons, tabs
inline constexpr Color kWoodDark = Color::From255(62, 38, 22);      // frames, tracks
inline constexpr Color kBrass = Color::From255(226, 178, 74);       // the main action, markers
inline constexpr Color kCream = Color::From255(246, 238, 218);      // text on felt and wood
inline constexpr Color kCreamDim = Color::From255(206, 196, 170);   // secondary text
inline constexpr Color kInk = Color::From255(40, 26, 14);           // text on brass and cream
inline constexpr Color kWarning = Color::From255(170, 52, 44);      // destructive actions
inline constexpr Color kShade = Color(0.f, 0.f, 0.f, 0.55f);        // dims what lies behind a panel
inline constexpr Color kGlass = Color(0.03f, 0.12f, 0.07f, 0.78f);  // read-outs over the table
inline constexpr Color kInvisible = Color(1.f, 1.f, 1.f, 0.f);      // takes touches, draws nothing
inline constexpr Color kCellEmpty = Color(1.f, 1.f, 1.f, 0.3f);     // an order cell not yet filled

// ---- control states: tints multiplied into a control's face (above 1 brightens)
inline constexpr Color kHoverTint = Color(1.22f, 1.22f, 1.22f, 1.f);
inline constexpr Color kPressedTint = Color(0.68f, 0.68f, 0.68f, 1.f);
inline constexpr Color kDisabledTint = Color(0.6f, 0.6f, 0.6f, 0.5f);
// Dark glass faces need a stronger lift to show the hover at all.
inline constexpr Color kGlassHoverTint = Color(3.2f, 2.2f, 2.6f, 1.f);
inline constexpr Color kGlassPressedTint = Color(5.f, 3.4f, 4.f, 1.f);
inline constexpr Color kCaret = kInk;
inline constexpr Color kSelection = Color(0.89f, 0.70f, 0.29f, 0.45f);  // brass, see-through

// ---- type scale, canvas units (the canvas is 640 units high at every screen size)
inline constexpr int kTitleSize = 40;
inline constexpr int kHeadingSize = 30;
inline constexpr int kButtonTextSize = 28;
inline constexpr int kBodySize = 24;
inline constexpr int kSmallSize = 20;
inline constexpr int kScoreSize = 44;
inline constexpr int kIconGlyphSize = 36;

// ---- sizes, canvas units. At 1136x640 a unit is one pixel; touch targets stay at 64 or more.
inline constexpr float kReferenceWidth = 1136.f;
inline constexpr float kReferenceHeight = 640.f;
inline constexpr float kNarrowestWidth = 853.f;  // a 4:3 screen
inline constexpr float kTitleBarHeight = 96.f;
inline constexpr float kIconButton = 80.f;
inline constexpr float kButtonHeight = 76.f;
inline constexpr float kWideButton = 300.f;
inline constexpr float kMargin = 24.f;
inline constexpr float kGap = 16.f;
inline constexpr float kRowHeight = 72.f;
inline constexpr float kMinTouch = 44.f;  // pixels at 1136x640

}  // namespace feltline::content::look
