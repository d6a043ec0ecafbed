/*
 * Keeps the table that ties type names in data files to C++ types, and uses it to write JSON
 * values into instances. Registration fills it through Add and AddField, which refuse duplicates.
 * Binding then matches each JSON key to a FieldInfo and calls its bind function, after which
 * FindMissing walks the same fields for required references still null. Types must therefore be
 * registered before a file that uses them is bound.
 */
#include "engine/data/type_registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/animation/animation_registration.h"
#include "engine/audio/audio_registration.h"
#include "engine/camera/camera_registration.h"
#include "engine/core/errors.h"
#include "engine/path/path_object.h"
#include "engine/physics/physics_registration.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/ui_registration.h"

namespace eng {

namespace {

std::string CppName(std::type_index type) {
    int status = 0;
    // __cxa_demangle allocates the result with malloc, so it is copied into a std::string and then
    // released with free. On failure the pointer is null, which free accepts, and the mangled name
    // is returned instead.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    return name;
}

std::string FieldNames(const TypeInfo& type) {
    if (type.fields.empty()) return "none";
    std::string names;
    for (const FieldInfo& field : type.fields)
        names += (names.empty() ? "" : ", ") + field.name;
    return names;
}

}  // namespace

namespace detail {

void AddField(TypeInfo& info, std::string name, decltype(FieldInfo::bind) bind,
              decltype(FieldInfo::missing) missing) {
    // BindOverrides takes the first field whose name matches, so a second one of the same name
    // could never be bound.
    const bool taken = std::any_of(info.fields.begin(), info.fields.end(),
                                   [&](const FieldInfo& field) { return field.name == name; });
    if (taken) throw InvalidOperationError("Field '" + name + "' of '" + info.name + "' is declared twice");
    // Both flags start false; TypeBuilder::Add sets objectReference right after this call, while
    // SceneField and NullableListSetter leave it false.
    info.fields.push_back({std::move(name), std::move(bind), std::move(missing), false, false});
}

// Acts on the back of the field list, so Optional() has to be chained directly after the field it
// is meant for.
void MarkLastFieldOptional(TypeInfo& info) {
    if (info.fields.empty() || !info.fields.back().objectReference)
        throw InvalidOperationError("only an object reference of '" + info.name + "' can be optional");
    info.fields.back().optional = true;
}

std::optional<MissingReference> FindMissing(const TypeRegistry& types, std::type_index type,
                                            const void* self) {
    return types.FindMissing(type, self);
}

}  // namespace detail

// Constructed on the first call and empty until registration functions are run on it.
TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

// Both checks come before any change, so a refused registration leaves the registry as it was. A
// C++ type can hold only one name, because lookups by type_index must give a single answer.
TypeInfo& TypeRegistry::Add(std::string name, TypeKind kind, std::type_index type) {
    if (byName_.contains(name)) throw InvalidOperationError("Type '" + name + "' is registered twice");
    if (const auto it = byType_.find(type); it != byType_.end()) {
        throw InvalidOperationError("Type '" + name + "' is already registered as '" + it->second->name +
                                    "'");
    }
    // Each TypeInfo has its own heap allocation, so its address stays the same when the vector
    // grows. Both maps and every TypeBuilder keep pointers or references to it.
    types_.push_back(std::make_unique<TypeInfo>(TypeInfo{std::move(name), kind, type, {}, {}}));
    TypeInfo& info = *types_.back();
    // The key is read from info.name because the name parameter has been moved from by now.
    byName_.emplace(info.name, &info);
    byType_.emplace(type, &info);
    return info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    // The map's std::less<> comparator allows lookup by string_view without building a
    // std::string.
    const auto it = byName_.find(name);
    return it != byName_.end() ? it->second : nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    const auto it = byType_.find(type);
    return it != byType_.end() ? it->second : nullptr;
}

const std::string& TypeRegistry::FullNameOf(std::type_index type) const {
    const TypeInfo* info = Find(type);
    if (info == nullptr) throw InvalidOperationError("Type " + CppName(type) + " is not registered");
    return info->name;
}

// Unlike FullNameOf this does not throw for an unregistered type, so it can be used while
// composing an error message.
std::string TypeRegistry::DisplayName(std::type_index type) const {
    const TypeInfo* info = Find(type);
    return info != nullptr ? info->name : CppName(type);
}

// Binding comes first and the check second, because the check looks at the finished instance and
// not at which keys were present.
void TypeRegistry::BindFields(const TypeInfo& type, void* self, const nlohmann::json& fields,
                              BindContext& context, const std::string& path) const {
    BindOverrides(type, self, fields, context, path);
    // A reference given as null was refused already; one left out may still hold a value bound before
    // (a record bound over a template's in an override).
    if (const std::optional<MissingReference> missing = FindMissing(type.type, self))
        context.Fail(path + missing->path, missing->what);
}

std::optional<MissingReference> TypeRegistry::FindMissing(std::type_index type, const void* self) const {
    const TypeInfo* info = Find(type);
    if (info == nullptr) return std::nullopt;
    // Fields are checked in the order they were declared and the search stops at the first gap, so
    // one call reports one missing reference. For a record field, missing calls back into this
    // function with the record's own type.
    for (const FieldInfo& field : info->fields) {
        if (!field.missing) continue;
        if (std::optional<MissingReference> inner = field.missing(self, *this)) {
            // An empty text means the reference is this field itself; text already set by a nested
            // record is kept, as it names the innermost field and its type.
            if (inner->what.empty())
                inner->what = "missing required reference '" + field.name + "' of " + info->name;
            // The path grows from the inside out: a null "bell" in a record gives "/bell", and the
            // outer field "stop" turns that into "/stop/bell".
            inner->path = JsonChild("", field.name) + inner->path;
            return inner;
        }
    }
    return std::nullopt;
}

void TypeRegistry::BindOverrides(const TypeInfo& type, void* self, const nlohmann::json& fields,
                                 BindContext& context, const std::string& path) const {
    if (!fields.is_object())
        context.Fail(path, "expected an object of fields, found " + DescribeJson(fields));
    // nlohmann::json iterates object keys in sorted order, not in file or declaration order. For
    // eng.MeshRenderer, "material" is thus bound before "materials", and the list has the last
    // word on slot 0.
    for (const auto& item : fields.items()) {
        const std::string& key = item.key();
        const auto field = std::find_if(type.fields.begin(), type.fields.end(),
                                        [&](const FieldInfo& candidate) { return candidate.name == key; });
        const std::string fieldPath = JsonChild(path, key);
        // The bind call below dereferences field, so Fail must not return here.
        if (field == type.fields.end()) {
            context.Fail(fieldPath, "unknown field '" + key + "' of " + type.name +
                                        " (fields: " + FieldNames(type) + ")");
        }
        field->bind(self, item.value(), context, fieldPath);
    }
}

// The strings are the names data files use, so changing one breaks the files that contain it.
// Running this twice on one registry throws at the first type.
void RegisterEngineTypes(TypeRegistry& types) {
    types.Asset<Material>("eng.Material")
        .Field("color", &Material::color)
        .Field("secondaryColor", &Material::secondaryColor);
    types.Record<SpriteBorder>("eng.SpriteBorder")
        .Field("left", &SpriteBorder::left)
        .Field("bottom", &SpriteBorder::bottom)
        .Field("right", &SpriteBorder::right)
        .Field("top", &SpriteBorder::top);
    types.Asset<Sprite>("eng.Sprite").Field("image", &Sprite::image).Field("border", &Sprite::border);
    types.Asset<AudioClip>("eng.AudioClip").Field("length", &AudioClip::length);
    types.Record<RigPose>("eng.RigPose")
        .Field("torsoPitch", &RigPose::torsoPitch)
        .Field("headPitch", &RigPose::headPitch)
        .Field("armPitchLeft", &RigPose::armPitchLeft)
        .Field("armPitchRight", &RigPose::armPitchRight)
        .Field("armSpreadLeft", &RigPose::armSpreadLeft)
        .Field("armSpreadRight", &RigPose::armSpreadRight)
        .Field("elbowLeft", &RigPose::elbowLeft)
        .Field("elbowRight", &RigPose::elbowRight)
        .Field("legPitchLeft", &RigPose::legPitchLeft)
        .Field("legPitchRight", &RigPose::legPitchRight)
        .Field("lift", &RigPose::lift);
    types.Record<RigKey>("eng.RigKey").Field("time", &RigKey::time).Field("pose", &RigKey::pose);
    types.Asset<AnimationClip>("eng.AnimationClip")
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("keys", &AnimationClip::keys);
    // The helpers fill the same registry, so a name or C++ type they share with this function
    // throws at registration.
    RegisterPhysicsTypes(types);
    RegisterAnimationTypes(types);
    // Files use the text on the left; Enum stores each value as a 64-bit integer beside it. Enum
    // returns nothing, so no fields can be chained.
    types.Enum<MeshShape>("eng.MeshShape", {{"Box", MeshShape::Box},
                                            {"TiledBox", MeshShape::TiledBox},
                                            {"Sphere", MeshShape::Sphere},
                                            {"Cylinder", MeshShape::Cylinder},
                                            {"Torus", MeshShape::Torus},
                                            {"Cone", MeshShape::Cone},
                                            {"Water", MeshShape::Water}});
    // "materials" sets every slot, slot 0 included; "material" alone sets slot 0.
    types.Component<MeshRenderer>("eng.MeshRenderer")
        .Field("shape", &MeshRenderer::shape)
        .Field("material", &MeshRenderer::material)
        .NullableListSetter("materials", &MeshRenderer::SetMaterials);
    // Its mesh is built by code.
    types.Component<MeshFilter>("eng.MeshFilter");
    types.Enum<PieceColor>(
        "eng.PieceColor",
        {{"Material", PieceColor::Material}, {"SkinTone", PieceColor::SkinTone}, {"Hair", PieceColor::Hair}});
    types.Record<SkinnedPiece>("eng.SkinnedPiece")
        .Field("bone", &SkinnedPiece::bone)
        .Field("shape", &SkinnedPiece::shape)
        .Field("position", &SkinnedPiece::position)
        .Field("rotation", &SkinnedPiece::rotation)
        .Field("scale", &SkinnedPiece::scale)
        .Field("from", &SkinnedPiece::from)
        .Field("to", &SkinnedPiece::to)
        .Field("radius", &SkinnedPiece::radius)
        .Field("color", &SkinnedPiece::color);
    // NullableField supplies no missing check, so "material" may be null or left out here, whereas
    // Field would make it required.
    types.Component<SkinnedMeshRenderer>("eng.SkinnedMeshRenderer")
        .NullableField("material", &SkinnedMeshRenderer::material)
        .Field("bones", &SkinnedMeshRenderer::bones)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone)
        .Field("parts", &SkinnedMeshRenderer::parts);
    types.Component<Light>("eng.Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambient", &Light::ambient)
        .Field("fogStart", &Light::fogStart)
        .Field("fogEnd", &Light::fogEnd);
    RegisterCameraTypes(types);
    types.Component<PathObject>("eng.PathObject")
        .Field("points", &PathObject::points)
        .Field("closed", &PathObject::closed)
        .Field("up", &PathObject::up);
    ui::RegisterUiTypes(types);
    RegisterAudioTypes(types);
}

}  // namespace eng
