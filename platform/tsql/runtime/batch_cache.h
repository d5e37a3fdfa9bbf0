#pragma once

#include <array>
#include <unordered_map>

#include "platform/tsql/binding/program.h"
#include "platform/tsql/session.h"

namespace tsql {

// A program with the values of its variables.
struct Frame {
  ProgramPtr program;
  std::vector<Value> values;
  // What RETURN gave.
  Value result;
  // The temporary tables that end with it.
  std::vector<CString> temporary_tables;
};

// Most SQL arrives with its values written into it. Batches that differ in nothing but their literals
// share one program, so that only the first of them is parsed, bound and prepared.
class BatchCache {
 public:
  // A frame in which markers and literals have their values. `marker_slots` gets the slot of each
  // parameter. Batches that may run at the same time must differ in `level`.
  Frame Load(TextView text, std::span<const Parameter> parameters, std::vector<int>& marker_slots, int level);
  // Takes back the values of a frame that Load gave and that is done with, so that the next frame has room.
  void Recycle(std::vector<Value>&& values);

 private:
  // Fills the members below. False for a batch whose literals must stay as they are.
  bool Scan(TextView text, std::span<const Parameter> parameters, std::vector<Value>& values,
            std::vector<int>& marker_slots, bool lift);
  // As Scan, for a batch without markers that differs from the last one scanned only in its literals, as a
  // client's look-ups do, which is lexed only where they stand. False for any other.
  bool Rescan(TextView text, std::span<const Parameter> parameters, std::vector<Value>& values);

  struct Lifted;
  // For Rescan: reads the literal at the start of `text` that stood as `then` in the batch before, and
  // gives its length, or 0 where it is no literal of the same lines. Out of line, as keys seldom need it.
  [[gnu::noinline]] std::size_t RescanLiteral(TextView text, TextView then, Lifted& literal,
                                              std::vector<Value>& values, Type& type);

  // A batch that has only markers, as the program's own statements have, is known by its text alone.
  struct Plain {
    ProgramPtr program;
    std::vector<Type> marker_types;
  };
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(TextView text) const { return std::hash<TextView>()(text); }
  };
  // A frame, or none when the batch must be scanned.
  std::optional<Frame> LoadPlain(TextView text, std::span<const Parameter> parameters,
                                 std::vector<int>& marker_slots);
  // Compared before the text is hashed: a client tends to send a few texts in turn.
  const std::pair<const CString, Plain>* FindPlain(TextView text);

  // Room for the values of the next frame.
  std::vector<Value> spare_values_;
  std::unordered_map<CString, ProgramPtr> programs_;
  std::unordered_map<CString, Plain, TextHash, std::equal_to<>> plain_;
  std::array<const std::pair<const CString, Plain>*, 4> recent_{};
  CString shape_;
  std::vector<Type> types_;
  std::vector<int> literal_slots_;

  // Where a lifted literal stood in the last batch scanned, and where its mark stands in shape_.
  struct Lifted {
    std::size_t at;
    std::size_t length;
    std::size_t mark;
    // A key as KeyLengthAt reads one, which the mark gives as an int.
    bool key;
  };
  // Empty unless the last batch scanned had its literals lifted and no markers.
  CString scanned_;
  std::vector<Lifted> lifted_;
  // The program of shape_ at that level, as the last batch loaded had it, while a rescan leaves the shape as
  // it was: a client's look-ups share it without hashing the shape again.
  ProgramPtr shaped_;
  int shaped_level_ = 0;
};

}  // namespace tsql
