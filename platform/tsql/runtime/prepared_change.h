#pragma once

#include "platform/base/scope_exit.h"
#include "platform/tsql/runtime/interpreter.h"

namespace tsql {

// A batch of one change, with the frame that its markers' values are put into for each run.
class PreparedChange final : public Change {
 public:
  PreparedChange(std::weak_ptr<const Session> session, ProgramPtr program, bool inserts)
      : session_(std::move(session)), inserts_(inserts), frame_{.program = std::move(program)} {
    frame_.values.resize(frame_.program->types.size());
  }

  bool IsOf(const Session& session) const override { return session_.lock().get() == &session; }

  std::span<const Type> markers() const { return frame_.program->types; }
  bool inserts() const { return inserts_; }

  // Whether the insert just run went into a table with an identity, and so set @@IDENTITY.
  bool GaveIdentity() const {
    const Program& program = *frame_.program;
    const std::size_t number = program.batch.statements.front().number;
    return number < program.statements.size() && program.statements[number] &&
           program.statements[number]->gives_identity;
  }

  // When its session ends: the statements of the session's connection go with it, whoever keeps the change.
  void Release() { frame_ = {}; }

  // The frame to run in; a run that starts while another is under way gets one of its own.
  template <class Body>
  void InFrame(const Body& body) {
    if (running_) {
      Frame frame{.program = frame_.program, .values = std::vector<Value>(frame_.values.size())};
      return body(frame);
    }
    running_ = true;
    const base::ScopeExit done([this] { running_ = false; });
    body(frame_);
  }

 private:
  const std::weak_ptr<const Session> session_;
  const bool inserts_;
  Frame frame_;
  bool running_ = false;
};

}  // namespace tsql
