#pragma once

#include "engine/object/object.h"
#include "engine/routines/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"
#include "game/ui/dunk_bar_ui.h"

namespace quellon {

// The swinging bar: zones sized from the tap-timing ranges around the centre, and an indicator
// placed between the bottom (−1), the centre (0) and the top (1) anchor.
class DunkBarUITapTiming final : public DunkBarUI {
  public:
    // Scales the zones' heights from the ranges, then reads the anchors' heights.
    void Setup(const DunkController::Settings* settings) override;
    void DunkBarFillUpdated(float value) override;
    // The indicator stays hidden for the first frame, so it never shows where the last event left it.
    void Enable() override;

    float TopAnchorHeight() const { return topAnchorHeight; }
    float BottomAnchorHeight() const { return bottomAnchorHeight; }
    float CenterHeight() const { return centerHeight; }

    // Designer-set.
    eng::Ref<eng::ui::Image> dunkFailZoneImg;
    eng::Ref<eng::ui::Image> coolDunkZoneImg;
    eng::Ref<eng::ui::Image> amazingDunkZoneImg;
    eng::Ref<eng::ui::Image> backboardBreakZoneImg;
    eng::Ref<eng::ui::Image> indicator;
    eng::Ref<eng::ui::Image> barMaxLengthRefImg;  // its y scale is the whole bar's
    eng::Ref<eng::ui::RectNode> topAnchor;
    eng::Ref<eng::ui::RectNode> bottomAnchor;

  private:
    eng::Routine ShowIndicatorNextFrame();

    // World y, in screen pixels.
    float topAnchorHeight = 0.0f;
    float bottomAnchorHeight = 0.0f;
    float centerHeight = 0.0f;
};

}  // namespace quellon
