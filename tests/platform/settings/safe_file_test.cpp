/*
 * Exercises SafeFile on real files in a temporary directory of each test's own: replacing content
 * with a backup, finishing an interrupted replace, moving bad files aside, and reading with and
 * without a size limit. Bytes turns text into the byte view that Replace takes, and ReadText turns
 * what Read gives back into text for comparison. Leftovers of a crash are simulated by writing the
 * .tmp and .bak files by hand before the call under test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/errors.h"
#include "platform/settings/safe_file.h"
#include "support/temp_dir.h"

namespace {

using eng::platform::SafeFile;

// The span does not own its bytes. A string made from a literal lives until the end of the full
// expression, so pass the result straight into the call; a stored span would dangle.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// Only an absent file becomes "<missing>"; other read failures still throw and fail the test.
std::string ReadText(const std::filesystem::path& file) {
    const auto bytes = SafeFile::Read(file);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
}

TEST(SafeFileTest, ReplacingKeepsTheReplacedContentAsTheBackup) {
    testsupport::TempDir dir;
    const auto file = dir.Path() / "data";
    const auto backup = dir.Path() / "data.bak";

    SafeFile::Replace(file, Bytes("first, and longer"), backup);
    EXPECT_EQ(ReadText(file), "first, and longer");
    // There was no earlier content to keep, so the first replace makes no backup.
    EXPECT_FALSE(std::filesystem::exists(backup));

    SafeFile::Replace(file, Bytes("second"), backup);
    // The backup goes back one step only: "third" pushes out "second", and "first, and longer" is
    // lost.
    SafeFile::Replace(file, Bytes("third"), backup);
    EXPECT_EQ(ReadText(file), "third");
    EXPECT_EQ(ReadText(backup), "second");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data.tmp"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data.bak.tmp"));
}

TEST(SafeFileTest, LeftoversOfAnInterruptedReplaceDoNotGetInTheWay) {
    testsupport::TempDir dir;
    dir.Write("data", "old");
    // Being longer than "new", this leftover would show its tail in the result if the temporary
    // were overwritten without being truncated.
    dir.Write("data.tmp", "half-written garbage that is longer than the new content");
    dir.Write("data.bak.tmp", "stale");
    SafeFile::Replace(dir.Path() / "data", Bytes("new"), dir.Path() / "data.bak");
    EXPECT_EQ(ReadText(dir.Path() / "data"), "new");
    EXPECT_EQ(ReadText(dir.Path() / "data.bak"), "old");
}

// Where hard links are refused, a crash before the last rename leaves the old content as the backup and
// the new one complete in the temporary file; finishing puts the new one in place.
TEST(SafeFileTest, FinishingAnInterruptedReplacePutsTheTemporaryInPlace) {
    testsupport::TempDir dir;
    dir.Write("data.bak", "old");
    dir.Write("data.tmp", "new");
    SafeFile::FinishReplace(dir.Path() / "data");
    EXPECT_EQ(ReadText(dir.Path() / "data"), "new");
    EXPECT_EQ(ReadText(dir.Path() / "data.bak"), "old");
    EXPECT_FALSE(std::filesystem::exists(SafeFile::TemporaryOf(dir.Path() / "data")));
    EXPECT_THROW(SafeFile::FinishReplace(dir.Path() / "data"), eng::Error);  // nothing left to finish
}

TEST(SafeFileTest, KeepingAsideNeverOverwritesAnEarlierBadFile) {
    testsupport::TempDir dir;
    dir.Write("data", "bad 1");
    EXPECT_EQ(SafeFile::KeepAside(dir.Path() / "data"), dir.Path() / "data.corrupt-1");
    // The first KeepAside moved the file away, so this creates it afresh; with corrupt-1 taken,
    // the next number is 2.
    dir.Write("data", "bad 2");
    EXPECT_EQ(SafeFile::KeepAside(dir.Path() / "data"), dir.Path() / "data.corrupt-2");
    EXPECT_EQ(ReadText(dir.Path() / "data.corrupt-1"), "bad 1");
    EXPECT_EQ(ReadText(dir.Path() / "data.corrupt-2"), "bad 2");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data"));
}

TEST(SafeFileTest, ReadTellsAMissingFileFromAnUnreadableOne) {
    testsupport::TempDir dir;
    EXPECT_FALSE(SafeFile::Read(dir.Path() / "absent").has_value());
    EXPECT_THROW(SafeFile::Read(dir.Path()), eng::Error);  // a directory
    // Missing parent directories are an error; Replace does not create them.
    EXPECT_THROW(SafeFile::Replace(dir.Path() / "no" / "such" / "dir", Bytes("x")), eng::Error);
}

TEST(SafeFileTest, AFileOverTheLimitIsRefusedWithoutBeingReadWhole) {
    testsupport::TempDir dir;
    const auto small = dir.Write("small", "0123456789");
    EXPECT_EQ(ReadText(small), "0123456789");
    // The limit is inclusive: ten bytes pass a limit of 10 and fail one of 9.
    EXPECT_EQ(SafeFile::Read(small, 10)->size(), 10u);
    EXPECT_THROW(SafeFile::Read(small, 9), eng::Error);
    // Sparse, and far larger than memory: reading it whole would not end well.
    const auto huge = dir.Write("huge", "");
    // 64 GiB against a limit of 4 MiB. The shift is done in uintmax_t because the result does not
    // fit a 32-bit int.
    std::filesystem::resize_file(huge, std::uintmax_t{64} << 30);
    EXPECT_THROW(SafeFile::Read(huge, std::size_t{4} << 20), eng::Error);
}

}  // namespace
