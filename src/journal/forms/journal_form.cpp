/*
 * Builds the journalizing form's shell: a menu bar and two tool bars whose page-0 commands forward
 * to the voucher page, a tab strip that follows the stacked pages, and seven pages created here
 * and registered into an array indexed by page number. Partner choices, the source jump, New,
 * activation and language changes all walk that array in number order and skip slots no page was
 * registered for. Activation reads the chart of accounts inside the handed-over file set,
 * refreshes the settings copy, journal and mode, returns to page 0 and only then lets each page
 * activate.
 */
#include "journal/forms/journal_form.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounts/gl_account_file.h"
#include "administrations/admin_settings.h"
#include "documents/document_links.h"
#include "platform/record_text.h"
#include "record-store/record_store.h"
#include "startup/forms/language_text.h"
#include "startup/language_text_numbers.h"

namespace tallymoor {
namespace {

// The purchase book: the second journal of the list, current when the form opens.
constexpr std::size_t kOpeningJournal = 1;

// A tab strip that only shows where the form is: the program switches the pages.
class ShownTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  // Ignoring these events passes them to the parent and keeps the bar from changing its current
  // tab, so only showPage moves it.
  void mousePressEvent(QMouseEvent* event) override { event->ignore(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->ignore(); }
  void wheelEvent(QWheelEvent* event) override { event->ignore(); }
  void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

}  // namespace

JournalForm::JournalForm(QWidget* parent)
    : Form("Tboeking", parent), links_(std::make_unique<DocumentLinks>()) {
  setWindowTitle("Journalizing");
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* layout = new QVBoxLayout(central);
  topStrip_ = new QHBoxLayout;
  layout->addLayout(topStrip_);
  tabs_ = new ShownTabBar(central);
  tabs_->setObjectName("TabControl1");
  tabs_->setFocusPolicy(Qt::NoFocus);
  tabs_->setExpanding(false);
  stack_ = new QStackedWidget(central);
  layout->addWidget(tabs_);
  layout->addWidget(stack_, 1);

  // --- menus and tool bars, which the pages add their actions to ---
  QMenu* file1 = menuBar()->addMenu("File");
  file1->setObjectName("File1");
  file1->addAction("New", this, &JournalForm::annulerenExecute)->setObjectName("New1");
  file1->addAction("Add", this, &JournalForm::OpslaanExecute)->setObjectName("Save1");
  file1->addAction("Delete", this, &JournalForm::VerwijderenExecute)->setObjectName("Delete1");
  file1->addSeparator();
  file1->addAction("Exit", this, &JournalForm::Exit1Click)->setObjectName("Exit1");
  actionsMenu_ = menuBar()->addMenu("Actions");
  actionsMenu_->setObjectName("Actions1");
  actionsMenu_->addAction("Select", this, &JournalForm::Image1Click)
      ->setObjectName("SelectJournalVoucher1");
  // The voucher's own actions again, in the Actions menu.
  QMenu* voucher = actionsMenu_->addMenu("Journalize");
  voucher->setObjectName("NewJournalVoucher1");
  voucher->addAction("Add", this, &JournalForm::OpslaanExecute)->setObjectName("Opslaan1");
  voucher->addAction("New", this, &JournalForm::annulerenExecute)
      ->setObjectName("NewJournalVoucher2");
  // Cancel runs the same slot as New: every page but page 0 is cleared and a new voucher is
  // started.
  voucher->addAction("Cancel", this, &JournalForm::annulerenExecute)->setObjectName("Cancel2");
  helpMenu_ = menuBar()->addMenu("Help");
  helpMenu_->setObjectName("Help1");
  // An empty marker asks for the general help rather than a page's.
  helpMenu_->addAction("Brookfell help", this, [this] { showHelp({}); })
      ->setObjectName("BrookfellHelp1");
  helpMenu_
      ->addAction("Brookfell Journalize help", this, &JournalForm::BrookfellJournalizehelp1Click)
      ->setObjectName("BrookfellJournalizehelp1");
  addStandardHelpItems(helpMenu_);

  QToolBar* toolBar = addFormToolBar();
  connect(addToolButton(toolBar, "ToolButton3", QStyle::SP_FileIcon, "New"), &QToolButton::clicked,
          this, &JournalForm::annulerenExecute);
  connect(addToolButton(toolBar, "ToolButton8", QStyle::SP_DialogHelpButton, "Help"),
          &QToolButton::clicked, this, &JournalForm::BrookfellJournalizehelp1Click);
  connect(addToolButton(toolBar, "ToolButton4", QStyle::SP_DialogCloseButton, "Exit"),
          &QToolButton::clicked, this, &JournalForm::Exit1Click);
  // The pages put the buttons that start an invoice, a payment or a list on this second bar.
  speedBar_ = addFormToolBar();
  speedBar_->setObjectName("SpeedBar");

  // --- the pages, in their order ---
  voucherPage_ = new VoucherPage(state_, *this, *links_, stack_);
  registerPage(voucherPage_);
  // The voucher page's request for the document its voucher came from is answered by asking every
  // page in turn (Button23Click).
  connect(voucherPage_, &VoucherPage::sourceWanted, this, &JournalForm::Button23Click);
  connect(voucherPage_, &VoucherPage::newWanted, this, &JournalForm::annulerenExecute);
  templatePage_ = new TemplatePage(state_, *this, stack_);
  registerPage(templatePage_);
  invoicePage_ = new InvoicePage(state_, *this, stack_);
  registerPage(invoicePage_);
  invoiceListPage_ = new InvoiceListPage(state_, *this, stack_);
  registerPage(invoiceListPage_);
  partnerListPage_ = new PartnerListPage(state_, *this, stack_);
  registerPage(partnerListPage_);
  paymentPage_ = new PaymentPage(state_, *this, stack_);
  registerPage(paymentPage_);
  paymentListPage_ = new PaymentListPage(state_, *this, stack_);
  registerPage(paymentListPage_);
  // The stretch comes after the pages were built, so whatever they placed in the top strip stays
  // packed to the left.
  topStrip_->addStretch(1);

  showPage(JournalPage::kVoucherPage);
  resize(900, 560);
}

JournalForm::~JournalForm() = default;

// The tab index is the count of registered pages with a lower number, so tabs stay in number order
// whatever the registration order; registering page 4 when pages 0, 2 and 5 exist gives at = 2,
// before page 5's tab. The tab data keeps the page number so showPage and applyLanguage can map a
// tab back to its page.
void JournalForm::registerPage(JournalPage* page) {
  pages_[static_cast<std::size_t>(page->number())] = page;
  stack_->addWidget(page);
  // The tab strip lists the pages in their order.
  int at = 0;
  for (int n = 0; n < page->number(); ++n)
    if (pages_[static_cast<std::size_t>(n)]) ++at;
  tabs_->insertTab(at, QString());
  tabs_->setTabData(at, static_cast<int>(page->number()));
}

QMenu* JournalForm::addPageMenu(const QString& title, const char* name) {
  auto* menu = new QMenu(title, this);
  menu->setObjectName(name);
  // Inserting before Help's action places page menus between Actions and Help, in the order they
  // are added.
  menuBar()->insertMenu(helpMenu_->menuAction(), menu);
  return menu;
}

void JournalForm::announcePartner(PartnerKind kind, const PartnerRecord& partner) {
  // The state is written before the pages are told, so a page reading the shared state inside
  // partnerChosen already sees the new partner.
  state_.currentPartner = partner;
  state_.currentPartnerKind = kind;
  for (JournalPage* page : pages_)
    if (page) page->partnerChosen(kind, partner);
}

void JournalForm::Button23Click() {
  const std::optional<LoadedVoucher>& voucher = voucherPage_->loadedVoucher();
  if (!voucher) return;
  for (JournalPage* page : pages_)
    if (page && page->openSourceOf(*voucher)) return;
}

void JournalForm::showPage(JournalPage::Number number) {
  JournalPage* page = pages_[static_cast<std::size_t>(number)];
  // A number without a registered page leaves the current page unchanged.
  if (!page) return;
  stack_->setCurrentWidget(page);
  // Tab index and page number differ when lower-numbered pages are absent, so the tab is found by
  // its data.
  for (int i = 0; i < tabs_->count(); ++i)
    if (tabs_->tabData(i).toInt() == number) tabs_->setCurrentIndex(i);
}

JournalPage::Number JournalForm::currentPage() const {
  // The stack holds only widgets added by registerPage, so the current widget is always a
  // JournalPage.
  return static_cast<JournalPage*>(stack_->currentWidget())->number();
}

QString JournalForm::helpMarker() const {
  return static_cast<JournalPage*>(stack_->currentWidget())->helpMarker();
}

void JournalForm::applyLanguage() {
  // The tabs are written anew, so a second run gives the same strip.
  for (int i = 0; i < tabs_->count(); ++i) {
    const JournalPage* page = pages_[static_cast<std::size_t>(tabs_->tabData(i).toInt())];
    // Each tab takes its page's language text, so a page never registered gets no tab to name.
    tabs_->setTabText(i, languageText(page->tabTextOffset()));
  }
  for (JournalPage* page : pages_)
    if (page) page->applyLanguage();
  applyLanguageTips(*this, {{"ToolButton3", kTextNew},
                            {"ToolButton4", kTextExit, "Esc"},
                            {"ToolButton8", kTextHelp, "F1"}});
}

void JournalForm::FormActivate() {
  clearStatus();
  QString failure;
  {
    // The main menu hands over "IFS;GLA;JVT"; the chart is read inside it and the set is
    // closed at the end of this block.
    FileSet handedOver(recordStore(), FileSet::Adopt{});
    AccountList list = readAllAccounts(recordStore());
    // On a failed read the accounts are emptied rather than left from an earlier activation.
    state_.accounts = list.opened ? std::move(list.accounts) : std::vector<GlAccountRecord>{};
    if (!list.opened) failure = fromRecordText(list.message);
  }
  state_.settings = currentSettings();
  // Needs at least two journal names in the settings; index 1 is the purchase book.
  state_.currentJournal = state_.settings.journalNames[kOpeningJournal];
  state_.mode = VoucherMode::Add;
  showPage(JournalPage::kVoucherPage);
  for (JournalPage* page : pages_)
    if (page) page->activate();
  // A failed account read is reported before, and instead of, a first open date problem; both are
  // set after the pages activated.
  if (!failure.isEmpty())
    setStatus(failure, StatusKind::Error);
  else if (!state_.firstOpenDateProblem.empty())
    setStatus(fromRecordText(state_.firstOpenDateProblem), StatusKind::Error);
}

bool JournalForm::bookSystemVoucher(const SystemVoucherBooking& booking) {
  // The settings copy is refreshed here because this path runs without FormActivate.
  state_.settings = currentSettings();
  return voucherPage_->bookSystemVoucher(booking);
}

void JournalForm::OpslaanExecute() { voucherPage_->save(); }
void JournalForm::VerwijderenExecute() { voucherPage_->remove(); }
void JournalForm::annulerenExecute() {
  // The other pages are cleared first, then page 0 starts its new voucher and is shown.
  for (JournalPage* page : pages_)
    if (page && page != voucherPage_) page->clearPage();
  voucherPage_->newVoucher();
  showPage(JournalPage::kVoucherPage);
}
void JournalForm::leeslaatsterecordExecute() { voucherPage_->readLast(); }
void JournalForm::leesvorigrecordExecute() { voucherPage_->readPrevious(); }
void JournalForm::leesvolgendrecordExecute() { voucherPage_->readNext(); }
void JournalForm::Image1Click() { voucherPage_->select(); }

bool JournalForm::previewKey(QKeyEvent* event) {
  // F1 opens the help of the page shown; every other key goes to the base form.
  if (event->key() == Qt::Key_F1) {
    BrookfellJournalizehelp1Click();
    return true;
  }
  return Form::previewKey(event);
}

}  // namespace tallymoor
