#include "common/side_task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace textpair {
namespace {

// The work has ended when wait returns, whether the caller waits once,
// twice or leaves it to the task's end; and it ran beside the caller.
TEST(SideTask, WorkHasEndedOnceWaitedFor) {
  for (int waits = 0; waits <= 2; ++waits) {
    std::atomic<bool> done{false};
    std::atomic<bool> caller_went_on{false};
    {
      SideTask task([&] {
        // Ends only once the caller has gone on: the two ran side by side.
        for (int i = 0; i < 2000 && !caller_went_on; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        done = true;
      });
      caller_went_on = true;
      for (int w = 0; w < waits; ++w) {
        task.wait();
        EXPECT_TRUE(done) << waits;
      }
    }
    EXPECT_TRUE(done) << waits;
  }
}

// Every line the task puts comes out in order, whole, whatever the batch
// size: lines longer than a batch, empty lines, none at all.
TEST(LineHandoff, LinesComeOutInOrder) {
  struct Case {
    std::size_t batch_bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {16, {}},
      {16, {""}},
      {16, {"a", "", "bc", std::string(40, 'x'), "d"}},
      {1, {"one", "two", "three"}},
  };
  std::vector<std::string> many;
  for (int i = 0; i < 20000; ++i) many.push_back("line " + std::to_string(i));
  for (const Case& c : cases) {
    for (const std::vector<std::string>* lines : {&c.lines, static_cast<const std::vector<std::string>*>(&many)}) {
      LineHandoff handoff(c.batch_bytes);
      SideTask task([&] {
        for (const std::string& line : *lines) handoff.put(line);
        handoff.close();
      });
      std::vector<std::string> got;
      std::vector<std::string_view> batch;
      while (handoff.take(batch)) got.insert(got.end(), batch.begin(), batch.end());
      task.wait();
      EXPECT_EQ(got, *lines) << c.batch_bytes;
    }
  }
}

// What the producer puts reaches the consumer in order and whole, binary
// bytes and lines past a batch included, and only the consumer runs on the
// caller's thread.
TEST(ProduceBeside, ConsumerGetsEveryLineInOrderOnTheCallersThread) {
  const std::string binary("a\0\r\n\xff", 5);
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"", "", ""},
      {"x", binary, std::string((std::size_t{3} << 20) + 7, 'y'), "z"},
  };
  const std::vector<std::string> many = [] {
    std::vector<std::string> lines;
    for (int i = 0; i < 100000; ++i) lines.push_back("entry " + std::to_string(i));
    return lines;
  }();
  const std::thread::id caller = std::this_thread::get_id();
  for (const std::vector<std::string>* lines : {&cases[0], &cases[1], &cases[2], &many}) {
    std::vector<std::string> got;
    bool consumed_elsewhere = false;
    produce_beside(
        [&](const LineSink& put) {
          for (const std::string& line : *lines) put(line);
        },
        [&](std::string_view line) {
          if (std::this_thread::get_id() != caller) consumed_elsewhere = true;
          got.emplace_back(line);
        });
    EXPECT_EQ(got, *lines) << lines->size();
    EXPECT_FALSE(consumed_elsewhere);
  }
}

}  // namespace
}  // namespace textpair
