// Reads arbitrary bytes as a report template and writes a report of rows, group ends and
// page breaks from it: any input must give a report that ends with "}", pages numbered
// one after the other, and values that read back as themselves.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "reports/report_template.h"
#include "reports/report_writer.h"
#include "reports/rtf_escape.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

// The inverse of escapeRtfText.
std::string unescape(std::string_view rtf) {
  std::string out;
  for (std::size_t k = 0; k < rtf.size(); ++k) {
    if (rtf[k] != '\\') {
      require(rtf[k] != '{' && rtf[k] != '}' && static_cast<unsigned char>(rtf[k]) <= 127);
      out += rtf[k];
      continue;
    }
    require(k + 1 < rtf.size());
    if (rtf[k + 1] == '\'') {
      require(k + 3 < rtf.size());
      out += static_cast<char>(std::stoi(std::string(rtf.substr(k + 2, 2)), nullptr, 16));
      k += 3;
    } else {
      out += rtf[k + 1];
      ++k;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The last bytes of the input double as a value, so values hold tags and braces too.
  const std::string value = text.substr(size > 24 ? size - 24 : 0);
  require(unescape(tallymoor::escapeRtfText(value)) == value);

  tallymoor::ReportTemplate parsed = tallymoor::parseReportTemplate(text);
  const std::size_t prologueLines = parsed.prologue.size();
  const int budget = size % 2 == 0 ? tallymoor::reportPageBudget(1) : 60;
  tallymoor::ReportWriter writer(parsed, budget, {{"<Company>", value}});
  tallymoor::PageValues page{
      {{"<debit>", value}, {"<credit>", "1,00"}}, tallymoor::Band::Subheader2, {{"<gln>", value}}};
  writer.start(tallymoor::Band::Subheader1, {{"<gln>", value}});
  const tallymoor::Band rowBands[] = {tallymoor::Band::Detail1, tallymoor::Band::FromBS,
                                      tallymoor::Band::ToPL};
  for (int k = 0; k < 40; ++k) {
    writer.printRow({{"<desc>", value}, {"<debit>", value}}, page, rowBands[k % 3]);
    if (k % 13 == 12) writer.endGroup(page, page);
  }
  const std::string report = writer.finish(page);

  require(!report.empty() && writer.lines().back() == "}");
  require(writer.lines().size() >= prologueLines + 1);
  // The page markers carry 1, 2, 3, ... (unless the template's own lines look like them).
  bool bandsLookLikeMarkers = false;
  for (const tallymoor::TemplateBand& band : parsed.bands) {
    for (const std::string& line : band.lines) {
      bandsLookLikeMarkers = bandsLookLikeMarkers || line.find("new page") != std::string::npos;
    }
  }
  if (!bandsLookLikeMarkers) {
    int markers = 0;
    const std::string marker = "\\fs18\\qc .   .  . . . ...new page ";
    for (std::size_t i = prologueLines; i < writer.lines().size(); ++i) {
      const std::string& line = writer.lines()[i];
      if (line.rfind(marker, 0) != 0) continue;
      ++markers;
      require(line == marker + std::to_string(markers) + " ... . . .  .   .\\par");
    }
    require(markers + 1 == writer.pageCount());
  }
  // Something is said about every template that has no band at all.
  bool anyBand = false;
  for (const tallymoor::TemplateBand& band : parsed.bands) anyBand = anyBand || band.present;
  require(anyBand || !writer.problems().empty());
  return 0;
}
