// The game's components join the scenes here. Their headers come with the game's table and screen code;
// until a role's component exists its hook adds nothing, and the objects carry only their engine parts.
#include "content/game_hooks.h"

#include "content/asset_names.h"
#include "content/resource_loading.h"

namespace feltline::content {

ControllerSceneValues LoadControllerSceneValues() {
    ControllerSceneValues v;
    for (int i = 0; i < assets::kCueHitCount; ++i)
        v.cueHitClips.push_back(LoadClip(assets::Numbered(assets::kCueHitPrefix, i)));
    for (int i = 0; i < assets::kPocketDropCount; ++i)
        v.pocketClips.push_back(LoadClip(assets::Numbered(assets::kPocketDropPrefix, i)));
    v.clickClipA = LoadClip(assets::kClickSoundA);
    v.clickClipB = LoadClip(assets::kClickSoundB);
    for (int i = 0; i < assets::kGuideModeCount; ++i)
        v.guideModePictures.push_back(LoadSprite(assets::Numbered(assets::kGuideModePicturePrefix, i)));
    for (int i = 0; i < assets::kControlSchemeCount; ++i)
        v.controlSchemePictures.push_back(
            LoadSprite(assets::Numbered(assets::kControlSchemePicturePrefix, i)));
    return v;
}

void AttachGameComponents(const GameWorld& world) {
    AttachCueBallComponents(*world.cueBall);
    for (eng::GameObject* ball : world.balls) AttachObjectBallComponents(*ball);
    for (int i = 0; i < 6; ++i)
        AttachPocketComponents(*world.pocketSensors[i], *world.pocketSoundSensors[i], *world.pocketPulls[i]);
    AttachMusicComponents(*world.music);
}

// HOOK (game): GameController; its masks from content/names.h, its clips and pictures from
// LoadControllerSceneValues().
void AttachCueBallComponents(eng::GameObject&) {}

// HOOK (game): ObjectBall.
void AttachObjectBallComponents(eng::GameObject&) {}

// HOOK (game): PocketSensor (soundOnly false) on `sensor`, PocketSensor (soundOnly true) on `soundSensor`,
// PocketPull on `pull`.
void AttachPocketComponents(eng::GameObject&, eng::GameObject&, eng::GameObject&) {}

// HOOK (game): MusicPlayer (its default track list).
void AttachMusicComponents(eng::GameObject&) {}

// HOOK (game): SceneLoader, which loads names::kGameScene.
void AttachLoaderComponents(eng::GameObject&) {}

}  // namespace feltline::content
