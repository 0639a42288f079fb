#include "reports/common_report_tags.h"

namespace tallymoor {

TagValues fixedCommonTags() {
  return TagValues{{"<Balancename>", "Balance sheet"},
                   {"<Income statementname>", "Income statement"}};
}

std::string journalCaptionValue(std::string_view reportTypeCaption) {
  if (reportTypeCaption.size() <= 3) return {};
  return std::string(reportTypeCaption.substr(3));
}

}  // namespace tallymoor
