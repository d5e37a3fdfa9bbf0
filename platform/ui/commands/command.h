#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/base/types.h"

class CCmdTarget;

// The question "how should this command look now?" on its way through the command targets. The base
// records the answers; a derived class may pass them on instead.
class CCmdUI {
 public:
  explicit CCmdUI(UINT id) : id_(id) {}
  virtual ~CCmdUI() = default;

  virtual void Enable(bool enabled) { enabled_ = enabled; }
  virtual void SetCheck(bool checked) { checked_ = checked; }
  virtual void SetRadio(bool chosen) { checked_ = chosen; }
  virtual void SetText(TextView text) { text_ = text; }
  // The user has no right to the command. It stays enabled, so that its key still says why it is refused,
  // but its buttons look disabled.
  virtual void Refuse() { refused_ = true; }

  // Asks `target`. When no update handler answers, the command is enabled exactly if it has a handler.
  void DoUpdate(CCmdTarget& target);

  UINT id() const { return id_; }
  void set_id(UINT id) { id_ = id; }
  bool enabled() const { return enabled_; }
  bool refused() const { return refused_; }
  // Whether a button of the command takes clicks.
  bool usable() const { return enabled_ && !refused_; }
  const std::optional<bool>& checked() const { return checked_; }
  const std::optional<CString>& text() const { return text_; }

 private:
  friend class CCmdTarget;

  UINT id_;
  bool enabled_ = true;
  bool has_handler_ = false;
  bool refused_ = false;
  std::optional<bool> checked_;
  std::optional<CString> text_;
};

// Something that carries out commands. A class registers its handlers in its constructor. The latest
// registration of an id wins, so a derived class overrides its base.
class CCmdTarget {
 public:
  CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;
  virtual ~CCmdTarget() = default;

  // Runs command `id`, or with `update` given only asks for its state. Answers whether the routing ends
  // here. Override it to pass commands on to other targets.
  virtual bool OnCmdMsg(UINT id, CCmdUI* update);

  bool IsCommandEnabled(UINT id);
  // Enabled and not refused to the user: whether a button of the command takes clicks.
  bool IsCommandUsable(UINT id);
  // Runs the command if it is enabled, as a menu or a key does. Answers whether it ran.
  bool SendCommand(UINT id);
  // The commands registered singly, not as ranges, the latest registration last.
  std::vector<UINT> CommandIds() const;

  void OnCommand(UINT id, std::function<void()> run);
  void OnCommandRange(UINT first, UINT last, std::function<void(UINT id)> run);
  void OnUpdateCommand(UINT id, std::function<void(CCmdUI&)> update);
  void OnUpdateCommandRange(UINT first, UINT last, std::function<void(CCmdUI&)> update);

 private:
  template <class Argument>
  struct Handler {
    UINT first;
    UINT last;
    std::function<void(Argument)> call;
  };

  std::vector<Handler<UINT>> commands_;
  std::vector<Handler<CCmdUI&>> updates_;
};
