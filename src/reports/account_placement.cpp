/*
 * Sorts the categories into report order, keeps only the accounts active in the period and groups
 * them under their category's report index. It then flattens the groups in category order. Within
 * a category the accounts keep their GL file order. While flattening it records the first profit
 * (P) account and the first transfer (T) account.
 */
#include "reports/account_placement.h"

#include <algorithm>

namespace tallymoor {

char accountSide(std::string_view typeLetter) {
  // An empty type letter becomes a blank, so it falls through to credit.
  const char letter = typeLetter.empty() ? ' ' : typeLetter.front();
  switch (letter) {
    case 'D':
    case 'd':
      return 'D';
    case 'P':
    case 'p':
      return 'P';
    case 'T':
    case 't':
      return 'T';
    default:
      return 'C';
  }
}

AccountPlacement placeAccounts(const std::vector<GlCategoryRecord>& categories,
                               const std::vector<GlAccountRecord>& accounts,
                               const PeriodBounds& period) {
  AccountPlacement placement;
  // Balance-sheet categories first, each group in file order: a chart whose categories are
  // ordered so already keeps its order.
  for (const bool balanceSheet : {true, false})
    for (const GlCategoryRecord& category : categories)
      if (category.kind.starts_with('B') == balanceSheet)
        placement.categories.push_back({&category, balanceSheet, 0});

  // The category an account names: the first in file order with that exact name.
  auto categoryOf = [&](const std::string& name) -> std::optional<std::size_t> {
    // Matching is by exact name against the file, so a later category with a duplicate name never
    // receives accounts. The file entry is then mapped to its report index by pointer.
    const auto first = std::find_if(categories.begin(), categories.end(),
                                    [&](const GlCategoryRecord& c) { return c.name == name; });
    if (first == categories.end()) return std::nullopt;
    for (std::size_t i = 0; i < placement.categories.size(); ++i)
      if (placement.categories[i].category == &*first) return i;
    return std::nullopt;
  };

  std::vector<std::vector<PlacedAccount>> byCategory(placement.categories.size());
  for (const GlAccountRecord& account : accounts) {
    // An account that starts exactly on the period end is not active. One that ends exactly on the
    // previous end is still active.
    const bool active =
        account.startDate < period.periodEnd && account.endDate >= period.previousEnd;
    if (!active) continue;
    const std::optional<std::size_t> category = categoryOf(account.category);
    if (!category) {
      ++placement.unplacedCount;
      std::vector<std::string>& names = placement.unplacedCategories;
      if (names.size() < 3 &&
          std::find(names.begin(), names.end(), account.category) == names.end())
        names.push_back(account.category);
      continue;
    }
    byCategory[*category].push_back({&account, *category, accountSide(account.type)});
    ++placement.categories[*category].accountCount;
  }
  // Flattening keeps each category's accounts contiguous and in ascending category index. The
  // table builders rely on this when they walk them once with a single cursor.
  for (const std::vector<PlacedAccount>& group : byCategory)
    for (const PlacedAccount& placed : group) {
      // Only the first P and the first T account are kept; later ones are placed as ordinary
      // accounts.
      if (placed.side == 'P' && !placement.profitAccount)
        placement.profitAccount = placement.accounts.size();
      if (placed.side == 'T' && !placement.transferAccount)
        placement.transferAccount = placement.accounts.size();
      placement.accounts.push_back(placed);
    }
  return placement;
}

}  // namespace tallymoor
