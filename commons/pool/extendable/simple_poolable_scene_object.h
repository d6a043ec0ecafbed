#pragma once

#include "commons/pool/extendable/poolable_scene_object_base.h"

namespace quellon::Commons::Pool::Extendable {

// Sleeps by switching its object off. Waking leaves it off: whoever takes it out switches it on.
class SimplePoolableSceneObject : public PoolableSceneObjectBase {
  public:
    int HashCode() const override;
    bool Equals(const PoolableSceneObjectBase* other) const override;

  protected:
    void InitPoolable() override;
    void WakePoolable() override {}
    void SleepPoolable() override;
    void ResetPoolable() override {}

  private:
    int instanceID = 0;
};

}  // namespace quellon::Commons::Pool::Extendable
