// Where the game's own components join the scenes. The builders make every object with its engine
// components and then call these; each adds the game's components of one role and sets the fields that
// the scene supplies.
#pragma once

#ifndef FELTLINE_SCENE_BUILDERS_VISIBLE
#error "a scene builder's header: only the program, the tests and the benchmarks include it"
#endif

#include "content/game_scene.h"

namespace feltline::content {

// Every game component of the game scene, by role (below).
void AttachGameComponents(const GameWorld& world);

// Hook points, one per role. Each is called once per object of its role.
// The cue ball: GameController, with what the scene supplies it: the layer masks, the strike, pocket and
// interface clips and the pictures of the guide modes and control schemes.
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
