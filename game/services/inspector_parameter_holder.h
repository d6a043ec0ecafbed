#pragma once

#include <string>
#include <vector>

#include "engine/object/component.h"

namespace quellon::Vantrel::Support::Parameters {

// Designer-entered parameters, written as text in a scene; the start-up copies them into the store.
class InspectorParameterHolder : public eng::Component {
  public:
    struct InspectorExposedParameterHolder {
        enum class DataType { Float = 0, Int = 1, Double = 2, Long = 3, Bool = 4, String = 5 };

        std::string key;
        DataType type = DataType::Float;
        std::string value;
    };

    std::vector<InspectorExposedParameterHolder> parameters;

    // Adds each entry, in order, as a default of GameParameters. Texts parse the same on every machine
    // (see parameter_text.h), so a designer's value never depends on the device's language. A malformed
    // entry stops here with an eng::FormatError naming it; the entries before it stay.
    void Migrate() const;
};

}  // namespace quellon::Vantrel::Support::Parameters
