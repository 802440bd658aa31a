/*
 * Computes the MD5 digest of a byte string as 32 lowercase hex digits. Md5Hex feeds all whole
 * 64-byte blocks straight from the input to Transform, then one or two padded blocks from a local
 * buffer. The four state words carry the result from block to block, so blocks must be folded in
 * order.
 */
#include "platform/Md5.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace Platform {

namespace {

// The per-step left rotations of RFC 1321, four per round.
constexpr std::array<int, 16> kShifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

// The sine table of RFC 1321: floor(abs(sin(i + 1)) * 2^32).
constexpr std::array<uint32_t, 64> kSine = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Built byte by byte, so neither the host's byte order nor the alignment of the input matters.
// Each byte is widened first, which keeps the shift by 24 unsigned.
uint32_t LoadLittleEndian(const unsigned char* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

// Folds one 64-byte block into the state.
void Transform(std::array<uint32_t, 4>& state, const unsigned char* block) {
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (int i = 0; i < 64; ++i) {
    const int round = i / 16;
    uint32_t mixed = 0;
    int word = 0;
    switch (round) {
      case 0:
        mixed = (b & c) | (~b & d);
        word = i;
        break;
      case 1:
        mixed = (d & b) | (~d & c);
        // Each round reads all 16 words once in its own order: here steps 16, 17 and 18 read words
        // 1, 6 and 11.
        word = (5 * i + 1) % 16;
        break;
      case 2:
        mixed = b ^ c ^ d;
        word = (3 * i + 5) % 16;
        break;
      default:
        mixed = c ^ (b | ~d);
        word = (7 * i) % 16;
        break;
    }
    // Unsigned addition wraps modulo 2^32, as the algorithm requires.
    const uint32_t sum = a + mixed + kSine[i] + LoadLittleEndian(block + 4 * word);
    a = d;
    d = c;
    c = b;
    // Here `b` still holds its old value, which `c` has just taken over. Step 17 is in round 1, so
    // it uses shift index 1 * 4 + 1 = 5, a rotation by 9.
    b += std::rotl(sum, kShifts[round * 4 + i % 4]);
  }
  // Adding the words the block started from chains it to the blocks before.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
  std::array<uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t whole = bytes.size() / 64 * 64;
  for (size_t offset = 0; offset < whole; offset += 64) Transform(state, data + offset);

  // The tail, a 0x80 byte, zeros up to 56 bytes modulo 64, and the length in bits.
  std::array<unsigned char, 128> tail{};
  const size_t rest = bytes.size() - whole;
  std::copy(data + whole, data + bytes.size(), tail.begin());
  tail[rest] = 0x80;
  // The 0x80 byte and the 8 length bytes need 9 bytes. A rest of 55 just fits in one block, with
  // the length at bytes 56 to 63; a rest of 56 needs a second block.
  const size_t tailSize = rest < 56 ? 64 : 128;
  const uint64_t bits = static_cast<uint64_t>(bytes.size()) * 8;
  // Lowest byte first: a 3-byte input has 24 bits, so tail[56] is 24 and the other seven are 0.
  for (int i = 0; i < 8; ++i) tail[tailSize - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
  for (size_t offset = 0; offset < tailSize; offset += 64) Transform(state, tail.data() + offset);

  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(32);
  for (const uint32_t word : state) {
    for (int i = 0; i < 4; ++i) {
      // Words are printed from their lowest byte up, so 0x67452301 would read 01234567.
      const unsigned byte = (word >> (8 * i)) & 0xff;
      text += kHex[byte >> 4];
      text += kHex[byte & 15];
    }
  }
  return text;
}

}  // namespace Platform
