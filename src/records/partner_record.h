#pragma once
// One customer ("customer.vlt") or supplier ("supplier.vlt"); both files share this layout.
// A partner's number is its place in the file: record 0 carries the file's start value and
// the record at index i has number start value + i.

#include <array>
#include <cstdint>
#include <string>

#include "records/byte_codec.h"

namespace tallymoor {

struct PartnerRecord {
  static constexpr std::size_t kSize = 1624;

  std::string name;         // string[50]
  std::string companyName;  // string[50], never set by the partner form: written back as read
  std::int32_t ourNumber = 0;
  std::string suspendedDate;        // string[8], YYYYMMDD from which suspended; empty: active
  std::string relationshipType;     // string[3], "CUS" or "VEN"
  std::string theirNumber;          // string[15]
  std::string address;              // string[50]
  std::string property;             // string[50]
  std::string zipCode;              // string[10]
  std::string town;                 // string[50]
  std::string region;               // string[50]
  std::string country;              // string[50]
  std::string corrCode;             // string[1], "X" when the correspondence address is used
  std::string corrAddress;          // string[50]
  std::string corrZipCode;          // string[10]
  std::string corrTown;             // string[50]
  std::string corrState;            // string[50]
  std::string corrCountry;          // string[50]
  std::string telephone;            // string[30]
  std::string fax;                  // string[30]
  std::string email;                // string[100]
  std::string website;              // string[100]
  std::string contact1;             // string[50]
  std::string contact1Telephone;    // string[20]
  std::string text1;                // string[50]
  std::string text2;                // string[50]
  std::string contact2;             // string[50]
  std::string contact2Telephone;    // string[20]
  std::string memo;                 // string[100]
  std::string bankAccountNumber;    // string[20]
  std::string bankAccountName;      // string[60]
  std::string taxAccountNumber;     // string[15]
  std::string taxVerificationDate;  // string[8], YYYYMMDD
  std::string biFeature1;           // string[10]
  std::string biFeature2;           // string[10]
  std::string freeItem1;            // string[20]
  std::string freeItem2;            // string[20]
  double creditLimit = 0;
  // GL account numbers (the text before "{" of an account's display text), string[20] each.
  std::string partnerGroup;
  std::array<std::string, 3> salesCostGroups;
  std::string vatGroup1;
  std::string vatGroup2;
  std::string cashDiscountAccount;
  std::int32_t discountDays = 0;
  double discountRate = 0;
  std::int32_t netDays = 0;
  double penaltyRate = 0;
  std::string userId;     // string[10]
  std::string timestamp;  // string[20]

  // Suspended on `date` (YYYYMMDD): a suspension date is set and `date` is not before it.
  bool suspendedOn(const std::string& date) const {
    return !suspendedDate.empty() && date >= suspendedDate;
  }

  static PartnerRecord decode(const Bytes& bytes);
  // Padding bytes are written as zeros.
  Bytes encode() const;
};

// The stored width of each text field, for entry fields that cut typed text to it.
namespace partner_width {
inline constexpr int kName = 50, kTheirNumber = 15, kAddress = 50, kProperty = 50, kZipCode = 10,
                     kTown = 50, kRegion = 50, kCountry = 50, kTelephone = 30, kFax = 30,
                     kEmail = 100, kWebsite = 100, kContact = 50, kContactTelephone = 20,
                     kContactText = 50, kMemo = 100, kBankAccountNumber = 20, kBankAccountName = 60,
                     kTaxAccountNumber = 15, kBiFeature = 10, kFreeItem = 20, kAccount = 20,
                     kUserId = 10, kTimestamp = 20;
}  // namespace partner_width

// Where the fields that a search looks at lie, for reading them without decoding a record.
namespace partner_offset {
inline constexpr std::size_t kName = 0, kOurNumber = 104, kTheirNumber = 121,
                             kBankAccountNumber = 1231;
}  // namespace partner_offset

}  // namespace tallymoor
