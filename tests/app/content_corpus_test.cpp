// Every seed of the content fuzzer's corpus goes through the same three readings in the ordinary tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/type_registry.h"
#include "fuzz/content_input.h"
#include "game/game_types.h"

namespace {

TEST(ContentFuzzCorpus, EverySeedLoadsOrIsRefusedAsBadContent) {
    eng::TypeRegistry types;
    quellon::Vantrel::RegisterAllTypes(types);
    const std::filesystem::path source(VANTREL_SOURCE_DIR);
    vantrel::fuzz::ContentInput input(source / "content", types);
    std::size_t seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(source / "fuzz" / "content_corpus")) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        input.Check(text.str());
        ++seeds;
    }
    EXPECT_GT(seeds, 0u);
}

}  // namespace
