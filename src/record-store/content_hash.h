#pragma once
// A fast 64-bit hash of a byte stream, fed in pieces of any size. It tells a torn rollback
// copy from a whole one and a list file that another copy changed from the one a form
// loaded; it is no defence against someone who forges data on purpose.

#include <cstddef>
#include <cstdint>

namespace tallymoor {

class ContentHash {
 public:
  void add(const void* data, std::size_t size);
  // The hash of everything added so far (adding more afterwards is allowed).
  std::uint64_t value() const;

 private:
  void mix(std::uint64_t word);

  std::uint64_t state_ = 0x243F6A8885A308D3ull;
  std::uint64_t length_ = 0;
  std::uint64_t pending_ = 0;  // the bytes of an unfinished 8-byte word, little-endian
  unsigned pendingBytes_ = 0;
};

std::uint64_t hashOf(const void* data, std::size_t size);

}  // namespace tallymoor
