#pragma once
// gzip streams (RFC 1952) for request and reply bodies.
#include <cstddef>
#include <string>
#include <string_view>

namespace Gzip {

// True when data begins with the gzip magic bytes 1f 8b.
bool HasMagic(std::string_view data);

// The bytes of data in one gzip stream (deflate, default level).
std::string Compress(std::string_view data);

// The bytes held by a gzip stream, inflated in 4096-byte blocks. InvalidDataError for a body that
// is not gzip, a cut or corrupt stream, or one that would inflate past maxSize bytes.
std::string Decompress(std::string_view data, size_t maxSize);

}  // namespace Gzip
