/*
 * Supplies what the data tests stand on: types registered under "test.*", content trees written to
 * a temporary directory, and an engine wired to load from them. The usual path is a content root,
 * then a DataHarness over it, then a scene booted through its engine, with the probes built on the
 * way writing to one log. That log and the catalogue bound to Assets are shared by the whole
 * process, so two harnesses alive at once would disturb each other.
 */
#include "data_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/data/data_error.h"
#include "engine/data/instantiate.h"

namespace eng::test {

// Built on the first call and kept until the process ends, so entries carry over between tests
// unless cleared, as the DataHarness constructor does.
std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

// Reads the label through the reference, so "create barrel peer=shooter" shows that the peer was
// resolved and its own label bound before this hook ran.
void Probe::OnCreate() {
    HookLog().push_back("create " + label + " peer=" + (peer ? peer->label : "none"));
}

void Probe::OnEnable() {
    HookLog().push_back("enable " + label);
}

// The strings are the keys that content files write under "type" and "fields"; renaming one here
// breaks the JSON that uses it.
void RegisterTestTypes(TypeRegistry& types) {
    RegisterEngineTypes(types);
    types.Component<Probe>("test.Probe")
        .Field("label", &Probe::label)
        .Field("peer", &Probe::peer)
        .Field("target", &Probe::target)
        .Field("point", &Probe::point)
        .NullableField("clip", &Probe::clip);
    // Holders come before the records and the enum they use: those are looked up when binding.
    types.Component<Everything>("test.Everything")
        .Field("flag", &Everything::flag)
        .Field("count", &Everything::count)
        .Field("priority", &Everything::priority)
        .Field("big", &Everything::big)
        .Field("ratio", &Everything::ratio)
        .Field("precise", &Everything::precise)
        .Field("text", &Everything::text)
        .Field("mode", &Everything::mode)
        .Field("v2", &Everything::v2)
        .Field("v3", &Everything::v3)
        .Field("v4", &Everything::v4)
        .Field("turn", &Everything::turn)
        .Field("turnExact", &Everything::turnExact)
        .Field("tint", &Everything::tint)
        .Field("tintOpaque", &Everything::tintOpaque)
        .Field("tuning", &Everything::tuning)
        .Field("numbers", &Everything::numbers)
        .Field("switches", &Everything::switches)
        .Field("ranges", &Everything::ranges)
        .Field("probes", &Everything::probes)
        .Field("modes", &Everything::modes)
        .NullableField("clip", &Everything::clip)
        .NullableField("anything", &Everything::anything);
    types.Asset<Settings>("test.Settings")
        .Field("lives", &Settings::lives)
        .NullableField("jingle", &Settings::jingle)
        .Field("tuning", &Settings::tuning)
        .NullableField("next", &Settings::next);
    types.Component<Portal>("test.Portal")
        .Field("sound", &Portal::sound)
        .NullableField("echo", &Portal::echo)
        .Field("chimes", &Portal::chimes)
        .Field("stop", &Portal::stop)
        .SceneField("destination", &Portal::destination)
        .SceneField("route", &Portal::route);
    types.Record<Stop>("test.Stop").Field("bell", &Stop::bell).Field("wait", &Stop::wait);
    types.Asset<Itinerary>("test.Itinerary").SceneField("stops", &Itinerary::stops);
    types.Record<Tuning>("test.Tuning").Field("range", &Tuning::range).Field("names", &Tuning::names);
    types.Record<Range>("test.Range").Field("min", &Range::min).Field("max", &Range::max);
    types.Enum<Mode>("test.Mode", {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}});
}

std::filesystem::path FixtureContent() {
    return std::filesystem::path(VANTREL_SOURCE_DIR) / "tests/engine/data/fixtures/content";
}

// Must be built while a test is running, since GoogleTest has no current test info otherwise.
TempContent::TempContent(const Files& files) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Parameterised tests carry slashes in their names, which would turn into nested directories:
    // "Suite/Case.Name/0" becomes "Suite_Case.Name_0".
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    // The process id keeps test processes running side by side apart. Two instances within one
    // test get the same path, and the second would wipe the first.
    root_ =
        std::filesystem::temp_directory_path() / ("vantrel-data-" + std::to_string(getpid()) + "-" + name);
    // Clears what a crashed run with the same process id and test name may have left.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    for (const auto& [path, text] : files) {
        const std::filesystem::path file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps the text byte for byte. The temporary stream closes at the end of the
        // statement, so the file is complete before anything reads it.
        std::ofstream(file, std::ios::binary) << text;
    }
}

TempContent::~TempContent() {
    // With an error code a failed removal is not thrown as a filesystem error, which would end the
    // process if it left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

DataHarness::DataHarness(const std::filesystem::path& root) {
    // The order follows the dependencies: types, then the catalogue over them, the loader over the
    // catalogue, and the engine over the loader.
    RegisterTestTypes(types);
    HookLog().clear();
    catalogue = std::make_unique<Catalogue>(root, types);
    loader = std::make_unique<SceneLoader>(*catalogue);
    engine = std::make_unique<Engine>(clock, EngineSettings{}, loader.get());
    Assets::Bind(catalogue.get());
}

DataHarness::~DataHarness() {
    // Unbinds while the catalogue still exists, then takes the engine down ahead of the loader,
    // catalogue and types it was built on.
    Assets::Bind(nullptr);
    engine.reset();
}

std::string InstantiationFault(const Files& files, const std::string& templateName) {
    // Declared before the harness and so destroyed after it: the files outlast the engine that
    // loads from them.
    TempContent content(files);
    DataHarness harness(content.Root());
    // Booting stays outside the try block, so a fault in "Level" itself escapes to the test
    // instead of passing for the template's error.
    harness.engine->Boot("Level");
    try {
        Instantiate(templateName);
    } catch (const DataError& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace eng::test
