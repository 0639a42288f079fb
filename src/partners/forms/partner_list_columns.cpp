/*
 * Supplies the partner list's columns, each reading one record member as text, and their headings
 * in the same order.
 */
#include "partners/forms/partner_list_columns.h"

#include "platform/record_text.h"
#include "startup/forms/language_text.h"
#include "startup/language_text_numbers.h"

namespace tallymoor {

const std::vector<ListColumn<PartnerRecord>>& partnerListColumns() {
  using Record = PartnerRecord;
  // Built once on the first call and shared by every caller; the order of the entries must match
  // the headings in partnerListHeadings.
  static const std::vector<ListColumn<Record>> columns = {
      {{}, [](const Record& r) { return QString::number(r.ourNumber); }, 80},
      {{}, [](const Record& r) { return fromRecordText(r.name); }, 0},
      {{}, [](const Record& r) { return fromRecordText(r.address); }, 180},
      {{}, [](const Record& r) { return fromRecordText(r.town); }, 130},
      {{}, [](const Record& r) { return fromRecordText(r.theirNumber); }, 100},
      {{}, [](const Record& r) { return fromRecordText(r.bankAccountNumber); }, 150},
  };
  return columns;
}

QStringList partnerListHeadings() {
  const int headings[] = {kTextOurNumber, kTextName,        kTextAddress,
                          kTextTown,      kTextTheirNumber, kTextBankAccountNumber};
  QStringList texts;
  // languageText is asked on each call, so the headings follow a change of language.
  for (int offset : headings) texts << languageText(offset);
  return texts;
}

}  // namespace tallymoor
