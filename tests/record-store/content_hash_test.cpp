/*
 * Checks that ContentHash gives the same value as hashOf over the whole buffer, however the bytes
 * are split into pieces, and that setting any one byte to 1 or shortening the buffer changes the
 * hash.
 */
#include "record-store/content_hash.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace tallymoor {
namespace {

TEST(ContentHash, PiecesOfAnySizeHashLikeTheWhole) {
  std::vector<unsigned char> bytes(1000);
  // The running value wraps on assignment to unsigned char, so byte i holds i % 256.
  std::iota(bytes.begin(), bytes.end(), 0);
  const std::uint64_t whole = hashOf(bytes.data(), bytes.size());
  // The sizes fall around 8 and 32. With 999 the last piece is a single byte.
  for (std::size_t piece : {1u, 3u, 7u, 8u, 31u, 32u, 33u, 999u}) {
    SCOPED_TRACE(piece);
    ContentHash hash;
    hash.add(nullptr, 0);  // an empty piece, as an empty vector hands it over
    // The min cuts the last piece short. For a piece size of 7 there are 142 full pieces (994
    // bytes), then one piece of 6.
    for (std::size_t at = 0; at < bytes.size(); at += piece)
      hash.add(bytes.data() + at, std::min(piece, bytes.size() - at));
    EXPECT_EQ(hash.value(), whole);
  }
}

TEST(ContentHash, EveryChangedByteAndEveryLengthGivesAnotherHash) {
  std::vector<unsigned char> bytes(100, 0);
  const std::uint64_t original = hashOf(bytes.data(), bytes.size());
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    bytes[at] = 1;
    EXPECT_NE(hashOf(bytes.data(), bytes.size()), original) << at;
    bytes[at] = 0;
  }
  // Lengths 0 to 99 are all-zero prefixes of the 100-byte buffer, so the same bytes at a shorter
  // length must hash differently.
  for (std::size_t length = 0; length < bytes.size(); ++length)
    EXPECT_NE(hashOf(bytes.data(), length), original) << length;
}

}  // namespace
}  // namespace tallymoor
