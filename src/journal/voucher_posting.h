#pragma once
// Posting and deleting a voucher as the voucher page does it: the rows of the form become
// journal lines with their link fields, checked first, and written inside one open set of
// the journal, invoice and payment files. A change (remove the old lines, insert the new)
// and the link updates of both are one step: after a crash or an I/O error at any moment
// every file of the set is as before or as after.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "journal/journal_links.h"
#include "journal/posting_checks.h"
#include "journal/voucher_key.h"
#include "journal/voucher_navigation.h"
#include "record-store/conversions.h"
#include "record-store/record_store.h"
#include "record-store/record_table.h"

namespace tallymoor {

// The set a posting opens: the journal, the files its links change, and the freeze file
// whose last record says up to which date the journal is frozen.
inline constexpr const char* kPostingFileSet = "JVO;FRZ;INV;PAY";

enum class PostingMode {
  Add,     // a new voucher: refused when its key exists
  Change,  // the loaded voucher: its lines are replaced
  Profit,  // a system voucher of the program: an add, rows 1 and 2 always written, unchecked
};

// One entry row of the form, as typed.
struct DraftRow {
  std::string description;
  std::string accountNumber;
  std::string accountCaption;
  std::string costCentre;
  double debit = 0;
  double credit = 0;
  // A linked row (proposed from an invoice or a payment): its edits are disabled.
  bool locked = false;
};

// The link fields of a journal line: what the line was proposed from.
struct LineLinks {
  bool invoiceAttached = false;
  std::int32_t partnerNumber = 0;
  std::string partnerType;
  std::string invoiceNumber;

  static LineLinks of(const JournalLineRecord& line);
  void writeTo(JournalLineRecord& line) const;
};

// The voucher on the form.
struct VoucherDraft {
  Date bookingDate;
  std::string entryNumber;  // as typed; cut to 20 characters for the key
  // The entry number was built by a proposal (it must fit whole).
  bool proposed = false;
  std::string journalName;
  std::string description;  // the voucher's text
  std::string documentId;
  // The partner of a voucher proposed from an invoice or a payment; none: -1 is stored.
  std::optional<std::int32_t> partnerNumber;
  // "CUS", "VEN", "REC" or "PAY": the kind the form shows; empty without partner.
  std::string partnerType;
  // Booking date, "/", entry number of the source document (the form's reference field).
  std::string sourceReference;
  // The reference names an invoice (not a payment).
  bool refersToInvoice = false;
  std::vector<DraftRow> rows;  // 8 rows at most, in row order
  // A voucher read from the journal and changed: the link fields of its lines, in row order.
  // They are written again as they were, whatever rows the form locks (the bank row's
  // partner row of a payment stays open for edits); rows past them get no links.
  std::optional<std::vector<LineLinks>> keptLinks;
};

// The draft's links taken from `loaded`, the voucher its change replaces: its partner, the
// document it refers to and every line's link fields.
void keepLinksOf(const LoadedVoucher& loaded, VoucherDraft& draft);

struct VoucherPosting : FileOutcome {
  enum class Result {
    Saved,
    NotOpened,      // see `opened` and `message`; nothing written
    Refused,        // `faults` say why; nothing written
    AlreadyExists,  // a new voucher whose key is in the journal; nothing written
    // The voucher to change has more lines than a voucher may have (the import made it):
    // replacing it from 8 rows would drop lines. Nothing written.
    Overlong,
  };
  Result result = Result::NotOpened;
  std::vector<PostingFault> faults;
  VoucherKey key;  // the key written
};

// Who saves and when: stamped on every line.
struct PostingStamp {
  std::string userId;
  std::string timestamp;
};

// Refused (InFrozenPeriod) when, under the set's locks, the freeze file says the booking
// date is frozen, whatever `firstOpenDate` says; the program's own vouchers (profit mode,
// booked by the freeze inside its set) are not.
[[nodiscard]] VoucherPosting postVoucher(RecordStore& store, const VoucherDraft& draft,
                                         PostingMode mode, Date firstOpenDate,
                                         const PostingStamp& stamp, JournalLinks& links);

struct VoucherDeletion : FileOutcome {
  enum class Result {
    Deleted,
    NotOpened,
    NotFound,       // no voucher has the key; nothing changed
    EmptyJournal,   // nothing changed
    SystemVoucher,  // "! SYSTEM" and "{SYSTEM}" are the program's; nothing changed
    ClosedPeriod,   // dated before the first open date; nothing changed
    // Dated in a period the freeze file says is frozen (another copy froze it after the
    // first open date was worked out); nothing changed
    FrozenMeanwhile,
    Overlong,  // more lines than a voucher may have; nothing changed
  };
  Result result = Result::NotOpened;
};

// Removes the voucher with `key` and undoes its links, in the posting set.
[[nodiscard]] VoucherDeletion deleteVoucher(RecordStore& store, const VoucherKey& key,
                                            Date firstOpenDate, JournalLinks& links);

// The journal lines a posting writes for `draft` (the link fields kept from the loaded
// voucher, or filled as the rows' locks say), without the stamp. Rows without an amount are left
// out, except rows 1 and 2 in profit mode.
std::vector<JournalLineRecord> voucherLines(const VoucherDraft& draft, PostingMode mode);

}  // namespace tallymoor
