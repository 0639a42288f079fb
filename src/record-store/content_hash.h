#pragma once
// A fast 64-bit hash of a byte stream, fed in pieces of any size. It tells a torn rollback
// copy from a whole one and a list file that another copy changed from the one a form
// loaded; it is no defence against someone who forges data on purpose.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tallymoor {

class ContentHash {
 public:
  void add(const void* data, std::size_t size);
  // The hash of everything added so far (adding more afterwards is allowed).
  std::uint64_t value() const;

 private:
  static constexpr std::size_t kStripe = 32;  // four independent 8-byte lanes
  void mixStripe(const unsigned char* stripe);

  std::array<std::uint64_t, 4> lanes_{0x243F6A8885A308D3ull, 0x13198A2E03707344ull,
                                      0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
  std::uint64_t length_ = 0;
  std::array<unsigned char, kStripe> pending_{};  // an unfinished stripe
  std::size_t pendingBytes_ = 0;
};

std::uint64_t hashOf(const void* data, std::size_t size);

}  // namespace tallymoor
