#include "indexing/occurrences_in_text_order.h"

#include <atomic>
#include <cstring>
#include <string_view>

#include "common/lines.h"
#include "common/scratch_file.h"
#include "common/side_task.h"
#include "common/word_records.h"
#include "indexing/text_places.h"

namespace textpair {

namespace {

// The join runs beside the split and hands it entries, one a line: the page
// of the records that follow, each record, and the windows' marks. The
// split keeps every decision that leaves a trace in the work folder: it
// deletes a window's file once it has taken the window's records, and it
// ends the run; the join then stops at its next record.
constexpr char kPageEntry = 'P';
// The record's flag ('1' when its word occurs again later on its page), the
// place and size of its id in the record line, the sizes of the line and of
// the next page (four bytes each), then the line and the next page.
constexpr char kRecordEntry = 'R';
// A window's numbered lines are read: the split checks for failures before
// it takes the window's records.
constexpr char kWindowRead = 'S';
// A window's records are all handed over; its file's name follows.
constexpr char kWindowJoined = 'J';
constexpr std::size_t kRecordHead = 2 + 4 * sizeof(std::uint32_t);

void put_size(char* at, std::size_t size) {
  const auto value = static_cast<std::uint32_t>(size);
  std::memcpy(at, &value, sizeof value);
}

std::size_t size_at(std::string_view entry, std::size_t at) {
  std::uint32_t value = 0;
  std::memcpy(&value, entry.data() + at, sizeof value);
  return value;
}

// The words in text order, joined window by window.
class PlacesJoin {
 public:
  PlacesJoin(const std::string& text_places, const NextPages& nexts, IoFailures& failures, const LineSink& put,
             const std::atomic<bool>& stop)
      : name_(text_places), nexts_(nexts), failures_(failures), put_(put), stop_(stop),
        word_(text_places, failures) {
    have_word_ = word_.next();
  }
  // Joins the words whose ordinals the slots' window holds; those before it
  // were left out. Ends when the split has ended the run.
  Flow window(const TextOrderSlots& slots) {
    numbered_ += slots.placed();
    // The records' entries lie all over the next-page list: the one a few
    // records ahead is fetched while this one is made.
    constexpr std::uint64_t kAhead = 8;
    for (; have_word_ && word_.ordinal() < slots.end(); have_word_ = word_.next()) {
      const std::uint64_t ordinal = word_.ordinal();
      if (const TextOrderSlots::Slot* ahead = slots.at(ordinal + kAhead); ahead != nullptr && ahead->entry != 0) {
        nexts_.prefetch(ahead->entry - 1);
      }
      const TextOrderSlots::Slot* slot = slots.at(ordinal);
      if (slot == nullptr) continue;
      if (stop_.load(std::memory_order_relaxed)) return Flow::kEnd;
      ++joined_;
      const std::size_t entry = slot->entry == 0 ? NextPages::kNoEntry : std::size_t{slot->entry} - 1;
      add(slot->id, slot->n, entry);
    }
    return Flow::kGoOn;
  }
  // Ends the run when the places held fewer words than were numbered.
  Flow finish() {
    if (joined_ == numbered_) return Flow::kGoOn;
    if (!failures_.any()) failures_.note_read(IoResult::failed(name_, "it ends before the last numbered word"));
    return Flow::kEnd;
  }

 private:
  // The word's occurrence record: its place, then its id and number.
  void add(std::uint64_t id_number, std::uint64_t n, std::size_t entry) {
    if (word_.page() != page_) {
      page_.assign(word_.page());
      entry_.assign(1, kPageEntry);
      entry_ += page_;
      put_(entry_);
    }
    // The head is filled in once the sizes are known.
    entry_.assign(kRecordHead, kRecordEntry);
    const std::size_t line_at = entry_.size();
    word_.append_place_record(entry_);
    entry_ += ",\"";
    const std::size_t id_at = entry_.size();
    append_word_id(entry_, id_number);
    const std::size_t id_size = entry_.size() - id_at;
    entry_ += "\",\"";
    append_number_field(entry_, n);
    entry_ += '"';
    const std::size_t line_size = entry_.size() - line_at;
    const bool has_entry = entry != NextPages::kNoEntry;
    const std::string_view next = has_entry ? nexts_.next(entry) : std::string_view();
    entry_ += next;
    // A pair's occurrences are numbered upwards: all but its last have a later one.
    entry_[1] = has_entry && n < nexts_.last_number(entry) ? '1' : '0';
    put_size(&entry_[2], id_at - line_at);
    put_size(&entry_[2 + sizeof(std::uint32_t)], id_size);
    put_size(&entry_[2 + 2 * sizeof(std::uint32_t)], line_size);
    put_size(&entry_[2 + 3 * sizeof(std::uint32_t)], next.size());
    put_(entry_);
  }
  std::string name_;
  const NextPages& nexts_;
  IoFailures& failures_;
  const LineSink& put_;
  const std::atomic<bool>& stop_;
  TextPlaceReader word_;
  bool have_word_ = false;
  std::uint64_t numbered_ = 0, joined_ = 0;
  std::string page_, entry_;
};

// The split's side: takes the join's entries in order.
class SplitFeed {
 public:
  SplitFeed(GroupSplit& split, IoFailures& failures, std::atomic<bool>& stop)
      : split_(split), failures_(failures), stop_(stop) {}
  Flow flow() const { return flow_; }
  void take(std::string_view entry) {
    if (flow_ == Flow::kEnd) return;
    switch (entry.front()) {
      case kPageEntry:
        page_.assign(entry.substr(1));
        break;
      case kRecordEntry: {
        const std::size_t id_at = size_at(entry, 2);
        const std::size_t id_size = size_at(entry, 2 + sizeof(std::uint32_t));
        const std::size_t line_size = size_at(entry, 2 + 2 * sizeof(std::uint32_t));
        const std::size_t next_size = size_at(entry, 2 + 3 * sizeof(std::uint32_t));
        const std::string_view line = entry.substr(kRecordHead, line_size);
        const std::string_view next = entry.substr(kRecordHead + line_size, next_size);
        const std::string_view id = line.substr(id_at, id_size);
        if (split_.add(page_, line, id, next, entry[1] == '1') == Flow::kEnd) end();
        break;
      }
      case kWindowRead:
        // A failure noted while the window was read ends the run before its join.
        if (failures_.any()) end();
        break;
      case kWindowJoined:
        drop_work_file(std::string(entry.substr(1)));
        break;
    }
  }

 private:
  void end() {
    flow_ = Flow::kEnd;
    stop_ = true;
  }
  GroupSplit& split_;
  IoFailures& failures_;
  std::atomic<bool>& stop_;
  std::string page_;
  Flow flow_ = Flow::kGoOn;
};

// Runs `join` beside the split: the join with a failure record of its own,
// noted after the split's.
Flow join_beside(GroupSplit& split, IoFailures& failures,
                 const std::function<Flow(IoFailures&, const LineSink&, const std::atomic<bool>&)>& join) {
  std::atomic<bool> stop{false};
  SplitFeed feed(split, failures, stop);
  IoFailures join_failures;
  Flow joined = Flow::kGoOn;
  produce_beside([&](const LineSink& put) { joined = join(join_failures, put, stop); },
                 [&](std::string_view entry) { feed.take(entry); });
  failures.note_all(join_failures);
  return joined == Flow::kEnd || feed.flow() == Flow::kEnd ? Flow::kEnd : Flow::kGoOn;
}

}  // namespace

Flow split_placed(const std::string& text_places, const NextPages& nexts, const TextOrderSlots& slots,
                  GroupSplit& split, IoFailures& failures) {
  return join_beside(split, failures, [&](IoFailures& join_failures, const LineSink& put, const std::atomic<bool>& stop) {
    PlacesJoin join(text_places, nexts, join_failures, put, stop);
    if (join.window(slots) == Flow::kEnd) return Flow::kEnd;
    return join.finish();
  });
}

Flow split_windowed(const std::string& text_places, const NextPages& nexts, const NumberedWindows& windows,
                    GroupSplit& split, IoFailures& failures) {
  return join_beside(split, failures, [&](IoFailures& join_failures, const LineSink& put, const std::atomic<bool>& stop) {
    PlacesJoin join(text_places, nexts, join_failures, put, stop);
    TextOrderSlots slots(windows.window_words());
    NumberedLine line{};
    std::string mark;
    for (std::size_t w = 0; w < windows.count(); ++w) {
      if (stop.load(std::memory_order_relaxed)) return Flow::kEnd;
      slots.reset(std::uint64_t{w} * windows.window_words());
      const std::string name = NumberedWindows::name(w);
      LineReader in(name, join_failures);
      std::string_view text;
      while (in.next(text)) {
        // Only a file changed under the run holds a line of another form.
        if (!read_numbered_line(text, slots.base(), line) || line.ordinal >= slots.end()) {
          if (!join_failures.any()) {
            join_failures.note_read(IoResult::failed(name, "a numbered line is out of its place"));
          }
          return Flow::kEnd;
        }
        slots.set(line.ordinal, line.id, line.n, line.entry);
      }
      in.close();
      if (join_failures.any()) return Flow::kEnd;
      slots.flush();
      put(std::string_view(&kWindowRead, 1));
      if (join.window(slots) == Flow::kEnd) return Flow::kEnd;
      mark.assign(1, kWindowJoined);
      mark += name;
      put(mark);
    }
    return join.finish();
  });
}

}  // namespace textpair
