// Where a drag stroke can start, for scripts that drive the program: while a person may strike with the
// drag scheme, the cue ball's place on the screen is reported like a control, once the camera has
// settled there and only if a press there takes hold of the stroke.
#include <optional>

#include "content/vocabulary/names.h"
#include "engine/render/camera.h"
#include "engine/ui/control_report.h"
#include "game/match/game_controller.h"

namespace feltline {

void GameController::ReportDragStart() {
    eng::ControlReport* report = eng::ControlReport::current();
    if (!report) return;
    report->Track(*this, std::string(names::kCueBall), [this]() -> std::optional<eng::Vector2> {
        if (currentScreen != screenNames[names::kInGameScreen] || paused || gameOver || !StrokeAllowed() ||
            controlScheme[currentPlayer] != ControlScheme::Drag)
            return std::nullopt;
        const Vector3 p = eng::Ref<eng::Camera>(eng::Camera::main())->WorldToScreenPoint(cueBall->position());
        if (p.z <= 0.f || !StrokeStartsAt(p)) return std::nullopt;
        return eng::Vector2{p.x, p.y};
    });
}

}  // namespace feltline
