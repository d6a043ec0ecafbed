#include "app/desktop/gl_renderer.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/desktop/procedural_meshes.h"

namespace vantrel::app {

namespace {

constexpr const char* kLitVertex = R"(#version 330 core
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
out vec3 vWorld;
out vec3 vLocal;
out vec3 vScale;
out vec3 vLit;
out vec3 vAdd;
out vec4 vColor;
out vec4 vSecondary;
out float vUp;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vLocal = aPosition;
    vScale = vec3(length(iModel[0].xyz), length(iModel[1].xyz), length(iModel[2].xyz));
    vec3 n = normalize(iNormal * aNormal);
    vUp = n.y;
    vec3 toEye = normalize(uEye - world.xyz);
    float facing = dot(n, uToLight);
    float key = max(facing, 0.0) * 0.7 + (facing * 0.5 + 0.5) * 0.3;
    // Mostly white fill tinted by the sky, so colours stay saturated rather than going blue-grey.
    vec3 ambient = mix(vec3(1.0), mix(uHorizon, uSkyTop, n.y * 0.5 + 0.5), 0.35) * uAmbient;
    vLit = ambient + uLight * key * 0.72;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.22;
    float shine = pow(max(dot(reflect(-uToLight, n), toEye), 0.0), 28.0) * 0.18;
    vAdd = rim * uHorizon + shine;
    vColor = iColor;
    vSecondary = iSecondary;
    gl_Position = uViewProjection * world;
}
)";

// Modes: 0 plain, 1 tiled (grout lines on top faces), 2 water (deep to shallow at the edges, moving
// sheen on top).
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vLocal;
in vec3 vScale;
in vec3 vLit;
in vec3 vAdd;
in vec4 vColor;
in vec4 vSecondary;
in float vUp;
uniform int uMode;
uniform vec3 uEye;
uniform vec3 uHorizon;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uSeconds;
out vec4 oColor;
void main() {
    vec3 base = vColor.rgb;
    if (uMode == 1) {
        if (vUp > 0.5) {
            vec2 cell = abs(fract(vWorld.xz / 1.25) - 0.5);
            float grout = smoothstep(0.46, 0.48, max(cell.x, cell.y));
            base = mix(base, vSecondary.rgb, 0.8 * grout);
        } else {
            base = mix(base, vSecondary.rgb, 0.7);
        }
    } else if (uMode == 2) {
        vec2 edge = (0.5 - abs(vLocal.xz)) * vScale.xz;
        base = mix(vSecondary.rgb, base, smoothstep(0.2, 4.0, min(edge.x, edge.y)));
        if (vUp > 0.5) {
            float a = sin(vWorld.z * 1.1 + 1.6 * sin(vWorld.x * 0.7 + uSeconds * 0.6) + uSeconds * 0.9);
            float b = sin(vWorld.z * 0.8 - vWorld.x * 0.9 + 1.3 * sin(vWorld.z * 0.5 - uSeconds * 0.5) - uSeconds * 0.7);
            float sheen = 0.6 * smoothstep(0.9, 0.99, a) + 0.5 * smoothstep(0.92, 0.995, b);
            base = mix(base, vec3(0.91, 0.98, 1.0), 0.55 * sheen);
        }
    }
    vec3 lit = base * vLit + vAdd;
    float fog = clamp((length(vWorld - uEye) - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0);
    oColor = vec4(mix(lit, uHorizon, fog), vColor.a);
}
)";

constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vClip;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vClip = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vClip;
uniform mat4 uInverse;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 oColor;
void main() {
    vec4 near = uInverse * vec4(vClip, -1.0, 1.0);
    vec4 far = uInverse * vec4(vClip, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float up = clamp(dir.y, 0.0, 1.0);
    oColor = vec4(mix(uHorizon, uTop, pow(up, 0.55)), 1.0);
}
)";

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

constexpr const char* kShadowFragment = R"(#version 330 core
in vec2 vDisc;
in float vStrength;
out vec4 oColor;
void main() {
    float r = length(vDisc);
    oColor = vec4(0.05, 0.1, 0.2, vStrength * (1.0 - smoothstep(0.25, 1.0, r)));
}
)";

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader did not compile: ") + log);
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
    const GLuint v = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("shader program did not link: ") + log);
    }
    return program;
}

void InstanceAttribute(GLuint location, GLint floats, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, 1);
}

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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    // Bound so the caller's instance attributes point into it.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    count = static_cast<GLsizei>(data.indices.size());
}

void Fill(float* out, const eng::Color& c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

}  // namespace

GlRenderer::GlRenderer() {
    lit_ = Link(kLitVertex, kLitFragment);
    sky_ = Link(kSkyVertex, kSkyFragment);
    shadow_ = Link(kShadowVertex, kShadowFragment);
    const auto at = [this](const char* name) { return glGetUniformLocation(lit_, name); };
    litViewProjection_ = at("uViewProjection");
    litMode_ = at("uMode");
    litEye_ = at("uEye");
    litToLight_ = at("uToLight");
    litLight_ = at("uLight");
    litSkyTop_ = at("uSkyTop");
    litHorizon_ = at("uHorizon");
    litAmbient_ = at("uAmbient");
    litFogStart_ = at("uFogStart");
    litFogEnd_ = at("uFogEnd");
    litSeconds_ = at("uSeconds");
    skyInverse_ = glGetUniformLocation(sky_, "uInverse");
    skyTop_ = glGetUniformLocation(sky_, "uTop");
    skyHorizon_ = glGetUniformLocation(sky_, "uHorizon");
    shadowViewProjection_ = glGetUniformLocation(shadow_, "uViewProjection");
    glGenVertexArrays(1, &emptyVao_);
    for (std::size_t i = 0; i < kShapes; ++i) {
        Mesh& mesh = meshes_[i];
        Upload(mesh.vao, mesh.vertices, mesh.indices, mesh.instances, mesh.indexCount,
               BuildMesh(static_cast<eng::MeshShape>(i)));
        constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
        for (GLuint column = 0; column < 4; ++column)
            InstanceAttribute(2 + column, 4, stride, offsetof(Instance, model) + column * 4 * sizeof(float));
        for (GLuint column = 0; column < 3; ++column)
            InstanceAttribute(6 + column, 3, stride, offsetof(Instance, normal) + column * 3 * sizeof(float));
        InstanceAttribute(9, 4, stride, offsetof(Instance, color));
        InstanceAttribute(10, 4, stride, offsetof(Instance, secondary));
        opaque_[i].reserve(256);
        clear_[i].reserve(16);
    }
    Upload(disc_.vao, disc_.vertices, disc_.indices, disc_.instances, disc_.indexCount, BuildDisc());
    constexpr auto stride = static_cast<GLsizei>(sizeof(ShadowInstance));
    InstanceAttribute(2, 4, stride, offsetof(ShadowInstance, center));
    InstanceAttribute(3, 1, stride, offsetof(ShadowInstance, strength));
    shadows_.reserve(64);
    glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
    for (Mesh* mesh : {&meshes_[0], &meshes_[1], &meshes_[2], &meshes_[3], &meshes_[4], &meshes_[5],
                       &meshes_[6], &disc_}) {
        glDeleteVertexArrays(1, &mesh->vao);
        const GLuint buffers[3] = {mesh->vertices, mesh->indices, mesh->instances};
        glDeleteBuffers(3, buffers);
    }
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteProgram(lit_);
    glDeleteProgram(sky_);
    glDeleteProgram(shadow_);
}

void GlRenderer::Render(const eng::RenderFrame& frame, int viewportWidth, int viewportHeight) {
    const eng::CameraPose& camera = frame.camera;
    const float aspect = static_cast<float>(viewportWidth) / static_cast<float>(std::max(1, viewportHeight));
    // Our world is left-handed (+z into the screen), as are these helpers.
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, frame.nearClip, frame.farClip);
    const glm::mat4 view = glm::lookAtLH(camera.position, camera.position + eng::Forward(camera.rotation),
                                         eng::Up(camera.rotation));
    const glm::mat4 viewProjection = projection * view;
    const eng::Lighting& light = frame.lighting;

    for (std::size_t i = 0; i < kShapes; ++i) {
        opaque_[i].clear();
        clear_[i].clear();
    }
    for (const eng::DrawItem& item : frame.items) {
        Instance instance{};
        std::copy_n(glm::value_ptr(item.model), 16, instance.model);
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.model));
        std::copy_n(glm::value_ptr(normal), 9, instance.normal);
        Fill(instance.color, item.color);
        Fill(instance.secondary, item.secondaryColor);
        auto& batches = item.color.a >= 1.0f ? opaque_ : clear_;
        batches[static_cast<std::size_t>(item.shape)].push_back(instance);
    }

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes are wound counter-clockwise by the right-hand rule; our world is left-handed, which
    // mirrors them on screen. (A mirroring scale in content would show its back faces.)
    glFrontFace(GL_CW);

    glUseProgram(lit_);
    glUniformMatrix4fv(litViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3f(litEye_, camera.position.x, camera.position.y, camera.position.z);
    const eng::Vec3 toLight = eng::Normalized(light.toLight);
    glUniform3f(litToLight_, toLight.x, toLight.y, toLight.z);
    glUniform3f(litLight_, light.lightColor.r, light.lightColor.g, light.lightColor.b);
    glUniform3f(litSkyTop_, light.skyTop.r, light.skyTop.g, light.skyTop.b);
    glUniform3f(litHorizon_, light.skyHorizon.r, light.skyHorizon.g, light.skyHorizon.b);
    glUniform1f(litAmbient_, light.ambient);
    glUniform1f(litFogStart_, light.fogStart);
    glUniform1f(litFogEnd_, light.fogEnd);
    glUniform1f(litSeconds_, frame.seconds);
    DrawShapes(opaque_);

    // The sky last, on the far plane, so it shades only what nothing covers (software GL is bound by
    // the pixels it fills).
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(sky_);
    glUniformMatrix4fv(skyInverse_, 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProjection)));
    glUniform3f(skyTop_, light.skyTop.r, light.skyTop.g, light.skyTop.b);
    glUniform3f(skyHorizon_, light.skyHorizon.r, light.skyHorizon.g, light.skyHorizon.b);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // Shadows and glass over what is solid, without hiding each other.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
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
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadows_.size() * sizeof(ShadowInstance)),
                     shadows_.data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, disc_.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(shadows_.size()));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glUseProgram(lit_);
    DrawShapes(clear_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    text_.Draw(frame.texts, viewportWidth, viewportHeight);
}

void GlRenderer::DrawShapes(const std::array<std::vector<Instance>, kShapes>& batches) {
    // Small things first, so the big water and deck behind them are rejected by depth, not shaded.
    constexpr eng::MeshShape kOrder[kShapes] = {
        eng::MeshShape::Sphere, eng::MeshShape::Cylinder, eng::MeshShape::Torus, eng::MeshShape::Cone,
        eng::MeshShape::Box,    eng::MeshShape::TiledBox, eng::MeshShape::Water};
    for (const eng::MeshShape shape : kOrder) {
        const auto index = static_cast<std::size_t>(shape);
        const std::vector<Instance>& batch = batches[index];
        if (batch.empty()) continue;
        const bool open = shape == eng::MeshShape::Cone;  // both sides show
        if (open) glDisable(GL_CULL_FACE);
        int mode = 0;
        if (shape == eng::MeshShape::TiledBox) mode = 1;
        if (shape == eng::MeshShape::Water) mode = 2;
        glUniform1i(litMode_, mode);
        const Mesh& mesh = meshes_[index];
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(Instance)), batch.data(),
                     GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.size()));
        if (open) glEnable(GL_CULL_FACE);
    }
}

}  // namespace vantrel::app
