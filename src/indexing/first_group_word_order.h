// Group 1's list in word order (wrd_14_1.txt, through WordPageRuns),
// written while the words are numbered, for a run whose records all fall
// in group 1.
#ifndef TEXTPAIR_INDEXING_FIRST_GROUP_WORD_ORDER_H_
#define TEXTPAIR_INDEXING_FIRST_GROUP_WORD_ORDER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/io_failures.h"
#include "indexing/word_page_runs.h"

namespace textpair {

// The records of a word come together, in key order; the list wants them in
// text order, one record for each page the word is on, led by the page's
// first occurrence in text order. A page's occurrences are neighbours in
// text order (the pages' ordinals do not mix), so each page's run is kept
// as it comes: its count, and its earliest occurrence's word and number.
// The runs are written in the order of those earliest occurrences.
class FirstGroupWordOrder {
 public:
  FirstGroupWordOrder(IoFailures& failures, const std::string& name);
  // One occurrence of the word being taken: its ordinal (text order), id,
  // page, word and number.
  void add(std::uint64_t ordinal, std::string_view id, std::string_view page, std::string_view word,
           std::uint64_t n);
  // The word's records are all taken: writes its runs in text order.
  void end_word();
  // Ends the last word and closes the list.
  void finish();

 private:
  struct Run {
    std::uint64_t first = 0;  // the ordinal of its earliest occurrence
    std::string page, word;   // the page, and the earliest occurrence's word
    std::uint64_t n = 0;      // and its number
    std::uint64_t count = 0;
  };
  IoFailures& failures_;
  WordPageRuns out_;
  std::string id_, number_;
  std::vector<Run> runs_;  // the first `used_` are the word's
  std::size_t used_ = 0;
  std::vector<const Run*> order_;
};

}  // namespace textpair

#endif  // TEXTPAIR_INDEXING_FIRST_GROUP_WORD_ORDER_H_
