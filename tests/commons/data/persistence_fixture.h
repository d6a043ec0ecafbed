/*
 * Gives each store test a temporary directory of its own and a way to look behind the store. Tests
 * put raw or encoded bytes on disk, open a store over them, and decode what it saved. Encode and
 * ReadFile take their codec from the same kinds object that Open passes to the store.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "commons/data/persistence.h"
#include "platform/save/save_reader.h"
#include "platform/save/save_value.h"
#include "platform/save/save_writer.h"
#include "platform/settings/safe_file.h"
#include "support/temp_dir.h"

namespace quellon::Commons::Data {

// A store over a temporary data directory with the common kinds, and direct access to its files.
class PersistenceFixture : public testing::Test {
  protected:
    testsupport::TempDir dir;
    PersistenceKinds kinds;

    // Each call makes a new store over the same directory, which is how tests act out a restart.
    std::unique_ptr<Persistence> Open() const { return std::make_unique<Persistence>(dir.Path(), kinds); }
    std::filesystem::path PathOf(const std::string& name) const { return dir.Path() / name; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }

    std::string Encode(const eng::save::RootMap& root) const {
        const std::vector<std::uint8_t> bytes = eng::save::Write(root, kinds.Codec());
        return std::string(bytes.begin(), bytes.end());
    }
    void WriteFile(const std::string& name, const std::string& bytes) const { dir.Write(name, bytes); }
    // Throws SaveFormatError when the file cannot be decoded.
    eng::save::RootMap ReadFile(const std::string& name) const {
        const auto bytes = eng::platform::SafeFile::Read(PathOf(name));
        // Reports a missing file by name instead of dereferencing an empty optional below.
        if (!bytes) throw std::runtime_error(name + " does not exist");
        return eng::save::Read(*bytes, kinds.Codec());
    }
};

inline eng::save::Value Int(std::int32_t value) {
    return eng::save::Primitive::Int32(value);
}

}  // namespace quellon::Commons::Data
