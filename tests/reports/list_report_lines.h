#pragma once
// A template for the list reports whose every band line names its band and lists its field
// tags between bars, and the printed lines read back into band and fields, so a test can
// look at the values of each printed row.

#include <sstream>
#include <string>
#include <vector>

namespace tallymoor::testing {

// Every band of the ledger card and the journal report, each line "\pard\fs20 NAME|tags\par".
inline const char* kListTemplate =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\n"
    "{\\fonttbl{\\f0\\fmodern Courier New;}}\n"
    "<Header>\n"
    "\\pard\\fs20 H|<Company>\\par\n"
    "<Subheader1>\n"
    "\\pard\\fs20 S1|<curperd>|<Firstdate>|<Lastdate>|<gln>|<glname>\\par\n"
    "<FromBS>\n"
    "\\pard\\fs20 FromBS|<gld>|<gln>|<glname>|<cost>|<desc>|<entry>|<debit>|<credit>\\par\n"
    "<FromP&L>\n"
    "\\pard\\fs20 FromPL|<gld>|<gln>|<glname>|<cost>|<desc>|<entry>|<debit>|<credit>\\par\n"
    "<Detail1>\n"
    "\\pard\\fs20 D1|<gld>|<gln>|<glname>|<cost>|<desc>|<entry>|<debit>|<credit>\\par\n"
    "<ToBS>\n"
    "\\pard\\fs20 ToBS|<gld>|<gln>|<glname>|<cost>|<desc>|<entry>|<debit>|<credit>\\par\n"
    "<ToP&L>\n"
    "\\pard\\fs20 ToPL|<gld>|<gln>|<glname>|<cost>|<desc>|<entry>|<debit>|<credit>\\par\n"
    "<Subtotal1>\n"
    "\\pard\\fs20 ST|<debit>|<credit>\\par\n"
    "<Subtotal1nextpage>\n"
    "\\pard\\fs20 SN|<debit>|<credit>\\par\n"
    "<Total1>\n"
    "\\pard\\fs20 T1|<gln>|<debit>|<credit>\\par\n"
    "<Footer>\n"
    "\\pard\\fs20 F|<Pagenumber>\\par\n"
    "\\pard\\par\n"
    "}\n";

// The debtors and creditors report in the same manner.
inline const char* kOpenInvoicesTemplate =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\n"
    "<Header>\n"
    "\\pard\\fs20 H|<Company>\\par\n"
    "<Subheader1>\n"
    "\\pard\\fs20 S1|<printdate>\\par\n"
    "<Detail1>\n"
    "\\pard\\fs20 D1|<Days>|<Customer>|<Custno>|<Invoice>|<Invoicedate>|<Debits>\\par\n"
    "<Subtotal1>\n"
    "\\pard\\fs20 ST|<Debits>\\par\n"
    "<Subtotal1nextpage>\n"
    "\\pard\\fs20 SN|<Debits>\\par\n"
    "<Total1>\n"
    "\\pard\\fs20 T1|<Debits>\\par\n"
    "<Footer>\n"
    "\\pard\\fs20 F|<Pagenumber>\\par\n"
    "\\pard\\par\n"
    "}\n";

struct PrintedLine {
  std::string band;                 // the name before the first bar
  std::vector<std::string> fields;  // the values after it, as printed (RTF-escaped)
};

// The band lines of a report printed from one of the templates above, in order.
inline std::vector<PrintedLine> printedLines(const std::string& rtf) {
  const std::string prefix = "\\pard\\fs20 ";
  const std::string suffix = "\\par";
  std::vector<PrintedLine> lines;
  std::istringstream in(rtf);
  std::string text;
  while (std::getline(in, text)) {
    if (text.rfind(prefix, 0) != 0 || text.size() < prefix.size() + suffix.size()) continue;
    std::string body = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t bar = body.find('|'); bar != std::string::npos; bar = body.find('|', from)) {
      parts.push_back(body.substr(from, bar - from));
      from = bar + 1;
    }
    parts.push_back(body.substr(from));
    PrintedLine line{parts.front(), std::vector<std::string>(parts.begin() + 1, parts.end())};
    lines.push_back(std::move(line));
  }
  return lines;
}

// The lines of one band.
inline std::vector<PrintedLine> linesOf(const std::vector<PrintedLine>& lines,
                                        const std::string& band) {
  std::vector<PrintedLine> found;
  for (const PrintedLine& line : lines)
    if (line.band == band) found.push_back(line);
  return found;
}

// Row fields of the ledger card and the journal report, by position after the band name.
enum ListField { kGld, kGln, kGlname, kCost, kDesc, kEntry, kDebit, kCredit };

}  // namespace tallymoor::testing
