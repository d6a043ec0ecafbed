// Every seed of the reader's fuzz corpus goes through Read in the ordinary tests too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/save/save_reader.h"
#include "platform/save/save_test_support.h"

namespace eng::save::test {
namespace {

TEST(SaveFuzzCorpus, EverySeedDecodesOrIsRefused) {
    const GameKinds kinds;
    const std::filesystem::path corpus = std::filesystem::path(VANTREL_SOURCE_DIR) / "fuzz" / "corpus";
    std::size_t seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        try {
            Read(bytes, kinds.registry);
        } catch (const SaveFormatError&) {
        }
        ++seeds;
    }
    EXPECT_GT(seeds, 0u) << "no seeds in " << corpus;
}

}  // namespace
}  // namespace eng::save::test
