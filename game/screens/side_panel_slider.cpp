#include "game/screens/side_panel_slider.h"

namespace feltline {

float SidePanelSlider::target = 1.f;

}  // namespace feltline
