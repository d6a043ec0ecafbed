// Feeds arbitrary bytes to the content loader as a scene, a template and an asset among the shipped
// content: each may be refused, but only with a DataError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/data/type_registry.h"
#include "fuzz/content_input.h"
#include "game/game_types.h"

namespace {

vantrel::fuzz::ContentInput& Input() {
    static const eng::TypeRegistry& types = []() -> const eng::TypeRegistry& {
        quellon::Vantrel::RegisterAllTypes(eng::TypeRegistry::Global());
        return eng::TypeRegistry::Global();
    }();
    static vantrel::fuzz::ContentInput input(VANTREL_SOURCE_DIR "/content", types);
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input().Check(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
