#pragma once
// The binary remoting stream form (MS-NRBF) of exactly one object: a one-dimensional byte array.
// The device's save and queue files hold their protobuf payload wrapped this way. Only this one
// shape is read or written; anything else in a stream is refused, so no type is ever resolved or
// created from what a file says.
//
// Stream layout (integers are int32, little-endian):
//   00  header record       root id 1, header id -1, version 1.0
//   0F  single primitive array, object id 1, length n, primitive type 02 (byte), n bytes
//   0B  end of message
// The total is n + 28 bytes. A reader stops at the end record; bytes after it are ignored.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/Collections.h"

namespace Nrbf {

// Bytes that the stream adds around the payload.
inline constexpr size_t FramingSize = 28;

// The complete stream for one byte array. Throws ArgumentOutOfRangeError when the payload does
// not fit the format's 32-bit length.
std::vector<uint8_t> WriteByteArray(std::span<const uint8_t> payload);
// As above; a null payload throws ArgumentNullError.
Bytes WriteByteArray(const Bytes& payload);

// The byte array at the root of a stream. Throws InvalidDataError, naming what was wrong, for a
// truncated stream, a length that runs past the data, or any root other than one byte array.
// Never allocates more than the stream actually holds.
Bytes ReadByteArray(std::span<const uint8_t> stream);
// As above; a null stream throws ArgumentNullError.
Bytes ReadByteArray(const Bytes& stream);

}  // namespace Nrbf
