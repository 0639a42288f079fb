#pragma once
// The bands of a report template: each starts at a line holding its tag and runs to the
// next band tag.

#include <array>
#include <string_view>

namespace tallymoor {

enum class Band {
  Header,
  Subheader1,
  Subheader2,
  Detail1,
  Subtotal1,
  Subtotal1nextpage,
  Total1,
  Footer,
  FromBS,
  ToBS,
  FromPL,
  ToPL,
};

inline constexpr std::size_t kBandCount = 12;

// The tag that opens `band` in a template, "<Header>" and so on.
std::string_view bandTag(Band band);

// The order in which a template line is tested for band tags. A tag line whose band comes
// later in this order than the band being read is first taken into the band being read.
const std::array<Band, kBandCount>& bandTestOrder();

inline std::size_t bandIndex(Band band) { return static_cast<std::size_t>(band); }

}  // namespace tallymoor
