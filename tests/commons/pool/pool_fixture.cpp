/*
 * Supplies the pool tests with templates, logging elements and a way to read thrown messages. The
 * fixture writes small JSON files to a temporary folder, builds a catalogue over them, registers
 * the component types they name and binds the catalogue for the engine to use. Elements append
 * each life-cycle step to one shared list, and the tests compare that list to check order.
 */
#include "pool_fixture.h"

#include <exception>
#include <map>

#include "commons/commons_types.h"
#include "engine/core/errors.h"
#include "engine/object/scene_object.h"

namespace quellon::Commons::Pool::test {

namespace {

// Returns the folder so that it can run inside the constructor's initialiser list: the files are
// then on disk before the catalogue is built over them.
const std::filesystem::path& WriteContent(const testsupport::TempDir& dir) {
    dir.Write("scenes/Empty.scene.json", R"({ "objects": [] })");
    dir.Write("templates/Crate.template.json",
              R"({ "root": { "name": "Crate", "components": [ { "type": "test.Noted" } ] } })");
    dir.Write("templates/Box.template.json", R"({ "root": { "name": "Box", "components": [
        { "type": "quellon.Commons.Pool.Extendable.SimplePoolableSceneObject" } ] } })");
    dir.Write("templates/Rock.template.json",
              R"({ "root": { "name": "Rock", "components": [ { "type": "eng.BoxCollider" } ] } })");
    dir.Write("templates/Bottle.template.json", R"({ "root": { "name": "Bottle", "components": [
        { "type": "quellon.Commons.Pool.Lightweight.PoolableComponent", "fields": { "key": "Bottle" } } ] } })");
    return dir.Path();
}

// Never reset, so ids go on rising from test to test; expectations have to start from an element's
// actual id instead of assuming 1.
int nextCounted = 0;

// Every Crate is called "Crate": tell them apart by the order their objects were first seen.
std::string Numbered(const eng::Component& element) {
    static std::map<int, int> ordinals;
    // An object seen before keeps its number, as emplace then changes nothing. A new one takes the
    // map's size, which already includes it: the first gets 1, the second 2.
    const auto [entry, added] = ordinals.emplace(element.GetObject().InstanceId(), 0);
    if (added) entry->second = static_cast<int>(ordinals.size());
    return "crate " + std::to_string(entry->second);
}

}  // namespace

// Returned by reference, so that callers can clear the list as well as read it.
std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
}

Counted::Counted() : id(++nextCounted) {}
void Counted::InitElement() {
    Steps().push_back("init " + std::to_string(id));
}
void Counted::SleepElement() {
    Steps().push_back("sleep " + std::to_string(id));
}
void Counted::WakeElement() {
    Steps().push_back("wake " + std::to_string(id));
}
void Counted::ResetElement() {
    Steps().push_back("reset " + std::to_string(id));
}

void Noted::InitPoolable() {
    Steps().push_back("init " + Numbered(*this));
}
void Noted::WakePoolable() {
    Steps().push_back("wake " + Numbered(*this));
}
void Noted::SleepPoolable() {
    Steps().push_back("sleep " + Numbered(*this));
}
void Noted::ResetPoolable() {
    Steps().push_back("reset " + Numbered(*this));
}

PoolFixture::PoolFixture() : catalogue(WriteContent(content), types) {
    // The templates refer to components by these registered names, so registration has to be done
    // before a test loads one.
    eng::RegisterEngineTypes(types);
    Commons::RegisterTypes(types);
    types.Component<Noted>("test.Noted");
    eng::Assets::Bind(&catalogue);
    Steps().clear();
}

PoolFixture::~PoolFixture() {
    // Unbound here because the catalogue is a member and is destroyed right after this body; the
    // binding must not outlive it.
    eng::Assets::Bind(nullptr);
}

std::shared_ptr<const eng::Template> PoolFixture::Template(const std::string& name) {
    return catalogue.Load<eng::Template>(name);
}

std::string Thrown(const std::function<void()>& run) {
    try {
        run();
    } catch (const eng::Error& error) {
        return error.Message();
    }
    return "";
}

}  // namespace quellon::Commons::Pool::test
