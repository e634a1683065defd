// One line of a file that is too long to hold, looked at in place: its
// bytes are read back from the file in windows, as a search or a walk over
// them reaches them, so that a reader needs no more memory for a line of a
// hundred megabytes than for one of a few. It answers what a string_view
// of the line would (size, a byte, the searches the word scan makes), with
// the same positions.
#ifndef TEXTPAIR_COMMON_PAGED_LINE_H_
#define TEXTPAIR_COMMON_PAGED_LINE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/io_failures.h"
#include "common/lines.h"
#include "platform/file_io.h"

namespace textpair {

class PagedLine {
 public:
  static constexpr std::size_t npos = std::string_view::npos;

  // The line of `size` bytes that starts at byte `offset` of the file
  // `name` (a name as the program writes it), read in windows of `window`
  // bytes. A failed open or read is noted in `failures` (once) and the
  // bytes it could not give read as blanks, so a scan still comes to the
  // line's end; the failure ends the run after the phase.
  PagedLine(const std::string& name, std::uint64_t offset, std::size_t size, IoFailures& failures,
            std::size_t window = kLinePieceBytes);
  PagedLine(const PagedLine&) = delete;
  PagedLine& operator=(const PagedLine&) = delete;

  std::size_t size() const { return size_; }
  char operator[](std::size_t i) const {
    if (i - at_ >= got_) load(i);
    return buf_[i - at_];
  }
  std::size_t find(char c, std::size_t from = 0) const;
  std::size_t find(std::string_view needle, std::size_t from = 0) const;
  // The first place of `needle` (in lower case) in any letter case.
  std::size_t find_nocase(std::string_view needle) const;
  // The last `c` at or before `from`.
  std::size_t rfind(char c, std::size_t from) const;
  // Appends bytes [from, from + n) of the line to `out`.
  void append(std::size_t from, std::size_t n, std::string& out) const;

 private:
  // Reads the window that starts at byte `start` of the line.
  void load(std::size_t start) const;
  std::size_t window_end() const { return at_ + got_; }
  template <class Match>
  std::size_t find_forward(std::size_t from, std::size_t needle_size, const Match& match) const;

  std::string path_;  // the file's native path
  mutable File file_;
  std::uint64_t offset_;
  std::size_t size_;
  mutable std::size_t window_;  // grows to hold a longer needle
  IoFailures& failures_;
  mutable std::vector<char> buf_;
  mutable std::size_t at_ = 0;   // the window's first byte in the line
  mutable std::size_t got_ = 0;  // and its length
};

}  // namespace textpair

#endif  // TEXTPAIR_COMMON_PAGED_LINE_H_
