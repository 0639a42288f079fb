#pragma once
// One page of the journalizing form. The form switches between its pages by program; each
// page is a class of its own that works on the form's shared state.

#include <QString>
#include <QWidget>

#include "journal/forms/journal_state.h"
#include "journal/voucher_navigation.h"
#include "partners/partner_kind.h"
#include "records/partner_record.h"

namespace tallymoor {

class JournalPage : public QWidget {
  Q_OBJECT
 public:
  // The pages, numbered as the form's tab strip orders them.
  enum Number {
    kVoucherPage = 0,
    kTemplatePage = 1,
    kInvoicePage = 2,
    kInvoiceListPage = 3,
    kPartnerListPage = 4,
    kPaymentPage = 5,
    kPaymentListPage = 6,
    kPaymentImportPage = 7,
    kMatchImportPage = 8,
  };
  static constexpr int kPageCount = 9;

  JournalPage(Number number, JournalState& state, QWidget* parent = nullptr)
      : QWidget(parent), number_(number), state_(state) {}

  Number number() const { return number_; }
  // The help marker of the page ("<JVO00>").
  virtual QString helpMarker() const = 0;
  // The language text of the page's tab.
  virtual int tabTextOffset() const = 0;
  // Texts of the current language that the caption table does not place.
  virtual void applyLanguage() {}
  // Each time the form is shown, after the shared state was refreshed; the set handed
  // over to the form is closed already.
  virtual void activate() {}
  // New: the page starts empty.
  virtual void clearPage() {}
  // A partner selection (from any page) chose `partner`: pages that show or filter by the
  // partner take it over. The shared state holds it already.
  virtual void partnerChosen(PartnerKind /*kind*/, const PartnerRecord& /*partner*/) {}
  // The voucher page's jump to the document a voucher came from: the page that keeps
  // such documents shows it and answers true.
  virtual bool openSourceOf(const LoadedVoucher& /*voucher*/) { return false; }

 protected:
  JournalState& state() { return state_; }
  const JournalState& state() const { return state_; }

 private:
  Number number_;
  JournalState& state_;
};

}  // namespace tallymoor
