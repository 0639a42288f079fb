/*
 * Keeps faults until the cap is reached and after that only counts them, so faults() can end the
 * list with one "more" entry that gives how many were dropped.
 */
#include "integrity/fault_list.h"

#include <utility>

namespace tallymoor {

void FaultList::add(std::string kind, std::string where, std::string text) {
  if (kept_.size() >= cap_) {
    ++dropped_;
    return;
  }
  kept_.push_back({std::move(kind), std::move(where), std::move(text)});
}

std::vector<IntegrityFault> FaultList::faults() const {
  std::vector<IntegrityFault> all = kept_;
  if (dropped_ > 0)
    all.push_back({fault_kind::kMore, "",
                   "and " + std::to_string(dropped_) + " more faults that are not listed."});
  return all;
}

}  // namespace tallymoor
