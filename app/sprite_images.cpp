#include "app/sprite_images.h"

#include <filesystem>
#include <memory>
#include <string>

#include <stb/stb_image.h>

#include "engine/data/asset.h"

namespace vantrel::app {

namespace {

// Why the picture cannot be shown, or empty when it can.
std::string ImageFault(const std::filesystem::path& root, const std::string& image) {
    const std::filesystem::path relative(image);
    if (relative.is_absolute() || relative.lexically_normal().string().starts_with(".."))
        return "the image '" + image + "' must be a path inside the content folder";
    const std::filesystem::path file = root / relative;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return "no image file '" + image + "' in the content folder";
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr)
        return "the image '" + image + "' does not decode as a picture (" + stbi_failure_reason() + ")";
    stbi_image_free(pixels);
    return "";
}

}  // namespace

std::vector<eng::DataError> CheckSpriteImages(eng::Catalogue& catalogue) {
    std::vector<eng::DataError> faults;
    for (const std::string& name : catalogue.ResourceNames()) {
        std::shared_ptr<eng::Sprite> sprite;
        try {
            sprite = catalogue.TryLoad<eng::Sprite>(name);
        } catch (const eng::DataError&) {
            continue;
        }
        if (sprite == nullptr || sprite->image.empty()) continue;
        if (std::string fault = ImageFault(catalogue.Root(), sprite->image); !fault.empty())
            faults.emplace_back(catalogue.ResourceFile(name), "/fields/image", fault);
    }
    return faults;
}

}  // namespace vantrel::app
