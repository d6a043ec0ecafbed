// Saves written by the real binary serialiser (tools/save-fixtures/make-fixtures), each with the
// serialiser's own reading of it as JSON: our codec must read them the same way, and what our writer makes
// of them must read back the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commons/data/persistence.h"
#include "game/data/persistence_kinds_registration.h"
#include "platform/save/save_json.h"
#include "platform/save/save_reader.h"
#include "platform/save/save_writer.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

fs::path FixtureDir() {
    return fs::path(VANTREL_SOURCE_DIR) / "tests" / "platform" / "save" / "fixtures";
}

std::vector<std::string> FixtureNames() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(FixtureDir())) {
        if (entry.path().extension() == ".dat") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ordered_json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return ordered_json::parse(in);
}

// Compares meaning, not text: number spelling and escapes may differ, order of keys and members may not.
void ExpectSameDump(const std::string& ours, const ordered_json& serialisers) {
    const ordered_json parsed = ordered_json::parse(ours);
    EXPECT_TRUE(parsed == serialisers) << "ours:\n"
                                       << parsed.dump(2) << "\nthe serialiser's:\n"
                                       << serialisers.dump(2);
}

class SaveFixtureTest : public testing::TestWithParam<std::string> {
  protected:
    // The kinds exactly as the game registers them, so the fixtures check the shipped names.
    static const eng::save::KindRegistry& GameKinds() {
        quellon::Vantrel::RegisterPersistenceKinds();
        return quellon::Commons::Data::Persistence::Kinds().Codec();
    }

    std::vector<std::uint8_t> Bytes() const { return ReadBytes(FixtureDir() / (GetParam() + ".dat")); }
    ordered_json Dump() const { return ReadJson(FixtureDir() / (GetParam() + ".json")); }

    const eng::save::KindRegistry& kinds_ = GameKinds();
};

TEST_P(SaveFixtureTest, ReadsAsTheSerialiserDoes) {
    ExpectSameDump(eng::save::ToJson(eng::save::Read(Bytes(), kinds_)), Dump());
}

TEST_P(SaveFixtureTest, OurRewriteReadsBackTheSame) {
    const std::vector<std::uint8_t> rewritten = eng::save::Write(eng::save::Read(Bytes(), kinds_), kinds_);
    ExpectSameDump(eng::save::ToJson(eng::save::Read(rewritten, kinds_)), Dump());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SaveFixtureTest, testing::ValuesIn(FixtureNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(SaveFixtures, EverySaveHasItsDump) {
    const std::vector<std::string> names = FixtureNames();
    ASSERT_FALSE(names.empty()) << "no fixtures in " << FixtureDir();
    for (const std::string& name : names) {
        EXPECT_TRUE(fs::exists(FixtureDir() / (name + ".json"))) << name;
    }
}

}  // namespace
