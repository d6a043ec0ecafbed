#pragma once

#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace eng {
class Template;
}
namespace eng::ui {
class Image;
class RectNode;
class Text;
}  // namespace eng::ui

namespace quellon {

class LevelNumberElement;

// The strip of the current zone's level numbers, with the current and the next zone.
class LevelNumbersPanel final : public eng::Component {
  public:
    bool HasFrameHooks() const override { return false; }

    // The first call makes one element per level of a zone under the layout node. Throws
    // InvalidOperationError when the element template has no LevelNumberElement.
    void SetupPanel(int currentLevelIndex);

    const std::vector<eng::Ref<LevelNumberElement>>& Elements() const { return levelNumberElements; }

    // Designer-set.
    eng::Ref<eng::ui::RectNode> levelNumElementsLayout;
    std::shared_ptr<eng::Template> leveNumElementPrefab;
    eng::Ref<eng::ui::Text> currentZoneText;
    eng::Ref<eng::ui::Text> nextZoneText;
    eng::Ref<eng::ui::Image> currentZoneImg;
    eng::Ref<eng::ui::Image> nextZoneImg;

    bool hasInitialized = false;
    std::vector<eng::Ref<LevelNumberElement>> levelNumberElements;

  private:
    void CreateElements(int count);
};

}  // namespace quellon
