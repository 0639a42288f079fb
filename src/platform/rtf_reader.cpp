/*
 * Turns RTF bytes into the paragraphs, runs and tables of a QTextDocument, and sets any input that
 * does not start like RTF as plain text. RtfParser reads the bytes once: braces push and pop a
 * stack of Group states, each a copy of its parent's character and paragraph properties and its
 * destination, and control words change the top group or, inside the font and colour tables, fill
 * the fonts_ and colors_ lookups. Characters gather in runs_ of equal CharState until a paragraph
 * ends. Paragraphs outside tables go into the document at once, while table paragraphs gather into
 * cells, rows and tableRows_, which flushTable builds as whole tables when a non-table paragraph
 * or the end of input arrives. readRtf runs the parser with undo off and all insertions in one
 * edit block.
 */
#include "platform/rtf_reader.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/rtf_format.h"
#include "record-store/windows1252.h"

namespace tallymoor {
namespace {

// Windows-1252 byte to UTF-16, taken once from the record store's codec.
const std::array<char16_t, 256>& windows1252Table() {
  // Built on the first call only: each byte goes through the codec as a one-character string and
  // keeps the first UTF-16 unit of the result; a byte that yields no text reads as '?'.
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t{};
    for (int byte = 0; byte < 256; ++byte) {
      QString s =
          QString::fromStdString(windows1252ToUtf8(std::string(1, static_cast<char>(byte))));
      t[byte] = s.isEmpty() ? u'?' : s.at(0).unicode();
    }
    return t;
  }();
  return table;
}

// What a recognised control word does. Several words share one value: "li" and "lin" are both
// LeftIndent, and every word of the lists below maps to its list's value.
enum class Kw {
  // Destinations.
  FontTable,
  ColorTable,
  SkipDestination,
  // Document.
  DefaultFont,
  UnicodeSkip,
  Unicode,
  PaperWidth,
  MarginLeft,
  MarginRight,
  // Characters.
  Par,
  Sect,
  Line,
  Tab,
  Page,
  Symbol,  // a character named by a control word (\endash); see kSymbols
  NestCell,
  NestRow,
  // Character formats.
  Plain,
  Bold,
  Italic,
  Underline,
  UnderlineNone,
  Strike,
  Hidden,
  Super,
  Sub,
  NoSuperSub,
  Font,
  FontSize,
  Foreground,
  Background,
  // Paragraph formats.
  Pard,
  AlignLeft,
  AlignCenter,
  AlignRight,
  AlignJustify,
  LeftIndent,
  RightIndent,
  FirstIndent,
  SpaceBefore,
  SpaceAfter,
  TabPosition,
  TabRight,
  TabCenter,
  TabDecimal,
  TabBar,
  InTable,
  TableLevel,
  PageBreakBefore,
  // Tables.
  RowDefaults,
  CellRight,
  Cell,
  Row,
  RowGap,
  RowLeft,
  RowAlignLeft,
  RowAlignCenter,
  RowAlignRight,
  CellBackground,
  CellBorderSide,
  RowBorderSide,
  ParagraphBorderSide,
  BorderNone,
  // Colour table.
  Red,
  Green,
  Blue,
};

// Each list is split into words by addWords, so every word of a list maps to the same Kw: any of
// these underline styles turns underline on, or off with parameter 0.
constexpr std::string_view kUnderlines =
    "ul uld uldb ulw ulwave ulth uldash uldashd uldashdd ulhwave ulldash ulthd "
    "ulthdash ulthdashd ulthdashdd ulthldash ululdbwave";
// A side word only sets borderTarget_. Whether borders are drawn is decided by the style word that
// follows it, and only a cell or row side lets that word turn the row's borders on.
constexpr std::string_view kCellBorderSides = "clbrdrt clbrdrl clbrdrb clbrdrr";
constexpr std::string_view kRowBorderSides = "trbrdrt trbrdrl trbrdrb trbrdrr trbrdrh trbrdrv";
constexpr std::string_view kParagraphBorderSides = "brdrt brdrl brdrb brdrr box brdrbtw brdrbar";

struct NamedCharacter {
  std::string_view word;
  char16_t character;
};
// Each word here is also a key of keywords() with Kw::Symbol; symbolCharacter then finds its
// character by a linear search.
constexpr NamedCharacter kSymbols[] = {
    {"emdash", u'\u2014'},    {"endash", u'\u2013'},  {"emspace", u'\u2003'},
    {"enspace", u'\u2002'},   {"qmspace", u'\u2005'}, {"bullet", u'\u2022'},
    {"lquote", u'\u2018'},    {"rquote", u'\u2019'},  {"ldblquote", u'\u201C'},
    {"rdblquote", u'\u201D'}, {"zwj", u'\u200D'},     {"zwnj", u'\u200C'}};

// Destinations whose text is never shown. Any group that starts with \* is skipped as
// well; these are the ones that writers also emit without it.
constexpr std::string_view kSkippedDestinations =
    "info stylesheet pict header headerl headerr headerf footer footerl footerr "
    "footerf footnote listtable listoverridetable themedata colorschememapping "
    "latentstyles datastore xmlnstbl rsidtbl generator mmathPr fldinst annotation "
    "atnid atnauthor objdata objclass objname pn pntxta pntxtb revtbl filetbl "
    "template userprops shp shpinst nonshppict ftnsep ftnsepc aftnsep aftnsepc xe tc "
    "txe private pgdsctbl nonesttables nesttableprops bkmkstart bkmkend docvar "
    "comment title subject author operator keywords company doccomm background fchars "
    "lchars";

// Adds each blank-separated word of `words`.
void addWords(std::unordered_map<std::string_view, Kw>& map, std::string_view words, Kw kw) {
  // A missing blank (npos) makes the word the rest of the list and ends the loop; doubled blanks
  // give empty words, which are skipped. emplace keeps an entry that is already there.
  while (!words.empty()) {
    const std::size_t blank = words.find(' ');
    const std::string_view word = words.substr(0, blank);
    if (!word.empty()) map.emplace(word, kw);
    words = blank == std::string_view::npos ? std::string_view() : words.substr(blank + 1);
  }
}

// Keys are views of string literals, so they outlive the map, and a word viewed in the input is
// looked up without copying. Because emplace never overwrites, the literal entries win over the
// word lists, and a list added earlier wins over one added later.
const std::unordered_map<std::string_view, Kw>& keywords() {
  static const std::unordered_map<std::string_view, Kw> map = [] {
    std::unordered_map<std::string_view, Kw> m = {
        {"fonttbl", Kw::FontTable},
        {"colortbl", Kw::ColorTable},
        {"deff", Kw::DefaultFont},
        {"uc", Kw::UnicodeSkip},
        {"u", Kw::Unicode},
        {"paperw", Kw::PaperWidth},
        {"margl", Kw::MarginLeft},
        {"margr", Kw::MarginRight},
        {"par", Kw::Par},
        {"sect", Kw::Sect},
        {"line", Kw::Line},
        {"tab", Kw::Tab},
        {"page", Kw::Page},
        {"nestcell", Kw::NestCell},
        {"nestrow", Kw::NestRow},
        {"plain", Kw::Plain},
        {"b", Kw::Bold},
        {"i", Kw::Italic},
        {"ulnone", Kw::UnderlineNone},
        {"strike", Kw::Strike},
        {"striked", Kw::Strike},
        {"v", Kw::Hidden},
        {"super", Kw::Super},
        {"sub", Kw::Sub},
        {"nosupersub", Kw::NoSuperSub},
        {"f", Kw::Font},
        {"fs", Kw::FontSize},
        {"cf", Kw::Foreground},
        {"cb", Kw::Background},
        {"highlight", Kw::Background},
        {"chcbpat", Kw::Background},
        {"pard", Kw::Pard},
        {"ql", Kw::AlignLeft},
        {"qc", Kw::AlignCenter},
        {"qr", Kw::AlignRight},
        {"qj", Kw::AlignJustify},
        {"qd", Kw::AlignJustify},
        {"li", Kw::LeftIndent},
        {"lin", Kw::LeftIndent},
        {"ri", Kw::RightIndent},
        {"rin", Kw::RightIndent},
        {"fi", Kw::FirstIndent},
        {"sb", Kw::SpaceBefore},
        {"sa", Kw::SpaceAfter},
        {"tx", Kw::TabPosition},
        {"tqr", Kw::TabRight},
        {"tqc", Kw::TabCenter},
        {"tqdec", Kw::TabDecimal},
        {"tb", Kw::TabBar},
        {"intbl", Kw::InTable},
        {"itap", Kw::TableLevel},
        {"pagebb", Kw::PageBreakBefore},
        {"trowd", Kw::RowDefaults},
        {"cellx", Kw::CellRight},
        {"cell", Kw::Cell},
        {"row", Kw::Row},
        {"trgaph", Kw::RowGap},
        {"trleft", Kw::RowLeft},
        {"trql", Kw::RowAlignLeft},
        {"trqc", Kw::RowAlignCenter},
        {"trqr", Kw::RowAlignRight},
        {"clcbpat", Kw::CellBackground},
        {"brdrnone", Kw::BorderNone},
        {"red", Kw::Red},
        {"green", Kw::Green},
        {"blue", Kw::Blue},
    };
    addWords(m, kUnderlines, Kw::Underline);
    addWords(m, kCellBorderSides, Kw::CellBorderSide);
    addWords(m, kRowBorderSides, Kw::RowBorderSide);
    addWords(m, kParagraphBorderSides, Kw::ParagraphBorderSide);
    for (const auto& symbol : kSymbols) m.emplace(symbol.word, Kw::Symbol);
    // Added last, so a word that is already a keyword keeps its earlier meaning.
    addWords(m, kSkippedDestinations, Kw::SkipDestination);
    return m;
  }();
  return map;
}

// Called only for words that mapped to Kw::Symbol, all of which come from kSymbols; the '?' is
// what any other word would get.
char16_t symbolCharacter(std::string_view word) {
  for (const auto& symbol : kSymbols)
    if (symbol.word == word) return symbol.character;
  return u'?';
}

// Character properties of a group. Fonts and colours are table numbers; -1 is the
// document's default font, colour 0 is "automatic".
struct CharState {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  bool hidden = false;
  int verticalAlign = 0;  // 0 normal, 1 superscript, 2 subscript
  int font = -1;
  int halfPoints = 24;
  int foreground = 0;
  int background = 0;
  bool operator==(const CharState&) const = default;
};

struct TabStop {
  int twips;
  QTextOption::TabType type;
};

enum class Align { Left, Center, Right, Justify };

// Paragraph properties of a group; lengths in twips. Every group starts with a copy of its
// parent's state: the tab stops are an implicitly shared list, so a copy costs nothing
// until a group changes them.
struct ParaState {
  Align alignment = Align::Left;
  int left = 0;
  int right = 0;
  int first = 0;
  int before = 0;
  int after = 0;
  QList<TabStop> tabs;
  QTextOption::TabType nextTabType = QTextOption::LeftTab;
  bool inTable = false;
  bool pageBreakBefore = false;
};

// Where characters go: into the text, into a font name, into a colour entry, or nowhere.
enum class Dest { Text, FontTable, ColorTable, Skip };

struct Group {
  CharState chars;
  ParaState para;
  Dest dest = Dest::Text;
  int unicodeSkip = 1;
};

// A stretch of text in one character format; consecutive characters with equal CharState share a
// run.
struct Run {
  QString text;
  CharState chars;
};

struct Paragraph {
  ParaState para;
  CharState mark;  // the format of the paragraph mark: sets the height of an empty line
  std::vector<Run> runs;
  // Set only for paragraphs outside tables, in endParagraph, from a pending \page or the
  // paragraph's \pagebb.
  bool pageBreak = false;
};

// right is the cell's right boundary in twips; background is a colour table index.
struct CellDef {
  int right = 0;
  int background = 0;
};

// Which kind of border the latest side word named; it decides whether an unknown brdr style word
// turns on row borders.
enum class BorderTarget { None, Cell, Row, Paragraph };

// Copied into each Row when the row ends, so a later \trowd does not change rows already read.
struct RowDef {
  std::vector<CellDef> cells;
  int gap = 0;
  int left = 0;
  Align alignment = Align::Left;
  bool borders = false;
};

struct Cell {
  std::vector<Paragraph> paragraphs;
};

struct Row {
  std::vector<Cell> cells;
  RowDef def;
};

// Limits that keep hostile input from costing more than its size is worth. Deeper nesting
// is counted but not stacked, so "{{{{..." cannot exhaust memory.
constexpr std::size_t kMaxGroupDepth = 4096;
constexpr int kMaxUnicodeSkip = 16;
// Lengths beyond about 60 m are cut to it, so sums and differences of lengths stay exact.
constexpr int kMaxTwips = 1 << 22;
// Tab stops a paragraph keeps; further \tx are ignored.
constexpr qsizetype kMaxTabStops = 64;
// Cells of a row, as many as word processors allow; the text of further cells goes into
// the last one.
constexpr std::size_t kMaxColumns = 63;
// Rows of one table are padded with empty cells up to its widest row. Once the padding would
// outnumber the cells read (and is more than a few), the next row starts a new table, so
// the cells built stay in proportion to the input.
constexpr std::size_t kPaddingAllowance = 64;
// Qt's layout stalls once a document is several million pixels tall, which a few kilobytes
// of the largest spacing or font sizes reach. Beyond this estimated height (about 3 million
// pixels, far more than any real document) paragraphs and rows are read without spacing,
// and with fonts of at most 12 points; their text stays.
constexpr std::int64_t kMaxDocumentHeightTwips = 45'000'000;
// 24 half-points, i.e. 12 points.
constexpr int kFlattenedHalfPoints = 24;

// For example, 5,000,000 twips becomes 4,194,304 (1 << 22), and -5,000,000 becomes -4,194,304.
int clampTwips(int twips) { return std::clamp(twips, -kMaxTwips, kMaxTwips); }

// Used once per input: construct and call run(). It keeps pointers into the RTF bytes and a
// reference to the document, so both must outlive run().
class RtfParser {
 public:
  // The stack starts with one default group, which closeGroup never pops, so top() always has a
  // group to return.
  RtfParser(const QByteArray& rtf, QTextDocument& document)
      : p_(rtf.constData()),
        end_(rtf.constData() + rtf.size()),
        document_(document),
        cursor_(&document),
        bytes_(windows1252Table()) {
    stack_.emplace_back();
  }

  void run() {
    while (p_ < end_) {
      const char c = *p_++;
      switch (c) {
        case '{':
          openGroup();
          break;
        case '}':
          closeGroup();
          break;
        case '\\':
          controlSequence();
          break;
        case '\r':
        case '\n':
          break;
        case '\t':
          // Any content clears groupStart_: \* and destination words only count directly after
          // '{'.
          groupStart_ = false;
          if (!consumeSkip()) character(u'\t');
          break;
        default:
          groupStart_ = false;
          if (static_cast<unsigned char>(c) < 0x20) break;
          if (!consumeSkip()) character(bytes_[static_cast<unsigned char>(c)]);
          break;
      }
    }
    finish();
  }

 private:
  Group& top() { return stack_.back(); }

  bool consumeSkip() {
    if (skipCount_ == 0) return false;
    --skipCount_;
    return true;
  }

  // A new group ends any pending fallback. Beyond kMaxGroupDepth only the count grows: the deeper
  // groups share the top group, so formats set inside them stay in effect after their closing
  // braces.
  void openGroup() {
    skipCount_ = 0;
    groupStart_ = true;
    if (stack_.size() >= kMaxGroupDepth) {
      ++overflowDepth_;
      return;
    }
    stack_.push_back(stack_.back());
  }

  // A font table entry that ends without ';' is committed when its group closes, e.g. {\f1 Arial}.
  void closeGroup() {
    skipCount_ = 0;
    groupStart_ = false;
    if (overflowDepth_ > 0) {
      --overflowDepth_;
      return;
    }
    // An unbalanced closing brace leaves the outermost state in place: reading goes on.
    if (stack_.size() <= 1) return;
    if (top().dest == Dest::FontTable && !fontName_.isEmpty()) commitFont();
    stack_.pop_back();
  }

  // Reads the letters of a word, then an optional '-' (only when a digit follows) and digits.
  // Accumulation stops once the value reaches INT_MAX; before that it is below INT_MAX, so one
  // more step fits in long long, and the result is clamped: \fs99999999999 gives INT_MAX, which
  // FontSize then caps. One space after the word is its delimiter and is swallowed.
  void controlSequence() {
    if (p_ >= end_) return;
    const char c = *p_;
    if (!isLetter(c)) {
      ++p_;
      controlSymbol(c);
      return;
    }
    const char* wordStart = p_;
    while (p_ < end_ && isLetter(*p_)) ++p_;
    std::string_view word(wordStart, static_cast<std::size_t>(p_ - wordStart));
    bool hasParam = false;
    long long param = 0;
    const bool negative = p_ + 1 < end_ && *p_ == '-' && isDigit(p_[1]);
    if (negative) ++p_;
    while (p_ < end_ && isDigit(*p_)) {
      hasParam = true;
      if (param < INT_MAX) param = param * 10 + (*p_ - '0');
      ++p_;
    }
    if (p_ < end_ && *p_ == ' ') ++p_;
    param = std::min<long long>(param, INT_MAX);
    controlWord(word, hasParam, static_cast<int>(negative ? -param : param));
  }

  // \* marks the group as skipped only when it comes right after '{'. \'hh needs two hex digits
  // and counts as one fallback character; of its values, tab is kept and other values below 0x20
  // are dropped.
  void controlSymbol(char c) {
    const bool atGroupStart = groupStart_;
    groupStart_ = false;
    if (c == '*') {
      if (atGroupStart) top().dest = Dest::Skip;
      return;
    }
    if (c == '\'') {
      int value = 0;
      int digits = 0;
      while (digits < 2 && p_ < end_ && hexValue(*p_) >= 0) {
        value = value * 16 + hexValue(*p_);
        ++p_;
        ++digits;
      }
      // A cut-off escape (end of file, or not two hex digits) is dropped.
      if (digits < 2 || consumeSkip()) return;
      if (value == '\t')
        character(u'\t');
      else if (value >= 0x20)
        character(bytes_[static_cast<unsigned char>(value)]);
      return;
    }
    if (consumeSkip()) return;
    switch (c) {
      case '\\':
      case '{':
      case '}':
        character(static_cast<char16_t>(c));
        break;
      case '~':
        character(u'\u00A0');
        break;
      case '-':
        character(u'\u00AD');
        break;
      case '_':
        character(u'\u2011');
        break;
      case '\t':
        character(u'\t');
        break;
      // A backslash before a line end ends the paragraph, as \par does, but only in text.
      case '\r':
      case '\n':
        if (top().dest == Dest::Text) endParagraph();
        break;
      default:
        break;
    }
  }

  void controlWord(std::string_view word, bool hasParam, int param) {
    const bool atGroupStart = groupStart_;
    groupStart_ = false;
    // The data is skipped even in skipped groups and during fallback, since its bytes are not RTF;
    // the count is capped at what is left, so p_ never passes end_.
    if (word == "bin") {
      // Binary data: skipped raw, in every destination.
      if (hasParam && param > 0) p_ += std::min<long long>(param, end_ - p_);
      return;
    }
    if (consumeSkip()) return;
    Group& group = top();
    // In a skipped group only braces and \bin matter.
    if (group.dest == Dest::Skip) return;
    const auto& map = keywords();
    auto found = map.find(word);
    // After a cell or row side word, a style such as \brdrs turns the row's borders on; \brdrw and
    // \brdrcf do not, and after \brdrt (a paragraph side) nothing does.
    if (found == map.end()) {
      // Border styles are many (\brdrs, \brdrdb, \brdrdot, ...); all but width and colour
      // turn the borders of a table row on.
      if (word.size() > 4 && word.substr(0, 4) == "brdr" && word != "brdrw" && word != "brdrcf" &&
          (borderTarget_ == BorderTarget::Cell || borderTarget_ == BorderTarget::Row))
        rowDef_.borders = true;
      return;
    }
    const Kw kw = found->second;
    // A toggle with no parameter or a nonzero one is on: \b turns bold on, \b0 turns it off.
    const bool on = !hasParam || param != 0;

    switch (kw) {
      case Kw::FontTable:
        // Like the colour table below, this only takes effect right after '{'; elsewhere the word
        // is ignored.
        if (atGroupStart) {
          group.dest = Dest::FontTable;
          fontName_.clear();
        }
        return;
      case Kw::ColorTable:
        if (atGroupStart) {
          group.dest = Dest::ColorTable;
          resetColor();
        }
        return;
      case Kw::SkipDestination:
        if (atGroupStart) group.dest = Dest::Skip;
        return;
      default:
        break;
    }

    if (group.dest == Dest::FontTable) {
      if (kw == Kw::Font) {
        if (!fontName_.isEmpty()) commitFont();
        fontNumber_ = hasParam ? param : 0;
      } else if (kw == Kw::Unicode) {
        unicode(param);
      }
      return;
    }
    // Components are clamped to 0-255; an entry that gives none of them stays automatic.
    if (group.dest == Dest::ColorTable) {
      const int component = std::clamp(param, 0, 255);
      if (kw == Kw::Red) red_ = component;
      if (kw == Kw::Green) green_ = component;
      if (kw == Kw::Blue) blue_ = component;
      if (kw == Kw::Red || kw == Kw::Green || kw == Kw::Blue) colorGiven_ = true;
      return;
    }

    CharState& chars = group.chars;
    ParaState& para = group.para;
    switch (kw) {
      case Kw::DefaultFont:
        // Used by charFormat for runs whose font is -1.
        defaultFont_ = param;
        break;
      case Kw::UnicodeSkip:
        group.unicodeSkip = std::clamp(param, 0, kMaxUnicodeSkip);
        break;
      case Kw::Unicode:
        unicode(param);
        break;
      case Kw::PaperWidth:
        // The paper width and margins are only used by tableFormat, to decide whether cell widths
        // are kept as given or as proportions.
        if (param > 0) paperWidth_ = clampTwips(param);
        break;
      case Kw::MarginLeft:
        marginLeft_ = std::clamp(param, 0, kMaxTwips);
        break;
      case Kw::MarginRight:
        marginRight_ = std::clamp(param, 0, kMaxTwips);
        break;
      case Kw::Par:
        endParagraph();
        break;
      case Kw::Sect:
        // A section break ends a paragraph only when text is pending, so "\par\sect" adds no empty
        // line.
        if (!runs_.empty()) endParagraph();
        break;
      case Kw::Line:
        character(u'\u2028');
        break;
      case Kw::Tab:
        character(u'\t');
        break;
      case Kw::Page:
        pageBreak();
        break;
      case Kw::Symbol:
        character(symbolCharacter(word));
        break;
      // Nested table content is kept in the enclosing cell: a tab between nested cells and a line
      // break after each nested row.
      case Kw::NestCell:
        character(u'\t');
        break;
      case Kw::NestRow:
        character(u'\u2028');
        break;
      case Kw::Plain:
        // Resets to the defaults, including font -1, which charFormat reads as the document's
        // default font.
        chars = CharState{};
        break;
      case Kw::Bold:
        chars.bold = on;
        break;
      case Kw::Italic:
        chars.italic = on;
        break;
      case Kw::Underline:
        chars.underline = on;
        break;
      case Kw::UnderlineNone:
        chars.underline = false;
        break;
      case Kw::Strike:
        chars.strike = on;
        break;
      case Kw::Hidden:
        chars.hidden = on;
        break;
      case Kw::Super:
        chars.verticalAlign = 1;
        break;
      case Kw::Sub:
        chars.verticalAlign = 2;
        break;
      case Kw::NoSuperSub:
        chars.verticalAlign = 0;
        break;
      case Kw::Font:
        chars.font = hasParam ? param : 0;
        break;
      case Kw::FontSize:
        // A missing or zero size falls back to 24 half-points; larger sizes are capped at 3276
        // half-points.
        chars.halfPoints = hasParam && param > 0 ? std::min(param, 3276) : 24;
        break;
      case Kw::Foreground:
        // A colour table index; colorAt treats 0, negative and unknown indices as automatic.
        chars.foreground = param;
        break;
      case Kw::Background:
        chars.background = param;
        break;
      case Kw::Pard:
        // Resets every paragraph property, including inTable, so text after a table is outside it
        // only after \pard.
        para = ParaState{};
        break;
      case Kw::AlignLeft:
        para.alignment = Align::Left;
        break;
      case Kw::AlignCenter:
        para.alignment = Align::Center;
        break;
      case Kw::AlignRight:
        para.alignment = Align::Right;
        break;
      case Kw::AlignJustify:
        para.alignment = Align::Justify;
        break;
      case Kw::LeftIndent:
        para.left = clampTwips(param);
        break;
      case Kw::RightIndent:
        para.right = clampTwips(param);
        break;
      case Kw::FirstIndent:
        para.first = clampTwips(param);
        break;
      case Kw::SpaceBefore:
        para.before = clampTwips(param);
        break;
      case Kw::SpaceAfter:
        para.after = clampTwips(param);
        break;
      case Kw::TabPosition:
        // Beyond kMaxTabStops the stop is dropped, but the pending tab kind is still reset.
        if (para.tabs.size() < kMaxTabStops)
          para.tabs.push_back({clampTwips(param), para.nextTabType});
        para.nextTabType = QTextOption::LeftTab;
        break;
      case Kw::TabRight:
        para.nextTabType = QTextOption::RightTab;
        break;
      case Kw::TabCenter:
        para.nextTabType = QTextOption::CenterTab;
        break;
      case Kw::TabDecimal:
        para.nextTabType = QTextOption::DelimiterTab;
        break;
      case Kw::TabBar:
        // A bar tab is read as a plain left tab.
        para.nextTabType = QTextOption::LeftTab;
        break;
      case Kw::InTable:
        para.inTable = on;
        break;
      case Kw::TableLevel:
        // \itap0 leaves the table; any positive level counts as in the table, so nested levels are
        // not kept apart.
        para.inTable = param > 0;
        break;
      case Kw::PageBreakBefore:
        para.pageBreakBefore = on;
        break;
      case Kw::RowDefaults:
        // Starts a new row definition. Rows already ended keep theirs, since endRow copies
        // rowDef_.
        rowDef_ = RowDef{};
        cellDef_ = CellDef{};
        borderTarget_ = BorderTarget::None;
        break;
      case Kw::CellRight:
        // cellDef_ has collected \clcbpat given before this \cellx and is reset afterwards. Beyond
        // kMaxColumns only the last cell's boundary moves; its background stays.
        cellDef_.right = clampTwips(param);
        // Beyond the last column the last cell takes the further ones' place.
        if (rowDef_.cells.size() < kMaxColumns)
          rowDef_.cells.push_back(cellDef_);
        else
          rowDef_.cells.back().right = cellDef_.right;
        cellDef_ = CellDef{};
        break;
      case Kw::Cell:
        endCell();
        break;
      case Kw::Row:
        endRow();
        break;
      case Kw::RowGap:
        rowDef_.gap = std::clamp(param, 0, kMaxTwips);
        break;
      case Kw::RowLeft:
        rowDef_.left = clampTwips(param);
        break;
      case Kw::RowAlignLeft:
        rowDef_.alignment = Align::Left;
        break;
      case Kw::RowAlignCenter:
        rowDef_.alignment = Align::Center;
        break;
      case Kw::RowAlignRight:
        rowDef_.alignment = Align::Right;
        break;
      case Kw::CellBackground:
        cellDef_.background = param;
        break;
      case Kw::CellBorderSide:
        borderTarget_ = BorderTarget::Cell;
        break;
      case Kw::RowBorderSide:
        borderTarget_ = BorderTarget::Row;
        break;
      case Kw::ParagraphBorderSide:
        borderTarget_ = BorderTarget::Paragraph;
        break;
      default:
        break;
    }
  }

  // \uN: N is a signed 16-bit code unit; the next \uc characters are its fallback.
  void unicode(int value) {
    if (value < 0) value += 65536;
    if (value > 0 && value <= 0xFFFF) character(static_cast<char16_t>(value));
    skipCount_ = top().unicodeSkip;
  }

  // In text, hidden characters are dropped. In the font table ';' ends a name. In the colour table
  // ';' ends an entry: "{\colortbl;\red255\green0\blue0;}" gives an automatic colour at index 0
  // and red at 1.
  void character(char16_t c) {
    Group& group = top();
    switch (group.dest) {
      case Dest::Text:
        if (group.chars.hidden) return;
        addToRun(c, group.chars);
        return;
      case Dest::FontTable:
        if (c == u';')
          commitFont();
        else
          fontName_.append(QChar(c));
        return;
      case Dest::ColorTable:
        if (c == u';') {
          colors_.push_back(colorGiven_ ? QColor(red_, green_, blue_) : QColor());
          resetColor();
        }
        return;
      case Dest::Skip:
        return;
    }
  }

  // insertText would turn line ends and U+2029 into new paragraphs, so they become line separators
  // within this one. U+FDD0 and U+FDD1 are the characters Qt's text document uses to mark frame
  // starts and ends, so they are replaced. Each line break adds one line to the height estimate.
  void addToRun(char16_t c, const CharState& chars) {
    // Characters that would change the document's structure stay inside the paragraph.
    if (c == u'\n' || c == u'\r' || c == u'\u2029') c = u'\u2028';
    if (c == 0) return;
    if (c == u'\uFDD0' || c == u'\uFDD1') c = u'\uFFFD';
    // A character whose format differs from the last run's starts a new run.
    if (runs_.empty() || !(runs_.back().chars == chars)) runs_.push_back(Run{QString(), chars});
    runs_.back().text.append(QChar(c));
    if (c == u'\u2028') heightTwips_ += lineHeightTwips(chars.halfPoints);
  }

  // A generous line height: 1.2 times the font size.
  static std::int64_t lineHeightTwips(int halfPoints) { return std::int64_t{halfPoints} * 12; }

  bool overHeightBudget() const { return heightTwips_ > kMaxDocumentHeightTwips; }

  // Names are trimmed. A negative number or a blank name is dropped, and a later entry with the
  // same number replaces the earlier one.
  void commitFont() {
    const QString name = fontName_.trimmed();
    if (fontNumber_ >= 0 && !name.isEmpty()) fonts_.insert(fontNumber_, name);
    fontName_.clear();
  }

  void resetColor() {
    red_ = green_ = blue_ = 0;
    colorGiven_ = false;
  }

  // The paragraph takes the paragraph and mark formats in effect at its end, not at its start. The
  // estimate adds the spacing and one line of the largest font: 12-point text with \sb240\sa120
  // adds 240 + 120 + 24 * 12 = 648 twips. The estimate only grows, so once it passes the budget
  // this and every later paragraph is flattened.
  Paragraph takeParagraph() {
    Paragraph paragraph;
    paragraph.para = top().para;
    paragraph.mark = top().chars;
    paragraph.runs = std::move(runs_);
    runs_.clear();
    int halfPoints = paragraph.mark.halfPoints;
    for (const Run& run : paragraph.runs) halfPoints = std::max(halfPoints, run.chars.halfPoints);
    heightTwips_ +=
        std::int64_t{paragraph.para.before} + paragraph.para.after + lineHeightTwips(halfPoints);
    if (overHeightBudget()) flatten(paragraph);
    return paragraph;
  }

  // Only spacing and font size change; the text and its other formats stay.
  static void flatten(Paragraph& paragraph) {
    paragraph.para.before = 0;
    paragraph.para.after = 0;
    auto flattenChars = [](CharState& chars) {
      chars.halfPoints = std::min(chars.halfPoints, kFlattenedHalfPoints);
    };
    flattenChars(paragraph.mark);
    for (Run& run : paragraph.runs) flattenChars(run.chars);
  }

  // A table paragraph goes into the open cell. Any other paragraph first ends an open row and
  // builds the waiting tables, so the document keeps the order of the input.
  void endParagraph() {
    Paragraph paragraph = takeParagraph();
    if (paragraph.para.inTable) {
      cell_.paragraphs.push_back(std::move(paragraph));
      return;
    }
    finishPendingRow();
    flushTable();
    paragraph.pageBreak = pageBreakPending_ || paragraph.para.pageBreakBefore;
    pageBreakPending_ = false;
    emitParagraph(paragraph);
  }

  // Ignored inside tables. Pending text is ended first, so the break falls before the next
  // paragraph or table, whichever comes first.
  void pageBreak() {
    if (top().para.inTable) return;
    if (!runs_.empty()) endParagraph();
    pageBreakPending_ = true;
  }

  // Takes the text since the last paragraph end even when it is empty, so every cell has at least
  // one paragraph.
  void endCell() {
    cell_.paragraphs.push_back(takeParagraph());
    addCellToRow();
  }

  // A row keeps kMaxColumns cells; the paragraphs of further cells go into its last one.
  void addCellToRow() {
    if (rowCells_.size() < kMaxColumns) {
      rowCells_.push_back(std::move(cell_));
    } else {
      auto& last = rowCells_.back().paragraphs;
      last.insert(last.end(), std::make_move_iterator(cell_.paragraphs.begin()),
                  std::make_move_iterator(cell_.paragraphs.end()));
    }
    cell_ = Cell{};
  }

  // Text or paragraphs without a closing \cell become the row's last cell; a \row with no cells
  // adds nothing. The gap counts twice, as cell padding above and below the text.
  void endRow() {
    if (!runs_.empty()) endCell();
    if (!cell_.paragraphs.empty()) addCellToRow();
    if (rowCells_.empty()) return;
    heightTwips_ += 2 * std::int64_t{rowDef_.gap};
    tableRows_.push_back(Row{std::move(rowCells_), rowDef_});
    if (overHeightBudget()) tableRows_.back().def.gap = 0;
    rowCells_.clear();
  }

  // Cells that no \row closed (a truncated file, or text after a table without \pard).
  void finishPendingRow() {
    if (!rowCells_.empty() || !cell_.paragraphs.empty()) endRow();
  }

  // The order matters: pending text may still end a row, rows must be built into tables, and only
  // then is the last block known.
  void finish() {
    if (!runs_.empty()) endParagraph();
    finishPendingRow();
    flushTable();
    markFreshBlock();
  }

  // A paragraph that Qt keeps without the file giving it (the only one of an empty
  // document, the one before a table at the start, the one after a table at the end)
  // takes the character format in effect, as a written and read again file gives it.
  void markFreshBlock() {
    if (!lastBlockFresh_) return;
    cursor_.movePosition(QTextCursor::End);
    cursor_.setBlockCharFormat(charFormat(top().chars));
  }

  // A font number missing from the table sets no family, so the document's default font applies.
  // The size is halved: 21 half-points give 10.5 points.
  QTextCharFormat charFormat(const CharState& chars) const {
    QTextCharFormat format;
    const int fontNumber = chars.font >= 0 ? chars.font : defaultFont_;
    auto font = fonts_.constFind(fontNumber);
    if (font != fonts_.constEnd()) {
      format.setFontFamilies({*font});
      format.setProperty(kRtfFontNumberProperty, fontNumber);
    }
    format.setFontPointSize(chars.halfPoints / 2.0);
    if (chars.bold) format.setFontWeight(QFont::Bold);
    if (chars.italic) format.setFontItalic(true);
    if (chars.underline) format.setFontUnderline(true);
    if (chars.strike) format.setFontStrikeOut(true);
    if (chars.verticalAlign == 1) format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (chars.verticalAlign == 2) format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (QColor color = colorAt(chars.foreground); color.isValid())
      format.setForeground(QBrush(color));
    if (QColor color = colorAt(chars.background); color.isValid())
      format.setBackground(QBrush(color));
    return format;
  }

  // Index 0 is the table's automatic entry; it, negative indices and indices past the table give
  // an invalid colour, which charFormat leaves unset.
  QColor colorAt(int index) const {
    if (index <= 0 || index >= static_cast<int>(colors_.size())) return {};
    return colors_[static_cast<std::size_t>(index)];
  }

  static Qt::Alignment alignment(Align align) {
    switch (align) {
      case Align::Center:
        return Qt::AlignHCenter;
      case Align::Right:
        return Qt::AlignRight;
      case Align::Justify:
        return Qt::AlignJustify;
      case Align::Left:
        break;
    }
    return Qt::AlignLeft;
  }

  // Zero lengths are left unset, so Qt's defaults stay. A decimal tab aligns on the decimal point
  // of the current locale.
  static QTextBlockFormat blockFormat(const Paragraph& paragraph) {
    const ParaState& para = paragraph.para;
    QTextBlockFormat format;
    format.setAlignment(alignment(para.alignment));
    if (para.left != 0) format.setLeftMargin(twipsToPixels(para.left));
    if (para.right != 0) format.setRightMargin(twipsToPixels(para.right));
    if (para.first != 0) format.setTextIndent(twipsToPixels(para.first));
    if (para.before != 0) format.setTopMargin(twipsToPixels(para.before));
    if (para.after != 0) format.setBottomMargin(twipsToPixels(para.after));
    if (!para.tabs.empty()) {
      QList<QTextOption::Tab> tabs;
      tabs.reserve(static_cast<qsizetype>(para.tabs.size()));
      for (const TabStop& tab : para.tabs) {
        QChar delimiter;
        if (tab.type == QTextOption::DelimiterTab) delimiter = QLocale().decimalPoint().at(0);
        tabs.append(QTextOption::Tab(twipsToPixels(tab.twips), tab.type, delimiter));
      }
      format.setTabPositions(tabs);
    }
    if (paragraph.pageBreak) format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return format;
  }

  void insertRuns(QTextCursor& cursor, const Paragraph& paragraph) {
    for (const Run& run : paragraph.runs) cursor.insertText(run.text, charFormat(run.chars));
  }

  // The first paragraph reuses the empty block the cleared document already has, or the one after
  // a table; inserting a new block there would leave an empty line.
  void emitParagraph(const Paragraph& paragraph) {
    cursor_.movePosition(QTextCursor::End);
    const QTextBlockFormat format = blockFormat(paragraph);
    const QTextCharFormat mark = charFormat(paragraph.mark);
    if (lastBlockFresh_) {
      cursor_.setBlockFormat(format);
      cursor_.setBlockCharFormat(mark);
      lastBlockFresh_ = false;
    } else {
      cursor_.insertBlock(format, mark);
    }
    insertRuns(cursor_, paragraph);
  }

  // Widths are set only when the definition has a boundary for every column; otherwise Qt sizes
  // the columns. With \trleft0\cellx2000\cellx5000 and a text width of 8640 twips, the columns are
  // fixed at 2000 and 3000 twips; with \cellx4000\cellx16000 the total 16000 exceeds 8640, so they
  // become 25% and 75%. previous keeps the largest boundary, so a boundary out of order gives a
  // width of zero or less, which leaves that column's width to Qt.
  QTextTableFormat tableFormat(const RowDef& def, int columns) const {
    QTextTableFormat format;
    format.setCellSpacing(0);
    format.setCellPadding(twipsToPixels(def.gap));
    format.setBorderCollapse(true);
    format.setBorder(def.borders ? 1 : 0);
    format.setBorderStyle(def.borders ? QTextFrameFormat::BorderStyle_Solid
                                      : QTextFrameFormat::BorderStyle_None);
    format.setAlignment(alignment(def.alignment));
    if (static_cast<int>(def.cells.size()) < columns) return format;
    QList<QTextLength> widths;
    // In 64 bits: the boundaries are clamped, but a file may still give them in any order.
    std::int64_t previous = def.left;
    const std::int64_t total =
        std::int64_t{def.cells[static_cast<std::size_t>(columns) - 1].right} - def.left;
    // Some writers give cell boundaries far beyond the paper: keep their proportions then.
    const std::int64_t textWidth = std::int64_t{paperWidth_} - marginLeft_ - marginRight_;
    const bool proportional = total > textWidth;
    for (int i = 0; i < columns; ++i) {
      const std::int64_t right = def.cells[static_cast<std::size_t>(i)].right;
      const std::int64_t width = right - previous;
      previous = std::max(previous, right);
      if (width <= 0 || total <= 0)
        widths.append(QTextLength());
      else if (proportional)
        widths.append(QTextLength(QTextLength::PercentageLength,
                                  100.0 * static_cast<double>(width) / static_cast<double>(total)));
      else
        widths.append(
            QTextLength(QTextLength::FixedLength, static_cast<double>(width) / kTwipsPerPixel));
    }
    format.setColumnWidthConstraints(widths);
    return format;
  }

  // A table is built once all its rows are read: adding rows one by one would make Qt
  // recount the cells after every row.
  void flushTable() {
    // Splits the waiting rows into consecutive tables and builds each in turn.
    for (std::size_t begin = 0; begin < tableRows_.size();) {
      const std::size_t end = tableEnd(begin);
      insertTable(begin, end);
      begin = end;
    }
    tableRows_.clear();
  }

  // The end of the table whose first row is tableRows_[begin]: the rows after it join as
  // long as the empty cells that pad them to the widest row stay few.
  std::size_t tableEnd(std::size_t begin) const {
    std::size_t columns = 0;
    std::size_t cells = 0;
    std::size_t end = begin;
    for (; end < tableRows_.size(); ++end) {
      const std::size_t rowCells = tableRows_[end].cells.size();
      const std::size_t newColumns = std::max(columns, rowCells);
      const std::size_t newCells = cells + rowCells;
      const std::size_t padding = (end - begin + 1) * newColumns - newCells;
      if (end > begin && padding > kPaddingAllowance && padding > newCells) break;
      columns = newColumns;
      cells = newCells;
    }
    return end;
  }

  // Builds the rows [begin, end) of tableRows_ as one table.
  void insertTable(std::size_t begin, std::size_t end) {
    std::size_t columns = 0;
    const Row* widest = nullptr;
    for (std::size_t r = begin; r < end; ++r) {
      if (tableRows_[r].cells.size() > columns) {
        columns = tableRows_[r].cells.size();
        widest = &tableRows_[r];
      }
    }
    QTextTableFormat format = tableFormat(widest->def, static_cast<int>(columns));
    if (pageBreakPending_) format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    pageBreakPending_ = false;

    QTextCursor cursor(&document_);
    cursor.movePosition(QTextCursor::End);
    // Qt keeps a paragraph before every table; use the one before the fresh last
    // paragraph rather than leave an empty line.
    if (lastBlockFresh_) {
      const int start = document_.lastBlock().position();
      if (start > 0 && document_.characterAt(start - 1) == QChar::ParagraphSeparator)
        cursor.deletePreviousChar();
      else
        markFreshBlock();
    }
    QTextTable* table =
        cursor.insertTable(static_cast<int>(end - begin), static_cast<int>(columns), format);
    // The first paragraph of each cell reuses the empty block Qt creates in it; the others are
    // inserted after it.
    for (std::size_t r = begin; r < end; ++r) {
      const Row& row = tableRows_[r];
      for (std::size_t c = 0; c < row.cells.size(); ++c) {
        QTextTableCell cell = table->cellAt(static_cast<int>(r - begin), static_cast<int>(c));
        QTextCursor cellCursor = cell.firstCursorPosition();
        bool first = true;
        for (const Paragraph& paragraph : row.cells[c].paragraphs) {
          if (first) {
            cellCursor.setBlockFormat(blockFormat(paragraph));
            cellCursor.setBlockCharFormat(charFormat(paragraph.mark));
            first = false;
          } else {
            cellCursor.insertBlock(blockFormat(paragraph), charFormat(paragraph.mark));
          }
          insertRuns(cellCursor, paragraph);
        }
        // The cell's format is also its first paragraph's mark format: set it last.
        if (c < row.def.cells.size()) {
          if (QColor color = colorAt(row.def.cells[c].background); color.isValid()) {
            QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            cellFormat.setBackground(QBrush(color));
            cell.setFormat(cellFormat);
          }
        }
      }
    }
    // Qt keeps an empty block after the table; the next paragraph or table reuses it.
    lastBlockFresh_ = true;
  }

  // ASCII only: control words consist of ASCII letters.
  static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // p_ is the read position and only moves forward; it is checked against end_ before every read.
  const char* p_;
  const char* end_;
  QTextDocument& document_;
  QTextCursor cursor_;
  const std::array<char16_t, 256>& bytes_;

  std::vector<Group> stack_;
  // Groups opened beyond kMaxGroupDepth and not yet closed; closing braces count these down before
  // popping the stack.
  std::size_t overflowDepth_ = 0;
  // True right after '{' until anything else is read.
  bool groupStart_ = false;
  int skipCount_ = 0;

  QHash<int, QString> fonts_;
  int defaultFont_ = -1;
  int fontNumber_ = -1;
  QString fontName_;
  std::vector<QColor> colors_;
  int red_ = 0;
  int green_ = 0;
  int blue_ = 0;
  bool colorGiven_ = false;
  // Used when the file gives no \paperw, \margl or \margr.
  int paperWidth_ = 12240;
  int marginLeft_ = 1800;
  int marginRight_ = 1800;

  std::vector<Run> runs_;         // the paragraph being read
  std::int64_t heightTwips_ = 0;  // the estimated height of what has been read
  bool pageBreakPending_ = false;
  bool lastBlockFresh_ = true;  // the document's last paragraph is still unused

  // rowDef_ is the definition being read and cellDef_ the attributes of the next \cellx; cell_
  // holds the open cell's paragraphs, rowCells_ the open row's finished cells, and tableRows_ the
  // rows waiting for flushTable.
  RowDef rowDef_;
  CellDef cellDef_;
  BorderTarget borderTarget_ = BorderTarget::None;
  Cell cell_;
  std::vector<Cell> rowCells_;
  std::vector<Row> tableRows_;
};

bool looksLikeRtf(const QByteArray& data) {
  qsizetype i = 0;
  if (data.startsWith("\xEF\xBB\xBF")) i = 3;
  while (i < data.size() &&
         (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
    ++i;
  const QByteArrayView rest = QByteArrayView(data).sliced(i);
  return rest.startsWith("{\\rtf") || rest.startsWith("{\\urtf");
}

// Decodes as UTF-8 when that is valid, otherwise byte by byte as Windows-1252. CRLF is replaced
// before lone CR, so "\r\n" becomes one '\n', not two.
QString plainText(const QByteArray& data) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(data);
  if (utf8.hasError()) {
    const auto& table = windows1252Table();
    text.clear();
    text.reserve(data.size());
    for (char c : data) text.append(QChar(table[static_cast<unsigned char>(c)]));
  }
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

// Undo is off while loading, so the content does not fill the undo stack, and restored afterwards.
// Plain text replaces the content directly.
void readRtf(const QByteArray& rtf, QTextDocument& document) {
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  if (!looksLikeRtf(rtf)) {
    document.setPlainText(plainText(rtf));
  } else {
    document.clear();
    QTextCursor batch(&document);
    // One edit block for the whole reading, so the document reports its change once instead of
    // after every insertion.
    batch.beginEditBlock();
    RtfParser(rtf, document).run();
    batch.endEditBlock();
  }
  document.setUndoRedoEnabled(undo);
}

}  // namespace tallymoor
