// The hidden switch: ten taps on the menu's logo reveal the frame-rate readout, once per launch.
#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/ui/graphic.h"
#include "game/match/game_controller.h"
#include "game/match/scene_lookup.h"
#include "game/screens/empty_types.h"
#include "game/screens/frame_rate_display.h"

namespace feltline {

namespace {
constexpr int kTapsToReveal = 10;
}

void GameController::CountHiddenTaps() {
    if (hiddenDisplayRevealed) return;
    // Taps 1 to 9 return here; the tenth brings the count level with kTapsToReveal and goes on.
    if (++hiddenTapCount < kTapsToReveal) return;
    eng::Ref<eng::GameObject> display = FindSceneObject(names::kHiddenDisplay);
    // FrameRateDisplay writes its reading into the Text on the same object, so the readout needs
    // both components enabled.
    eng::Ref<eng::Text>(display->GetComponent<eng::Text>())->setEnabled(true);
    eng::Ref<FrameRateDisplay>(display->GetComponent<FrameRateDisplay>())->setEnabled(true);
    // From here on further taps stop at the first check, so the notice does not open again.
    hiddenDisplayRevealed = true;
    eng::Log::Info("hidden display: the frame-rate readout is on");
    // With an empty action, OnDialogCancel invokes nothing and only goes back.
    ShowMessageDialog(std::string(texts::kHiddenDisplayMessage), "");
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) { type.Method("CountHiddenTaps", &GameController::CountHiddenTaps); }

ENG_REGISTER_TYPE(MarkerBehaviour, eng::Behaviour) {}

}  // namespace feltline
