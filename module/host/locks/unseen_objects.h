#pragma once

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/ado/ado.h"
#include "platform/base/flat_table.h"
#include "platform/tsql/session.h"

// The objects that the session's open transaction has inserted. Until that work is committed no other
// session sees their rows, and none can know their ids, which a counter moved inside the same transaction
// gave out; so whoever locks one of them for the length of an operation inside that transaction needs no
// row of drv_blokada. An object that this process has locked with a row since is taken out again, so that
// such a lock still stands in the way; and while a lock without a row holds an object, every other lock of
// this process is refused it, as the row would refuse it. One list serves the process; it is not for several
// threads.
class UnseenObjects {
 public:
  static UnseenObjects& Instance();

  // The object's row has just been inserted by the session of `connection`.
  void Inserted(_Connection* connection, LONG type, LONG id, LONG extra);
  // A lock row was written for the object.
  void Locked(LONG type, LONG id, LONG extra);
  // Whether the session of `connection` inserted the object in work that is still pending.
  bool IsUnseen(_Connection* connection, LONG type, LONG id, LONG extra) const;

  // A lock without a row has taken the object, or has let it go.
  void Hold(LONG type, LONG id, LONG extra);
  void Release(LONG type, LONG id, LONG extra);
  bool IsHeld(LONG type, LONG id, LONG extra) const;

 private:
  using Key = std::tuple<LONG, LONG, LONG>;
  // The objects inserted in one piece of work that the session follows, ascending. A transaction saves
  // many objects, so they lie side by side, and its end lets all go at once.
  struct Work {
    std::shared_ptr<const tsql::Fate> fate;
    std::vector<Key> keys;
  };

  // Takes the object out of every piece of work but `kept`.
  void Forget(const Key& key, const Work* kept = nullptr);

  const tsql::Session* session_ = nullptr;
  std::vector<Work> works_;
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      const auto [type, id, extra] = key;
      return (static_cast<std::size_t>(static_cast<std::uint32_t>(id)) * 0x9E3779B97F4A7C15) ^
             (static_cast<std::size_t>(static_cast<std::uint32_t>(type)) << 32) ^
             static_cast<std::uint32_t>(extra);
    }
  };

  // How many locks without a row hold each object. An operation holds tens of thousands, and looks each of
  // them up again.
  base::FlatTable<Key, int, KeyHash> held_;
};
