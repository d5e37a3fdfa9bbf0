#pragma once

#include <functional>

#include "platform/tsql/session.h"

namespace database {

// Runs a T-SQL script as its lines arrive. A line that says only GO, outside texts and comments, ends a
// batch. A failure is raised as tsql::Error whose line counts from the start of the script.
class ScriptRunner {
 public:
  using ResultHandler = std::function<void(const tsql::Result&)>;

  explicit ScriptRunner(tsql::Session& session, ResultHandler handler = {})
      : session_(session), handler_(std::move(handler)) {}

  void AddLine(TextView line);
  void AddLines(TextView text);
  // Runs the last batch, which needs no GO.
  void Finish() { RunBatch(); }

 private:
  void TrackQuoting(TextView line);
  void RunBatch();

  tsql::Session& session_;
  ResultHandler handler_;
  CString batch_;
  int lines_read_ = 0;
  int lines_before_batch_ = 0;
  // The character that will close the text or name left open, or 0.
  wchar_t closing_quote_ = 0;
  int comment_depth_ = 0;
};

}  // namespace database
