#pragma once
// The working copy of a list file while a form edits it: the rows in list order, the
// current place, and the entry taken out into the entry fields. The current place runs
// from the first row to the place after the last row, where Add puts an entry at the end.
// A row is changed by taking it out (select), editing it in the fields and putting it back
// (add); up and down move the current row; remove drops the taken-out entry for good.
// Save is allowed only with nothing taken out and a list that was read.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "list-editor/list_edit_result.h"

namespace tallymoor {

// The verdict of the form's check of a new entry.
struct NewEntryCheck {
  bool accepted = true;
  // Why the entry was refused, in the form's own terms.
  int reason = 0;
  // Where an accepted entry goes, for lists kept in an order of their own; otherwise at
  // the current place.
  std::optional<std::size_t> place;
};

template <typename Row>
struct ListEditorHooks {
  // Checks an entry before add puts it in the list; no check accepts every entry.
  std::function<NewEntryCheck(const std::vector<Row>& rows, const Row& entry)> checkNewEntry;
  // True when the entry is named elsewhere, so it may go back but not be deleted.
  std::function<bool(const Row& entry)> inUse;
  // Marks an entry that add puts in as changed, e.g. by emptying its stamps so the next
  // save stamps it.
  std::function<void(Row& entry)> stamp;
};

template <typename Row>
class ListEditor {
 public:
  explicit ListEditor(ListEditorHooks<Row> hooks = {}) : hooks_(std::move(hooks)) {}

  // A freshly read list; the current place is the first row.
  void load(std::vector<Row> rows) {
    rows_ = std::move(rows);
    current_ = 0;
    takenOut_.reset();
    takenOutInUse_ = false;
    loadFailed_ = false;
    loadFailure_.clear();
  }

  // The list could not be read: it stays empty and save is refused with this message.
  void loadFailed(std::string message) {
    load({});
    loadFailed_ = true;
    loadFailure_ = std::move(message);
  }

  bool loadFailedFlag() const { return loadFailed_; }
  const std::string& loadFailureMessage() const { return loadFailure_; }

  const std::vector<Row>& rows() const { return rows_; }
  std::size_t size() const { return rows_.size(); }
  // The current place; size() is the place after the last row.
  std::size_t current() const { return current_; }
  void setCurrent(std::size_t place) { current_ = std::min(place, rows_.size()); }
  bool onRow() const { return current_ < rows_.size(); }

  const std::optional<Row>& takenOut() const { return takenOut_; }
  // True when the taken-out entry is named elsewhere: remove refuses it.
  bool takenOutInUse() const { return takenOut_ && takenOutInUse_; }

  // Takes the current row out of the list into the entry; the row below moves up into the
  // current place, so add puts the entry back where it was.
  ListEditOutcome select() {
    if (takenOut_) return {ListEditResult::EntryTakenOut};
    if (!onRow()) return {ListEditResult::NoRow};
    const auto at = rows_.begin() + static_cast<std::ptrdiff_t>(current_);
    takenOut_ = std::move(*at);
    rows_.erase(at);
    takenOutInUse_ = hooks_.inUse && hooks_.inUse(*takenOut_);
    return {};
  }

  // Puts the entry into the list at the current place (or where the check says) and makes
  // it the current row; the taken-out entry, if any, is now back in the list.
  ListEditOutcome add(Row entry) {
    if (hooks_.checkNewEntry) {
      const NewEntryCheck check = hooks_.checkNewEntry(rows_, entry);
      if (!check.accepted) return {ListEditResult::EntryRefused, check.reason};
      if (check.place) current_ = std::min(*check.place, rows_.size());
    }
    current_ = std::min(current_, rows_.size());
    if (hooks_.stamp) hooks_.stamp(entry);
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(current_), std::move(entry));
    takenOut_.reset();
    takenOutInUse_ = false;
    return {};
  }

  // Swaps the current row with the one above; the current place follows the row.
  ListEditOutcome up() {
    if (!onRow()) return {ListEditResult::NoRow};
    if (current_ == 0) return {ListEditResult::TopReached};
    std::swap(rows_[current_ - 1], rows_[current_]);
    --current_;
    return {};
  }

  // Swaps the current row with the one below; the current place follows the row.
  ListEditOutcome down() {
    if (current_ + 1 >= rows_.size()) return {ListEditResult::BottomReached};
    std::swap(rows_[current_], rows_[current_ + 1]);
    ++current_;
    return {};
  }

  // Drops the taken-out entry: it leaves the file at the next save.
  ListEditOutcome remove() {
    if (!takenOut_) return {ListEditResult::NothingTakenOut};
    if (takenOutInUse_) return {ListEditResult::EntryInUse};
    takenOut_.reset();
    return {};
  }

  // Whether the list may be written: nothing out of it, and it was read.
  ListEditOutcome canSave() const {
    if (takenOut_) return {ListEditResult::EntryTakenOut};
    if (loadFailed_) return {ListEditResult::LoadFailed};
    return {};
  }

 private:
  ListEditorHooks<Row> hooks_;
  std::vector<Row> rows_;
  std::size_t current_ = 0;
  std::optional<Row> takenOut_;
  bool takenOutInUse_ = false;
  bool loadFailed_ = false;
  std::string loadFailure_;
};

}  // namespace tallymoor
