#include "indexing/first_group_word_order.h"

#include <algorithm>

#include "common/word_records.h"

namespace textpair {

FirstGroupWordOrder::FirstGroupWordOrder(IoFailures& failures, const std::string& name)
    : failures_(failures) {
  out_.create(name);
}

void FirstGroupWordOrder::add(std::uint64_t ordinal, std::string_view id, std::string_view page,
                              std::string_view word, std::uint64_t n) {
  // A word is on few pages (a run of this kind has two at most): the last
  // run is the likely one, and the others are looked through.
  for (std::size_t i = used_; i-- > 0;) {
    Run& run = runs_[i];
    if (run.page != page) continue;
    ++run.count;
    if (ordinal < run.first) {
      run.first = ordinal;
      run.word.assign(word);
      run.n = n;
    }
    return;
  }
  if (used_ == 0) id_.assign(id);
  if (used_ == runs_.size()) runs_.emplace_back();
  Run& run = runs_[used_++];
  run.first = ordinal;
  run.page.assign(page);
  run.word.assign(word);
  run.n = n;
  run.count = 1;
}

void FirstGroupWordOrder::end_word() {
  order_.clear();
  for (std::size_t i = 0; i < used_; ++i) order_.push_back(&runs_[i]);
  std::sort(order_.begin(), order_.end(), [](const Run* a, const Run* b) { return a->first < b->first; });
  for (const Run* run : order_) {
    number_.clear();
    append_number_field(number_, run->n);
    out_.add_run(id_, run->page, run->word, number_, run->count);
  }
  used_ = 0;
}

void FirstGroupWordOrder::finish() {
  end_word();
  failures_.note(out_.close());
}

}  // namespace textpair
