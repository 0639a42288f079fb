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

// The administration settings form: its two tabs and the kinds of the optional journals.
inline constexpr int kTextCompanyTab = 5662;
inline constexpr int kTextBookYearTab = 5693;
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

}  // namespace tallymoor
