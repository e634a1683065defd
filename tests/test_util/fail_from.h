// A fault hook for tests: the file operations of one kind on one file fail
// from the n-th on, as a failing disk would fail them.
#ifndef TEXTPAIR_TESTS_TEST_UTIL_FAIL_FROM_H_
#define TEXTPAIR_TESTS_TEST_UTIL_FAIL_FROM_H_

#include <optional>
#include <string>
#include <utility>

#include "platform/fault_seam.h"

namespace textpair::testing {

class FailFrom : public FaultHook {
 public:
  // `file`: a part of the path, such as its name.
  FailFrom(FileOp op, std::string file, int nth) : op_(op), file_(std::move(file)), left_(nth) {}
  std::optional<InjectedFault> before(FileOp op, const std::string& path) override {
    if (op != op_ || path.find(file_) == std::string::npos || (left_ > 1 && --left_ > 0)) return std::nullopt;
    return InjectedFault("Input/output error");
  }

 private:
  FileOp op_;
  std::string file_;
  int left_;
};

}  // namespace textpair::testing

#endif  // TEXTPAIR_TESTS_TEST_UTIL_FAIL_FROM_H_
