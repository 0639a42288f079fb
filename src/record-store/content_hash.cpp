#include "record-store/content_hash.h"

namespace tallymoor {
namespace {
constexpr std::uint64_t kMultiplier1 = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kMultiplier2 = 0xFF51AFD7ED558CCDull;

std::uint64_t rotateLeft(std::uint64_t value, unsigned bits) {
  return (value << bits) | (value >> (64 - bits));
}
}  // namespace

void ContentHash::mix(std::uint64_t word) {
  word *= kMultiplier1;
  word ^= word >> 31;
  state_ = rotateLeft(state_ ^ word, 27) * kMultiplier2 + 0x52DCE729ull;
}

void ContentHash::add(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  length_ += size;
  while (size > 0 && pendingBytes_ != 0) {
    pending_ |= std::uint64_t{*bytes++} << (8 * pendingBytes_);
    --size;
    if (++pendingBytes_ == 8) {
      mix(pending_);
      pending_ = 0;
      pendingBytes_ = 0;
    }
  }
  for (; size >= 8; size -= 8, bytes += 8) {
    std::uint64_t word = 0;
    for (unsigned i = 0; i < 8; ++i) word |= std::uint64_t{bytes[i]} << (8 * i);
    mix(word);
  }
  for (; size > 0; --size) pending_ |= std::uint64_t{*bytes++} << (8 * pendingBytes_++);
}

std::uint64_t ContentHash::value() const {
  ContentHash last = *this;
  last.mix(last.pending_ ^ (std::uint64_t{last.pendingBytes_} << 56));
  last.mix(last.length_);
  std::uint64_t h = last.state_;
  h ^= h >> 33;
  h *= kMultiplier2;
  h ^= h >> 29;
  return h;
}

std::uint64_t hashOf(const void* data, std::size_t size) {
  ContentHash hash;
  hash.add(data, size);
  return hash.value();
}

}  // namespace tallymoor
