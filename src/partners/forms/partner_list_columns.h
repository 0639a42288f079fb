#pragma once
// The columns of a list of partners: the partner form's result list and the journalizing
// form's partner selection show the same columns under the same headings.

#include <QStringList>
#include <vector>

#include "platform/column_table.h"
#include "records/partner_record.h"

namespace tallymoor {

const std::vector<ListColumn<PartnerRecord>>& partnerListColumns();
// The headings in the current language.
QStringList partnerListHeadings();

}  // namespace tallymoor
