#pragma once
// Customers and suppliers: two files of one layout, two independent number sequences.

#include <string_view>

#include "record-store/file_registry.h"

namespace tallymoor {

enum class PartnerKind { Customer, Supplier };

// "CUS" / "SUP": the open set of the kind's file.
std::string_view partnerFileSet(PartnerKind kind);
FileCode partnerFileCode(PartnerKind kind);
// What a record of the kind carries as relationship type: "CUS" / "VEN" (never "SUP").
std::string_view relationshipTypeOf(PartnerKind kind);

}  // namespace tallymoor
