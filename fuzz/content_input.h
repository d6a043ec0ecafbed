#pragma once

// One input of the content fuzzer, shared with the test that runs its seeds. The bytes are written into a
// copy of the shipped content as a scene, a template and an asset, and each is checked as
// --check-content checks it. A DataError is a fair refusal; any other exception, a crash or a sanitizer
// report is a finding.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/data/catalogue.h"
#include "engine/data/content_check.h"
#include "engine/data/type_registry.h"
#include "engine/engine.h"

namespace vantrel::fuzz {

class ContentInput {
  public:
    // Copies the shipped content into a fresh folder under the temporary directory.
    ContentInput(const std::filesystem::path& shipped, const eng::TypeRegistry& types) : types_(types) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantrel-content-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        std::filesystem::copy(shipped, root_, std::filesystem::copy_options::recursive);
    }
    ~ContentInput() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ContentInput(const ContentInput&) = delete;
    ContentInput& operator=(const ContentInput&) = delete;

    // How many of the three readings refused the bytes.
    int Check(std::string_view bytes) {
        for (const char* file : {kScene, kTemplate, kAsset})
            std::ofstream(root_ / file, std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        eng::Catalogue catalogue(root_, types_);
        const Binding binding(catalogue);
        int refused = 0;
        const auto read = [&](auto&& check) {
            try {
                check();
            } catch (const eng::DataError&) {
                ++refused;
            }
        };
        read([&] { eng::CheckScene(catalogue, "Fuzz"); });
        read([&] { eng::CheckResource(catalogue, "FuzzTemplate"); });
        read([&] { eng::CheckResource(catalogue, "FuzzAsset"); });
        return refused;
    }

  private:
    static constexpr const char* kScene = "scenes/Fuzz.scene.json";
    static constexpr const char* kTemplate = "templates/FuzzTemplate.template.json";
    static constexpr const char* kAsset = "assets/FuzzAsset.asset.json";

    // Components may load assets by name while they are made.
    class Binding {
      public:
        explicit Binding(eng::Catalogue& catalogue) { eng::Assets::Bind(&catalogue); }
        ~Binding() { eng::Assets::Bind(nullptr); }
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;
    };

    std::filesystem::path root_;
    const eng::TypeRegistry& types_;
    // Components are made inside an engine, as in play; it never steps.
    eng::ManualClock clock_;
    eng::Engine engine_{clock_};
};

}  // namespace vantrel::fuzz
