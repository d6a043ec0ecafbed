#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "engine/data/catalogue.h"
#include "engine/data/scene_loader.h"
#include "engine/data/type_registry.h"
#include "engine/engine.h"
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/time/clock.h"

namespace eng::test {

// Every Probe hook appends here, so tests can read the order hooks ran in.
std::vector<std::string>& HookLog();

// Logs "create <label> peer=<peer's label>" and "enable <label>": a hook sees what was bound and resolved.
class Probe : public Component {
  public:
    std::string label;
    Ref<Probe> peer;
    Ref<SceneObject> target;
    Ref<Transform> point;
    std::shared_ptr<AudioClip> clip;

    void OnCreate() override;
    void OnEnable() override;
};

enum class Mode { Slow = 1, Fast = 7 };

struct Range {
    float min = 0.0f;
    float max = 1.0f;
};

struct Tuning {
    Range range;
    std::vector<std::string> names{"default"};
};

// One field of every supported kind; the defaults are what the JSON leaves untouched.
class Everything : public Component {
  public:
    bool flag = false;
    int count = -1;
    std::uint8_t priority = 7;
    std::int64_t big = 0;
    float ratio = 0.5f;
    double precise = 0.0;
    std::string text = "unset";
    Mode mode = Mode::Slow;
    Vec2 v2{0.0f};
    Vec3 v3{0.0f};
    Vec4 v4{0.0f};
    Quat turn = kIdentity;
    Quat turnExact = kIdentity;
    Color tint = kWhite;
    Color tintOpaque = kClear;
    Tuning tuning;
    std::vector<int> numbers;
    std::vector<bool> switches;
    std::vector<Range> ranges;
    std::vector<Ref<Probe>> probes;
    std::vector<Mode> modes;
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<Asset> anything;
};

struct Stop {
    std::shared_ptr<AudioClip> bell;
    float wait = 0.0f;
};

// Asset references that must be set and one that may be null; scene names checked against the catalogue.
class Portal : public Component {
  public:
    std::shared_ptr<AudioClip> sound;
    std::shared_ptr<AudioClip> echo;
    std::vector<std::shared_ptr<AudioClip>> chimes;
    Stop stop;
    std::string destination;
    std::vector<std::string> route;
};

class Itinerary : public Asset {
  public:
    std::vector<std::string> stops;  // scene names
};

class Settings : public Asset {
  public:
    int lives = 3;
    std::shared_ptr<AudioClip> jingle;
    Tuning tuning;
    std::shared_ptr<Settings> next;
};

// The engine's opaque kinds plus the types above under "test.*".
void RegisterTestTypes(TypeRegistry& types);

// The checked-in content root under fixtures/.
std::filesystem::path FixtureContent();

// Content files by path under the root.
using Files = std::map<std::string, std::string>;

// A content root in a fresh temporary directory, removed afterwards. Keys are paths under the root.
class TempContent {
  public:
    explicit TempContent(const std::map<std::string, std::string>& files);
    ~TempContent();
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& Root() const { return root_; }

  private:
    std::filesystem::path root_;
};

// Registry, catalogue (bound to Assets), scene loader and an engine on a manual clock; one at a time.
class DataHarness {
  public:
    explicit DataHarness(const std::filesystem::path& root);
    ~DataHarness();
    DataHarness(const DataHarness&) = delete;
    DataHarness& operator=(const DataHarness&) = delete;

    TypeRegistry types;
    ManualClock clock;
    std::unique_ptr<Catalogue> catalogue;
    std::unique_ptr<SceneLoader> loader;
    std::unique_ptr<Engine> engine;
};

// Boots the scene "Level" of `files` and instantiates `templateName`: the DataError's message, or
// "no error" when it builds.
std::string InstantiationFault(const Files& files, const std::string& templateName);

}  // namespace eng::test
