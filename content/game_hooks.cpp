// The game's components join the scenes here.
#include "content/game_hooks.h"

#include "content/resource_loading.h"
#include "content/vocabulary/asset_names.h"
#include "content/vocabulary/names.h"
#include "engine/platform/application.h"
#include "game/match/game_controller.h"
#include "game/match/scene_loader.h"
#include "game/screens/music_player.h"
#include "game/table/object_ball.h"
#include "game/table/pocket_pull.h"
#include "game/table/pocket_sensor.h"

namespace feltline::content {

// Puts the game's behaviour on objects that the scene builder has already made, and hands each
// component the masks, clips, pictures and track names it works with. The game scene's entry point
// passes its objects through a GameWorld, whose pointers are dereferenced unchecked, so the world
// must be fully built first. It must also run before the screens are built, since they take the
// GameController from the cue ball. The loader's hook stands apart from this path.
void AttachGameComponents(const GameWorld& world) {
    AttachCueBallComponents(*world.cueBall);
    for (eng::GameObject* ball : world.balls) AttachObjectBallComponents(*ball);
    // The three arrays run in parallel: BuildTable fills them by pocket index, so entry i of each
    // belongs to the same pocket.
    for (int i = 0; i < 6; ++i)
        AttachPocketComponents(*world.pocketSensors[i], *world.pocketSoundSensors[i], *world.pocketPulls[i]);
    AttachMusicComponents(*world.music);
}

void AttachCueBallComponents(eng::GameObject& cueBall) {
    auto& game = cueBall.AddComponent<GameController>();
    game.cueClearanceMask = names::kCueClearanceMask;
    game.cuePlacementMask = names::kCuePlacementMask;
    game.cueBallPathMask = names::kCueBallPathMask;
    game.objectBallPathMask = names::kObjectBallPathMask;
    game.dragTargetMask = names::kDragTargetMask;
    // Clips are appended in the order of their asset numbers, starting from 0.
    for (int i = 0; i < assets::kCueHitCount; ++i)
        game.cueHitClips.push_back(LoadClip(assets::Numbered(assets::kCueHitPrefix, i)));
    for (int i = 0; i < assets::kPocketDropCount; ++i)
        game.pocketClips.push_back(LoadClip(assets::Numbered(assets::kPocketDropPrefix, i)));
    game.clickClipA = LoadClip(assets::kClickSoundA);
    game.clickClipB = LoadClip(assets::kClickSoundB);
    // Pictures are assigned by index, not appended, so the controller's array must already have
    // room for each mode.
    for (int i = 0; i < assets::kGuideModeCount; ++i)
        game.guideModePictures[i] = LoadSprite(assets::Numbered(assets::kGuideModePicturePrefix, i));
    for (int i = 0; i < assets::kControlSchemeCount; ++i)
        game.controlSchemePictures[i] = LoadSprite(assets::Numbered(assets::kControlSchemePicturePrefix, i));
    // Closing the window is the game's own quit, through the controller of the scene on show.
    eng::Application::SetCloseHandler([] {
        // Looked up at each close instead of captured, so the handler holds no reference to a cue
        // ball whose scene may be gone. If no cue ball or controller is found, it does nothing.
        eng::GameObject* owner = eng::GameObject::Find(names::kCueBall);
        if (GameController* controller = owner ? owner->GetComponent<GameController>() : nullptr)
            controller->QuitApplication();
    });
}

void AttachObjectBallComponents(eng::GameObject& ball) { ball.AddComponent<ObjectBall>(); }

void AttachPocketComponents(eng::GameObject& sensor, eng::GameObject& soundSensor, eng::GameObject& pull) {
    sensor.AddComponent<PocketSensor>().soundOnly = false;
    soundSensor.AddComponent<PocketSensor>().soundOnly = true;
    pull.AddComponent<PocketPull>();
}

// Both generated tracks, each twice, so a pick is as likely to be one as the other.
void AttachMusicComponents(eng::GameObject& music) {
    auto& player = music.AddComponent<MusicPlayer>();
    // The remainder wraps the index: with two tracks and four slots, slots 0 to 3 take tracks 0,
    // 1, 0, 1.
    for (int i = 0; i < MusicPlayer::kTrackCount; ++i)
        player.tracks[i] = std::string(assets::kMusicTracks[i % assets::kMusicTracks.size()]);
}

void AttachLoaderComponents(eng::GameObject& loader) { loader.AddComponent<SceneLoader>(); }

}  // namespace feltline::content
