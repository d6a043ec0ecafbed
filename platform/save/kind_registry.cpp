/*
 * Holds the record and enum kinds that saves may use and finds them by name or by shape. The Add
 * methods refuse a kind that would make a lookup by member names or by enum name ambiguous, so the
 * Find methods can return the first match. Enum kinds must be added before the records whose lists
 * use them.
 */
#include <algorithm>
#include <set>

#include "platform/save/save_value.h"

namespace eng::save {

namespace {

std::set<std::string_view> NameSet(const RecordKind& kind) {
    std::set<std::string_view> names;
    for (const MemberSpec& member : kind.members) {
        names.insert(member.name);
    }
    return names;
}

}  // namespace

// All checks run before anything is stored, so a refused kind leaves the registry unchanged.
const RecordKind& KindRegistry::AddRecord(RecordKind kind) {
    std::set<std::string_view> names;
    for (const MemberSpec& member : kind.members) {
        if (member.name.empty()) {
            throw ArgumentError("Record kind " + kind.className + " has a member without a name.", "kind");
        }
        // The names are views into kind, so every comparison with them has to be done before kind
        // is moved into records_.
        if (!names.insert(member.name).second) {
            throw ArgumentError("Record kind " + kind.className + " names member " + member.name + " twice.",
                                "kind");
        }
        // Contains compares addresses, so an equal enum kind held by another registry does not
        // count.
        if (member.kind == MemberKind::EnumList && !Contains(member.enumKind)) {
            throw ArgumentError(
                "Member " + member.name + " of " + kind.className + " needs an enum kind of this registry.",
                "kind");
        }
    }
    for (const auto& existing : records_) {
        // FindRecordByMembers tells records apart by these names alone, so order and member types
        // make no difference here. Two kinds without members clash as well.
        if (NameSet(*existing) == names) {
            throw ArgumentError("Record kinds " + existing->className + " and " + kind.className +
                                    " have the same member names.",
                                "kind");
        }
    }
    // Each kind has its own allocation, so the references and pointers handed out stay valid when
    // the vector grows.
    records_.push_back(std::make_unique<RecordKind>(std::move(kind)));
    return *records_.back();
}

const EnumKind& KindRegistry::AddEnum(EnumKind kind) {
    for (const auto& existing : enums_) {
        // The same type name in two libraries makes two separate kinds.
        if (existing->typeName == kind.typeName && existing->libraryName == kind.libraryName) {
            throw ArgumentError("Enum kind " + kind.typeName + " is already registered.", "kind");
        }
    }
    enums_.push_back(std::make_unique<EnumKind>(std::move(kind)));
    return *enums_.back();
}

const RecordKind* KindRegistry::FindRecord(std::string_view className) const {
    for (const auto& kind : records_) {
        if (kind->className == className) {
            return kind.get();
        }
    }
    return nullptr;
}

// The order of the names does not matter. At most one kind can match, because AddRecord refuses a
// second one with the same set; nullptr means that none does.
const RecordKind* KindRegistry::FindRecordByMembers(std::span<const std::string> memberNames) const {
    for (const auto& kind : records_) {
        if (kind->members.size() != memberNames.size()) {
            continue;
        }
        const bool kindHasAll =
            std::all_of(memberNames.begin(), memberNames.end(), [&](const std::string& name) {
                return std::any_of(kind->members.begin(), kind->members.end(),
                                   [&](const MemberSpec& member) { return member.name == name; });
            });
        // Both ways, so that a repeated name cannot stand in for a missing one.
        const bool namesHaveAll =
            std::all_of(kind->members.begin(), kind->members.end(), [&](const MemberSpec& member) {
                return std::find(memberNames.begin(), memberNames.end(), member.name) != memberNames.end();
            });
        if (kindHasAll && namesHaveAll) {
            return kind.get();
        }
    }
    return nullptr;
}

const EnumKind* KindRegistry::FindEnum(std::string_view typeName, std::string_view libraryName) const {
    for (const auto& kind : enums_) {
        if (kind->typeName == typeName && kind->libraryName == libraryName) {
            return kind.get();
        }
    }
    return nullptr;
}

bool KindRegistry::Contains(const RecordKind* kind) const {
    return std::any_of(records_.begin(), records_.end(),
                       [&](const auto& owned) { return owned.get() == kind; });
}

bool KindRegistry::Contains(const EnumKind* kind) const {
    return std::any_of(enums_.begin(), enums_.end(), [&](const auto& owned) { return owned.get() == kind; });
}

}  // namespace eng::save
