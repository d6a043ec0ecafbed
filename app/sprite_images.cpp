/*
 * Loads the catalogue's sprites by name, decodes the pictures they point to and collects what is
 * wrong as data errors, so one bad sprite does not hide the next. ImageFault judges path and file
 * and passes back the pixel size, which the border check in CheckSpriteImages then relies on.
 */
#include "app/sprite_images.h"

#include <filesystem>
#include <memory>
#include <string>

#include <stb/stb_image.h>

#include "engine/core/format.h"
#include "engine/data/asset.h"

namespace vantrel::app {

namespace {

// Why the picture cannot be shown, or empty when it can; its size in `width` and `height`.
std::string ImageFault(const std::filesystem::path& root, const std::string& image, int& width, int& height) {
    const std::filesystem::path relative(image);
    // Normalising first exposes a climb hidden in the middle: "a/../../b.png" becomes "../b.png"
    // and is refused, while "a/../b.png" becomes "b.png" and passes.
    if (relative.is_absolute() || relative.lexically_normal().string().starts_with(".."))
        return "the image '" + image + "' must be a path inside the content folder";
    const std::filesystem::path file = root / relative;
    std::error_code error;
    // With the error code overload a failing lookup returns false instead of throwing, so it is
    // reported as a missing file.
    if (!std::filesystem::is_regular_file(file, error))
        return "no image file '" + image + "' in the content folder";
    int channels = 0;
    // A full decode also reads the pixel data, not just the header; the pixels themselves are
    // freed unused.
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
        int width = 0, height = 0;
        if (std::string fault = ImageFault(catalogue.Root(), sprite->image, width, height); !fault.empty()) {
            faults.emplace_back(catalogue.ResourceFile(name), "/fields/image", fault);
            // Without a decoded picture there is no size to hold the border against.
            continue;
        }
        // Slices that overlap would draw the picture's middle backwards.
        const eng::SpriteBorder& border = sprite->border;
        // Equality passes: on a 64 pixel wide image 32 + 32 leaves an empty middle, but 40 + 30 is
        // a fault.
        if (border.left + border.right > static_cast<float>(width) ||
            border.bottom + border.top > static_cast<float>(height)) {
            faults.emplace_back(catalogue.ResourceFile(name), "/fields/border",
                                "the border (" + eng::Text::Shortest(border.left) + " + " +
                                    eng::Text::Shortest(border.right) + " across, " +
                                    eng::Text::Shortest(border.bottom) + " + " +
                                    eng::Text::Shortest(border.top) + " up) is larger than the " +
                                    std::to_string(width) + " x " + std::to_string(height) + " image");
        }
    }
    return faults;
}

}  // namespace vantrel::app
