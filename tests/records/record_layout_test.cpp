// A record's layout is learned from its own decoder: every amount and every text field, so
// the checks of stored records need no second copy of the byte layouts.

#include "records/record_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "records/freeze_record.h"
#include "records/journal_line_record.h"
#include "records/partner_record.h"

namespace tallymoor {
namespace {

TEST(RecordLayout, IsLearnedFromTheDecoder) {
  const RecordLayout& line = layoutOf<JournalLineRecord>();
  EXPECT_EQ(line.size, JournalLineRecord::kSize);
  EXPECT_EQ(line.amounts, (std::vector<std::size_t>{320, 328}));
  for (const TextField field : {TextField{0, 8}, TextField{9, 20}, TextField{132, 50},
                                TextField{183, 15}, TextField{368, 20}}) {
    SCOPED_TRACE(field.offset);
    EXPECT_NE(std::find(line.texts.begin(), line.texts.end(), field), line.texts.end());
  }
  EXPECT_EQ(layoutOf<PartnerRecord>().amounts, (std::vector<std::size_t>{1408, 1568, 1584}));
  // Five amounts in each of the 400 entries, filled or not.
  EXPECT_EQ(layoutOf<FreezeRecord>().amounts.size(), 5 * FreezeRecord::kEntryCount);
}

TEST(RecordLayout, FindsTheFirstAmountThatIsNoneAndEveryTextBeyondItsField) {
  struct Case {
    const char* name;
    double debit, credit;
    std::optional<std::size_t> bad;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"sound", 12.5, -9999999999999.99, std::nullopt},
      {"no number", std::nan(""), 0, 320},
      {"infinity", 0, inf, 328},
      {"minus infinity", -inf, 0, 320},
      {"1e308", 0, 1e308, 328},
      {"the largest amount itself", -1e13, 0, 320},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JournalLineRecord l;
    l.debit = c.debit;
    l.credit = c.credit;
    EXPECT_EQ(firstUnstorableAmount(l.encode(), layoutOf<JournalLineRecord>()), c.bad);
  }
  Bytes bytes = JournalLineRecord{}.encode();
  EXPECT_TRUE(overlongTexts(bytes, layoutOf<JournalLineRecord>()).empty());
  bytes[0] = 9;     // the date, string[8]
  bytes[183] = 15;  // the account number at its full width is sound
  bytes[132] = 51;  // the line text, string[50]
  EXPECT_EQ(overlongTexts(bytes, layoutOf<JournalLineRecord>()),
            (std::vector<TextField>{{0, 8}, {132, 50}}));
}

}  // namespace
}  // namespace tallymoor
