#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/save/byte_reader.h"
#include "platform/save/byte_writer.h"
#include "platform/save/save_value.h"

// Raw encoding of the primitive types, as members hold them and as boxed values carry them.
namespace eng::save {

// True for the codes 1..16 but 4, which the format leaves unused.
bool IsPrimitiveCode(std::uint8_t code);
// Why the value cannot be written (the alternative does not match the type, a surrogate Char, a Decimal
// that is no number, DateTime ticks out of range), or nullopt when it can.
std::optional<std::string> PrimitiveProblem(const Primitive& primitive);

void WritePrimitive(ByteWriter& out, const Primitive& primitive);
Primitive ReadPrimitive(ByteReader& in, PrimitiveType type);

}  // namespace eng::save
