/*
 * Fills the tag values that any band of any report may hold. It starts from the fixed names, adds
 * "<Journal>" from the report type caption, then adds the administration's address tags and the
 * installation's "System" tags. It ends with the print date and time. Each tag is set once, so the
 * last set of a tag decides its value.
 */
#include "reports/common_report_tags.h"

namespace tallymoor {

TagValues fixedCommonTags() {
  return TagValues{{"<Balancename>", "Balance sheet"},
                   {"<Income statementname>", "Income statement"}};
}

std::string journalCaptionValue(std::string_view reportTypeCaption) {
  // For example, "2. Balance sheet" gives "Balance sheet", while "2. " or a shorter caption gives
  // an empty value.
  if (reportTypeCaption.size() <= 3) return {};
  return std::string(reportTypeCaption.substr(3));
}

TagValues commonReportValues(const AdminSettingsRecord& settings,
                             const SystemParametersRecord& system,
                             std::string_view reportTypeCaption, const std::string& printDate,
                             const std::string& printTime) {
  TagValues values = fixedCommonTags();
  values.set("<Journal>", journalCaptionValue(reportTypeCaption));
  // "<State>" takes the administration's state, while "<SystemState>" below takes the
  // installation's region.
  values.set("<Company>", settings.companyName)
      .set("<Adress>", settings.address)
      .set("<Zipcode>", settings.zipCode)
      .set("<Town>", settings.town)
      .set("<State>", settings.state)
      .set("<Country>", settings.country)
      .set("<Telephone>", settings.telephone)
      .set("<Fax>", settings.fax)
      .set("<Email>", settings.email)
      .set("<Website>", settings.website)
      .set("<Companyregistration>", settings.companyRegistration)
      .set("<Extraitem1>", settings.extraItem1)
      .set("<Extraitem2>", settings.extraItem2);
  values.set("<SystemCompany>", system.buyerName)
      .set("<SystemAdress>", system.address)
      .set("<SystemZipcode>", system.zipCode)
      .set("<SystemTown>", system.town)
      .set("<SystemState>", system.region)
      .set("<SystemCountry>", system.country)
      .set("<SystemTelephone>", system.telephone)
      .set("<SystemFax>", system.fax)
      .set("<SystemEmail>", system.email)
      .set("<SystemWebsite>", system.website);
  // The print date and time are passed through as given, with no formatting here.
  values.set("<printdate>", printDate).set("<time>", printTime);
  return values;
}

}  // namespace tallymoor
