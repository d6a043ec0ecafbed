#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <epoxy/gl.h>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/hit_test.h"

namespace eng {
class SceneObject;
class Sprite;
struct SpriteBorder;
class World;
namespace ui {
class Button;
class Image;
class RectNode;
class Text;
}  // namespace ui
}  // namespace eng

namespace vantrel::app {

// Draws every canvas of the loaded scenes over the current viewport, which shows the game's whole
// screen: canvases by sort order (ties in load order), nodes depth-first in sibling order. Images are
// their colour × their button's tint (when they are its target graphic) × the canvas groups' alpha,
// sprite-textured, nine-sliced when the sprite has a border, cut to their fill; texts are the UI font's
// atlas, aligned in their rect. One program; quads are batched while the texture stays the same.
// Sprite textures are loaded once (stb_image) from the content folder. Software GL pays for every
// pixel filled, and blended ones more: a sliced sprite whose middle is empty draws only its frame, and
// a piece that covers what is below (an opaque colour on an opaque part of its picture) is drawn
// without blending, and what such a piece covers of the quads before it is left out. A steady frame
// allocates nothing. Needs a current context for its whole life.
class GlWidgets {
  public:
    explicit GlWidgets(std::filesystem::path contentRoot);
    ~GlWidgets();
    GlWidgets(const GlWidgets&) = delete;
    GlWidgets& operator=(const GlWidgets&) = delete;

    // Lays out the frame's quads; then Draw puts them over the picture.
    void Prepare(const eng::World& world);
    // A line over the canvases, aligned to the upper left of its rect (screen pixels from the upper-left
    // corner), `fontSize` pixels tall. Between Prepare and Draw.
    void Label(std::string_view text, eng::Vec2 topLeft, eng::Vec2 size, float fontSize,
               const eng::Color& color);
    // Whether the frame begins with one colour over the whole screen (a panel's dimmed backdrop).
    bool HasBackdrop() const;
    // Whether something opaque covers the whole screen, so the picture below need not be drawn.
    bool HidesPicture() const { return hidesPicture_; }
    // That colour over the current viewport. Blending one colour and stretching a picture commute, so
    // it can go on a lower-resolution 3D picture before the stretch, at a fraction of the pixels; Draw
    // then leaves it out.
    void DrawBackdrop();
    void Draw();
    void Draw(const eng::World& world) {
        Prepare(world);
        Draw();
    }

  private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct Batch {
        GLuint texture;
        bool opaque;
        GLint first;
        GLsizei count;
    };
    struct Box {
        eng::Vec2 min, max;
    };
    struct Cover {
        std::size_t quad;
        Box box;
    };
    // What the picture holds between its borders (all of it without a border).
    enum class Middle { Mixed, Empty, Opaque };
    struct Texture {
        std::weak_ptr<eng::Sprite> sprite;
        GLuint id = 0;
        int width = 1, height = 1;
        Middle middle = Middle::Mixed;
    };

    // The buttons' target graphics, whose tint they set.
    void CollectTargets(const eng::SceneObject& object);
    void Visit(const eng::SceneObject& object, float alpha);
    void DrawImage(const eng::ui::Image& image, const eng::ui::RectNode& node, float alpha);
    void DrawText(const eng::ui::Text& text, const eng::ui::RectNode& node, float alpha);
    // column and row: 0 left/upper, 1 centre/middle, 2 right/lower.
    void LayText(std::string_view text, float fontSize, const eng::Color& color, Box box, eng::Vec2 perUnit,
                 int column, int row);
    void Bind();
    // Pixels under a later opaque quad never show: the quads it covers are dropped and those it crosses
    // cut around it.
    void HideCovered();
    Box QuadBox(std::size_t firstVertex) const;
    bool CoversScreen(const Box& box) const;
    // A quad cut to the clip box, its texture coordinates cut with it.
    void Quad(GLuint texture, bool opaque, Box box, Box uv, const eng::Color& color, const Box& clip);
    const Texture& TextureFor(const std::shared_ptr<eng::Sprite>& sprite);
    static Middle MiddleOf(const unsigned char* rgba, int width, int height, const eng::SpriteBorder& border);
    eng::Color TintOf(const eng::ui::Image& image) const;

    std::filesystem::path contentRoot_;
    GLuint program_ = 0;
    GLint screen_ = -1;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    GLuint white_ = 0;
    GLuint atlas_ = 0;
    eng::ui::HitTester canvases_;
    std::unordered_map<const eng::Sprite*, Texture> textures_;
    // Filled afresh each frame; their capacity stays.
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<std::pair<const eng::ui::Image*, const eng::ui::Button*>> targets_;
    std::vector<Vertex> laid_;
    std::vector<Batch> laidBatches_;
    std::vector<Cover> covers_;
    std::vector<Box> pieces_, cut_;
    bool hidesPicture_ = false;
    bool uploaded_ = false;
    bool backdropDrawn_ = false;
};

}  // namespace vantrel::app
