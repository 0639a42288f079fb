/*
 * Hashes bytes that arrive in pieces by buffering them into 32-byte stripes. Each full stripe
 * mixes one little-endian word into each of four lanes. value() then folds the lanes, the total
 * length and the leftover bytes into 64 bits, ending with shift-and-multiply steps. The result
 * depends only on the bytes and their order, not on how they were split across add calls.
 */
#include "record-store/content_hash.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tallymoor {
namespace {
constexpr std::uint64_t kMultiplier1 = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kMultiplier2 = 0xC2B2AE3D27D4EB4Full;

std::uint64_t rotateLeft(std::uint64_t value, unsigned bits) {
  // bits must be within 1 to 63, since a shift by 64 is undefined; the callers here pass 1, 7, 12,
  // 18 and 31.
  return (value << bits) | (value >> (64 - bits));
}

// Read as little-endian, so a hash stored in a file means the same on every machine.
std::uint64_t load(const unsigned char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

std::uint64_t round(std::uint64_t lane, std::uint64_t word) {
  return rotateLeft(lane + word * kMultiplier2, 31) * kMultiplier1;
}
}  // namespace

void ContentHash::mixStripe(const unsigned char* stripe) {
  for (std::size_t i = 0; i < lanes_.size(); ++i)
    lanes_[i] = round(lanes_[i], load(stripe + 8 * i));
}

void ContentHash::add(const void* data, std::size_t size) {
  // An empty piece may come without a buffer at all (the data of an empty vector).
  if (size == 0) return;
  const auto* bytes = static_cast<const unsigned char*>(data);
  length_ += size;
  // First, finish a stripe left over from an earlier call. For example, 20 pending bytes and a
  // 50-byte piece: 12 bytes finish the stripe, one full stripe takes 32, and 6 stay pending.
  if (pendingBytes_ > 0) {
    const std::size_t taken = std::min(size, kStripe - pendingBytes_);
    std::memcpy(pending_.data() + pendingBytes_, bytes, taken);
    pendingBytes_ += taken;
    bytes += taken;
    size -= taken;
    if (pendingBytes_ < kStripe) return;
    mixStripe(pending_.data());
    pendingBytes_ = 0;
  }
  for (; size >= kStripe; size -= kStripe, bytes += kStripe) mixStripe(bytes);
  std::memcpy(pending_.data(), bytes, size);
  pendingBytes_ = size;
}

std::uint64_t ContentHash::value() const {
  std::uint64_t h = rotateLeft(lanes_[0], 1) + rotateLeft(lanes_[1], 7) +
                    rotateLeft(lanes_[2], 12) + rotateLeft(lanes_[3], 18);
  // The total length separates inputs whose zero-padded tails would otherwise match.
  h ^= length_ * kMultiplier1;
  // Leftover bytes are padded with zeros to whole words in a copy. For example, 13 pending bytes
  // are mixed as two words, the second holding 5 bytes and 3 zeros.
  std::array<unsigned char, kStripe> tail{};
  std::memcpy(tail.data(), pending_.data(), pendingBytes_);
  for (std::size_t i = 0; i < pendingBytes_; i += 8) h = round(h, load(tail.data() + i)) ^ h;
  h ^= h >> 33;
  h *= kMultiplier2;
  h ^= h >> 29;
  h *= kMultiplier1;
  h ^= h >> 32;
  return h;
}

std::uint64_t hashOf(const void* data, std::size_t size) {
  ContentHash hash;
  hash.add(data, size);
  return hash.value();
}

}  // namespace tallymoor
