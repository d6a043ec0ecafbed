#pragma once

#include <string>

#include "commons/pool/lightweight/poolable.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace quellon::Commons::Pool::Lightweight {

// A scene object kept by the lightweight pool: off while pooled, on while in use. `key` names the
// template it is made from.
class PoolableComponent : public eng::Component, public IPoolable {
  public:
    // The transform is always the object's first component: nothing to cache.
    void Initialize() override {}
    void PrepareForUse() override;
    void PrepareForPool() override;
    const std::string& Key() const override { return key; }

    eng::Transform& Transform() const { return GetTransform(); }
    eng::Transform* Parent() const;
    void SetParent(eng::Transform* parent);
    eng::Vec3 Position() const;
    void SetPosition(eng::Vec3 position);
    eng::Vec3 LocalPosition() const;
    void SetLocalPosition(eng::Vec3 position);
    eng::Quat Rotation() const;
    void SetRotation(eng::Quat rotation);
    eng::Quat LocalRotation() const;
    void SetLocalRotation(eng::Quat rotation);
    eng::Vec3 LocalScale() const;
    void SetLocalScale(eng::Vec3 scale);

    std::string key;
};

}  // namespace quellon::Commons::Pool::Lightweight
