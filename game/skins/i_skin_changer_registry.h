#pragma once

#include <string>

namespace eng {
class Component;
class Transform;
}  // namespace eng

namespace quellon::Vantrel::Gameplay::Skins::Controllers {
class SkinChangerBase;
}

namespace quellon::Skins {

// A copy of an attachable object, shown and ready to attach, and the first renderer in its hierarchy
// (a skinned mesh renderer for objects bound to a skeleton, a mesh renderer otherwise).
struct SkinResource {
    eng::Transform* node = nullptr;
    eng::Component* renderer = nullptr;
};

// What skin changers register with and take their attachable objects from.
class ISkinChangerRegistry {
  public:
    virtual void Register(Vantrel::Gameplay::Skins::Controllers::SkinChangerBase* changer) = 0;
    virtual SkinResource GetSkinResource(const std::string& path) = 0;
    virtual void Recycle(eng::Transform& node) = 0;

  protected:
    ~ISkinChangerRegistry() = default;
};

}  // namespace quellon::Skins
