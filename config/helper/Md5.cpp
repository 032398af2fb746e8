/*
 * Computes an MD5 digest in one call. Md5Hex runs the whole 64-byte blocks straight from the
 * input, then pads the remainder in a local buffer and runs that too. Block folds each block into
 * a four-word state, so blocks must be processed in input order. The state lives on the caller's
 * stack and the tables are constant, so concurrent calls do not affect each other.
 */
#include "config/helper/Md5.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace config_detail {
namespace {

// Indexed by round number, so the order of the entries is part of the algorithm; a change to one
// alters the digests.
constexpr std::array<uint32_t, 64> kSines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
// One row for each quarter of the 64 rounds, with four shifts repeating inside it.
constexpr std::array<int, 64> kShifts = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                         5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                         4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                         6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// c must lie between 1 and 31, since a shift by 32 is undefined; the table holds 4 to 23.
uint32_t Rotl(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }

// Reads exactly 64 bytes from p; the caller guarantees that they are there.
void Block(std::array<uint32_t, 4>& h, const unsigned char* p) {
  uint32_t m[16];
  for (int i = 0; i < 16; ++i) {
    // Building words from single bytes makes the result independent of host byte order and
    // alignment: bytes 01 02 03 04 give 0x04030201. The casts come before the shifts so that a
    // high byte does not shift into the sign bit of an int.
    m[i] = static_cast<uint32_t>(p[4 * i]) | static_cast<uint32_t>(p[4 * i + 1]) << 8 |
           static_cast<uint32_t>(p[4 * i + 2]) << 16 | static_cast<uint32_t>(p[4 * i + 3]) << 24;
  }
  uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
  // Each quarter has its own mixing function and visits all 16 words in its own order. In round
  // 17, for example, g is (5 * 17 + 1) % 16 = 6.
  for (int i = 0; i < 64; ++i) {
    uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    // Unsigned sums wrap modulo 2^32, as the algorithm requires. The value is formed before the
    // rotation of the four variables below because it needs their old contents.
    uint32_t next = b + Rotl(a + f + kSines[i] + m[g], kShifts[i]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  // Adding to the incoming state, rather than replacing it, chains this block to the ones before.
  h[0] += a;
  h[1] += b;
  h[2] += c;
  h[3] += d;
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
  std::array<uint32_t, 4> h = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  // For 150 bytes this is 128, which leaves 22 for the tail.
  size_t whole = bytes.size() / 64 * 64;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i < whole; i += 64) Block(h, data + i);

  // The tail, a one bit, zeros, and the length in bits (little-endian), in one or two blocks.
  unsigned char tail[128] = {};
  size_t rest = bytes.size() - whole;
  // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (rest > 0) std::memcpy(tail, data + whole, rest);
  tail[rest] = 0x80;
  // The marker byte and the 8 length bytes must fit behind the rest: 55 + 1 + 8 fills one block
  // exactly, while 56 needs a second.
  size_t tailLength = rest < 56 ? 64 : 128;
  uint64_t bits = static_cast<uint64_t>(bytes.size()) * 8;
  for (int i = 0; i < 8; ++i) tail[tailLength - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
  for (size_t i = 0; i < tailLength; i += 64) Block(h, tail + i);

  static const char* kHex = "0123456789abcdef";
  std::string out;
  out.reserve(32);
  for (uint32_t word : h) {
    for (int i = 0; i < 4; ++i) {
      // The low byte of each word is written first, with its high digit in front, so the word
      // 0x67452301 prints as 01234567.
      auto byte = static_cast<unsigned>((word >> (8 * i)) & 0xff);
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
  return out;
}

}  // namespace config_detail
