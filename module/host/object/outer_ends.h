#pragma once

#include <cstddef>
#include <memory>

#include "platform/tsql/session.h"

class CComFlgObject;

// The objects whose saves wait for the end of the caller's transaction: one list for each piece of work that
// a session follows (tsql::Session::WatchFate), which asks the session once to be told of that end and then
// tells each object still in it, in the order in which they joined. A transaction that saves many objects so
// keeps a pointer or two for each. An object that is let go before the end leaves its list; one that hears
// the end itself is kept in it until then. Not for several threads.
class OuterEnds {
 public:
  // Where an object stands; it leaves its list when this goes.
  class Place {
   public:
    // One piece of work's objects; made and told by OuterEnds.
    struct List;

    Place() = default;
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    ~Place() { Leave(); }

    bool IsIn(const tsql::Fate* fate) const;
    void Leave();

   private:
    friend class OuterEnds;

    CComFlgObject* owner_ = nullptr;
    std::weak_ptr<List> list_;
    std::size_t index_ = 0;
  };

  // Puts the object at the end of the list of the session's work `fate`, out of any other, and keeps it
  // there while `keep` until the list is told. CComFlgObject::HearOuterEnd then hears how the work ended.
  static void Join(tsql::Session& session, std::shared_ptr<const tsql::Fate> fate, CComFlgObject* object,
                   bool keep, Place& place);
};
