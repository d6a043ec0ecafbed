#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "commons/pool/extendable/pool_base.h"
#include "commons/pool/extendable/pool_mismatch_exception.h"
#include "commons/pool/extendable/pool_type_names.h"
#include "commons/pool/extendable/poolable_scene_object_base.h"
#include "engine/core/errors.h"
#include "engine/data/asset.h"
#include "engine/data/instantiate.h"
#include "engine/object/world.h"

namespace quellon::Commons::Pool::Extendable {

// Pools instances of a template whose root carries a T (a PoolableSceneObjectBase). The elements are
// scene objects of the scene that was active when they were made: clear the pool before it unloads.
template <class T>
class SceneObjectPool : public PoolBase<T> {
  public:
    using SelfRecycleCallback = std::function<void(T&)>;

    SceneObjectPool(std::shared_ptr<const eng::Template> prefab, PoolParameters parameters,
                    bool isRootKeepingUnderTransform, BackOffPredicateType backOffPredicate = nullptr,
                    SelfRecycleCallback selfRecycleCallback = nullptr)
        : PoolBase<T>(parameters, std::move(backOffPredicate)),
          prefab(std::move(prefab)),
          isRootKeepingUnderTransform(isRootKeepingUnderTransform),
          selfRecycleCallback(std::move(selfRecycleCallback)) {
        if (this->prefab == nullptr) {
            throw eng::ArgumentError("Prefab for pool type of SceneObjectPool<" + PoolTypeName(typeid(T)) +
                                     "> is null.");
        }
        prefabInstanceID = this->prefab->InstanceId();
        if (isRootKeepingUnderTransform) root = &eng::CreateObject(this->prefab->Name());
        if (!TemplateRootHas(*this->prefab, &IsElement)) {
            throw PoolMismatchException("Pool prefab " + this->prefab->Name() +
                                        " doesn't have a PoolableGameObjectBehaviour of type " +
                                        PoolTypeName(typeid(T)) + " ");
        }
    }

    // Keeps the idle elements under the given object from now on, moving an existing root under it.
    void SetCustomRoot(eng::SceneObject& customRoot) {
        if (root != nullptr) {
            root->SetParent(&customRoot);
        } else {
            root = &customRoot;
        }
        isRootKeepingUnderTransform = true;
    }

    // Only an element that is handed out goes back: a second recycle of the same one is ignored.
    void Recycle(T* element) override {
        if (!this->IsHandedOut(element)) return;
        PoolBase<T>::Recycle(element);
        if (isRootKeepingUnderTransform) element->GetObject().SetParent(root, true);
    }

    // Objects the pool did not make are ignored.
    void Recycle(const eng::SceneObject& object) {
        const auto found = instanceIDToPoolable.find(object.InstanceId());
        if (found != instanceIDToPoolable.end()) Recycle(found->second);
    }

    eng::SceneObject* Root() const { return root; }

  protected:
    T* CreateNew() override {
        eng::SceneObject& object = eng::Instantiate(*prefab);
        T* element = object.GetComponent<T>();
        if (selfRecycleCallback) {
            element->SetSelfRecycler([callback = selfRecycleCallback](
                                         PoolableSceneObjectBase& self) { callback(static_cast<T&>(self)); },
                                     prefabInstanceID);
        }
        element->InitElement();
        instanceIDToPoolable[object.InstanceId()] = element;
        this->poolObjects.push_back(element);
        this->queue.Enqueue(element);
        if (isRootKeepingUnderTransform) object.SetParent(root, false);
        return element;
    }

    void Destroy(T* element) override {
        this->Forget(element);
        instanceIDToPoolable.erase(element->GetObject().InstanceId());
        eng::Destroy(element->GetObject());
    }

  private:
    static bool IsElement(const eng::Component& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    }

    std::unordered_map<int, T*> instanceIDToPoolable;
    std::shared_ptr<const eng::Template> prefab;
    int prefabInstanceID = 0;
    eng::SceneObject* root = nullptr;
    bool isRootKeepingUnderTransform;
    SelfRecycleCallback selfRecycleCallback;
};

}  // namespace quellon::Commons::Pool::Extendable
