#pragma once

#include <functional>

#include "commons/pool/extendable/poolable.h"
#include "engine/object/component.h"

namespace quellon::Commons::Pool::Extendable {

// A scene component a scene-object pool hands out. Subclasses say what sleeping, waking and resetting
// mean for their object.
class PoolableSceneObjectBase : public eng::Component, public IPoolable {
  public:
    using SelfRecycleCallback = std::function<void(PoolableSceneObjectBase&)>;

    void InitElement() override;
    void SleepElement() override;
    void WakeElement() override;
    void ResetElement() override;
    // Hands itself back to the pool that made it; fails when no pool gave it a recycler.
    virtual void SelfRecycle();

    void SetSelfRecycler(SelfRecycleCallback callback, int templateInstanceID);

    // Equal when the hash codes are: the scene object's instance id. Fails with PoolNotReadyException
    // once the object is on its way out.
    virtual int HashCode() const;
    virtual bool Equals(const PoolableSceneObjectBase* other) const;

    eng::Transform& Xform() const { return GetTransform(); }
    eng::SceneObject& SceneObject() const { return GetObject(); }
    int TemplateInstanceId() const { return templateInstanceID; }
    int InstanceId() const { return instanceId; }

  protected:
    virtual void InitPoolable() = 0;
    virtual void WakePoolable() = 0;
    virtual void SleepPoolable() = 0;
    virtual void ResetPoolable() = 0;

  private:
    SelfRecycleCallback selfRecycleCallback;
    int templateInstanceID = 0;
    int instanceId = 0;
};

}  // namespace quellon::Commons::Pool::Extendable
