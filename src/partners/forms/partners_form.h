#pragma once
// Tpartners2: searches, shows, creates and changes customers and suppliers. The criteria
// above the tabs search the chosen kind's file a page of 100 at a time; "Detail 1" and
// "Detail 2" show one partner, "Partner list" the matches of a search. Journal entry uses
// the form too: it fixes the kind, presets a new partner's name and bank account, or
// searches with one key and takes the partner found.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <array>
#include <optional>
#include <vector>

#include "partners/partner_default_accounts.h"
#include "partners/partner_kind.h"
#include "partners/partner_search.h"
#include "platform/record_form.h"
#include "records/gl_account_record.h"
#include "records/partner_record.h"

namespace tallymoor {

class PartnersForm : public RecordForm {
  Q_OBJECT
 public:
  explicit PartnersForm(QWidget* parent = nullptr);

  // The marker of the tab shown.
  QString helpMarker() const override;
  // Tab captions, list headings, the kind lists and the kind-dependent labels.
  void applyLanguage() override;

  // --- for journal entry ---------------------------------------------------------------
  // The search kind is `kind` and cannot be changed, nor can a new partner's kind, until
  // released.
  void fixPartnerKind(PartnerKind kind);
  void releasePartnerKind();
  // The next New (the activation's) leaves these in a new partner's fields, once.
  void presetNewPartner(const QString& name, const QString& bankAccountNumber,
                        const QString& bankAccountName);
  // Puts `key` into the criteria fields `use` names (the others are emptied) and searches
  // `kind`'s file: one match is loaded, several are listed (see listedPartners()), none
  // leaves the reason on the status line.
  void searchPartner(PartnerKind kind, const QString& key, PartnerKeyUse use);
  // The partner shown, once it was loaded or stored; none for a new one.
  const std::optional<PartnerRecord>& loadedPartner() const { return loaded_; }
  PartnerKind loadedKind() const { return kind(); }
  // The matches the list tab shows, in its order.
  const std::vector<PartnerRecord>& listedPartners() const { return listed_; }
  // Loads the listed partner of `row` (Select row on that row).
  void selectListedPartner(int row);
  // The list has partners before / after the page shown (BitBtn1 / BitBtn2).
  bool hasPreviousPage() const { return pager_.hasPrevious(); }
  bool hasNextPage() const { return pager_.hasNext(); }

 public slots:
  // Accounts, defaults, a fresh partner and empty criteria; closes a handed-over set.
  void FormActivate();
  // Search (Button1, ToolButton3, the menu, Enter in a criteria field).
  void Button1Click();
  // Clears the criteria and hides the paging buttons.
  void Button2Click();
  // Previous and next 100.
  void BitBtn1Click();
  void BitBtn2Click();
  // Loads the current row of the list.
  void Selecteerrow();
  // Empties the list and goes back to Detail 1.
  void Button9Click();
  // A new partner; ToolButton1 also clears the criteria.
  void Button4Click();
  void ToolButton1Click();
  // The kind's default accounts into the seven account fields.
  void Button12Click();
  void SavepartnerExecute();
  // Next and previous tab, round.
  void ToolButton16Click();
  void ToolButton12Click();
  void AfsluitenExecute() { close(); }
  void PartnerhelpExecute() { showHelp(helpMarker()); }

 protected:
  void activate() override { FormActivate(); }
  bool previewKey(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Preset {
    QString name, bankAccountNumber, bankAccountName;
  };

  PartnerKind kind() const;
  PartnerKind searchKind() const;
  void setKindBox(QComboBox* box, PartnerKind kind);
  // Runs a page read of the pager and shows what it found.
  void showPage(const PartnerPage& page);
  void showPartner(PartnerKind kind, const PartnerRecord& partner);
  void clearFields();
  // The account list items, and an account field showing `number`: the item whose number
  // is exactly it, or the number alone (with a warning) when the chart has no such account.
  void fillAccountLists();
  void showAccount(QComboBox* field, const std::string& number);
  // Leaving an account field whose text the user changed to one that names no account.
  void accountFieldLeft(QComboBox* field);
  void updateKindLabels();
  void markRequired(QWidget* field, bool missing);
  void goToTab(int tab);
  void showError(const QString& text) { setStatus(text, StatusKind::Error); }

  QTabWidget* tabs_;
  QWidget* detail1_;
  QWidget* detail2_;
  QWidget* listTab_;
  // Criteria.
  QComboBox* comboBox2_;
  QLineEdit* criteriaOurNumber_;
  QLineEdit* criteriaTheirNumber_;
  QLineEdit* criteriaText_;
  QLineEdit* criteriaBankAccount_;
  QPushButton* bitBtn1_;
  QPushButton* bitBtn2_;
  // Detail fields that need more than their binding.
  QComboBox* comboBox1_;
  QLineEdit* edit26_;
  QLineEdit* edit1_;
  QCheckBox* checkBox4_;
  QDateEdit* dateTimePicker1_;
  QDateEdit* dateTimePicker2_;
  QPlainTextEdit* memo1_;
  // Partner group, sales/cost 1 to 3, VAT 1 and 2, cash discount: Edit34, Edit35, Edit36,
  // Edit58, Edit31, Edit33, Edit49.
  std::array<QComboBox*, kPartnerAccountFields> accountFields_{};
  std::array<QString, kPartnerAccountFields> accountShown_{};
  QTableWidget* grid_;
  QPushButton* button5_;

  std::vector<GlAccountRecord> accounts_;
  std::optional<PartnerRecord> loaded_;
  // The Edit26 field holds the start value of an empty file, asked by the last save.
  bool startValueAsked_ = false;
  std::optional<Preset> preset_;
  PartnerPager pager_;
  std::vector<PartnerRecord> listed_;
};

}  // namespace tallymoor
