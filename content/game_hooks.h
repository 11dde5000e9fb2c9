// Where the game's own components join the scenes. The builders make every object with its engine
// components and then call these; each adds the game's components of one role and sets the fields that
// the scene supplies.
#pragma once

#include <vector>

#include "content/game_scene.h"
#include "engine/audio/audio.h"
#include "engine/render/texture.h"

namespace feltline::content {

// What the scene supplies to the game controller beside its references (which it finds by name): the
// layer masks (content/names.h) and these clips and pictures.
struct ControllerSceneValues {
    std::vector<eng::AudioClip*> cueHitClips;
    std::vector<eng::AudioClip*> pocketClips;
    eng::AudioClip* clickClipA = nullptr;  // a choice (avatar, cue)
    eng::AudioClip* clickClipB = nullptr;  // a result
    std::vector<eng::Sprite*> guideModePictures;      // modes 0-3
    std::vector<eng::Sprite*> controlSchemePictures;  // schemes 0-2
};
// Loads them by their resource names; a missing one stays empty.
ControllerSceneValues LoadControllerSceneValues();

// Every game component of the game scene, by role (below).
void AttachGameComponents(const GameWorld& world);

// Hook points, one per role. Each is called once per object of its role.
// The cue ball: GameController, with the masks and ControllerSceneValues.
void AttachCueBallComponents(eng::GameObject& cueBall);
// An object ball: ObjectBall.
void AttachObjectBallComponents(eng::GameObject& ball);
// A pocket: PocketSensor on the reporting sensor (soundOnly off) and on the sound sensor (on), PocketPull
// on the pull trigger.
void AttachPocketComponents(eng::GameObject& sensor, eng::GameObject& soundSensor, eng::GameObject& pull);
// The music object: MusicPlayer.
void AttachMusicComponents(eng::GameObject& music);
// The loading scene's loader object: SceneLoader.
void AttachLoaderComponents(eng::GameObject& loader);

}  // namespace feltline::content
