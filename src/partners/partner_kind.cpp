/*
 * Maps a partner kind to its file set, file code and stored relationship type; any non-Customer
 * kind gets the supplier values.
 */
#include "partners/partner_kind.h"

namespace tallymoor {

std::string_view partnerFileSet(PartnerKind kind) {
  return kind == PartnerKind::Customer ? "CUS" : "SUP";
}

FileCode partnerFileCode(PartnerKind kind) {
  return kind == PartnerKind::Customer ? FileCode::CUS : FileCode::SUP;
}

std::string_view relationshipTypeOf(PartnerKind kind) {
  return kind == PartnerKind::Customer ? "CUS" : "VEN";
}

}  // namespace tallymoor
