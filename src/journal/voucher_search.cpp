#include "journal/voucher_search.h"

#include <optional>

#include "journal/journal_order.h"

namespace tallymoor {
namespace {

// A search found `at`: the pairs just before and just after it must be in order, and the
// chain first line, line at - 1, line at, last line too. Together with the checks on the
// search's own probes this catches a journal out of order near the point an operation works
// at, for a few reads; journalOrderProblem checks every line.
void checkAround(RecordFile& journal, std::size_t at) {
  const std::size_t size = journal.size();
  if (size < 2) return;
  if (at >= 2) requireOrderedPair(journal, at - 2);
  if (at >= 1) requireOrderedPair(journal, at - 1);
  requireOrderedPair(journal, at);
  const VoucherKey first = keyAt(journal, 0);
  const VoucherKey last = keyAt(journal, size - 1);
  if (at >= 1) requireInOrder(journal, 0, first, at - 1, keyAt(journal, at - 1));
  if (at < size) requireInOrder(journal, at, keyAt(journal, at), size - 1, last);
  requireInOrder(journal, 0, first, size - 1, last);
}

// The first record in [low, high) for which `above` holds, when it holds for a tail. Every
// probed key must lie between the keys of the probes that bound it so far: a probe that
// does not is a pair of lines out of order.
template <typename Above>
std::size_t partitionPoint(RecordFile& journal, std::size_t low, std::size_t high, Above above) {
  std::optional<VoucherKey> lowKey;   // the key of line low - 1, once probed
  std::optional<VoucherKey> highKey;  // the key of line high, once probed
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    VoucherKey key = keyAt(journal, middle);
    if (lowKey) requireInOrder(journal, low - 1, *lowKey, middle, key);
    if (highKey) requireInOrder(journal, middle, key, high, *highKey);
    if (above(key)) {
      high = middle;
      highKey = std::move(key);
    } else {
      low = middle + 1;
      lowKey = std::move(key);
    }
  }
  return low;
}

}  // namespace

std::size_t firstRecordNotBelow(RecordFile& journal, const VoucherKey& key) {
  const std::size_t at =
      partitionPoint(journal, 0, journal.size(), [&](const VoucherKey& k) { return !(k < key); });
  checkAround(journal, at);
  return at;
}

std::size_t firstRecordAbove(RecordFile& journal, const VoucherKey& key) {
  const std::size_t at =
      partitionPoint(journal, 0, journal.size(), [&](const VoucherKey& k) { return key < k; });
  checkAround(journal, at);
  return at;
}

VoucherRun findVoucher(RecordFile& journal, const VoucherKey& key) {
  const std::size_t first = firstRecordNotBelow(journal, key);
  if (first == journal.size() || !(keyAt(journal, first) == key)) return {first, 0};
  const std::size_t end =
      partitionPoint(journal, first, journal.size(), [&](const VoucherKey& k) { return key < k; });
  checkAround(journal, end);
  return {first, end - first};
}

}  // namespace tallymoor
