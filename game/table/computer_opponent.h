// The names the computer opponent's two files share: its timers are called by these names.
#pragma once

namespace feltline::computer {

inline constexpr const char* kThinkGroupGame = "AiThinkGroupGame";
inline constexpr const char* kThinkNineBall = "AiThinkNineBall";
inline constexpr const char* kAimStep = "AiAimStep";
inline constexpr const char* kRailSweepStep = "AiRailSweepStep";
inline constexpr const char* kStrokeStep = "AiStrokeStep";

}  // namespace feltline::computer
