/*
 * Gives each object a slot in one shared table, together with the slot's current generation. A
 * weak handle stores both numbers and finds the object again only while the generation still
 * matches. Freed slots are reused, the last freed first, so the table grows only when none is
 * free.
 */
#include "engine/object/object.h"

#include <vector>

namespace eng {

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

// Main thread only, like everything in the engine.
struct Registry {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    int nextInstanceId = 1;
};

// Never freed: objects held by static registries are destroyed at exit, after any ordinary static.
Registry& TheRegistry() {
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

WeakObject::WeakObject(const Object* object) {
    if (object != nullptr) {
        slot_ = object->slot_;
        generation_ = object->generation_;
    }
}

Object* WeakObject::Get() const {
    if (slot_ == kNoSlot) return nullptr;
    const Registry& registry = TheRegistry();
    if (slot_ >= registry.slots.size()) return nullptr;
    const Slot& slot = registry.slots[slot_];
    return slot.generation == generation_ ? slot.object : nullptr;
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name) : name_(std::move(name)) {
    Registry& registry = TheRegistry();
    instanceId_ = registry.nextInstanceId++;
    if (!registry.freeSlots.empty()) {
        slot_ = registry.freeSlots.back();
        registry.freeSlots.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(registry.slots.size());
        registry.slots.emplace_back();
    }
    Slot& slot = registry.slots[slot_];
    slot.object = this;
    generation_ = slot.generation;
}

Object::~Object() {
    Registry& registry = TheRegistry();
    Slot& slot = registry.slots[slot_];
    slot.object = nullptr;
    // Makes old handles to this slot stale before it is reused. A handle holding slot 3,
    // generation 0 finds generation 1 after this and reads null, even once a new object occupies
    // slot 3.
    ++slot.generation;
    registry.freeSlots.push_back(slot_);
}

}  // namespace eng
