#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/id_source.h"
#include "engine/object/scene_object.h"
#include "support/shipped_content.h"
#include "support/test_world.h"

namespace quellon::ui_testing {

// A pop-up made from its shipped template, with the timer service its delayed opening needs, on a manual
// clock of 50 frames a second (so that 0.15 s never falls on a frame).
class PopupTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 0.02;

    PopupTest();
    ~PopupTest() override;

    template <class T>
    T& Make(std::string_view templateName) {
        return *MakeObject(templateName).GetComponent<T>();
    }
    void StepSeconds(double seconds);

    testsupport::ShippedContent content;
    eng::CounterIdSource ids;
    testsupport::TestWorld world;

  private:
    eng::SceneObject& MakeObject(std::string_view templateName);
};

}  // namespace quellon::ui_testing
