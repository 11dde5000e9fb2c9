/*
 * Handles the per-step motion, naming and sounds of balls. The cue ball's physics step runs
 * DampBall first and RollBallVisual after it, so the visual turns by the already damped velocity.
 * The stop speed, clips, sound source and effects switch are read from GameController's static
 * members, and the only state kept here is the set of names already reported.
 */
#include "game/table/balls.h"

#include <set>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/physics/physics.h"
#include "game/match/game_controller.h"
#include "game/table/table_sounds.h"

namespace feltline {

namespace {
constexpr float kClickSpeedScale = 30.f;  // units/s for a click at full volume
constexpr float kClickMinVolume = 0.04f;
constexpr float kCushionSpeedScale = 45.f;  // units/s for the cushion sound at full volume
constexpr float kCushionMinVolume = 0.06f;
constexpr float kCushionSoundAngle = 80.f;  // degrees between the velocity and the cushion's normal
}  // namespace

float DampBall(eng::Rigidbody& body) {
    eng::Vector3 v = body.velocity();
    const float speed = v.magnitude();
    // The speed before damping picks the factor: 4.1 units/s becomes about 4.07, but exactly 4
    // becomes 3.888.
    if (speed > kSlowSpeed) {
        body.setVelocity(v * kFastDamping);
        return kFastDamping;
    }
    if (speed > 0.f) {
        v = v * kSlowDamping;
        // Multiplying alone would only creep toward zero; this cut brings real rest, after which
        // later steps return 1.
        if (v.magnitude() < GameController::stopSpeed) v = eng::Vector3::zero();
        body.setVelocity(v);
        return kSlowDamping;
    }
    return 1.f;
}

void RollBallVisual(eng::Transform& visual, const eng::Rigidbody& body) {
    const eng::Vector3 v = body.velocity();
    if (v.magnitude() <= GameController::stopSpeed) return;
    // World axes are needed because the visual's own axes turn with it; 10 units/s along z gives
    // 18 degrees about x.
    visual.Rotate({kRollDegreesPerStep * v.z, 0.f, -kRollDegreesPerStep * v.x}, eng::Space::World);
}

std::optional<int> BallNumber(const eng::GameObject& ball, std::string_view caller) {
    const auto n = eng::Strings::ParseInt(ball.name());
    if (n && *n >= 1 && *n <= kBallCount) return n;
    static std::set<std::string, std::less<>> reported;
    // The set is shared by all callers, so a name reported for one stays silent for the others.
    if (reported.insert(ball.name()).second)
        eng::Log::Warning(caller, ": ball '", ball.name(), "' is not named by a number 1-", kBallCount,
                          "; it is left out");
    return std::nullopt;
}

void PlayBallClick(float speed) {
    // A speed of 15 gives half volume, and below 1.2 the minimum holds.
    GameController::PlayEffect(RandomClip(GameController::ballHitClips),
                               eng::Mathf::Clamp(speed / kClickSpeedScale, kClickMinVolume, 1.f));
}

void PlayCushionSound(eng::Vector3 position, eng::Vector3 velocity, eng::Vector3 normal) {
    eng::AudioSource* source = GameController::cushionSource;
    if (!GameController::effectsOn || !source || source->isPlaying()) return;
    if (eng::Vector3::Angle(velocity, normal) >= kCushionSoundAngle) return;
    if (GameController::cushionSoundTransform) GameController::cushionSoundTransform->setPosition(position);
    source->volume = eng::Mathf::Clamp(velocity.magnitude() / kCushionSpeedScale, kCushionMinVolume, 1.f);
    source->PlayOneShot(GameController::cushionClip);
}

void LayOnCloth(eng::Transform& ball, eng::Rigidbody& body, eng::Vector3 position) {
    ball.setPosition(position);
    body.setVelocity(eng::Vector3::zero());
    // Adding the flag with OR keeps whatever constraints the body already had.
    body.setConstraints(body.constraints() | kFreezePositionY);
}

}  // namespace feltline
