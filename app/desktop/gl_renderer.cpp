/*
 * Draws one RenderFrame with instancing into whatever framebuffer and viewport the caller has set.
 * The constructor builds the programs and a mesh for each shape and detail; Render then sorts the
 * frame's items into batches, uploads each batch as instance data and draws it. Solid things come
 * first and fill the depth buffer, then the sky, then shadows and glass blended over them.
 * Caller-built meshes take a separate path, cached in built_ and sent again when their version
 * changes. A GL context must be current from construction to destruction.
 */
#include "app/desktop/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/desktop/gl_program.h"
#include "app/desktop/procedural_meshes.h"

namespace vantrel::app {

namespace {

// What every lit shape's vertex stage shares: the instance inputs, the light and the fog.
constexpr const char* kLitCommon = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormal;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iSecondary;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uToLight;
uniform vec3 uLight;
uniform vec3 uSkyTop;
uniform vec3 uHorizon;
uniform float uAmbient;
uniform float uFogStart;
uniform float uFogEnd;
// A surface colour c lit here is c * mul + add.
void Light(vec3 world, vec3 n, out vec3 mul, out vec3 add) {
    vec3 toEye = normalize(uEye - world);
    float facing = dot(n, uToLight);
    float key = max(facing, 0.0) * 0.7 + (facing * 0.5 + 0.5) * 0.3;
    // Mostly white fill tinted by the sky, so colours stay saturated rather than going blue-grey.
    vec3 ambient = mix(vec3(1.0), mix(uHorizon, uSkyTop, n.y * 0.5 + 0.5), 0.35) * uAmbient;
    mul = ambient + uLight * key * 0.72;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.22;
    float shine = pow(max(dot(reflect(-uToLight, n), toEye), 0.0), 28.0) * 0.18;
    add = rim * uHorizon + shine;
}
float Fog(vec3 world) {
    return clamp((length(world - uEye) - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0);
}
)";

// Round things and blocks: small or near enough that light and fog per vertex look the same as per pixel,
// which leaves the pixel nothing to work out.
constexpr const char* kPlainVertex = R"(
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 mul, add;
    Light(world.xyz, normalize(iNormal * aNormal), mul, add);
    vColor = vec4(mix(iColor.rgb * mul + add, uHorizon, Fog(world.xyz)), iColor.a);
    gl_Position = uViewProjection * world;
}
)";

// Light and fog are already in the interpolated colour, so this stage needs no uniforms.
constexpr const char* kPlainFragment = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() {
    oColor = vColor;
}
)";

// The deck: grout lines on top faces, grout-coloured sides. Its faces are big, so fog is per pixel.
constexpr const char* kTiledVertex = R"(
out vec4 vTile;
out vec3 vGrout;
out vec3 vFromEye;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(iNormal * aNormal);
    vec3 mul, add;
    Light(world.xyz, n, mul, add);
    bool top = n.y > 0.5;
    vGrout = mix(iColor.rgb, iSecondary.rgb, top ? 0.8 : 0.7) * mul + add;
    vTile = vec4(top ? iColor.rgb * mul + add : vGrout, iColor.a);
    vFromEye = world.xyz - uEye;
    gl_Position = uViewProjection * world;
}
)";

// The eye is added back to get the world position, so the grid stays put as the camera moves.
// Along each axis cell is 0 in mid-tile and 0.5 on a line: x = 0.625 gives fract 0.5 and cell 0,
// plain tile, while x = 1.25 gives fract 0 and cell 0.5, grout. Grout begins at 0.46, which is
// 0.04 * 1.25 = 0.05 m from the line. On the sides vTile equals vGrout, so the mix changes nothing
// there.
constexpr const char* kTiledFragment = R"(#version 330 core
in vec4 vTile;
in vec3 vGrout;
in vec3 vFromEye;
uniform vec3 uEye;
uniform vec3 uHorizon;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 oColor;
void main() {
    vec2 cell = abs(fract((vFromEye.xz + uEye.xz) / 1.25) - 0.5);
    vec3 lit = mix(vTile.rgb, vGrout, smoothstep(0.46, 0.48, max(cell.x, cell.y)));
    float fog = clamp((length(vFromEye) - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0);
    oColor = vec4(mix(lit, uHorizon, fog), vTile.a);
}
)";

// Deep in the middle, shallow towards the edges, and on top a slow moving sheen.
constexpr const char* kWaterVertex = R"(
out vec3 vMul;
out vec3 vAdd;
out vec3 vFromEye;
out vec2 vAcross;  // from the middle, in metres
flat out vec2 vHalf;
flat out vec4 vDeep;
flat out vec3 vShallow;
flat out float vTop;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(iNormal * aNormal);
    Light(world.xyz, n, vMul, vAdd);
    vec2 size = vec2(length(iModel[0].xyz), length(iModel[2].xyz));
    vAcross = aPosition.xz * size;
    vHalf = 0.5 * size;
    vDeep = iColor;
    vShallow = iSecondary.rgb;
    vTop = n.y > 0.5 ? 1.0 : 0.0;
    vFromEye = world.xyz - uEye;
    gl_Position = uViewProjection * world;
}
)";

// The smaller part of edge is the distance in metres to the nearest side, and the colour goes from
// shallow at 0.2 m to deep at 4 m. The middle of a pool 6 m across at its narrowest is 3 m from
// the side, so it gets smoothstep(0.2, 4.0, 3.0), about 0.83 of the deep colour. The two sine
// patterns move with uSeconds, and only their crests pass the high thresholds, which leaves thin
// bright lines. The sheen goes in before light and fog, so both affect it.
constexpr const char* kWaterFragment = R"(#version 330 core
in vec3 vMul;
in vec3 vAdd;
in vec3 vFromEye;
in vec2 vAcross;
flat in vec2 vHalf;
flat in vec4 vDeep;
flat in vec3 vShallow;
flat in float vTop;
uniform vec3 uEye;
uniform vec3 uHorizon;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uSeconds;
out vec4 oColor;
void main() {
    vec2 edge = vHalf - abs(vAcross);
    vec3 base = mix(vShallow, vDeep.rgb, smoothstep(0.2, 4.0, min(edge.x, edge.y)));
    if (vTop > 0.5) {
        vec2 at = vFromEye.xz + uEye.xz;
        float a = sin(at.y * 1.1 + 1.6 * sin(at.x * 0.7 + uSeconds * 0.6) + uSeconds * 0.9);
        float b = sin(at.y * 0.8 - at.x * 0.9 + 1.3 * sin(at.y * 0.5 - uSeconds * 0.5) - uSeconds * 0.7);
        float sheen = 0.6 * smoothstep(0.9, 0.99, a) + 0.5 * smoothstep(0.92, 0.995, b);
        base = mix(base, vec3(0.91, 0.98, 1.0), 0.55 * sheen);
    }
    float fog = clamp((length(vFromEye) - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0);
    oColor = vec4(mix(base * vMul + vAdd, uHorizon, fog), vDeep.a);
}
)";

// The view direction is affine across the screen (every point of the near and of the far plane has one
// w), so the corners work it out and the pixel only normalises it.
constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverse;
out vec3 vDirection;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 near = uInverse * vec4(corner, -1.0, 1.0);
    vec4 far = uInverse * vec4(corner, 1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 oColor;
void main() {
    float up = clamp(vDirection.y * inversesqrt(dot(vDirection, vDirection)), 0.0, 1.0);
    oColor = vec4(mix(uHorizon, uTop, pow(up, 0.55)), 1.0);
}
)";

// The disc is only scaled by iCenter.w and moved to iCenter.xyz, not turned, so it lies flat
// whatever casts it. vDisc stays unscaled, so a length of 1 means one radius from the centre at
// any size.
constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iCenter;
layout(location = 3) in float iStrength;
uniform mat4 uViewProjection;
out vec2 vDisc;
out float vStrength;
void main() {
    vDisc = aPosition.xz;
    vStrength = iStrength;
    gl_Position = uViewProjection * vec4(iCenter.xyz + aPosition * iCenter.w, 1.0);
}
)";

// Full strength up to a quarter of the radius, half at 0.625 and nothing at 1, so the disc's rim
// does not show.
constexpr const char* kShadowFragment = R"(#version 330 core
in vec2 vDisc;
in float vStrength;
out vec4 oColor;
void main() {
    float r = length(vDisc);
    oColor = vec4(0.05, 0.1, 0.2, vStrength * (1.0 - smoothstep(0.25, 1.0, r)));
}
)";

// Describes a float input that advances once per instance instead of once per vertex. It is
// recorded in the bound vertex array and reads from the buffer bound to GL_ARRAY_BUFFER at the
// time of the call, so both must be bound first.
void InstanceAttribute(GLuint location, GLint floats, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, 1);
}

// Makes the vertex array and its three buffers, and returns with the array and the instance buffer
// still bound so the caller can add its instance attributes at once. It overwrites the handles it
// is given, so each mesh goes through here once and later contents go through Refill.
void Upload(GLuint& vao, GLuint& vertices, GLuint& indices, GLuint& instances, GLsizei& count,
            const MeshData& data) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    glGenBuffers(1, &instances);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // The index buffer binding is stored in the vertex array, so this must follow
    // glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    // Bound so the caller's instance attributes point into it.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    count = static_cast<GLsizei>(data.indices.size());
}

// New contents for buffers Upload made.
void Refill(GLuint vao, GLuint vertices, GLuint indices, GLsizei& count, const MeshData& data) {
    // Bound first, or the index buffer below would be attached to whichever vertex array was bound
    // before. The attributes refer to the buffers by name, so they stay valid when glBufferData
    // replaces the storage.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    count = static_cast<GLsizei>(data.indices.size());
}

void Fill(float* out, const eng::Color& c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

}  // namespace

// One drawn copy: its model matrix, the normal matrix that goes with it, and its two colours.
GlRenderer::Instance GlRenderer::MakeInstance(const glm::mat4& model, const eng::Color& color,
                                              const eng::Color& secondary) {
    Instance instance{};
    std::copy_n(glm::value_ptr(model), 16, instance.model);
    // The inverse transpose keeps normals at right angles to a surface scaled unevenly: stretching
    // x by 2 multiplies a normal's x by 0.5. The length is not kept, so the shaders normalise.
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    std::copy_n(glm::value_ptr(normal), 9, instance.normal);
    Fill(instance.color, color);
    Fill(instance.secondary, secondary);
    return instance;
}

// Matches Instance to the inputs in kLitCommon. A matrix takes one location per column, so the
// model fills 2 to 5 and the normal matrix 6 to 8; model column 2, for example, is location 4, 32
// bytes into the model. Call it straight after Upload, while the mesh's vertex array and instance
// buffer are bound.
void GlRenderer::LitInstanceAttributes() {
    constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (GLuint column = 0; column < 4; ++column)
        InstanceAttribute(2 + column, 4, stride, offsetof(Instance, model) + column * 4 * sizeof(float));
    for (GLuint column = 0; column < 3; ++column)
        InstanceAttribute(6 + column, 3, stride, offsetof(Instance, normal) + column * 3 * sizeof(float));
    InstanceAttribute(9, 4, stride, offsetof(Instance, color));
    InstanceAttribute(10, 4, stride, offsetof(Instance, secondary));
}

GlRenderer::LitProgram GlRenderer::MakeLit(const char* vertex, const char* fragment) {
    LitProgram lit;
    // The common part goes first because it holds the #version line.
    lit.id = LinkProgram({kLitCommon, vertex}, fragment);
    // A uniform the program does not use gives -1, which glUniform calls ignore. That lets one
    // struct serve all three programs, though only the water reads uSeconds.
    const auto at = [&lit](const char* name) { return glGetUniformLocation(lit.id, name); };
    lit.viewProjection = at("uViewProjection");
    lit.eye = at("uEye");
    lit.toLight = at("uToLight");
    lit.light = at("uLight");
    lit.skyTop = at("uSkyTop");
    lit.horizon = at("uHorizon");
    lit.ambient = at("uAmbient");
    lit.fogStart = at("uFogStart");
    lit.fogEnd = at("uFogEnd");
    lit.seconds = at("uSeconds");
    return lit;
}

GlRenderer::GlRenderer() {
    lit_[kPlain] = MakeLit(kPlainVertex, kPlainFragment);
    lit_[kTiled] = MakeLit(kTiledVertex, kTiledFragment);
    lit_[kWater] = MakeLit(kWaterVertex, kWaterFragment);
    sky_ = LinkProgram({kSkyVertex}, kSkyFragment);
    shadow_ = LinkProgram({kShadowVertex}, kShadowFragment);
    skyInverse_ = glGetUniformLocation(sky_, "uInverse");
    skyTop_ = glGetUniformLocation(sky_, "uTop");
    skyHorizon_ = glGetUniformLocation(sky_, "uHorizon");
    shadowViewProjection_ = glGetUniformLocation(shadow_, "uViewProjection");
    // The core profile draws nothing without a vertex array bound, even for the sky, whose corners
    // come from gl_VertexID alone.
    glGenVertexArrays(1, &emptyVao_);
    for (std::size_t detail = 0; detail < kDetails; ++detail) {
        for (std::size_t i = 0; i < kShapes; ++i) {
            Mesh& mesh = meshes_[detail][i];
            // The loop counters are cast straight to the enums, so the shapes must be numbered
            // from 0 to kShapes - 1 and the details from 0 to kDetails - 1.
            Upload(mesh.vao, mesh.vertices, mesh.indices, mesh.instances, mesh.indexCount,
                   BuildMesh(static_cast<eng::MeshShape>(i), static_cast<MeshDetail>(detail)));
            LitInstanceAttributes();
            opaque_[detail][i].reserve(256);
            clear_[detail][i].reserve(16);
        }
    }
    Upload(disc_.vao, disc_.vertices, disc_.indices, disc_.instances, disc_.indexCount, BuildDisc());
    // The disc reuses locations 2 and 3 for its own smaller instance layout, as kShadowVertex
    // declares them.
    constexpr auto stride = static_cast<GLsizei>(sizeof(ShadowInstance));
    InstanceAttribute(2, 4, stride, offsetof(ShadowInstance, center));
    InstanceAttribute(3, 1, stride, offsetof(ShadowInstance, strength));
    shadows_.reserve(64);
    // Unbound so that a later index buffer binding elsewhere cannot change the disc's vertex
    // array.
    glBindVertexArray(0);
}

// The handles are not zeroed, so a mesh must not be used or released again afterwards.
void GlRenderer::Release(Mesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vao);
    const GLuint buffers[3] = {mesh.vertices, mesh.indices, mesh.instances};
    glDeleteBuffers(3, buffers);
}

// These calls need the context, so the renderer must be destroyed before the GlContext it draws
// with.
GlRenderer::~GlRenderer() {
    for (auto& meshes : meshes_) {
        for (Mesh& mesh : meshes)
            Release(mesh);
    }
    Release(disc_);
    for (BuiltMesh& built : built_)
        Release(built.gl);
    glDeleteVertexArrays(1, &emptyVao_);
    for (const LitProgram& lit : lit_)
        glDeleteProgram(lit.id);
    glDeleteProgram(sky_);
    glDeleteProgram(shadow_);
}

void GlRenderer::Render(const eng::RenderFrame& frame, int viewportWidth, int viewportHeight) {
    const eng::CameraPose& camera = frame.camera;
    // The height is held to at least 1 so that an empty viewport does not divide by zero.
    const float aspect = static_cast<float>(viewportWidth) / static_cast<float>(std::max(1, viewportHeight));
    // Our world is left-handed (+z into the screen), as are these helpers.
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, frame.nearClip, frame.farClip);
    const glm::mat4 view = glm::lookAtLH(camera.position, camera.position + eng::Forward(camera.rotation),
                                         eng::Up(camera.rotation));
    const glm::mat4 viewProjection = projection * view;
    const eng::Lighting& light = frame.lighting;
    // Pixels a thing one metre across covers at one metre away.
    const float pixelsPerSlope =
        static_cast<float>(viewportHeight) / (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));

    // Clearing keeps the capacity, so a steady scene soon stops allocating here.
    for (std::size_t detail = 0; detail < kDetails; ++detail) {
        for (std::size_t i = 0; i < kShapes; ++i) {
            opaque_[detail][i].clear();
            clear_[detail][i].clear();
        }
    }
    for (const eng::DrawItem& item : frame.items) {
        const Instance instance = MakeInstance(item.model, item.color, item.secondaryColor);
        // Only an alpha of 1 or more counts as solid; 0.99 already goes to the blended pass, which
        // writes no depth.
        auto& batches = item.color.a >= 1.0f ? opaque_ : clear_;
        const MeshDetail detail = DetailFor(item, camera.position, pixelsPerSlope);
        batches[static_cast<std::size_t>(detail)][static_cast<std::size_t>(item.shape)].push_back(instance);
    }

    glDisable(GL_BLEND);
    // glClear obeys the depth mask, so writing must be on before the clear below.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    // The sky is drawn at depth exactly 1, the value the clear leaves, so GL_LESS would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    // No colour clear: the sky goes wherever nothing else is, so every pixel is written anyway.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes are wound counter-clockwise by the right-hand rule; our world is left-handed, which
    // mirrors them on screen. (A mirroring scale in content would show its back faces.)
    glFrontFace(GL_CW);

    // The shader's dot products take this as a unit vector.
    const eng::Vec3 toLight = eng::Normalized(light.toLight);
    // Uniforms belong to a program, so each one needs its own copy. They are set before any
    // drawing, and DrawShapes and DrawMeshes then only switch programs.
    for (const LitProgram& lit : lit_) {
        glUseProgram(lit.id);
        glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3f(lit.eye, camera.position.x, camera.position.y, camera.position.z);
        glUniform3f(lit.toLight, toLight.x, toLight.y, toLight.z);
        glUniform3f(lit.light, light.lightColor.r, light.lightColor.g, light.lightColor.b);
        glUniform3f(lit.skyTop, light.skyTop.r, light.skyTop.g, light.skyTop.b);
        glUniform3f(lit.horizon, light.skyHorizon.r, light.skyHorizon.g, light.skyHorizon.b);
        glUniform1f(lit.ambient, light.ambient);
        glUniform1f(lit.fogStart, light.fogStart);
        glUniform1f(lit.fogEnd, light.fogEnd);
        glUniform1f(lit.seconds, frame.seconds);
    }
    DrawShapes(opaque_, true);
    // Blending is still off, so an alpha below 1 does not make these meshes see-through.
    DrawMeshes(frame.meshes);

    // The sky last, on the far plane, so it shades only what nothing covers (software GL is bound by
    // the pixels it fills).
    glDisable(GL_CULL_FACE);
    // Stays off through the shadows and glass below: they are tested against solid depth but leave
    // none of their own.
    glDepthMask(GL_FALSE);
    glUseProgram(sky_);
    // The inverse takes screen corners back into the world, where the shader finds the view
    // direction.
    glUniformMatrix4fv(skyInverse_, 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProjection)));
    glUniform3f(skyTop_, light.skyTop.r, light.skyTop.g, light.skyTop.b);
    glUniform3f(skyHorizon_, light.skyHorizon.r, light.skyHorizon.g, light.skyHorizon.b);
    glBindVertexArray(emptyVao_);
    // One triangle with corners (-1, -1), (3, -1) and (-1, 3) covers the whole screen without a
    // diagonal seam.
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // Shadows and glass over what is solid, without hiding each other.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the discs towards the eye in depth; with the 0.01 lift below, this keeps them from
    // flickering against the ground they lie on.
    glPolygonOffset(-2.0f, -2.0f);
    shadows_.clear();
    for (const eng::BlobShadow& shadow : frame.shadows)
        shadows_.push_back(
            {{shadow.ground.x, shadow.ground.y + 0.01f, shadow.ground.z, shadow.radius}, shadow.strength});
    if (!shadows_.empty()) {
        glUseProgram(shadow_);
        glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glBindVertexArray(disc_.vao);
        glBindBuffer(GL_ARRAY_BUFFER, disc_.instances);
        // Replacing the whole store each frame lets the driver hand out fresh memory instead of
        // waiting for draws that still read the old.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadows_.size() * sizeof(ShadowInstance)),
                     shadows_.data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, disc_.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(shadows_.size()));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Both sides of glass show.
    DrawShapes(clear_, false);
    // Left off, it would also block a depth clear made outside Render. The depth test and the
    // clockwise front face do stay set on return.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Finds the GPU copy of a mesh, making it on first use and refreshing it when the mesh has
// changed. Use the returned reference before built_ grows or shrinks again, as DrawMeshes does
// within one pass of its loop.
const GlRenderer::BuiltMesh& GlRenderer::Built(const std::shared_ptr<const eng::Mesh>& mesh) {
    // By owner, not address: a freed mesh's place can hold a new one, its control block cannot while
    // our weak pointer keeps it.
    const auto same = [&mesh](const BuiltMesh& built) {
        // Neither owner sorting before the other means both share one control block.
        return !built.source.owner_before(mesh) && !mesh.owner_before(built.source);
    };
    auto found = std::find_if(built_.begin(), built_.end(), same);
    if (found == built_.end()) {
        BuiltMesh& added = built_.emplace_back();
        added.source = mesh;
        Mesh& gl = added.gl;
        // Empty data makes just the handles and the vertex layout; the geometry arrives through
        // Refill below.
        Upload(gl.vao, gl.vertices, gl.indices, gl.instances, gl.indexCount, {});
        LitInstanceAttributes();
        found = built_.end() - 1;
    }
    // An unchanged mesh costs only this comparison. The version is stored last, once the ranges
    // and buffers match it.
    if (found->version != mesh->Version()) {
        FromMesh(*mesh, uploading_, found->ranges);
        Refill(found->gl.vao, found->gl.vertices, found->gl.indices, found->gl.indexCount, uploading_);
        found->version = mesh->Version();
    }
    return *found;
}

// Draws each item with a call of its own, using the plain program whose uniforms Render has
// already set. The clean-up comes before the early return, so buffers are given back even in a
// frame with no meshes.
void GlRenderer::DrawMeshes(const std::vector<eng::MeshItem>& items) {
    // Meshes that are gone give their buffers back.
    for (auto it = built_.begin(); it != built_.end();) {
        if (it->source.expired()) {
            Release(it->gl);
            it = built_.erase(it);
        } else {
            ++it;
        }
    }
    if (items.empty()) return;
    glDisable(GL_CULL_FACE);
    glUseProgram(lit_[kPlain].id);
    for (const eng::MeshItem& item : items) {
        const BuiltMesh& built = Built(item.mesh);
        // A submesh number outside the mesh's ranges is skipped; the sign is tested before the
        // cast, which would turn -1 into a huge index.
        if (item.subMesh < 0 || static_cast<std::size_t>(item.subMesh) >= built.ranges.size()) continue;
        const SubMeshRange range = built.ranges[static_cast<std::size_t>(item.subMesh)];
        if (range.count == 0) continue;
        // The plain program does not read the secondary colour, so the main one fills both places.
        const Instance instance = MakeInstance(item.model, item.color, item.color);
        glBindVertexArray(built.gl.vao);
        glBindBuffer(GL_ARRAY_BUFFER, built.gl.instances);
        glBufferData(GL_ARRAY_BUFFER, sizeof(Instance), &instance, GL_STREAM_DRAW);
        // GL wants a byte offset while first counts indices: a range starting at index 36 begins
        // at byte 144.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(range.first * sizeof(std::uint32_t)), 1);
    }
}

// Picks the coarse mesh when a round shape looks small on screen. The lengths of the model's first
// three columns are its scales along x, y and z; a cylinder or cone leaves out y, since its height
// does not affect how round it looks.
MeshDetail GlRenderer::DetailFor(const eng::DrawItem& item, eng::Vec3 eye, float pixelsPerSlope) {
    const float x = glm::length(glm::vec3(item.model[0])), y = glm::length(glm::vec3(item.model[1])),
                z = glm::length(glm::vec3(item.model[2]));
    float across = 0.0f;  // the size its roundness shows at
    switch (item.shape) {
        case eng::MeshShape::Sphere:
            across = std::max({x, y, z});
            break;
        case eng::MeshShape::Cylinder:
        case eng::MeshShape::Cone:
            across = std::max(x, z);
            break;
        default:
            return MeshDetail::Fine;  // as cheap either way
    }
    // Nearer than the radius the eye is inside: fine.
    const float distance = glm::length(glm::vec3(item.model[3]) - eye) - 0.5f * across;
    if (distance <= 0.0f) return MeshDetail::Fine;
    // Twelve cuts round stay within half a pixel of a circle up to about this size.
    constexpr float kCoarseUpToPixels = 30.0f;
    // With a 60 degree view 1080 pixels high, pixelsPerSlope is about 935. A sphere 1 m across at
    // 40 m has distance 39.5 and covers about 24 pixels, so it is coarse; at 20 m it covers about
    // 48 and is fine.
    return across * pixelsPerSlope / distance < kCoarseUpToPixels ? MeshDetail::Coarse : MeshDetail::Fine;
}

// Draws each non-empty batch with one instanced call. Render must have filled the batches and set
// the uniforms first. With cullBackFaces false both sides of every shape are drawn, as glass
// needs.
void GlRenderer::DrawShapes(const Batches& batches, bool cullBackFaces) {
    // Small things first, so the big water and deck behind them are rejected by depth, not shaded.
    constexpr eng::MeshShape kOrder[kShapes] = {
        eng::MeshShape::Sphere, eng::MeshShape::Cylinder, eng::MeshShape::Torus, eng::MeshShape::Cone,
        eng::MeshShape::Box,    eng::MeshShape::TiledBox, eng::MeshShape::Water};
    // A shape missing from kOrder would be batched by Render but not drawn.
    for (const eng::MeshShape shape : kOrder) {
        const auto index = static_cast<std::size_t>(shape);
        const bool open = shape == eng::MeshShape::Cone;  // both sides show
        if (open || !cullBackFaces)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        std::size_t program = kPlain;
        if (shape == eng::MeshShape::TiledBox) program = kTiled;
        if (shape == eng::MeshShape::Water) program = kWater;
        // Both details share a program and differ only in mesh, so a shape takes at most one draw
        // for each detail.
        for (std::size_t detail = 0; detail < kDetails; ++detail) {
            const std::vector<Instance>& batch = batches[detail][index];
            if (batch.empty()) continue;
            glUseProgram(lit_[program].id);
            const Mesh& mesh = meshes_[detail][index];
            glBindVertexArray(mesh.vao);
            glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
            // The instance attributes already point at this buffer, so new contents are enough and
            // the vertex layout stays as it is.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(Instance)),
                         batch.data(), GL_STREAM_DRAW);
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(batch.size()));
        }
    }
}

}  // namespace vantrel::app
