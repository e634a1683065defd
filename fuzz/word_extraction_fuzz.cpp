// Fuzzes the scan of page lines into words: the input is a page (lines cut at
// LF, a form feed starts a new page). Every word cut must be three bytes or
// more, hold no double quote, and stand in its line at its column (a double
// quote there shows as an apostrophe), after the end of the word before it,
// and every scan position must lie in the line. The same line read back from
// a file in windows (PagedLine) must be cut alike: the same verdict, words
// (as their records keep them), columns, scan positions and state.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/io_failures.h"
#include "common/paged_line.h"
#include "common/records.h"
#include "indexing/word_extraction.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void check_words(std::string_view line, const std::vector<textpair::CutWord>& words) {
  std::size_t free_from = 1;  // the first column after the last word
  for (const textpair::CutWord& w : words) {
    check(w.column >= free_from);
    free_from = w.column + w.word.size();
    check(w.word.size() >= 3);
    check(w.word.find('"') == std::string::npos);
    check(w.scan_pos >= 1 && w.scan_pos <= line.size());
    check(w.column >= 1 && w.column - 1 + w.word.size() <= line.size());
    for (std::size_t i = 0; i < w.word.size(); ++i) {
      char in_line = line[w.column - 1 + i];
      check(w.word[i] == in_line || (w.word[i] == '\'' && in_line == '"'));
    }
  }
}

bool same_state(const textpair::ScanState& a, const textpair::ScanState& b) {
  return a.script_opened == b.script_opened && a.script_closed == b.script_closed && a.style_opened == b.style_opened &&
         a.style_closed == b.style_closed && a.open_tag_carry == b.open_tag_carry;
}

// The input is written to a file of the fuzzing process's own, for the
// paged scan. The file is kept open and written over from its start, never
// cut shorter (cutting a file is slow): bytes past the input are never read.
class PageFile {
 public:
  PageFile()
      : path_((std::filesystem::temp_directory_path() / ("word_extraction_fuzz_" + std::to_string(::getpid()) + ".htm"))
                  .string()),
        fd_(::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)) {}
  ~PageFile() {
    if (fd_ >= 0) ::close(fd_);
    std::remove(path_.c_str());
  }
  const std::string& path() const { return path_; }
  bool write(std::string_view bytes) const {
    return fd_ >= 0 && ::pwrite(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
  }

 private:
  std::string path_;
  int fd_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view page = input;
  // The least window, and one that the input's length varies.
  const std::size_t window = 16 + size % 23;
  static const PageFile file;
  const bool paged_too = file.write(input);
  textpair::ScanState state, paged_state;
  textpair::IoFailures failures;
  std::vector<textpair::CutWord> words, paged_words;
  const textpair::OnWord collect = [&](const textpair::CutWord& w) { paged_words.push_back(w); };
  while (!page.empty()) {
    std::size_t end = page.find('\n');
    std::string_view line = page.substr(0, end);
    const std::size_t offset = static_cast<std::size_t>(page.data() - input.data());
    page.remove_prefix(end == std::string_view::npos ? page.size() : end + 1);
    if (line == "\f") {
      state.start_page();
      paged_state.start_page();
      continue;
    }
    words.clear();
    const bool kept = textpair::scan_line(line, state, words);
    if (kept) {
      check_words(line, words);
    } else {
      check(words.empty());
    }
    if (!paged_too) continue;
    paged_words.clear();
    const textpair::PagedLine paged(file.path(), offset, line.size(), failures, window);
    check(textpair::scan_paged_line(paged, paged_state, collect) == kept);
    check(same_state(paged_state, state));
    check(paged_words.size() == words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
      check(paged_words[i].column == words[i].column && paged_words[i].scan_pos == words[i].scan_pos);
      check(paged_words[i].word == words[i].word.substr(0, textpair::kMaxFieldBytes));
    }
  }
  check(!failures.any());
  return 0;
}
