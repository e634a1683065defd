#include "common/paged_line.h"

#include <algorithm>
#include <cstring>

#include "common/bytes.h"
#include "platform/file_names.h"

namespace textpair {

namespace {
// A window holds the longest needle the scans look for, and then some.
constexpr std::size_t kLeastWindow = 16;
}  // namespace

PagedLine::PagedLine(const std::string& name, std::uint64_t offset, std::size_t size, IoFailures& failures,
                     std::size_t window)
    : path_(native_path(name)),
      offset_(offset),
      size_(size),
      window_(std::max(window, kLeastWindow)),
      failures_(failures) {
  file_.open(path_, File::Mode::kRead);
  failures_.note_read(file_.status());
  buf_.resize(std::min(window_, size_));
}

void PagedLine::load(std::size_t start) const {
  at_ = start;
  got_ = std::min(window_, size_ - at_);
  std::size_t filled = 0;
  if (file_.is_open() && !file_.failed()) {
    if (file_.seek(offset_ + at_)) {
      while (filled < got_) {
        const std::size_t n = file_.read(buf_.data() + filled, got_ - filled);
        if (n == 0) break;
        filled += n;
      }
      if (file_.failed()) {
        failures_.note_read(file_.status());
      } else if (filled < got_) {
        failures_.note_read(IoResult::failed(path_, "it ends before its line does"));
      }
    } else {
      failures_.note_read(IoResult::from_system(path_));
    }
  }
  // What could not be read reads as blanks; the failure ends the run.
  std::memset(buf_.data() + filled, ' ', got_ - filled);
}

template <class Match>
std::size_t PagedLine::find_forward(std::size_t from, std::size_t needle_size, const Match& match) const {
  if (needle_size == 0) return from <= size_ ? from : npos;
  if (needle_size > window_) {
    // A window holds a whole needle and then some, or the search could not
    // move on past a window's end.
    window_ = 2 * needle_size;
    buf_.resize(std::min(window_, size_));
    got_ = 0;
  }
  std::size_t pos = from;
  while (pos < size_ && size_ - pos >= needle_size) {
    if (pos < at_ || pos + needle_size > window_end()) load(pos);
    const std::size_t k = match(std::string_view(buf_.data() + (pos - at_), window_end() - pos));
    if (k != std::string_view::npos) return pos + k;
    if (window_end() == size_) break;
    // A match may still begin in the window's last needle_size - 1 bytes.
    pos = window_end() - (needle_size - 1);
  }
  return npos;
}

std::size_t PagedLine::find(char c, std::size_t from) const {
  return find_forward(from, 1, [c](std::string_view hay) { return hay.find(c); });
}

std::size_t PagedLine::find(std::string_view needle, std::size_t from) const {
  return find_forward(from, needle.size(), [needle](std::string_view hay) { return hay.find(needle); });
}

std::size_t PagedLine::find_nocase(std::string_view needle) const {
  return find_forward(0, needle.size(), [needle](std::string_view hay) { return textpair::find_nocase(hay, needle); });
}

std::size_t PagedLine::rfind(char c, std::size_t from) const {
  if (size_ == 0) return npos;
  std::size_t last = std::min(from, size_ - 1);
  for (;;) {
    if (last < at_ || last >= window_end()) load(last + 1 > window_ ? last + 1 - window_ : 0);
    const std::size_t k = std::string_view(buf_.data(), last - at_ + 1).rfind(c);
    if (k != std::string_view::npos) return at_ + k;
    if (at_ == 0) return npos;
    last = at_ - 1;
  }
}

void PagedLine::append(std::size_t from, std::size_t n, std::string& out) const {
  const std::size_t end = from + std::min(n, size_ - std::min(from, size_));
  for (std::size_t pos = from; pos < end;) {
    if (pos < at_ || pos >= window_end()) load(pos);
    const std::size_t take = std::min(end, window_end()) - pos;
    out.append(buf_.data() + (pos - at_), take);
    pos += take;
  }
}

}  // namespace textpair
