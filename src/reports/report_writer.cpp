/*
 * Builds the RTF output one line at a time in lines_, while used_ counts the half-points already
 * filled on the current page against budget_. The constructor writes the prologue and Header,
 * start adds the first subheader, and each row adds its band's height and may break the page. A
 * page break prints Subtotal1, the filled-out footer, a new-page marker, Header, the next
 * subheader and Subtotal1nextpage. endGroup and finish close a group with Total1 and a footer, and
 * finish also closes the document and sets finished_, after which every printing call does
 * nothing. Band tags take the caller's values first, then common_.
 */
#include "reports/report_writer.h"

#include "reports/common_report_tags.h"

namespace tallymoor {

namespace {

// One fill line is a tiny empty paragraph counted as kFillHeight half-points; footer() repeats it
// until the footer reaches the bottom of the page.
constexpr const char* kFillLine = "\\fs4\\par";
constexpr int kFillHeight = 4;
// Kept free above the footer only while endOfData_ is set, so the last page's footer sits 20
// half-points higher.
constexpr int kEndOfDataReserve = 20;

}  // namespace

int reportPageBudget(int reportType) { return reportType == 1 ? 998 : 1367; }

ReportWriter::ReportWriter(ReportTemplate reportTemplate, int pageBudget, TagValues commonValues)
    : template_(std::move(reportTemplate)), budget_(pageBudget), common_(std::move(commonValues)) {
  // addMissing adds only the tags the caller left out, so a caller's value for a fixed tag wins
  // over the fixed one.
  common_.addMissing(fixedCommonTags());
  lines_ = template_.prologue;
  printBand(Band::Header, {});
  // The page starts out holding the header; start() and each row count from here.
  used_ = height(Band::Header);
}

void ReportWriter::start(Band subheader, const TagValues& subheaderValues) {
  if (finished_) return;
  printBand(subheader, subheaderValues);
  // This resets the count instead of adding to it, so the first page holds just Header and the
  // subheader: a header of 40 and a subheader of 30 give used_ = 70.
  used_ = height(Band::Header) + height(subheader);
}

void ReportWriter::printRow(const TagValues& rowValues, const PageValues& page, Band band) {
  if (finished_) return;
  printBand(band, rowValues);
  used_ += height(band);
  breakPageIfFull(page);
}

void ReportWriter::printRowLazily(const TagValues& rowValues,
                                  const std::function<PageValues()>& page, Band band) {
  if (finished_) return;
  printBand(band, rowValues);
  used_ += height(band);
  // page() is called only when the page really breaks, so its totals are built once per page and
  // not once per row.
  if (pageIsFull()) pageBreak(page());
}

void ReportWriter::breakPageIfFull(const PageValues& page) {
  if (pageIsFull()) pageBreak(page);
}

bool ReportWriter::pageIsFull() const {
  // Full means that another Detail1 row, Subtotal1 and the Footer would not all fit. With budget
  // 1367, Subtotal1 40, Footer 60 and Detail1 20, a used_ of 1200 leaves 47, which is not full; a
  // used_ of 1250 leaves -3, which is full. Detail1 is counted even when the row went into another
  // band.
  return budget_ - used_ - height(Band::Subtotal1) - height(Band::Footer) - height(Band::Detail1) <
         1;
}

void ReportWriter::endGroup(const PageValues& closing, const PageValues& next) {
  if (finished_) return;
  // Total1 and the footer must both still fit. When they do not, the group's page is closed first
  // with its subtotal, and Total1 goes at the top of the new page.
  if (budget_ - used_ - height(Band::Total1) - height(Band::Footer) < 1) pageBreak(closing);
  printBand(Band::Total1, closing.totals);
  footer();
  newPage();
  printBand(next.subheader, next.subheaderValues);
  // newPage() has printed Header again, so the new page holds the header and the next subheader.
  used_ = height(Band::Header) + height(next.subheader);
}

std::string ReportWriter::finish(const PageValues& closing) {
  if (!finished_) {
    // Set before footer() so that the last footer keeps kEndOfDataReserve free.
    endOfData_ = true;
    if (budget_ - used_ - height(Band::Total1) - height(Band::Footer) < 1) pageBreak(closing);
    printBand(Band::Total1, closing.totals);
    footer();
    // The closing brace of the document's outermost RTF group.
    lines_.push_back("}");
    finished_ = true;
  }
  // The text is rebuilt from lines_ on every call, so a second finish returns the same text again.
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += '\n';
  }
  return text;
}

std::vector<std::string> ReportWriter::problems() const {
  std::vector<std::string> all = template_.problems;
  all.insert(all.end(), fillProblems_.begin(), fillProblems_.end());
  return all;
}

void ReportWriter::printBand(Band band, const TagValues& values) {
  printLines(band, template_.band(band).lines.size(), values);
}

void ReportWriter::printLines(Band band, std::size_t count, const TagValues& values) {
  const std::vector<std::string>& bandLines = template_.band(band).lines;
  // The tags of each band's lines are found once, on first use; the list is found again only when
  // its size no longer matches the band's line count.
  std::vector<std::vector<std::string>>& lineTags = tagsOfLines_[bandIndex(band)];
  if (lineTags.size() != bandLines.size()) {
    lineTags.clear();
    for (const std::string& line : bandLines) lineTags.push_back(tagsIn(line));
  }
  // count may be larger than the band; only lines that exist are printed.
  for (std::size_t k = 0; k < count && k < bandLines.size(); ++k) {
    for (const std::string& tag : lineTags[k]) {
      // A tag with a value in either set is never reported. Because insert returns false for a
      // pair it already holds, each missing tag is reported only once per band, however often it
      // prints.
      if (values.has(tag) || common_.has(tag) || !reportedTags_.insert({band, tag}).second)
        continue;
      fillProblems_.push_back("The " + std::string(bandTag(band)) + " band holds the tag " + tag +
                              ", which this report does not fill; it stays as text.");
    }
    // Tags that the band's own values leave unfilled take their value from common_.
    lines_.push_back(fillTags(bandLines[k], values, common_));
  }
}

void ReportWriter::pageBreak(const PageValues& page) {
  printBand(Band::Subtotal1, page.totals);
  // Counted before footer() so that the fill lines leave room for the subtotal.
  used_ += height(Band::Subtotal1);
  footer();
  newPage();
  printBand(page.subheader, page.subheaderValues);
  printBand(Band::Subtotal1nextpage, page.totals);
  // The new page holds Header (from newPage), the subheader and the carried-over subtotal.
  used_ = height(Band::Header) + height(page.subheader) + height(Band::Subtotal1nextpage);
}

void ReportWriter::footer() {
  const int reserve = endOfData_ ? kEndOfDataReserve : 0;
  // The loop adds 4 at a time until used_ passes the last point above the footer. With budget
  // 1367, Footer 60, no reserve and used_ 1290, it adds 5 fill lines and stops at 1310, which is
  // past 1307.
  while (budget_ - height(Band::Footer) - reserve >= used_) {
    lines_.emplace_back(kFillLine);
    used_ += kFillHeight;
  }
  // Counted before printing, so the first footer shows page 1.
  ++pageCounter_;
  // The page number goes into this footer only; the footer's last line is left out.
  const std::size_t footerLines = template_.band(Band::Footer).lines.size();
  // A footer band with no lines prints nothing. used_ is not raised here; the callers set it again
  // after newPage().
  printLines(Band::Footer, footerLines == 0 ? 0 : footerLines - 1,
             TagValues{{"<Pagenumber>", std::to_string(pageCounter_)}});
}

void ReportWriter::newPage() {
  // The marker carries the number of the page just ended. used_ is left to the caller.
  lines_.push_back("\\fs18\\qc .   .  . . . ...new page " + std::to_string(pageCounter_) +
                   " ... . . .  .   .\\par");
  printBand(Band::Header, {});
}

}  // namespace tallymoor
