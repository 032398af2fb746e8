/*
 * Packs and unpacks whole in-memory bodies with zlib and throws on failure. Compress needs one
 * deflate call into a buffer sized for the worst case, while Decompress cannot know the result's
 * size and inflates block by block under the caller's limit. Each explicit throw after a stream
 * has started comes after its End call, which frees zlib's state.
 */
#include "engine/net/Gzip.h"

#include <zlib.h>

#include <limits>

#include "base/Errors.h"

namespace {
constexpr int kGzipWindowBits = 15 + 16;  // 15-bit window, gzip header and trailer
constexpr size_t kBlock = 4096;
}  // namespace

bool Gzip::HasMagic(std::string_view data) {
  // Where char is signed, 0x8b would read as a negative number and never match without the cast.
  return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1f && static_cast<unsigned char>(data[1]) == 0x8b;
}

std::string Gzip::Compress(std::string_view data) {
  // zlib counts its input in a uInt, so a longer body would be truncated by the cast below.
  if (data.size() > std::numeric_limits<uInt>::max()) throw ArgumentError("The body is too large to compress.");
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw InvalidOperationError("gzip: the compressor could not start");
  // deflateBound covers the worst case, so a single Z_FINISH call can reach Z_STREAM_END; the
  // spare bytes are cut off at the end.
  std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&z, Z_FINISH);
  size_t written = z.total_out;
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw InvalidOperationError("gzip: compression did not finish");
  out.resize(written);
  return out;
}

std::string Gzip::Decompress(std::string_view data, size_t maxSize) {
  if (!HasMagic(data)) throw InvalidDataError("gzip: the body is not a gzip stream");
  if (data.size() > std::numeric_limits<uInt>::max()) throw InvalidDataError("gzip: the body is too large");
  z_stream z{};
  if (inflateInit2(&z, kGzipWindowBits) != Z_OK) throw InvalidOperationError("gzip: the decompressor could not start");
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  std::string out;
  char block[kBlock];
  int rc = Z_OK;
  // zlib reports Z_STREAM_END only once the trailer's checksum and length match.
  while (rc != Z_STREAM_END) {
    z.next_out = reinterpret_cast<Bytef*>(block);
    z.avail_out = kBlock;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      inflateEnd(&z);
      throw InvalidDataError(rc == Z_BUF_ERROR ? "gzip: the stream is cut short" : "gzip: the stream is corrupt");
    }
    size_t got = kBlock - z.avail_out;
    // Tested before the append, so out never grows past maxSize; exactly maxSize bytes still pass.
    if (out.size() + got > maxSize) {
      inflateEnd(&z);
      throw InvalidDataError("gzip: the body inflates past its size limit");
    }
    out.append(block, got);
    if (rc == Z_OK && got == 0 && z.avail_in == 0) {
      inflateEnd(&z);
      throw InvalidDataError("gzip: the stream is cut short");
    }
  }
  inflateEnd(&z);
  return out;
}
