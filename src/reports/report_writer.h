#pragma once
// Writes a report from a template: the report's driver hands over the subheader values,
// the rows, the group ends and the totals; the writer fills the bands, counts the height of
// each page, and adds page fills, footers, page-break markers and repeated headers itself.
//
// The driver decides what a row and a group end are; the writer never reads data. A group
// end is a call of its own, so a group that ends without a row of its own (the ledger card
// after an account's closing line) still gets its total, its footer and a new page.

#include <array>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "reports/report_template.h"
#include "reports/tag_values.h"

namespace tallymoor {

// The page budget in half-points: 998 for the trial balance (report type 1), 1367 for the
// other reports.
int reportPageBudget(int reportType);

// What a page that ends and a page that starts need: the running totals of the group for
// Subtotal1, Subtotal1nextpage and Total1, and which subheader heads the next page with
// which values.
struct PageValues {
  TagValues totals;
  Band subheader = Band::Subheader1;
  TagValues subheaderValues;
};

class ReportWriter {
 public:
  // Starts the output with the template's prologue and Header band. `commonValues` fill
  // the tags that any band may hold (company, print date, "<Journal>", ...).
  ReportWriter(ReportTemplate reportTemplate, int pageBudget, TagValues commonValues);

  // Prints the first subheader (normally Subheader1) under the header.
  void start(Band subheader, const TagValues& subheaderValues);

  // Prints one row in `band` (Detail1, or a From/To band of the ledger card), then breaks
  // the page when a further row, the subtotal and the footer would not fit.
  void printRow(const TagValues& rowValues, const PageValues& page, Band band = Band::Detail1);
  // The same with the page values made only when the page breaks: for long reports whose
  // running totals cost more to write out than to keep.
  void printRowLazily(const TagValues& rowValues, const std::function<PageValues()>& page,
                      Band band = Band::Detail1);

  // The page break check of a row without printing the row.
  void breakPageIfFull(const PageValues& page);

  // Ends a group: Total1 with `closing.totals` (on a new page first when it would not fit),
  // the footer, a new page and `next.subheader` with its values.
  void endGroup(const PageValues& closing, const PageValues& next);

  // The last page's footer leaves room for 20 half-points more once the data has ended.
  void setEndOfData(bool endOfData) { endOfData_ = endOfData; }

  // Ends the report: Total1, the footer and the closing "}"; later calls print nothing
  // more. Returns the whole RTF text, one output line after another, each ended by "\n".
  std::string finish(const PageValues& closing);

  const std::vector<std::string>& lines() const { return lines_; }
  // The template's problems, then every tag that a printed band held without a value.
  std::vector<std::string> problems() const;
  int pageCount() const { return pageCounter_; }
  int usedHeight() const { return used_; }
  const ReportTemplate& reportTemplate() const { return template_; }

 private:
  bool pageIsFull() const;
  void printBand(Band band, const TagValues& values);
  // The first `count` lines of `band`, filled.
  void printLines(Band band, std::size_t count, const TagValues& values);
  void pageBreak(const PageValues& page);
  void footer();
  void newPage();
  int height(Band band) const { return template_.height(band); }

  ReportTemplate template_;
  int budget_;
  TagValues common_;
  std::vector<std::string> lines_;
  int used_ = 0;
  int pageCounter_ = 0;
  bool endOfData_ = false;
  bool finished_ = false;
  std::vector<std::string> fillProblems_;
  std::set<std::pair<Band, std::string>> reportedTags_;
  // The field tags of each band line, found once.
  std::array<std::vector<std::vector<std::string>>, kBandCount> tagsOfLines_;
};

}  // namespace tallymoor
