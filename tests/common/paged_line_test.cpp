#include "common/paged_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/bytes.h"
#include "platform/fault_seam.h"
#include "test_util/fail_from.h"
#include "test_util/work_folder.h"

namespace textpair {
namespace {

using PagedLineTest = testing::WorkFolderTest;
using testing::FailFrom;
using testing::write_file;

constexpr std::size_t npos = std::string_view::npos;

// Bytes that make the searches hit: the needles the scan looks for in
// both letter cases, blanks, quotes, a stray CR and a two-byte character.
std::string random_line(std::mt19937& rng, std::size_t size) {
  static constexpr std::string_view kBytes = "<>< /sSyYlLeEcCrRiIpPtThHfF=\"_:aAkK\r\xc3\xa9";
  std::string line;
  for (std::size_t i = 0; i < size; ++i) line += kBytes[rng() % kBytes.size()];
  return line;
}

// Every read of the paged line, from many start points and in a random
// order (so that each comes with the window another left behind), answers
// what the same read of the line held whole does.
TEST_F(PagedLineTest, ReadsAsTheLineHeldWhole) {
  std::mt19937 rng(20240611);
  const std::size_t sizes[] = {0, 1, 15, 16, 17, 33, 64, 65, 200, 611};
  const std::size_t windows[] = {2, 16, 17, 31, 64, 1000};  // 2 counts as the least window
  const std::vector<std::string> nocase_needles = {"script", "style", "/style", "href=", "href =", "look_at:", "e", ""};
  for (const std::size_t size : sizes) {
    const std::string line = random_line(rng, size);
    const std::string before = random_line(rng, 50) + "\r\n";
    write_file("page.htm", before + line + "\r\n" + random_line(rng, 40) + "\r\n");
    const std::string_view whole(line);
    for (const std::size_t window : windows) {
      IoFailures failures;
      const PagedLine paged("page.htm", before.size(), size, failures, window);
      const std::string at = "size " + std::to_string(size) + " window " + std::to_string(window);
      ASSERT_EQ(paged.size(), size) << at;
      for (const std::string& needle : nocase_needles) {
        EXPECT_EQ(paged.find_nocase(needle), find_nocase(whole, needle)) << at << " " << needle;
      }
      for (int op = 0; op < 3000; ++op) {
        const std::size_t from = rng() % (size + 3);
        const std::size_t in = size == 0 ? 0 : from % size;
        const char c = whole.empty() || rng() % 4 == 0 ? '<' : whole[in];
        // A needle cut from the line (so that it is found), up to 40 bytes:
        // longer than the smaller windows too.
        const std::size_t from_in = std::min(from, size);
        const std::string needle(whole.substr(in, rng() % 41));
        const std::string lower = lower_ascii(needle);
        switch (rng() % 6) {
          case 0:
            if (size > 0) {
              EXPECT_EQ(paged[in], whole[in]) << at << " at " << in;
            }
            break;
          case 1: EXPECT_EQ(paged.find(c, from), whole.find(c, from)) << at << " from " << from; break;
          case 2:
            EXPECT_EQ(paged.find(needle, from), whole.find(needle, from)) << at << " from " << from << " " << needle;
            break;
          case 3: EXPECT_EQ(paged.find_nocase(lower), find_nocase(whole, lower)) << at << " " << lower; break;
          case 4: EXPECT_EQ(paged.rfind(c, from), whole.rfind(c, from)) << at << " from " << from; break;
          default: {
            const std::size_t n = rng() % 4 == 0 ? npos : rng() % (size + 2);
            std::string out = "x";
            paged.append(from, n, out);
            EXPECT_EQ(out, "x" + std::string(whole.substr(from_in, n))) << at << " from " << from << " n " << n;
          }
        }
        if (HasFailure()) return;  // the first mismatch tells enough
      }
      // The whole line, and a walk from its end to its start.
      std::string all;
      paged.append(0, size, all);
      EXPECT_EQ(all, line) << at;
      for (std::size_t i = size; i-- > 0;) ASSERT_EQ(paged[i], whole[i]) << at << " at " << i;
      EXPECT_FALSE(failures.any()) << at << failures.first().describe();
    }
  }
}

// A line that cannot be read, wholly or in part, is noted as a read failure
// of its file, and what is missing reads as blanks to the line's end.
TEST_F(PagedLineTest, NotesWhatItCannotReadAndReadsBlanks) {
  const std::string digits = "0123456789abcdefghijklmnopqrstuvwxyz";
  struct Case {
    const char* name;
    std::string file;            // the file written, "" for none
    std::uint64_t offset;        // where the line starts in it
    std::optional<FileOp> fail;  // an operation that fails, from the
    int nth;                     // nth on, on the file
    std::size_t readable;        // bytes of the line read before the failure
  } cases[] = {
      {"missing file", "", 0, std::nullopt, 0, 0},
      {"file ends inside the line", "ab\r\n" + digits.substr(0, 20), 4, std::nullopt, 0, 20},
      {"line starts past the file's end", "ab\r\n", 9, std::nullopt, 0, 0},
      {"open fails", "ab\r\n" + digits + "\r\n", 4, FileOp::kOpen, 1, 0},
      {"first read fails", "ab\r\n" + digits + "\r\n", 4, FileOp::kRead, 1, 0},
      {"a later read fails", "ab\r\n" + digits + "\r\n", 4, FileOp::kRead, 2, 16},
  };
  for (const Case& c : cases) {
    if (!c.file.empty()) write_file("line.txt", c.file);
    IoFailures failures;
    std::string all;
    FailFrom fail(c.fail.value_or(FileOp::kList), "line.txt", c.nth);
    FaultHook* before = set_fault_hook(c.fail ? &fail : nullptr);
    const PagedLine line("line.txt", c.offset, digits.size(), failures, 16);
    line.append(0, digits.size(), all);
    set_fault_hook(before);
    EXPECT_EQ(all, digits.substr(0, c.readable) + std::string(digits.size() - c.readable, ' ')) << c.name;
    ASSERT_TRUE(failures.any()) << c.name;
    EXPECT_EQ(failures.first_kind(), FailureKind::kRead) << c.name;
    EXPECT_NE(failures.first().path().find("line.txt"), std::string::npos) << c.name << failures.first().describe();
    std::remove("line.txt");
  }
}

}  // namespace
}  // namespace textpair
