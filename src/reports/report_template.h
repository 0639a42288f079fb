#pragma once
// A report template read into its prologue and bands. The template is RTF text of
// Windows-1252 bytes that a user may edit; band tag lines divide it.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/report_band.h"

namespace tallymoor {

// The lines of one band and how tall they print together.
struct TemplateBand {
  bool present = false;  // the template holds the band's tag
  std::vector<std::string> lines;
  int height = 0;
};

struct ReportTemplate {
  // The lines before the band tags: the RTF header with font and colour tables.
  std::vector<std::string> prologue;
  std::array<TemplateBand, kBandCount> bands;
  // The number after the first "\fs" of the template; 0 when there is none.
  int defaultFontSize = 0;
  // The numbers after the last "\paperw" and "\paperh"; 0 when there is none.
  int paperWidth = 0;
  int paperHeight = 0;
  // What is wrong with the template, one sentence each; empty for a sound template.
  std::vector<std::string> problems;

  const TemplateBand& band(Band b) const { return bands[bandIndex(b)]; }
  int height(Band b) const { return band(b).height; }
};

// The most a template may hold, far above any real one (a few KiB, lines of a few hundred
// bytes): a larger one is refused before it is read into bands and printed page by page.
inline constexpr std::size_t kMaxTemplateBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxTemplateLineBytes = std::size_t{64} << 10;

struct TemplateSizeFault {
  enum class Kind { TooLarge, LineTooLong };
  Kind kind = Kind::TooLarge;
  std::size_t line = 0;  // the first line too long, counted from 1 (LineTooLong)
};

// Why `text` is too large to be used as a template; none when it keeps within the limits.
std::optional<TemplateSizeFault> templateSizeFault(std::string_view text);

// Reads `text` (lines ended by "\n" or "\r\n"). Never fails: what cannot be read as a band
// is kept in the prologue or left out, and said in `problems`.
ReportTemplate parseReportTemplate(std::string_view text);

}  // namespace tallymoor
