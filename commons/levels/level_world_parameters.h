#pragma once

namespace quellon::Commons::Levels {

// Marks the settings assets a level world can be handed.
class ILevelWorldParameters {
  public:
    virtual ~ILevelWorldParameters() = default;

  protected:
    ILevelWorldParameters() = default;
    ILevelWorldParameters(const ILevelWorldParameters&) = default;
    ILevelWorldParameters& operator=(const ILevelWorldParameters&) = default;
};

}  // namespace quellon::Commons::Levels
