// What the cue ball and the object balls share on the table: the damping and stop rule of every physics
// step, the rolling of their visuals, reading a ball's number from its name, and the two sounds that
// balls make (the click of two balls and the cushion).
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace eng {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace eng

namespace feltline {

// Per physics step (0.02 s): a ball faster than kSlowSpeed keeps kFastDamping of its velocity, a slower
// one kSlowDamping and is stopped once below the stop speed.
inline constexpr float kSlowSpeed = 4.f;  // units/s
inline constexpr float kFastDamping = 0.993f;
inline constexpr float kSlowDamping = 0.972f;
// Degrees per step that a visual turns for each unit/s of the ball's speed.
inline constexpr float kRollDegreesPerStep = 1.8f;

// Damps the body for one physics step and returns the factor applied (1 for a ball at rest), so that
// what travels with the ball can be damped alike.
float DampBall(eng::Rigidbody& body);

// Turns a ball's visual for one step of rolling at the body's velocity, when it moves faster than the
// stop speed.
void RollBallVisual(eng::Transform& visual, const eng::Rigidbody& body);

// Lays a ball on the cloth at `position`: at rest and held at the cloth's height (racks and re-spots).
void LayOnCloth(eng::Transform& ball, eng::Rigidbody& body, eng::Vector3 position);

// The number 1-15 an object ball's object is named by; nothing (logged once per name) otherwise.
std::optional<int> BallNumber(const eng::GameObject& ball, std::string_view caller);

// The click of two balls: a random ball-on-ball clip at a volume that grows with the speed.
void PlayBallClick(float speed);

// The cushion sound from `position`, for a ball whose velocity leaves the cushion (normal) at less than
// 80 degrees, unless the cushion sound still plays or the effects are off.
void PlayCushionSound(eng::Vector3 position, eng::Vector3 velocity, eng::Vector3 normal);

}  // namespace feltline
