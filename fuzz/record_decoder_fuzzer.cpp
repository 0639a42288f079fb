// Decodes arbitrary bytes as every record type. A decoded record encodes to exactly its
// record size, and a record decoded from its own encoding encodes to the same bytes again:
// whatever a file holds, loading and saving it settles after one round.

#include <cstdint>
#include <cstdlib>

#include "records/admin_settings_record.h"
#include "records/administration_record.h"
#include "records/gl_account_record.h"
#include "records/gl_category_record.h"
#include "records/installation_language_record.h"
#include "records/language_record.h"
#include "records/system_parameters_record.h"
#include "records/user_record.h"

namespace {

using tallymoor::Bytes;

void require(bool condition) {
  if (!condition) std::abort();
}

template <typename Record>
void roundTrip(const Bytes& bytes) {
  const Record first = Record::decode(bytes);
  const Bytes encoded = first.encode();
  require(encoded.size() == Record::kSize);
  const Record second = Record::decode(encoded);
  require(second.encode() == encoded);
  if constexpr (requires { first == second; }) require(first == second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Every record type decodes the same bytes; short and long inputs are part of the test
  // (a decoder reads missing bytes as zeros and ignores those beyond its record).
  const Bytes bytes(data, data + size);
  roundTrip<tallymoor::AdminSettingsRecord>(bytes);
  roundTrip<tallymoor::AdministrationRecord>(bytes);
  roundTrip<tallymoor::GlAccountRecord>(bytes);
  roundTrip<tallymoor::GlCategoryRecord>(bytes);
  roundTrip<tallymoor::InstallationLanguageRecord>(bytes);
  roundTrip<tallymoor::LanguageRecord>(bytes);
  roundTrip<tallymoor::SystemParametersRecord>(bytes);
  roundTrip<tallymoor::UserRecord>(bytes);

  // The language texts are read at any offset, inside the record or beyond it.
  const tallymoor::LanguageRecord language = tallymoor::LanguageRecord::decode(bytes);
  for (std::size_t offset : {std::size_t{0}, tallymoor::LanguageRecord::kSize - 1,
                             tallymoor::LanguageRecord::kSize, std::size_t{size}}) {
    require(language.textAt(offset).size() <= 255);
  }
  (void)language.name();
  return 0;
}
