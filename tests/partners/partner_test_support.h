#pragma once
// A temporary administration with a record store on it, and partner records for fixtures.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "partners/partner_kind.h"
#include "record-store/record_store.h"
#include "records/partner_record.h"
#include "support/record_file_contents.h"
#include "support/temp_directory.h"

namespace tallymoor::testing {

// A partner as the partner form would store it; `number` is its place-given number.
inline PartnerRecord partner(const std::string& name, std::int32_t number = 0,
                             const std::string& bankAccount = "") {
  PartnerRecord p;
  p.name = name;
  p.ourNumber = number;
  p.relationshipType = "CUS";
  p.address = "1 " + name + " Road";
  p.town = "Eastwick";
  p.bankAccountNumber = bankAccount;
  p.partnerGroup = "1300";
  p.salesCostGroups[0] = "8000";
  p.netDays = 30;
  p.userId = "SYSTEM";
  p.timestamp = "03-04-2024 09:08:07";
  return p;
}

// Numbered partners "Partner <number>" from `startValue` on, as a file holds them.
inline std::vector<PartnerRecord> numberedPartners(std::int32_t startValue, std::size_t count) {
  std::vector<PartnerRecord> partners;
  for (std::size_t i = 0; i < count; ++i) {
    const auto number = static_cast<std::int32_t>(startValue + static_cast<std::int32_t>(i));
    partners.push_back(partner("Partner " + std::to_string(number), number));
  }
  return partners;
}

class PartnerAdministration {
 public:
  PartnerAdministration() : store(dir.path()) {
    store.administrationDirectory = dir / "data/ACME/";
    std::filesystem::create_directories(store.administrationDirectory);
  }
  std::string fileOfKind(PartnerKind kind) const {
    return store.administrationDirectory +
           (kind == PartnerKind::Customer ? "customer.vlt" : "supplier.vlt");
  }
  void write(PartnerKind kind, const std::vector<PartnerRecord>& partners) const {
    writeRecords(fileOfKind(kind), partners);
  }
  std::string contents(PartnerKind kind) const { return readFile(fileOfKind(kind)); }
  // The record at `index` of the kind's file as it lies on disk.
  PartnerRecord recordAt(PartnerKind kind, std::size_t index) const {
    const std::string bytes = contents(kind);
    if ((index + 1) * PartnerRecord::kSize > bytes.size()) throw std::out_of_range("no record");
    const auto* begin =
        reinterpret_cast<const std::uint8_t*>(bytes.data()) + index * PartnerRecord::kSize;
    return PartnerRecord::decode(Bytes(begin, begin + PartnerRecord::kSize));
  }
  std::size_t records(PartnerKind kind) const {
    return contents(kind).size() / PartnerRecord::kSize;
  }

  TempDirectory dir;
  RecordStore store;
};

}  // namespace tallymoor::testing
