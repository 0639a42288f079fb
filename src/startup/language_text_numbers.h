#pragma once
// Where the texts of the forms, the main menu and the window titles lie in the language
// record: byte offsets, named for what the text says, each defined once for the forms and
// their tests.

namespace tallymoor {

// Shared captions of the menus and buttons.
inline constexpr int kTextFile = 21;
inline constexpr int kTextSave = 54;
inline constexpr int kTextExit = 123;
inline constexpr int kTextDelete = 260;
inline constexpr int kTextHelp = 284;
inline constexpr int kTextAbout = 295;
inline constexpr int kTextCancel = 306;
inline constexpr int kTextSelect = 345;
inline constexpr int kTextUp = 398;
inline constexpr int kTextDown = 411;
inline constexpr int kTextAdd = 424;
inline constexpr int kTextOk = 473;
inline constexpr int kTextHomepage = 486;
inline constexpr int kTextProgramHelp = 514;
inline constexpr int kTextHelpTitle = 7631;

// The login, change-password and tips panels of the start screen.
inline constexpr int kTextLoginCaption = 581;
inline constexpr int kTextAdministrationFor = 602;
inline constexpr int kTextAdministrationOnlyCaption = 1182;
inline constexpr int kTextChangePasswordCaption = 1203;
inline constexpr int kTextMenuHelp = 1230;
inline constexpr int kTextMainMenu = 1261;
inline constexpr int kTextNextTip = 1271;
inline constexpr int kTextTipCaption = 1287;
inline constexpr int kTextDontShowTips = 1318;
inline constexpr int kTextUserId = 1947;
inline constexpr int kTextNewPassword = 2126;
inline constexpr int kTextReenterPassword = 2147;
inline constexpr int kTextWrongLogin = 8998;
inline constexpr int kTextPasswordsDiffer = 9181;

// The main menu: its groups and entries.
inline constexpr int kTextChooseAdministration = 550;
inline constexpr int kTextChangePassword = 633;
inline constexpr int kTextEnduserGroup = 852;
inline constexpr int kTextJournalizing = 870;
inline constexpr int kTextPartners = 919;
inline constexpr int kTextReports = 944;
inline constexpr int kTextEnduserManagerGroup = 965;
inline constexpr int kTextGlAccounts = 996;
inline constexpr int kTextGlCategories = 1027;
inline constexpr int kTextAdministrations = 1058;
inline constexpr int kTextAdministrationSettings = 1079;
inline constexpr int kTextSystemAdministratorGroup = 1110;
inline constexpr int kTextSystemSettings = 1133;
inline constexpr int kTextUsers = 1159;

// Window titles that name a form otherwise than its menu entry does.
inline constexpr int kTextPartnersTitle = 4720;
inline constexpr int kTextAdministrationSettingsTitle = 6215;
inline constexpr int kTextReportsTitle = 7642;

// Headings and labels of the list forms.
inline constexpr int kTextYes = 446;
inline constexpr int kTextNo = 453;
inline constexpr int kTextUserName = 1966;
inline constexpr int kTextPasswordSetOn = 2064;
inline constexpr int kTextCreatedBy = 2095;
inline constexpr int kTextMemo = 2163;
inline constexpr int kTextLedgerCategoryCaption = 2220;
inline constexpr int kTextCategoryType = 2332;
inline constexpr int kTextShortName = 7205;
inline constexpr int kTextAdministrationName = 7220;
inline constexpr int kTextFullCopy = 7428;
inline constexpr int kTextLedgerCopy = 7479;

// The GL account form: labels, grid headings, the account types, the help memo's lines and
// the first of the fourteen designation captions (each 31 bytes after the one before).
inline constexpr int kTextLedgerNumber = 2391;
inline constexpr int kTextAccountCaption = 2410;
inline constexpr int kTextLedgerCategory = 2431;
inline constexpr int kTextDebit = 2454;
inline constexpr int kTextCredit = 2465;
inline constexpr int kTextProfit = 2476;
inline constexpr int kTextTransfer = 2502;
inline constexpr int kTextStartDate = 2528;
inline constexpr int kTextEndDate = 2544;
inline constexpr int kTextAmountOnStartDate = 2556;
inline constexpr int kTextAmountOnPeriodStart = 2581;
inline constexpr int kTextActualBalance = 2616;
inline constexpr int kTextSalesTaxAccount = 2629;
inline constexpr int kTextCashBankAccount = 2645;
inline constexpr int kTextGlAccountHelp = 2666;
inline constexpr int kTextGlSystemNeeds = 2712;
inline constexpr int kTextOneProfitAccount = 2748;
inline constexpr int kTextAnd = 2789;
inline constexpr int kTextOneTransferAccount = 2798;
inline constexpr int kTextJournalName = 2839;
inline constexpr int kTextProgramFunction = 2860;
inline constexpr int kTextFirstDesignation = 2891;
inline constexpr int kTextDesignationStep = 31;

// The administration settings form: the kinds of the optional journals.
inline constexpr int kTextSalesBook = 7066;
inline constexpr int kTextPurchaseBook = 7097;

// Refusals and notices of the list forms.
inline constexpr int kTextUserIdTooShort = 9059;
inline constexpr int kTextPasswordTooShort = 9120;
inline constexpr int kTextPasswordMissing = 9242;
inline constexpr int kTextSystemUndeletable = 9303;
inline constexpr int kTextTopOfList = 9384;
inline constexpr int kTextBottomOfList = 9445;
inline constexpr int kTextListLimit = 9506;
inline constexpr int kTextEntryInUse = 9567;
inline constexpr int kTextEntryExists = 9648;
inline constexpr int kTextMustBeFilledIn = 9709;
inline constexpr int kTextUnknownVatGroup = 10278;
inline constexpr int kTextCategoryRequired = 10349;
inline constexpr int kTextInvalidAccountNumber = 10796;

// The partner form (its two detail tabs also the administration settings form's): search
// criteria, detail labels, tabs, partner kinds and its messages.
inline constexpr int kTextNew = 32;
inline constexpr int kTextActions = 247;
inline constexpr int kTextSearch = 334;
inline constexpr int kTextVerificationDate = 4477;
inline constexpr int kTextSelectCriteria = 4770;
inline constexpr int kTextOurNumber = 4793;
inline constexpr int kTextTheirNumber = 4809;
inline constexpr int kTextName = 4830;
inline constexpr int kTextAddress = 4841;
inline constexpr int kTextZipCode = 4857;
inline constexpr int kTextTown = 4873;
inline constexpr int kTextState = 4889;
inline constexpr int kTextCountry = 4905;
inline constexpr int kTextTelephone = 4921;
inline constexpr int kTextFax = 4937;
inline constexpr int kTextEmail = 4953;
inline constexpr int kTextWebsite = 4969;
inline constexpr int kTextVatNumber = 4985;
inline constexpr int kTextBankAccountNumber = 5006;
inline constexpr int kTextBankAccountName = 5027;
inline constexpr int kTextUseCorrespondenceAddress = 5043;
inline constexpr int kTextContactPerson = 5074;
inline constexpr int kTextComment = 5090;
inline constexpr int kTextNextDetailTab = 5106;
inline constexpr int kTextRelationshipSuspended = 5131;
inline constexpr int kTextPartnerMemo = 5162;
inline constexpr int kTextFreeItem1 = 5173;
inline constexpr int kTextFreeItem2 = 5194;
inline constexpr int kTextBiFeature1 = 5215;
inline constexpr int kTextBiFeature2 = 5236;
inline constexpr int kTextCreditLimit = 5257;
inline constexpr int kTextDiscountDays = 5273;
inline constexpr int kTextDiscountRate = 5299;
inline constexpr int kTextNetDays = 5324;
inline constexpr int kTextPenaltyRate = 5349;
inline constexpr int kTextDefaultGlAccounts = 5388;
inline constexpr int kTextCostCategory1 = 5452;
inline constexpr int kTextSalesGroup2 = 5475;
inline constexpr int kTextSalesGroup3 = 5498;
inline constexpr int kTextSalesGroup1 = 5521;
inline constexpr int kTextCostCategory2 = 5544;
inline constexpr int kTextCostCategory3 = 5567;
inline constexpr int kTextSalesTax1 = 5590;
inline constexpr int kTextSalesTax2 = 5603;
inline constexpr int kTextCashDiscountAccount = 5616;
inline constexpr int kTextPrevDetailTab = 5637;
inline constexpr int kTextDetail1Tab = 5662;
inline constexpr int kTextDetail2Tab = 5693;
inline constexpr int kTextPartnerListTab = 5786;
inline constexpr int kTextVendor = 5817;
inline constexpr int kTextCustomer = 5832;
inline constexpr int kTextPartnerHelp = 5847;
inline constexpr int kTextDefaultAccounts = 6194;
inline constexpr int kTextRequiredFieldsMissing = 9770;
inline constexpr int kTextFileEmpty = 9831;
inline constexpr int kTextNothingFound = 9892;

// The journalizing form: the voucher page's labels, the save button's two captions, the
// partner kinds and the reference captions of a voucher with a partner, and its messages.
inline constexpr int kTextChange = 460;
inline constexpr int kTextJournalCredit = 3435;
inline constexpr int kTextJournalDebit = 3457;
inline constexpr int kTextDescription = 3497;
inline constexpr int kTextEntryNumber = 3537;
inline constexpr int kTextBookingDate = 3558;
inline constexpr int kTextInvoice = 3596;
inline constexpr int kTextGlAccount = 3668;
inline constexpr int kTextNumber = 3768;
inline constexpr int kTextPayment = 3848;
inline constexpr int kTextVoucherReference = 3875;
inline constexpr int kTextJournalizeTab = 4004;
inline constexpr int kTextJournalizeHelp = 4382;
inline constexpr int kTextDocumentId = 4461;
inline constexpr int kTextOtherPayment = 4498;
inline constexpr int kTextOtherReceipt = 4515;
inline constexpr int kTextVoucherNotFound = 10471;
inline constexpr int kTextFirstVoucher = 10532;
inline constexpr int kTextLastVoucher = 10593;

// The journalizing form's further pages: their tabs.
inline constexpr int kTextTemplateTab = 4033;
inline constexpr int kTextInvoiceTab = 4062;
inline constexpr int kTextInvoiceListTab = 4091;
inline constexpr int kTextPartnerTab = 4120;
inline constexpr int kTextPaymentTab = 4149;
inline constexpr int kTextPaymentListTab = 4178;

// The journalizing form: the template choice and page.
inline constexpr int kTextTemplateChoice = 3516;
inline constexpr int kTextTemplateAmounts = 3577;
inline constexpr int kTextTemplateName = 4265;
inline constexpr int kTextTemplateWithoutName = 10654;

// The journalizing form: the invoice and invoice list pages.
inline constexpr int kTextAddPlusJv = 3344;
inline constexpr int kTextAll = 3370;
inline constexpr int kTextAmount = 3381;
inline constexpr int kTextProposeVoucher = 3409;
inline constexpr int kTextDate = 3446;
inline constexpr int kTextCashDiscountDate = 3468;
inline constexpr int kTextInvoiceDate = 3607;
inline constexpr int kTextJvCreated = 3640;
inline constexpr int kTextNewInvoice = 3706;
inline constexpr int kTextInvoiceMemo = 3746;
inline constexpr int kTextOwing = 3779;
inline constexpr int kTextOwingFilter = 3790;
inline constexpr int kTextPartnerKind = 3817;
inline constexpr int kTextPaid = 3839;
inline constexpr int kTextSearchKey = 3917;
inline constexpr int kTextSelectPartner = 3933;
inline constexpr int kTextShowVoucher = 3981;
inline constexpr int kTextDueDate = 4339;
inline constexpr int kTextWithoutVoucher = 4356;
inline constexpr int kTextKind = 4423;
inline constexpr int kTextPrepaid = 4532;
inline constexpr int kTextBookPeriod = 7705;
inline constexpr int kTextClosedPeriod = 10715;

// The journalizing form: the partner list page.

// The journalizing form: the payment and payment list pages.
inline constexpr int kTextBankAccountColumn = 3325;
inline constexpr int kTextNarrative = 3755;
inline constexpr int kTextOpenInvoices = 4284;
inline constexpr int kTextValueDate = 4326;
inline constexpr int kTextDifference = 4434;

// The report form.
inline constexpr int kTextSaveAs = 65;
inline constexpr int kTextPrintPreview = 91;
inline constexpr int kTextPrint = 112;
inline constexpr int kTextEdit = 136;
inline constexpr int kTextCopy = 162;
inline constexpr int kTextSelectAll = 226;
inline constexpr int kTextFreezePeriod = 7661;
inline constexpr int kTextReportSelection = 7682;
inline constexpr int kTextLedger = 7724;
inline constexpr int kTextGenerateReport = 7747;
inline constexpr int kTextReportHelp = 7766;
inline constexpr int kTextReportTypeCaptions[] = {7802, 7848, 7894, 7940, 7986, 8032};
inline constexpr int kTextBalanceSheetHeading = 8078;
inline constexpr int kTextTotalsHeading = 8104;
inline constexpr int kTextProfitLossHeading = 8130;
inline constexpr int kTextJournalChoice = 8156;
inline constexpr int kTextWarningProfitOrTransferMissing = 9923;
inline constexpr int kTextWarningNoProfitAccount = 9994;
inline constexpr int kTextWarningOpeningDiffers = 10065;
inline constexpr int kTextWarningCannotFreeze = 10136;
inline constexpr int kTextWarningClosingDiffers = 10207;
inline constexpr int kTextWarningUnplacedAccounts = 10990;
inline constexpr int kTextWarningUnplacedCategory = 11071;

}  // namespace tallymoor
