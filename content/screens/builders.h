// The screen builders, one per screen or group of screens, and the parts they share.
#pragma once

#ifndef FELTLINE_SCENE_BUILDERS_VISIBLE
#error "a scene builder's header: only the program, the tests and the benchmarks include it"
#endif

#include <span>
#include <string_view>
#include <vector>

#include "content/screens/kit.h"

namespace feltline::content {

// The object of screen `index` (prefix + name), filling the canvas.
eng::GameObject& ScreenObject(Kit& kit, eng::Transform& canvas, int index);
// A title bar across the top that slides up and out during screen moves; with a back button that acts
// as the back key. Its title is the text object `titleName`, which the game may fill.
eng::GameObject& TitleBar(Kit& kit, eng::Transform& screen, std::string_view title, bool backButton,
                          std::string_view titleName = "TitleText", int titleSize = look::kTitleSize);
// The area under the title bar, which fades during screen moves.
eng::GameObject& Body(Kit& kit, eng::Transform& screen, std::string_view name, bool underTitle = true);
// A dark strip behind a whole screen, so that its content reads over the table.
void Shade(Kit& kit, eng::Transform& screen, Color color = look::kShade);

// The look of a chosen tab or option: a bright pill with a brass underline, filling `parent`. It is
// the parent's first child, so it sits behind the parent's caption. With `growIn` it grows in each
// time it is switched on.
eng::GameObject& ChoiceMarker(Kit& kit, std::string name, eng::Transform& parent, bool growIn);
// A row of tabs across the top of `body` and the pages they switch, filling the rest of it. The tabs
// call `method` with their index; the marker starts on tab 0. Returns the pages.
std::vector<eng::Transform*> TabbedPages(Kit& kit, eng::Transform& body, std::span<const std::string_view> captions,
                                         std::string_view tabPrefix, std::string_view pagePrefix,
                                         std::string_view markerName, std::string_view method);

void BuildMainMenu(Kit& kit, eng::Transform& canvas);       // 0
void BuildPlayMenu(Kit& kit, eng::Transform& canvas);       // 1
void BuildMatchSetup(Kit& kit, eng::Transform& canvas);     // 2
void BuildSoloSetup(Kit& kit, eng::Transform& canvas);      // 3
void BuildAvatarChooser(Kit& kit, eng::Transform& canvas);  // 4
void BuildMoreMenu(Kit& kit, eng::Transform& canvas);       // 5
void BuildSettings(Kit& kit, eng::Transform& canvas);       // 6
void BuildInfoMenu(Kit& kit, eng::Transform& canvas);       // 7
void BuildInGame(Kit& kit, eng::Transform& canvas);         // 8
void BuildPause(Kit& kit, eng::Transform& canvas);          // 9
void BuildMatchResult(Kit& kit, eng::Transform& canvas);    // 10
void BuildSoloResult(Kit& kit, eng::Transform& canvas);     // 11
void BuildDialog(Kit& kit, eng::Transform& canvas);         // 12
void BuildIntro(Kit& kit, eng::Transform& canvas);          // 13
void BuildStatistics(Kit& kit, eng::Transform& canvas);     // 14
void BuildCueChooser(Kit& kit, eng::Transform& canvas);     // 15
// Over every screen: the promotion panel, the rating popup, the hidden frame-rate readout.
void BuildOverlays(Kit& kit, eng::Transform& canvas);

}  // namespace feltline::content
