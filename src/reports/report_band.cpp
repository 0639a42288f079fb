/*
 * Maps each band to the tag that opens it in a template and fixes the order in which a template
 * line is tested against those tags.
 */
#include "reports/report_band.h"

namespace tallymoor {

std::string_view bandTag(Band band) {
  switch (band) {
    case Band::Header:
      return "<Header>";
    case Band::Subheader1:
      return "<Subheader1>";
    case Band::Subheader2:
      return "<Subheader2>";
    case Band::Detail1:
      return "<Detail1>";
    case Band::Subtotal1:
      return "<Subtotal1>";
    case Band::Subtotal1nextpage:
      return "<Subtotal1nextpage>";
    case Band::Total1:
      return "<Total1>";
    case Band::Footer:
      return "<Footer>";
    case Band::FromBS:
      return "<FromBS>";
    case Band::ToBS:
      return "<ToBS>";
    case Band::FromPL:
      return "<FromP&L>";
    case Band::ToPL:
      return "<ToP&L>";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

const std::array<Band, kBandCount>& bandTestOrder() {
  // Footer comes first and Header last, with ToPL and ToBS before Detail1 and FromPL and FromBS
  // after it.
  static const std::array<Band, kBandCount> order = {
      Band::Footer, Band::Total1,     Band::Subtotal1nextpage, Band::Subtotal1,
      Band::ToPL,   Band::ToBS,       Band::Detail1,           Band::FromPL,
      Band::FromBS, Band::Subheader2, Band::Subheader1,        Band::Header,
  };
  return order;
}

}  // namespace tallymoor
