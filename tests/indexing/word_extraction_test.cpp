#include "indexing/word_extraction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/lines.h"
#include "common/paged_line.h"
#include "common/records.h"
#include "common/word_records.h"
#include "platform/fault_seam.h"
#include "test_util/fail_from.h"
#include "test_util/piped_console.h"
#include "test_util/site_files.h"
#include "test_util/work_folder.h"

namespace textpair {
namespace {

using testing::crlf;
using testing::read_file;
using testing::write_file;

struct PageCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> want;
};

// Scans the lines as one page and shows each line's result: "-" for a
// skipped line, otherwise "word column scan_pos" per word, joined by "|".
std::vector<std::string> scan_page(const std::vector<std::string>& lines, ScanState state = {}) {
  std::vector<std::string> out;
  std::vector<CutWord> words;
  for (const std::string& line : lines) {
    if (!scan_line(line, state, words)) {
      out.push_back("-");
      continue;
    }
    std::string shown;
    for (const CutWord& w : words) {
      if (!shown.empty()) shown += "|";
      shown += w.word + " " + std::to_string(w.column) + " " + std::to_string(w.scan_pos);
    }
    out.push_back(shown);
  }
  return out;
}

TEST(ScanLine, CutsWordsBetweenTagsAndBlanks) {
  const PageCase cases[] = {
      {"column line", {" <br>Hello world."}, {"Hello 6 11|world. 12 17"}},
      {"title line", {"compare.htm"}, {"compare.htm 1 11"}},
      {"tag only", {"<HTML>"}, {""}},
      {"short words dropped", {" <br>a of 12 the"}, {"the 14 16"}},
      {"two-byte character and a letter", {" <br>\xc3\xa9x \xc3\xa9"}, {"\xc3\xa9x 6 9"}},
      {"quoted word", {" <br>\"quoted\" word"}, {"quoted 7 14|word 15 18"}},
      {"inner quote", {" <br>it\"s \"x\""}, {"it's 6 10"}},
      {"text between tags", {"<p style=\"color:red\">text here</p>"}, {"text 22 26|here 27 31"}},
      {"link text cut word by word",
       {" <br>Visit <a href=\"x\">our site</a> now"},
       {"Visit 6 11|our 24 27|site 28 32|now 37 39"}},
      {"link address abandons the line",
       {"<br> <a href=\"http://www.textpair.example\">http://www.textpair.example</a> more"},
       {""}},
      {"entity kept here", {" <br>&nbsp;&nbsp;"}, {"&nbsp;&nbsp; 6 17"}},
      {"text running into a tag at line start", {"Hello<br>there"}, {"Hello 1 6|there 10 14"}},
  };
  for (const PageCase& c : cases) EXPECT_EQ(scan_page(c.lines), c.want) << c.name;
}

TEST(ScanLine, LeavesOutBlocksAndLinkLines) {
  const PageCase cases[] = {
      {"script block", {"<script>", "var abc = 1;", "</script>", " <br>after"}, {"-", "-", "-", "after 6 10"}},
      {"script on one line", {"<script>run()</script>", " <br>after"}, {"-", "after 6 10"}},
      {"blank between < and script", {"< script>", "abc def", "</script>"}, {"-", "-", "-"}},
      {"upper-case script is text", {"<SCRIPT>", "var abc"}, {"", "var 1 4|abc 5 7"}},
      {"< after the keyword fails the test", {"<  script <b>", "abc"}, {"", "abc 1 3"}},
      {"keyword after a closed tag", {"<b>script here</b>"}, {"script 4 10|here 11 15"}},
      {"upper-case style block",
       {"<STYLE>", "body {color:red}", "</STYLE>", " <br>after"},
       {"-", "-", "-", "after 6 10"}},
      {"style attribute opens no block", {"<p style=\"x\">", "body text"}, {"", "body 1 5|text 6 9"}},
      {"numbered link above 2000", {" <br>see more <a href=\"#2001\">x</a>"}, {"-"}},
      {"numbered link of 2000", {" <br>see more <a href=\"#2000\">x</a>"}, {"see 6 9|more 10 14"}},
      {"numbered link with a blank", {" <br>see more <a href =\"#2001\">x</a>"}, {"-"}},
      {"look_at: before a link", {" <br>look_at: <a href=\"x\">abc</a>"}, {"-"}},
      {"look_at: without a link", {" <br>look_at: abc"}, {"look_at: 6 14|abc 15 17"}},
  };
  for (const PageCase& c : cases) EXPECT_EQ(scan_page(c.lines), c.want) << c.name;
}

TEST(ScanLine, CarriesOpenTagsAcrossLines) {
  const PageCase cases[] = {
      {"tag over three lines",
       {" <br>one <span", "class=x", "id=y>two three"},
       {"one 6 9", "-", "two 6 9|three 10 14"}},
      {"line that only opens a tag", {"<div class=x", "y=1>abc"}, {"-", "abc 5 7"}},
      {"< as the last byte", {" <br>foo bar<", "x>abc"}, {"foo 6 9|bar 10 13", "abc 3 5"}},
  };
  for (const PageCase& c : cases) EXPECT_EQ(scan_page(c.lines), c.want) << c.name;
}

TEST(ScanLine, CarryOutlivesThePageButBlocksDoNot) {
  ScanState state;
  std::vector<CutWord> words;
  EXPECT_FALSE(scan_line("<script>", state, words));
  state.start_page();
  EXPECT_TRUE(scan_line(" <br>open <i", state, words));
  EXPECT_TRUE(state.open_tag_carry);
  state.start_page();
  EXPECT_EQ(scan_page({"x>word", "<b>more"}, state), (std::vector<std::string>{"word 3 6", "more 4 7"}));
}

// A number as a link target may give it: blanks or a tab before it, a
// sign, leading zeros, whole digits about 2000 or very many, a fraction of
// a few digits or very many.
std::string random_number(std::mt19937& rng) {
  const auto digits = [&](std::string& n, std::size_t most) {
    for (std::size_t i = rng() % most; i > 0; --i) n += static_cast<char>('0' + rng() % 10);
  };
  static const char* const kWhole[] = {"2000", "2001", "1999", "20000", "", "0", "9"};
  static const char* const kFraction[] = {"5", "49", "4999999999999999999999", "", "0001"};
  std::string n;
  if (rng() % 4 == 0) n += rng() % 2 == 0 ? " " : " \t ";
  if (rng() % 4 == 0) n += "+-"[rng() % 2];
  if (rng() % 3 == 0) n.append(rng() % 25, '0');
  if (rng() % 5 == 0) {
    digits(n, 60);
  } else {
    n += kWhole[rng() % std::size(kWhole)];
  }
  if (rng() % 2 == 0) {
    n += '.';
    if (rng() % 4 == 0) {
      digits(n, 90);
    } else {
      n += kFraction[rng() % std::size(kFraction)];
    }
  }
  return n;
}

// A line of a page as the scan meets them: tags, tags left open, "<" as
// the last byte, script and style tags in several letter cases, style
// attributes, numbered links, look_at:, quotes, no-break spaces, runs of
// blanks, and now and then a word or a tag longer than a record field.
std::string random_page_line(std::mt19937& rng) {
  // clang-format off
  static const char* const kBits[] = {
      "<b>", "</b>", "<p>", " <br>", "<", ">", "</a>", "<a href=\"x\">", "<div class=x", "y=1>",
      "<script>", "</script>", "< script>", "<  script", "script", "/script", "<SCRIPT>",
      "<style>", "</style>", "<STYLE>", "</Style>", "< style >", "StYlE", "style=", "<p style=\"x\">",
      "look_at:", "LOOK_AT:", "\"", "\"quoted\"", "it\"s", "&nbsp;", "&NBSP;", "a&nbsp;b",
      "word", "Hello", "ab", "xyz", "\xc3\xa9t\xc3\xa9", "\t", "\r"};
  // clang-format on
  static const char* const kHref[] = {"href=\"#", "HREF=\"#", "href =\"#", "Href =\"#", "href=", "href ="};
  std::string line;
  for (std::size_t n = rng() % 14; n > 0; --n) {
    switch (rng() % 12) {
      case 0: {
        const std::size_t most = rng() % 8 == 0 ? 300 : 4;
        line.append(1 + rng() % most, ' ');
        break;
      }
      case 1:
        line += kHref[rng() % std::size(kHref)];
        line += random_number(rng);
        if (rng() % 2 == 0) line += "\">";
        break;
      case 2:
        if (rng() % 12 == 0) {
          std::string big(kMaxFieldBytes - 20 + rng() % 60, ' ');
          for (char& c : big) c = static_cast<char>('a' + rng() % 26);
          if (rng() % 3 == 0) big.front() = '"';
          if (rng() % 3 == 0) big.back() = '"';
          if (rng() % 4 == 0) big.front() = '<';  // a long tag
          line += big;
        }
        break;
      default: line += kBits[rng() % std::size(kBits)];
    }
  }
  return line;
}

// A page of such lines with CR LF and LF ends, the last one at times
// without an end.
std::string random_page(std::mt19937& rng) {
  std::string page;
  for (std::size_t n = 1 + rng() % 20; n > 0; --n) {
    page += random_page_line(rng);
    if (n > 1 || rng() % 2 == 0) page += rng() % 3 == 0 ? "\n" : "\r\n";
  }
  return page;
}

// A scan's outcome: whether the line was kept, the words as their records
// keep them ("word column scan_pos"), and the state it leaves.
std::string scan_outcome(bool kept, const std::vector<CutWord>& words, const ScanState& st) {
  std::string shown = kept ? "kept" : "skipped";
  for (const CutWord& w : words) {
    shown += "|" + w.word.substr(0, kMaxFieldBytes) + " " + std::to_string(w.column) + " " + std::to_string(w.scan_pos);
  }
  for (const bool flag : {st.script_opened, st.script_closed, st.style_opened, st.style_closed, st.open_tag_carry}) {
    shown += flag ? " 1" : " 0";
  }
  return shown;
}

using ScanPagedLine = testing::WorkFolderTest;

// A line read back in windows is cut as the same line held whole: same
// words, columns and scan positions, same verdict and the same state left
// for the next line, line after line over many pages.
TEST_F(ScanPagedLine, CutsWhatTheWholeLineScanCuts) {
  constexpr std::size_t kWindows[] = {16, 37};
  std::mt19937 rng(20240611);
  ScanState whole_state;
  ScanState paged_states[std::size(kWindows)];
  IoFailures failures;
  std::size_t skipped = 0, carried = 0, long_words = 0;
  std::vector<CutWord> words;
  const OnWord collect = [&](const CutWord& w) { words.push_back(w); };
  for (int page = 0; page < 400; ++page) {
    write_file("page.htm", random_page(rng));
    whole_state.start_page();
    for (ScanState& st : paged_states) st.start_page();
    LineReader in("page.htm");
    std::string line;
    for (std::uint64_t at = in.offset(); in.next(line); at = in.offset()) {
      words.clear();
      const bool kept = scan_line(line, whole_state, collect);
      const std::string want = scan_outcome(kept, words, whole_state);
      skipped += kept ? 0 : 1;
      carried += whole_state.open_tag_carry ? 1 : 0;
      for (const CutWord& w : words) long_words += w.word.size() > kMaxFieldBytes ? 1 : 0;
      for (std::size_t i = 0; i < std::size(kWindows); ++i) {
        const PagedLine paged("page.htm", at, line.size(), failures, kWindows[i]);
        words.clear();
        const bool paged_kept = scan_paged_line(paged, paged_states[i], collect);
        // A paged word comes no longer than its record keeps it.
        for (const CutWord& w : words) ASSERT_LE(w.word.size(), kMaxFieldBytes);
        ASSERT_EQ(scan_outcome(paged_kept, words, paged_states[i]), want)
            << "page " << page << " at " << at << " window " << kWindows[i] << ": " << line.substr(0, 400);
      }
    }
  }
  EXPECT_FALSE(failures.any()) << failures.first().describe();
  // The pages did hold what the comparison is about.
  EXPECT_GT(skipped, 100u);
  EXPECT_GT(carried, 100u);
  EXPECT_GT(long_words, 10u);
}

class ExtractListedPages : public testing::WorkFolderTest {
 protected:
  // Extracts the listed pages into sorted.txt, and the words in text order
  // into wrd_01_03.txt.
  Flow extract(std::size_t long_line = kLinePieceBytes) {
    ExternalSorter sorter("unsorted.txt", "sorted.txt", state_.failures);
    TextPlaceWriter text;
    text.create(kTextOrderWords);
    extract_listed_pages("dir_02.txt", sorter, state_.failures, &text, long_line);
    EXPECT_TRUE(text.close().ok());
    return sorter.settle(console_, sorter.finish());
  }
  // The records of sorted.txt, each with the column of its word as the
  // words in text order give it.
  struct Keyed {
    std::string key, word, line, column;
  };
  static std::vector<Keyed> sorted_records() {
    std::vector<std::string> columns;
    IoFailures failures;
    TextPlaceReader places(kTextOrderWords, failures);
    std::string place;
    std::vector<std::string> fields;
    while (places.next()) {
      place.clear();
      places.append_place_record(place);
      parse_record(place, text_place_record::kFieldCount, fields);
      columns.push_back(fields[text_place_record::kColumn]);
    }
    std::vector<Keyed> all;
    for (const std::string& line : testing::split_crlf(read_file("sorted.txt"))) {
      if (line.empty()) continue;
      KeyedRecord r;
      EXPECT_TRUE(read_keyed_record(line, r)) << line;
      all.push_back({std::string(r.key), std::string(r.word), std::to_string(r.line),
                     r.ordinal < columns.size() ? columns[r.ordinal] : "?"});
    }
    return all;
  }
  testing::PipedConsole console_;
  RunState state_;
};

TEST_F(ExtractListedPages, KeysTheWordsOfEveryListedPage) {
  write_file("dir_02.txt", crlf({"page_01.htm", "PAGE_02.HTM", "notes.txt"}));
  write_file("page_01.htm", crlf({"<title>", "compare.htm", "</title>", "<script>", "x()", "</script>",
                                  " <br>Hello \"big\" world. a&NBSP;b"}));
  write_file("page_02.htm", "<p>Line two\n");
  ASSERT_EQ(extract(), Flow::kGoOn);
  // Words holding a no-break space entity are left out.
  EXPECT_EQ(read_file("sorted.txt"),
            crlf({R"(big"page_01.htm"000007big"00000002)", R"(compare.htm"page_01.htm"000002compare.htm"00000000)",
                  R"(hello"page_01.htm"000007Hello"00000001)", R"(line"page_02.htm"000001Line"00000004)",
                  R"(two"page_02.htm"000001two"00000005)", R"(world."page_01.htm"000007world."00000003)"}));
  EXPECT_EQ(read_file(kTextOrderWords),
            crlf({"Ppage_01.htm", "L         2", "     1|compare.htm", "L         7", "     6|Hello", "    13|big",
                  "    18|world.", "Ppage_02.htm", "L         1", "     4|Line", "     9|two"}));
}

// Records of one word sort by page, line and column in text order, on a
// line longer than 999,999 bytes too.
TEST_F(ExtractListedPages, ColumnsOfALineOverAMillionBytesSortInTextOrder) {
  std::string long_line = "<p>" + std::string(999985 - 4, ' ');
  for (int i = 0; i < 10; ++i) long_line += " abc" + std::to_string(i % 2);
  write_file("dir_02.txt", crlf({"page_01.htm"}));
  write_file("page_01.htm", crlf({"<p>abc0 two", long_line, "<p>abc0"}));
  ASSERT_EQ(extract(), Flow::kGoOn);

  std::string columns;
  for (const auto& fields : sorted_records()) {
    columns += "[" + fields.word + " " + std::string(2 - std::min<std::size_t>(2, fields.line.size()), ' ') +
               fields.line + " " + fields.column + "]";
  }
  EXPECT_EQ(columns,
            "[abc0  1      4][abc0  2  999986][abc0  2  999996][abc0  2 1000006][abc0  2 1000016][abc0  2 1000026]"
            "[abc0  3      4]"
            "[abc1  2  999991][abc1  2 1000001][abc1  2 1000011][abc1  2 1000021][abc1  2 1000031]"
            "[two  1      9]");
}

// A record field is read back with at most kMaxFieldBytes bytes: longer
// words are cut to that before they are keyed and sorted, so words alike in
// their first bytes share a key and sort by page and line.
TEST_F(ExtractListedPages, LongWordsAreCutBeforeTheyAreKeyed) {
  const std::string stem(kMaxFieldBytes, 'a');
  write_file("dir_02.txt", crlf({"page_01.htm"}));
  write_file("page_01.htm",
             crlf({"<p>" + stem + "z", "<p>" + stem + "b " + std::string(kMaxFieldBytes, 'c') + "&nbsp;"}));
  ASSERT_EQ(extract(), Flow::kGoOn);
  std::string seen;
  for (const auto& fields : sorted_records()) {
    seen += "[" + std::to_string(fields.key.size()) + " " + fields.word.substr(0, 2) + " " +
            std::string(2 - std::min<std::size_t>(2, fields.line.size()), ' ') + fields.line + "]";
  }
  EXPECT_EQ(seen, "[4096 aa  1][4096 aa  2][4096 cc  2]");
}

// Lines longer than the bound are measured in pieces and scanned in
// place: the files left are those of lines held whole.
TEST_F(ExtractListedPages, LongLinesScannedInPlaceLeaveTheSameFiles) {
  std::mt19937 rng(5);
  std::vector<std::string> names;
  for (int i = 1; i <= 9; ++i) {
    names.push_back("page_0" + std::to_string(i) + ".htm");
    write_file(names.back(), random_page(rng));
  }
  // Words about as long as a record field keeps them, quoted and not.
  const auto word = [](std::size_t n) {
    std::string w(n, 'a');
    for (std::size_t i = 0; i < n; i += 7) w[i] = static_cast<char>('b' + i % 13);
    return w;
  };
  names.push_back("page_10.htm");
  write_file(names.back(),
             crlf({"<p>" + word(kMaxFieldBytes - 1) + " \"" + word(kMaxFieldBytes + 1) + "\" " + word(5000) + "<b>tail",
                   "<p>" + word(kMaxFieldBytes) + "\"" + std::string(300, ' ') + "end"}));
  write_file("dir_02.txt", crlf(names));
  ASSERT_EQ(extract(), Flow::kGoOn);
  const std::string sorted = read_file("sorted.txt");
  const std::string places = read_file(kTextOrderWords);
  ASSERT_GT(sorted.size(), 1000u);
  for (const std::size_t long_line : {16, 37}) {
    ASSERT_EQ(extract(long_line), Flow::kGoOn) << long_line;
    EXPECT_TRUE(read_file("sorted.txt") == sorted) << long_line;
    EXPECT_TRUE(read_file(kTextOrderWords) == places) << long_line;
  }
  EXPECT_FALSE(state_.failures.any()) << state_.failures.first().describe();
}

// Cuts the page short at its n-th open.
class CutPageAtOpen : public FaultHook {
 public:
  CutPageAtOpen(int nth, std::string cut_to) : left_(nth), cut_to_(std::move(cut_to)) {}
  std::optional<InjectedFault> before(FileOp op, const std::string& path) override {
    if (op == FileOp::kOpen && path.find("page_01.htm") != std::string::npos && --left_ == 0) {
      write_file("page_01.htm", cut_to_);
    }
    return std::nullopt;
  }

 private:
  int left_;
  std::string cut_to_;
};

// A long line the page no longer gives when it is read back (a failing
// disk, a page cut short in the meantime) ends the run as a read failure of
// the page, not as a line of blanks.
TEST_F(ExtractListedPages, ALongLineThatCannotBeReadBackIsNoted) {
  const std::string page = crlf({"<p>first words", "<p>" + std::string(100, 'x') + " more words", "<p>last words"});
  struct Case {
    const char* name;
    FileOp op;
    int nth;
  } cases[] = {
      // The reader takes the small page in its first read; the later ones
      // are those of the long line.
      {"read fails", FileOp::kRead, 2},
      {"page cut short", FileOp::kOpen, 2},
  };
  for (const Case& c : cases) {
    write_file("dir_02.txt", crlf({"page_01.htm"}));
    write_file("page_01.htm", page);
    state_ = RunState();
    testing::FailFrom reads_fail(FileOp::kRead, "page_01.htm", c.nth);
    CutPageAtOpen cut(c.nth, page.substr(0, 30));
    FaultHook* before = set_fault_hook(c.op == FileOp::kRead ? static_cast<FaultHook*>(&reads_fail) : &cut);
    static_cast<void>(extract(16));
    set_fault_hook(before);
    ASSERT_TRUE(state_.failures.any()) << c.name;
    EXPECT_EQ(state_.failures.first_kind(), FailureKind::kRead) << c.name;
    EXPECT_NE(state_.failures.first().path().find("page_01.htm"), std::string::npos)
        << c.name << ": " << state_.failures.first().describe();
  }
}

TEST_F(ExtractListedPages, MissingPageGivesNoRecords) {
  write_file("dir_02.txt", crlf({"page_01.htm"}));
  ASSERT_EQ(extract(), Flow::kGoOn);
  EXPECT_EQ(read_file("sorted.txt"), "");
}

}  // namespace
}  // namespace textpair
