#include "indexing/word_extraction.h"

#include <algorithm>
#include <cstring>

#include "commands/run_command.h"
#include "common/bytes.h"
#include "common/lines.h"
#include "common/records.h"
#include "common/scratch_file.h"
#include "common/side_task.h"
#include "common/word_records.h"
#include "platform/ascii_case.h"
#include "steps/sort_file.h"

namespace textpair {

namespace {

constexpr std::size_t kMinWordBytes = 3;
constexpr std::size_t npos = std::string_view::npos;

// A line held whole, with the reads a PagedLine answers: the scan below is
// written once for both.
class WholeLine {
 public:
  explicit WholeLine(std::string_view s) : s_(s) {}
  std::size_t size() const { return s_.size(); }
  char operator[](std::size_t i) const { return s_[i]; }
  std::size_t find(char c, std::size_t from = 0) const { return s_.find(c, from); }
  std::size_t find(std::string_view needle, std::size_t from = 0) const { return s_.find(needle, from); }
  std::size_t find_nocase(std::string_view needle) const { return textpair::find_nocase(s_, needle); }
  std::size_t rfind(char c, std::size_t from) const { return s_.rfind(c, from); }
  std::string_view view() const { return s_; }

 private:
  std::string_view s_;
};

// A word is copied whole from a line held whole. From a paged line only the
// bytes its record keeps are copied: the numbering cuts every word to that.
void copy_word(const WholeLine& line, std::size_t from, std::size_t n, std::string& word) {
  word.assign(line.view().substr(from, n));
}
void copy_word(const PagedLine& line, std::size_t from, std::size_t n, std::string& word) {
  word.clear();
  line.append(from, std::min(n, kMaxFieldBytes), word);
}

// The number that starts at byte `from`, as read_number reads it.
long long number_at(const WholeLine& line, std::size_t from) { return read_number(line.view().substr(from)); }

// The same from a paged line: blanks, sign, digits and fraction are copied
// without what cannot change the number (blanks and tabs in front, leading
// zeros, digits past the precision read_number keeps), so the copy stays
// small however long the line.
long long number_at(const PagedLine& line, std::size_t from) {
  constexpr std::size_t kWholeDigits = 40;     // more reads as the largest number anyway
  constexpr std::size_t kFractionDigits = 64;  // more are below the precision
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::string copy;
  std::size_t i = from;
  const std::size_t n = line.size();
  while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i < n && (line[i] == '+' || line[i] == '-')) copy += line[i++];
  while (i < n && line[i] == '0' && i + 1 < n && digit(line[i + 1])) ++i;
  for (std::size_t d = 0; i < n && digit(line[i]); ++i) {
    if (d++ < kWholeDigits) copy += line[i];
  }
  if (i < n && line[i] == '.') {
    copy += line[i++];
    for (std::size_t d = 0; i < n && digit(line[i]) && d < kFractionDigits; ++i, ++d) copy += line[i];
  }
  return read_number(copy);
}

// A tag: 1-based positions of its "<" and of its ">" (of the line's last
// byte when the tag is still open there).
struct Tag {
  std::size_t open;
  std::size_t close;
};

// The line's tags in order, found as the walk reaches them, so a line of
// any length holds no list of them. A line that begins inside a tag carried
// from the line before has that tag first, up to its first ">".
template <class Line>
class TagWalk {
 public:
  // `carried_close`: the 1-based place of the line's first ">" when a tag
  // is carried into the line, else 0.
  TagWalk(const Line& line, std::size_t carried_close) : line_(line) {
    if (carried_close != 0) {
      tag_ = {1, carried_close};
      have_ = true;
      from_ = carried_close;
    } else {
      advance();
    }
  }
  bool have() const { return have_; }
  const Tag& tag() const { return tag_; }
  void advance() {
    have_ = false;
    if (done_ || from_ >= line_.size()) return;
    const std::size_t o = line_.find('<', from_);
    if (o == npos) {
      done_ = true;
      return;
    }
    const std::size_t c = line_.find('>', o + 1);
    have_ = true;
    if (c == npos) {
      tag_ = {o + 1, line_.size()};
      left_open_ = done_ = true;
    } else {
      tag_ = {o + 1, c + 1};
      from_ = c + 1;
    }
  }
  // Walks to the end: whether the line's last tag is still open there.
  bool ends_open() {
    while (have_) advance();
    return left_open_;
  }

 private:
  const Line& line_;
  Tag tag_{0, 0};
  std::size_t from_ = 0;
  bool have_ = false;
  bool done_ = false;
  bool left_open_ = false;
};

template <class Line>
std::size_t first_of(const Line& line, char c) {
  std::size_t p = line.find(c);
  return p == npos ? 0 : p + 1;
}

template <class Line>
std::size_t first_of(const Line& line, std::string_view needle) {
  std::size_t p = line.find(needle);
  return p == npos ? 0 : p + 1;
}

// The same in any letter case; `needle` is in lower case.
template <class Line>
std::size_t first_of_nocase(const Line& line, std::string_view needle) {
  std::size_t p = line.find_nocase(needle);
  return p == npos ? 0 : p + 1;
}

// Whether the keyword at `s` (1-based, 0 = absent) stands in a tag: the line
// has a "<" before it, and the "<" found by searching from s - 1, then s - 2
// and so on, is right before the keyword or separated from it by blanks only.
// A search from s - 1 that finds a "<" after the keyword fails the test.
// `lt`: the line's first "<" (1-based, 0 = none), looked for at the first
// test that needs it (kNotLookedFor until then) and kept for the others.
constexpr std::size_t kNotLookedFor = npos;
template <class Line>
bool keyword_in_tag(const Line& line, std::size_t& lt, std::size_t s) {
  if (s == 0) return false;
  if (lt == kNotLookedFor) lt = first_of(line, '<');
  if (lt == 0 || lt >= s) return false;
  std::size_t q = line.find('<', s - 2);  // 0-based index of position s - 1
  if (q == npos) q = line.rfind('<', s - 3);
  q += 1;
  if (q == s - 1) return true;
  if (q > s - 1) return false;
  for (std::size_t i = q + 1; i < s; ++i) {
    if (line[i - 1] != ' ') return false;
  }
  return true;
}

// Drops an opening and a closing double quote and turns the others into
// apostrophes; the column moves with a dropped opening quote.
template <class Line>
void add_candidate(const Line& line, std::size_t from, std::size_t to, std::size_t scan_pos, CutWord& cut,
                   const OnWord& on_word) {
  if (to < from) return;
  std::size_t at = from - 1;
  std::size_t n = to - from + 1;
  std::size_t column = from;
  if (n > 0 && line[at] == '"') {
    ++at;
    --n;
    ++column;
  }
  if (n > 0 && line[at + n - 1] == '"') --n;
  if (n < kMinWordBytes) return;
  cut.scan_pos = scan_pos;
  cut.column = column;
  copy_word(line, at, n, cut.word);
  std::replace(cut.word.begin(), cut.word.end(), '"', '\'');
  on_word(cut);
}

// One kind of block (script or style): the opening test runs while the block
// is neither opened nor closed, the closing test while it is open, the
// opening line included. False while the line belongs to the block; the
// closing line still belongs to it and ends it.
template <class Line>
bool outside_block(bool& opened, bool& closed, bool may_open, const Line& line, std::size_t& lt, std::size_t open_at,
                   std::size_t close_at) {
  if (!opened && !closed && may_open && keyword_in_tag(line, lt, open_at)) opened = true;
  if (opened && !closed && keyword_in_tag(line, lt, close_at)) closed = true;
  if (!opened) return true;
  if (closed) opened = closed = false;
  return false;
}

// Script tags are found as written, style tags in any letter case; a line
// with an inline style attribute never opens a style block.
template <class Line>
bool outside_blocks(const Line& line, ScanState& st) {
  // The first "<" is looked for once at most, for the four keyword tests.
  std::size_t lt = kNotLookedFor;
  if (!outside_block(st.script_opened, st.script_closed, true, line, lt, first_of(line, "script"),
                     first_of(line, "/script"))) {
    return false;
  }
  const bool may_open_style = line.find("style=") == npos;
  return outside_block(st.style_opened, st.style_closed, may_open_style, line, lt, first_of_nocase(line, "style"),
                       first_of_nocase(line, "/style"));
}

// Numbered link lines (a link target numbered above 2000) and look_at: lines
// in front of a link are not indexed. `href`: the line's first "href="
// (1-based, 0 = none).
template <class Line>
bool is_link_line(const Line& line, std::size_t href) {
  std::size_t h = href;
  std::size_t skip = 7;
  if (h == 0) {
    h = first_of_nocase(line, "href =");
    skip = 8;
  }
  if (h != 0) {
    std::size_t from = h + skip;  // 1-based
    if (from <= line.size() && number_at(line, from - 1) > 2000) return true;
  }
  std::size_t a = first_of_nocase(line, "look_at:");
  return a >= 1 && a < h;
}

// Cuts the words between tags and blanks; the cases are tested at every
// position outside a tag's inside, with O, C, B and P the last tag start,
// the last tag end, the last blank and the blank before it. A blank counts
// outside tags only (a tag's "<" and its end included). `href`: the
// line's first "href=", as is_link_line takes it.
template <class Line>
void cut_words(const Line& line, TagWalk<Line>& tags, std::size_t href, const OnWord& on_word) {
  CutWord cut;
  const std::size_t len = line.size();
  std::size_t o = 0, cl = 0, b = 0, p = 0;
  for (std::size_t c = 1; c <= len; ++c) {
    while (tags.have() && tags.tag().close < c) tags.advance();
    const bool in_tag = tags.have();
    const Tag tag = in_tag ? tags.tag() : Tag{0, 0};
    if (in_tag && tag.open < c && c < tag.close) {
      c = tag.close - 1;  // on to the tag's end
      continue;
    }
    const bool starts = in_tag && tag.open == c;
    const bool ends = in_tag && tag.close == c;
    const bool blank = line[c - 1] == ' ' && !(in_tag && tag.open <= c);
    // Nothing changes at a position that is none of these.
    if (!starts && !ends && !blank && c != len) continue;
    if (starts) o = c;
    // A "<" at the line's last byte opens a tag that goes on in a later line:
    // the text before it is cut as before any other tag, and only then does
    // the tag count as ended here.
    const bool open_at_end = starts && ends;
    if (ends && !open_at_end) cl = c;
    if (blank) {
      b = c;
      if (p < c && o == 0 && cl == 0) {
        add_candidate(line, p + 1, c - 1, c, cut, on_word);
      } else if (o < c && cl < c && o < cl && p < o) {
        add_candidate(line, cl + 1, c - 1, c, cut, on_word);
      } else if (p < c && o < cl && cl < p) {
        add_candidate(line, p + 1, c - 1, c, cut, on_word);
      }
    }
    if (starts) {
      if (cl < o && p < cl && b < cl) {
        // Text right after a link tag is the link's address: the rest of
        // the line is left out.
        if (href >= 1 && href < cl) return;
        add_candidate(line, cl + 1, c - 1, c, cut, on_word);
      } else if (cl < b && b < o) {
        add_candidate(line, b + 1, c - 1, c, cut, on_word);
      } else if (cl == 0 && b == 0 && c > 1) {
        // Text at the start of the line that runs straight into a tag.
        add_candidate(line, 1, c - 1, c, cut, on_word);
      }
    }
    if (open_at_end) cl = c;
    if (c == len) {
      if (b < o && o < cl) {
        add_candidate(line, cl + 1, len, c, cut, on_word);
      } else if (cl < b && b < len) {
        add_candidate(line, b + 1, len, c, cut, on_word);
      } else if (o == 0 && cl == 0 && b == 0 && p == 0) {
        add_candidate(line, 1, len, c, cut, on_word);
      }
    }
    if (blank) p = c;
  }
}

// The scan of one line, held whole or paged.
template <class Line>
bool scan_any_line(const Line& line, ScanState& state, const OnWord& on_word) {
  if (!outside_blocks(line, state)) return false;
  const std::size_t href = first_of_nocase(line, "href=");
  if (is_link_line(line, href)) return false;
  // A line inside a tag opened on an earlier line, or one that only opens
  // a tag, has no text.
  const std::size_t gt = first_of(line, '>');
  const bool carried = state.open_tag_carry;
  if (carried && gt == 0) return false;
  if (!carried && gt == 0 && line.size() > 0 && line[0] == '<') {
    state.open_tag_carry = true;
    return false;
  }
  TagWalk<Line> tags(line, carried ? gt : 0);
  cut_words(line, tags, href, on_word);
  state.open_tag_carry = tags.ends_open();
  return true;
}

}  // namespace

bool scan_line(std::string_view line, ScanState& state, std::vector<CutWord>& words) {
  words.clear();
  return scan_line(line, state, [&](const CutWord& w) { words.push_back(w); });
}

bool scan_line(std::string_view line, ScanState& state, const OnWord& on_word) {
  return scan_any_line(WholeLine(line), state, on_word);
}

bool scan_paged_line(const PagedLine& line, ScanState& state, const OnWord& on_word) {
  return scan_any_line(line, state, on_word);
}

namespace {

// The cutting hands its finds to the numbering as entries, one a line: a
// page's name, then for each line with words its number and length, then
// each word with its column and key.
constexpr char kPageEntry = 'P';
constexpr char kLineEntry = 'L';
constexpr char kWordEntry = 'W';
constexpr std::size_t kEntryNumberBytes = sizeof(std::uint64_t);

void put_entry_number(std::string& entry, std::uint64_t value) {
  char bytes[kEntryNumberBytes];
  std::memcpy(bytes, &value, kEntryNumberBytes);
  entry.append(bytes, kEntryNumberBytes);
}

std::uint64_t entry_number(std::string_view entry, std::size_t at) {
  std::uint64_t value = 0;
  std::memcpy(&value, entry.data() + at, kEntryNumberBytes);
  return value;
}

// Reads the listed pages and cuts their words into entries. A line of up
// to `long_line` bytes is scanned in the reader's buffer; a longer one is
// passed over in pieces to learn its length, then scanned in place.
void cut_listed_pages(const std::string& listing, IoFailures& failures, const LineSink& put, std::size_t long_line) {
  LineReader names(listing, failures);
  ScanState state;
  std::string name, entry, line_entry;
  std::uint64_t line_size = 0;
  while (names.next(name)) {
    const std::string page = lower_ascii(name);
    if (page.find(".htm") == std::string::npos) continue;
    state.start_page();
    entry.assign(1, kPageEntry);
    entry += page;
    put(entry);
    LineReader in(page, failures);
    std::uint64_t line_no = 0;
    bool line_put = false;
    // Each word goes out as it is cut: a line of any length holds no list of its words.
    const OnWord cut = [&](const CutWord& w) {
      // A record field holds at most kMaxFieldBytes bytes when it is read;
      // the word and its key are cut to that here, before they are sorted.
      const std::string_view word = std::string_view(w.word).substr(0, kMaxFieldBytes);
      const std::size_t n = word.size();
      entry.resize(1 + kEntryNumberBytes + 2 * n);
      char* const at = entry.data();
      at[0] = kWordEntry;
      const std::uint64_t column = w.column;
      std::memcpy(at + 1, &column, kEntryNumberBytes);
      char* const word_at = at + 1 + kEntryNumberBytes;
      for (std::size_t i = 0; i < n; ++i) {
        word_at[i] = word[i];
        word_at[n + i] = ascii_lower(word[i]);
      }
      if (contains(std::string_view(word_at + n, n), "&nbsp;")) return;
      if (!line_put) {
        line_entry.assign(1, kLineEntry);
        put_entry_number(line_entry, line_no);
        put_entry_number(line_entry, line_size);
        put(line_entry);
        line_put = true;
      }
      put(entry);
    };
    std::string_view piece;  // in the reader's buffer
    bool ends = false;
    for (;;) {
      const std::uint64_t line_at = in.offset();
      if (!in.next_piece(piece, ends, long_line)) break;
      ++line_no;
      line_put = false;
      line_size = piece.size();
      if (ends) {
        scan_line(piece, state, cut);
        continue;
      }
      while (!ends && in.next_piece(piece, ends, long_line)) line_size += piece.size();
      const PagedLine line(page, line_at, static_cast<std::size_t>(line_size), failures, long_line);
      scan_paged_line(line, state, cut);
    }
  }
}

}  // namespace

std::uint64_t extract_listed_pages(const std::string& listing, ExternalSorter& sorter, IoFailures& failures,
                                   TextPlaceWriter* text, std::size_t long_line) {
  std::string page, line_number, record;
  std::uint64_t line_no = 0, line_size = 0;
  std::uint64_t words = 0;
  // The numbering: each word gets its ordinal, its keyed record and its place.
  const LineSink number = [&](std::string_view entry) {
    switch (entry.front()) {
      case kPageEntry: page.assign(entry.substr(1)); break;
      case kLineEntry:
        line_no = entry_number(entry, 1);
        line_size = entry_number(entry, 1 + kEntryNumberBytes);
        line_number = line_field(static_cast<std::size_t>(line_no));
        break;
      default: {
        const std::size_t column = static_cast<std::size_t>(entry_number(entry, 1));
        entry.remove_prefix(1 + kEntryNumberBytes);
        const std::string_view word = entry.substr(0, entry.size() / 2);
        const std::string_view key = entry.substr(entry.size() / 2);
        append_keyed_record(record, {.key = key, .page = page, .word = word, .line = line_no, .ordinal = words++});
        sorter.add(record);
        if (text != nullptr) text->add(page, line_number, column_field(column, line_size), word);
      }
    }
  };
  // The pages are read and cut beside the numbering, with a failure record
  // of their own.
  IoFailures read_failures;
  produce_beside([&](const LineSink& put) { cut_listed_pages(listing, read_failures, put, long_line); }, number);
  failures.note_all(read_failures);
  return words;
}

Flow extract_words(Context& ctx) {
  run_command(ctx.console, ctx.state.failures, "dir /b > dir_01.txt");
  run_command(ctx.console, ctx.state.failures, "del /q *.txt");
  run_command(ctx.console, ctx.state.failures, "dir /b page_*.htm > dir_02.txt");
  clear_sort_pieces(ctx.console, ctx.state.failures);
  // Pieces of 4 MiB, each sorted and written out beside the extraction
  // while the next one fills, still in the processor's cache: the two take
  // the memory one piece of 8 MiB took. The word lists read up to 128 of
  // them at once (a 64 KiB buffer each): those of some 7 million words are
  // not merged first.
  ExternalSorter sorter("wrd_01_01.txt", "wrd_01_02.txt", ctx.state.failures,
                        {.piece_bytes = std::size_t{4} << 20, .fan_in = 128, .beside = true}, 0, kKeyedPieces);
  TextPlaceWriter text;
  text.create(kTextOrderWords);
  extract_listed_pages("dir_02.txt", sorter, ctx.state.failures, &text);
  ctx.state.failures.note(text.close());
  return sorter.settle(ctx.console, sorter.finish_pieces());
}

}  // namespace textpair
