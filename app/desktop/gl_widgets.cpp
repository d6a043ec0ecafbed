/*
 * Lays the canvases out on the CPU as coloured, textured quads, leaves out what later opaque quads
 * hide, and draws the rest in batches. Prepare walks the scene trees, and images and glyphs all
 * end in Quad, which appends six vertices and extends or opens a batch; HideCovered then rebuilds
 * both lists through that same method. The order is Prepare, then Label, then DrawBackdrop if
 * wanted, then Draw, because the first Bind uploads the vertices and later ones reuse that upload.
 * Positions are screen pixels with y upwards, and the index arithmetic relies on six vertices per
 * quad.
 */
#include "app/desktop/gl_widgets.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include <stb/stb_image.h>

#include "app/desktop/gl_program.h"
#include "engine/data/asset.h"
#include "engine/input/input.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"

namespace vantrel::app {

namespace {

// Pixels count from the lower-left corner, so y needs no flip: on a screen 800 wide, x 200 becomes
// 200 / 800 * 2 - 1 = -0.5.
constexpr const char* kWidgetVertex = R"(#version 330 core
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPixel / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The font atlas is swizzled to white with its coverage as alpha, so one program draws both.
constexpr const char* kWidgetFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    oColor = vColor * texture(uTexture, vUv);
}
)";

// Leaves the new texture bound, which the constructor relies on when it sets the atlas's swizzle.
// GL_RED pixels are one byte each and are stored as such; other formats are stored as RGBA8.
GLuint MakeWidgetTexture(int width, int height, GLenum format, const void* pixels, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint internal = format == GL_RED ? GL_R8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    // Clamping keeps filtering at one edge from blending in texels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Filtered within the nearest mipmap level, not between two: flat interface pictures look the same,
    // and on software GL the widgets' pass takes about a third less (4.5-5 ms against 3.1 in play).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    // The mipmapped filter needs the full chain; without it the texture counts as incomplete and
    // does not sample its picture.
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

// How much the borders must shrink so that each pair fits its span. One factor for both axes keeps
// round corners round on a bar thinner than its sprite's corners.
float BorderShrink(eng::Vec2 span, const eng::SpriteBorder& border, eng::Vec2 perUnit) {
    const float across = (border.left + border.right) * perUnit.x;
    const float up = (border.bottom + border.top) * perUnit.y;
    float shrink = 1.0f;
    // Borders of 30 + 30 on a span of 40 give 40 / 60, about 0.67; the smaller factor of the two
    // axes wins.
    if (across > span.x && across > 0.0f) shrink = std::min(shrink, span.x / across);
    if (up > span.y && up > 0.0f) shrink = std::min(shrink, span.y / up);
    return shrink;
}

// Whether every texel of a region (rows top first, clamped to the picture) has this alpha.
bool AllAlpha(const unsigned char* rgba, int width, int height, int x0, int y0, int x1, int y1,
              unsigned char alpha) {
    // Clamping lets MiddleOf pass a region grown by one texel past the picture's edge.
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(width, x1);
    y1 = std::min(height, y1);
    // An empty region answers false, so a picture whose borders meet is not taken for one with a
    // transparent middle.
    if (x1 <= x0 || y1 <= y0) return false;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Four bytes a texel with alpha last: at width 10, column 2 of row 1 is (10 + 2) * 4 +
            // 3 = 51. Widening before the product keeps large pictures from overflowing int.
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(x)) *
                                       4 +
                                   3;
            if (rgba[at] != alpha) return false;
        }
    }
    return true;
}

}  // namespace

// Classifies the middle by its alpha so that DrawImage can skip it or draw it without blending.
// Rows run top first, hence y starts after the top border. A 32 × 32 picture with borders of 8 is
// tested for Empty on texels 8 to 23, and for Opaque on 7 to 24.
GlWidgets::Middle GlWidgets::MiddleOf(const unsigned char* rgba, int width, int height,
                                      const eng::SpriteBorder& border) {
    const int x0 = static_cast<int>(border.left), x1 = width - static_cast<int>(border.right);
    const int y0 = static_cast<int>(border.top), y1 = height - static_cast<int>(border.bottom);
    if (AllAlpha(rgba, width, height, x0, y0, x1, y1, 0)) return Middle::Empty;
    // Filtering blends the texels along the border into the middle's edge.
    if (AllAlpha(rgba, width, height, x0 - 1, y0 - 1, x1 + 1, y1 + 1, 255)) return Middle::Opaque;
    return Middle::Mixed;
}

GlWidgets::GlWidgets(std::filesystem::path contentRoot) : contentRoot_(std::move(contentRoot)) {
    program_ = LinkProgram({kWidgetVertex}, kWidgetFragment);
    screen_ = glGetUniformLocation(program_, "uScreen");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Offsets follow the field order of Vertex: position at float 0, texture coordinates at 2,
    // colour at 4. A change to that struct has to be matched here.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    // Plain rectangles sample this white texel, so the shader's product leaves their vertex colour
    // as it is and no second program is needed.
    white_ = MakeWidgetTexture(1, 1, GL_RGBA, white, false);
    const eng::ui::Font& font = eng::ui::Font::Ui();
    atlas_ = MakeWidgetTexture(eng::ui::Font::kAtlasSize, eng::ui::Font::kAtlasSize, GL_RED,
                               font.Atlas().data(), true);
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    vertices_.reserve(6 * 1024);
    batches_.reserve(64);
    // The same room as vertices_ and batches_, because HideCovered swaps the pairs and each then
    // takes the other's role.
    laid_.reserve(6 * 1024);
    laidBatches_.reserve(64);
    covers_.reserve(64);
    pieces_.reserve(64);
    cut_.reserve(64);
    targets_.reserve(32);
}

GlWidgets::~GlWidgets() {
    for (const auto& [sprite, texture] : textures_)
        glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &atlas_);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

void GlWidgets::Prepare(const eng::World& world) {
    vertices_.clear();
    batches_.clear();
    uploaded_ = false;
    backdropDrawn_ = false;
    for (const eng::ui::Canvas* canvas : canvases_.CanvasesInDrawOrder(world)) {
        targets_.clear();
        // A button may come later in the tree than its target image, so the whole canvas is
        // searched before anything in it is laid out.
        CollectTargets(canvas->GetObject());
        Visit(canvas->GetObject(), 1.0f);
    }
    // Runs after the last canvas, since a later canvas can cover quads of an earlier one.
    HideCovered();
}

// Quad writes its corners as a, b, c, a, c, d, so the first vertex is the lower-left corner and
// the third the upper-right.
GlWidgets::Box GlWidgets::QuadBox(std::size_t firstVertex) const {
    const Vertex& min = vertices_[firstVertex];
    const Vertex& max = vertices_[firstVertex + 2];
    return {{min.x, min.y}, {max.x, max.y}};
}

bool GlWidgets::CoversScreen(const Box& box) const {
    const eng::Vec2 screen = eng::Input::Current().ScreenSize();
    return box.min.x <= 0.0f && box.min.y <= 0.0f && box.max.x >= screen.x && box.max.y >= screen.y;
}

// Collects the opaque quads with their place in draw order, then lays every quad again, cut around
// the covers that come after it. The output passes through Quad, so batches are formed anew and
// vertex positions from before this call no longer hold.
void GlWidgets::HideCovered() {
    covers_.clear();
    hidesPicture_ = false;
    for (const Batch& batch : batches_) {
        if (!batch.opaque) continue;
        for (GLint at = batch.first; at < batch.first + batch.count; at += 6) {
            const Box box = QuadBox(static_cast<std::size_t>(at));
            covers_.push_back({static_cast<std::size_t>(at) / 6, box});
            hidesPicture_ = hidesPicture_ || CoversScreen(box);
        }
    }
    // With nothing opaque the lists already stand as they should.
    if (covers_.empty()) return;
    // The backdrop stays whole: it may be drawn on the smaller picture, where it costs little.
    const std::size_t firstCut = HasBackdrop() ? 1 : 0;
    // Swapping turns the old lists into the input without a copy and gives Quad the cleared ones
    // to fill.
    laid_.swap(vertices_);
    laidBatches_.swap(batches_);
    vertices_.clear();
    batches_.clear();
    for (const Batch& batch : laidBatches_) {
        for (GLint at = batch.first; at < batch.first + batch.count; at += 6) {
            const std::size_t quad = static_cast<std::size_t>(at) / 6;
            const Vertex& min = laid_[static_cast<std::size_t>(at)];
            const Vertex& max = laid_[static_cast<std::size_t>(at) + 2];
            const Box box{{min.x, min.y}, {max.x, max.y}};
            // Starts as the whole quad; each cover in turn replaces the pieces by what it leaves
            // of them.
            pieces_.assign(1, box);
            for (const Cover& cover : covers_) {
                if (quad < firstCut) break;
                // Only what is drawn later hides a quad; this also keeps an opaque quad from
                // removing itself.
                if (cover.quad <= quad) continue;
                cut_.clear();
                for (const Box& piece : pieces_) {
                    const Box& c = cover.box;
                    // Boxes that merely touch do not overlap, so the piece passes through whole.
                    if (c.min.x >= piece.max.x || c.max.x <= piece.min.x || c.min.y >= piece.max.y ||
                        c.max.y <= piece.min.y) {
                        cut_.push_back(piece);
                        continue;
                    }
                    // What lies outside the cover: the bands below and above it, then either side.
                    const float low = std::max(piece.min.y, c.min.y), high = std::min(piece.max.y, c.max.y);
                    // The four strips never overlap, so a see-through quad is not blended twice
                    // anywhere. A cover over 4..6 on both axes of a piece 0..10 leaves 10 × 4
                    // below, 10 × 4 above and 4 × 2 on either side: 96 of the 100 pixels.
                    if (piece.min.y < c.min.y) cut_.push_back({piece.min, {piece.max.x, c.min.y}});
                    if (piece.max.y > c.max.y) cut_.push_back({{piece.min.x, c.max.y}, piece.max});
                    if (piece.min.x < c.min.x) cut_.push_back({{piece.min.x, low}, {c.min.x, high}});
                    if (piece.max.x > c.max.x) cut_.push_back({{c.max.x, low}, {piece.max.x, high}});
                }
                pieces_.swap(cut_);
                if (pieces_.empty()) break;
            }
            // Quad gives all corners one colour, so the first vertex speaks for the whole quad.
            const eng::Color color{min.r, min.g, min.b, min.a};
            // The full box and its texture coordinates go in with the piece as the clip, so the
            // picture stays in place instead of being squeezed into the piece.
            for (const Box& piece : pieces_)
                Quad(batch.texture, batch.opaque, box, {{min.u, min.v}, {max.u, max.v}}, color, piece);
        }
    }
}

void GlWidgets::Label(std::string_view text, eng::Vec2 topLeft, eng::Vec2 size, float fontSize,
                      const eng::Color& color) {
    // Turns the y-down rect into a y-up box: on a screen 1080 high, a top of 20 and a height of 30
    // give 1030 to 1060. Added after HideCovered, the line is not cut by any cover.
    const float height = eng::Input::Current().ScreenSize().y;
    const Box box{{topLeft.x, height - topLeft.y - size.y}, {topLeft.x + size.x, height - topLeft.y}};
    LayText(text, fontSize, color, box, {1.0f, 1.0f}, 0, 0);
}

// The order of the tests matters: a batch is opened only together with a quad, so a non-empty list
// guarantees the six vertices QuadBox(0) reads.
bool GlWidgets::HasBackdrop() const {
    return !batches_.empty() && batches_.front().texture == white_ && CoversScreen(QuadBox(0));
}

void GlWidgets::Bind() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Alpha has its own factors so that the target's coverage stays right: half-transparent over
    // opaque gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    const eng::Vec2 screen = eng::Input::Current().ScreenSize();
    glUniform2f(screen_, screen.x, screen.y);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // DrawBackdrop and Draw share one upload per Prepare; quads added after the first Bind would
    // not reach the buffer.
    if (!uploaded_)
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                     vertices_.data(), GL_STREAM_DRAW);
    uploaded_ = true;
}

// Call only when HasBackdrop is true: it takes the first batch unchecked and draws the first six
// vertices as the backdrop.
void GlWidgets::DrawBackdrop() {
    Bind();
    if (batches_.front().opaque)
        glDisable(GL_BLEND);
    else
        glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, white_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    backdropDrawn_ = true;
}

void GlWidgets::Draw() {
    const GLint skipped = backdropDrawn_ ? 6 : 0;
    if (vertices_.size() <= static_cast<std::size_t>(skipped)) return;
    Bind();
    for (const Batch& batch : batches_) {
        // The backdrop's batch may hold more plain quads behind it: with first 0 and count 18,
        // drawing starts at 6 and covers the other 12.
        const GLint first = std::max(batch.first, skipped);
        const GLsizei count = batch.count - (first - batch.first);
        if (count <= 0) continue;
        if (batch.opaque)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, first, count);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void GlWidgets::CollectTargets(const eng::SceneObject& object) {
    if (!object.ActiveSelf()) return;
    if (const auto* button = object.GetComponent<eng::ui::Button>())
        if (const eng::ui::Image* image = button->targetGraphic.Get()) targets_.emplace_back(image, button);
    for (const auto& child : object.Children())
        CollectTargets(*child);
}

// Alpha is passed by value, so nested groups multiply (0.5 inside 0.5 gives 0.25) while siblings
// do not affect each other. An inactive object or a product of zero ends the whole branch.
void GlWidgets::Visit(const eng::SceneObject& object, float alpha) {
    if (!object.ActiveSelf()) return;
    if (const auto* group = object.GetComponent<eng::ui::CanvasGroup>(); group != nullptr && group->Enabled())
        alpha *= group->alpha;
    if (alpha <= 0.0f) return;
    // An object without a rect draws nothing itself, but its children are still visited. The image
    // goes before the text, so the text lies on top.
    if (const auto* node = object.GetComponent<eng::ui::RectNode>()) {
        if (const auto* image = object.GetComponent<eng::ui::Image>(); image != nullptr && image->Enabled())
            DrawImage(*image, *node, alpha);
        if (const auto* text = object.GetComponent<eng::ui::Text>(); text != nullptr && text->Enabled())
            DrawText(*text, *node, alpha);
    }
    for (const auto& child : object.Children())
        Visit(*child, alpha);
}

eng::Color GlWidgets::TintOf(const eng::ui::Image& image) const {
    // The first button found for an image sets its tint; white leaves the image's own colour
    // unchanged.
    for (const auto& [target, button] : targets_)
        if (target == &image) return button->CurrentTint();
    return eng::kWhite;
}

void GlWidgets::DrawImage(const eng::ui::Image& image, const eng::ui::RectNode& node, float alpha) {
    const auto corners = node.WorldCorners();
    // Sorting the two opposite corners keeps min below max for a mirrored node too; Quad would
    // drop a reversed box.
    const Box box{{std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y)},
                  {std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y)}};
    const eng::Color tint = TintOf(image);
    eng::Color color = image.color;
    color.r *= tint.r;
    color.g *= tint.g;
    color.b *= tint.b;
    color.a *= tint.a * alpha;
    if (color.a <= 0.0f) return;

    // The fill narrows the clip and leaves the box alone, so the picture is cut, not squeezed: a
    // box from 100 to 300 at fill 0.25 ends at 150.
    Box clip = box;
    const float fill = image.FillAmount();
    if (image.fillMethod == eng::ui::Image::FillMethod::Horizontal)
        clip.max.x = box.min.x + (box.max.x - box.min.x) * fill;
    if (image.fillMethod == eng::ui::Image::FillMethod::Vertical)
        clip.max.y = box.min.y + (box.max.y - box.min.y) * fill;

    const bool opaqueColor = color.a >= 1.0f;
    if (image.sprite == nullptr || image.sprite->image.empty()) {
        Quad(white_, opaqueColor, box, {{0, 1}, {1, 0}}, color, clip);
        return;
    }
    const Texture& texture = TextureFor(image.sprite);
    const eng::SpriteBorder& border = image.sprite->border;
    if (border.IsZero()) {
        if (texture.middle == Middle::Empty) return;
        // Both the colour and the picture must be opaque before blending may be skipped. The box's
        // lower edge takes v = 1, the picture's last row.
        Quad(texture.id, opaqueColor && texture.middle == Middle::Opaque, box, {{0, 1}, {1, 0}}, color, clip);
        return;
    }
    // One reference unit per image pixel: the border in pixels is the node's own scale.
    const eng::Vec2 units = node.RectSize();
    // Screen pixels per node unit: 200 units shown 300 pixels wide give 1.5, so a border of 10
    // takes 15 pixels. A rect of zero size gives 0 instead of a division by zero.
    const eng::Vec2 perUnit{units.x != 0.0f ? (box.max.x - box.min.x) / std::abs(units.x) : 0.0f,
                            units.y != 0.0f ? (box.max.y - box.min.y) / std::abs(units.y) : 0.0f};
    const float shrink = BorderShrink(box.max - box.min, border, perUnit);
    const std::array<float, 4> xs{box.min.x, box.min.x + border.left * perUnit.x * shrink,
                                  box.max.x - border.right * perUnit.x * shrink, box.max.x};
    // Runs upwards, so the bottom border comes first, and vs pairs with it in the same order: a
    // bottom border of 8 in a picture 32 high ends at v = 0.75.
    const std::array<float, 4> ys{box.min.y, box.min.y + border.bottom * perUnit.y * shrink,
                                  box.max.y - border.top * perUnit.y * shrink, box.max.y};
    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    // The image's rows go top first: v grows downwards.
    const std::array<float, 4> us{0.0f, border.left / w, 1.0f - border.right / w, 1.0f};
    const std::array<float, 4> vs{1.0f, 1.0f - border.bottom / h, border.top / h, 0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Box piece{{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}};
            // A zero border, or borders shrunk until they meet, leaves slices without area.
            if (piece.max.x <= piece.min.x || piece.max.y <= piece.min.y) continue;
            const bool middle = row == 1 && col == 1;
            if (middle && texture.middle == Middle::Empty) continue;
            const bool opaque = middle && opaqueColor && texture.middle == Middle::Opaque;
            // The clip is that of the whole image, so a partial fill cuts straight across the nine
            // pieces.
            Quad(texture.id, opaque, piece, {{us[col], vs[row]}, {us[col + 1], vs[row + 1]}}, color, clip);
        }
    }
}

void GlWidgets::DrawText(const eng::ui::Text& text, const eng::ui::RectNode& node, float alpha) {
    if (text.text.empty()) return;
    eng::Color color = text.color;
    color.a *= alpha;
    if (color.a <= 0.0f) return;
    const auto corners = node.WorldCorners();
    const Box box{{std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y)},
                  {std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y)}};
    const eng::Vec2 units = node.RectSize();
    const eng::Vec2 perUnit{units.x != 0.0f ? (box.max.x - box.min.x) / std::abs(units.x) : 0.0f,
                            units.y != 0.0f ? (box.max.y - box.min.y) / std::abs(units.y) : 0.0f};
    // The value packs row * 3 + column: 5 means column 2 and row 1, right and middle.
    const int align = static_cast<int>(text.alignment);
    // Laid first so that the text covers its shadow. The offset is in node units and is scaled
    // like the box.
    if (eng::Color shadow = text.shadowColor; (shadow.a *= alpha) > 0.0f) {
        const eng::Vec2 by{text.shadowOffset.x * perUnit.x, text.shadowOffset.y * perUnit.y};
        LayText(text.text, text.fontSize, shadow, {box.min + by, box.max + by}, perUnit, align % 3,
                align / 3);
    }
    LayText(text.text, text.fontSize, color, box, perUnit, align % 3, align / 3);
}

void GlWidgets::LayText(std::string_view text, float fontSize, const eng::Color& color, Box box,
                        eng::Vec2 perUnit, int column, int row) {
    const eng::ui::Font& font = eng::ui::Font::Ui();
    const eng::Vec2 min = box.min, max = box.max;
    const float lineHeight = fontSize * perUnit.y;
    const float height = font.Measure(text, fontSize).y * perUnit.y;
    // The block's upper edge with y upwards: centring a height of 40 in a box from 0 to 100 gives
    // 70, and the lines then run down to 30.
    float top = row == 0 ? max.y : row == 1 ? (min.y + max.y + height) * 0.5f : min.y + height;
    // Glyph offsets and advances are in pixels at the baked size; these bring them to the screen,
    // separately for each axis.
    const float sx = fontSize * perUnit.x / eng::ui::Font::kBakedSize;
    const float sy = fontSize * perUnit.y / eng::ui::Font::kBakedSize;
    constexpr float kAtlas = eng::ui::Font::kAtlasSize;
    // A clip far larger than the screen, so text may run past its rect uncut.
    const Box everything{{-1e9f, -1e9f}, {1e9f, 1e9f}};
    for (std::size_t start = 0; start <= text.size(); top -= lineHeight) {
        // Without a further line break find returns npos, which min turns into the end of the
        // text; start then passes size and the loop stops. "ab\ncd" gives 0 to 2 and 3 to 5.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const float width = font.Measure(line, fontSize).x * perUnit.x;
        float pen = column == 0 ? min.x : column == 1 ? (min.x + max.x - width) * 0.5f : max.x - width;
        const float baseline = top - font.Ascent(fontSize) * perUnit.y;
        eng::ui::ForEachCodePoint(line, [&](char32_t c) {
            const eng::ui::Font::Glyph* g = font.Find(c);
            if (g == nullptr) return;
            // A glyph without width in the atlas, such as a space, draws nothing but still
            // advances the pen.
            if (g->x1 > g->x0) {
                // The font's vertical offsets grow downwards, so the lower edge comes from yoff2
                // and takes the atlas row y1.
                const Box glyph{{pen + g->xoff * sx, baseline - g->yoff2 * sy},
                                {pen + g->xoff2 * sx, baseline - g->yoff * sy}};
                const Box uv{{g->x0 / kAtlas, g->y1 / kAtlas}, {g->x1 / kAtlas, g->y0 / kAtlas}};
                Quad(atlas_, false, glyph, uv, color, everything);
            }
            pen += g->advance * sx;
        });
    }
}

// Every quad passes through here, in draw order. One with no area left after the cut returns
// before a batch is opened, so no batch is ever empty.
void GlWidgets::Quad(GLuint texture, bool opaque, Box box, Box uv, const eng::Color& color, const Box& clip) {
    // Cut each side, moving its texture coordinate in proportion.
    for (int axis = 0; axis < 2; ++axis) {
        const float low = box.min[axis], high = box.max[axis];
        if (high <= low) return;
        // Kept from before the cuts, as both sides are measured on the uncut quad: a box 0..100
        // with u 0..1, clipped to 25..75, gets u 0.25..0.75.
        const float uvLow = uv.min[axis], uvHigh = uv.max[axis];
        if (clip.min[axis] > low) {
            box.min[axis] = clip.min[axis];
            uv.min[axis] = uvLow + (uvHigh - uvLow) * (clip.min[axis] - low) / (high - low);
        }
        if (clip.max[axis] < high) {
            box.max[axis] = clip.max[axis];
            uv.max[axis] = uvLow + (uvHigh - uvLow) * (clip.max[axis] - low) / (high - low);
        }
        if (box.max[axis] <= box.min[axis]) return;
    }
    // Only the last batch can grow: joining an earlier one of the same texture would draw the quad
    // beneath what was laid in between.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().opaque != opaque) {
        batches_.push_back({texture, opaque, static_cast<GLint>(vertices_.size()), 0});
    }
    const Vertex a{box.min.x, box.min.y, uv.min.x, uv.min.y, color.r, color.g, color.b, color.a};
    const Vertex b{box.max.x, box.min.y, uv.max.x, uv.min.y, color.r, color.g, color.b, color.a};
    const Vertex c{box.max.x, box.max.y, uv.max.x, uv.max.y, color.r, color.g, color.b, color.a};
    const Vertex d{box.min.x, box.max.y, uv.min.x, uv.max.y, color.r, color.g, color.b, color.a};
    // Two triangles sharing the diagonal from a to c; QuadBox and HideCovered read the corners
    // back by this order.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    batches_.back().count += 6;
}

// Keyed by address and holding the sprite weakly, so the cache does not keep sprites alive. The
// returned reference stays valid while other entries are added.
const GlWidgets::Texture& GlWidgets::TextureFor(const std::shared_ptr<eng::Sprite>& sprite) {
    const auto found = textures_.find(sprite.get());
    // The same address may come back for a new sprite once the old one is gone.
    if (found != textures_.end() && !found->second.sprite.expired()) return found->second;
    if (found != textures_.end()) {
        // The handle is deleted before its entry goes, since erasing the entry would not free the
        // texture on the device.
        glDeleteTextures(1, &found->second.id);
        textures_.erase(found);
    }
    const std::string file = (contentRoot_ / sprite->image).string();
    int width = 0, height = 0, channels = 0;
    // Four channels are asked for whatever the file holds; a picture without alpha gets 255 there,
    // which MiddleOf reads as opaque.
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    // Throws before anything is cached, so the next call for this sprite tries the file again.
    if (pixels == nullptr) throw std::runtime_error("cannot load the sprite image " + file);
    // MiddleOf reads the decoded pixels, so the texture entry is built before they are freed.
    Texture texture{sprite, MakeWidgetTexture(width, height, GL_RGBA, pixels, true), width, height,
                    MiddleOf(pixels, width, height, sprite->border)};
    stbi_image_free(pixels);
    return textures_.emplace(sprite.get(), texture).first->second;
}

}  // namespace vantrel::app
