#pragma once

#include <cstdint>
#include <string>

namespace eng {

class Object;

// A weak reference to an engine object: a slot and the generation it was issued with.
// It reads as destroyed once the object is freed, and never dangles.
class WeakObject {
  public:
    WeakObject() = default;
    explicit WeakObject(const Object* object);

    Object* Get() const;
    bool Alive() const { return Get() != nullptr; }
    // True only for a handle that never referred to anything (a destroyed object is not "true null").
    bool IsTrueNull() const { return slot_ == kNoSlot; }

    friend bool operator==(const WeakObject&, const WeakObject&) = default;

  private:
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
    std::uint32_t slot_ = kNoSlot;
    std::uint32_t generation_ = 0;
};

// Base of scene objects and components: a name, an identity unique for the run, a weak-handle slot.
class Object {
  public:
    Object();
    explicit Object(std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int InstanceId() const { return instanceId_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Destruction has been requested; the object is freed at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    WeakObject Weak() const { return WeakObject(this); }

  protected:
    void MarkDestroyRequested() { destroyRequested_ = true; }

  private:
    friend class WeakObject;
    friend class World;
    std::string name_;
    int instanceId_ = 0;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    bool destroyRequested_ = false;
};

// Typed weak handle.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* object) : weak_(object) {}

    T* Get() const { return static_cast<T*>(weak_.Get()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return weak_.Alive(); }
    bool IsTrueNull() const { return weak_.IsTrueNull(); }
    const WeakObject& Weak() const { return weak_; }

    friend bool operator==(const Ref&, const Ref&) = default;

  private:
    WeakObject weak_;
};

}  // namespace eng
