// Names and constants the computer opponent's two files share: its timers are called by these names.
#pragma once

namespace feltline::computer {

inline constexpr const char* kThinkGroupGame = "AiThinkGroupGame";
inline constexpr const char* kThinkNineBall = "AiThinkNineBall";
inline constexpr const char* kAimStep = "AiAimStep";
inline constexpr const char* kRailSweepStep = "AiRailSweepStep";
inline constexpr const char* kStrokeStep = "AiStrokeStep";

inline constexpr int kEightIndex = 7;  // ball 8
inline constexpr int kGroupSize = 7;   // a group is cleared when this many of it are down

}  // namespace feltline::computer
