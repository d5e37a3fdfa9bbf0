#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "module/accounts/konto/parent_account.h"
#include "module/accounts/konto/taken_numbers.h"
#include "platform/ado/ado.h"
#include "platform/tsql/session.h"

// What new accounts ask of the accounts above them, kept through a transaction in which accounts are saved
// one after another: a link, a copy of a year, a series of adds. It holds while the transaction is open, no
// savepoint has been taken or rolled back to since it started, and the session has written the chart only by
// saving accounts one by one through their objects, of which the memo is told. Outside a transaction or a
// held snapshot nothing is kept.
//
// It also keeps which numbers a year has, for the uniqueness checks of the accounts that an operation saves:
// those are asked once, for all the sub-accounts of a parent, and only inside a transaction, since there the
// session holds the database's writer lock from its first statement on, and no other session can take a
// number until the transaction ends.
class ChartMemo {
 public:
  // The width of a parent's sub-account numbers; nothing while it has none.
  using Width = std::optional<std::size_t>;

  static ChartMemo& Instance();

  std::optional<ParentAccount> FindParent(_Connection* connection, LONG year_id, TextView number);
  void KeepParent(_Connection* connection, LONG year_id, const ParentAccount& parent);
  // The number of a parent that is kept, by its id.
  std::optional<CString> FindNumber(_Connection* connection, LONG account_id);
  // Of a parent that the transaction made, the first question reads the numbers below it (AskNumbers).
  std::optional<Width> FindWidth(_Connection* connection, LONG year_id, TextView parent_number);
  void KeepWidth(_Connection* connection, LONG year_id, TextView parent_number, Width width);

  // Reads in one statement the numbers of the year's accounts below the parent, on every level (all of the
  // year's for an empty `parent_number`), and keeps them while the memo holds. Outside a transaction it
  // asks nothing.
  void AskNumbers(_Connection* connection, LONG year_id, TextView parent_number);
  // Whether an account of the year other than `own_id` (0 for a new account) has the number, as the
  // database would compare it; nothing when the memo does not know. The second question under one parent
  // in a transaction reads the numbers below that parent (AskNumbers), which answer all further ones.
  std::optional<bool> IsNumberTaken(_Connection* connection, LONG year_id, TextView parent_number,
                                    TextView number, LONG own_id);
  // False for an account that the session has made while the memo held and has written no posting since:
  // a posting names an existing account, and no other session sees one that this transaction made; and for
  // one kept by KeepUnposted. Nothing for any other.
  std::optional<bool> HasPostings(_Connection* connection, LONG year_id, TextView number);
  // The database has just found a kept parent without postings: HasPostings answers so until the session
  // writes a posting, while the memo holds. Each sub-account of a link asks it of the same parent.
  void KeepUnposted(_Connection* connection, LONG year_id, TextView number);

  // The session's changes to the chart so far: what an account reads just before it writes its row, for
  // AfterSave.
  static std::uint64_t ChartChanges(_Connection* connection);
  // An account has just written its row, or nothing where the row was as stored: `changes_before` is what
  // ChartChanges gave just before, `number` what it holds now, `stored_number` what it held before (empty for
  // a new account), and `saved` reads what an account that was there before is now to its sub-accounts from
  // the row that it wrote, where the memo keeps it as a parent. The memo takes it in when that row is the
  // session's one change to the chart since the memo last held. A row that failed to be written counts as a
  // change too, and then, as after any other change, the memo no longer holds. `parent_number` is empty for a
  // synthetic account. A new account that is no leaf, as a link makes those that get sub-accounts in it, or
  // that is synthetic, is kept as a parent from the row that it wrote, and where the memo knows every number
  // around it, as one that has no sub-accounts yet.
  void AfterSave(_Connection* connection, std::uint64_t changes_before, LONG year_id, TextView parent_number,
                 TextView number, LONG id, TextView stored_number, bool leaf,
                 const std::function<ParentAccount()>& saved);

 private:
  struct Entry {
    std::optional<ParentAccount> parent;
    std::optional<Width> width;
    // For an account made in the transaction, the session's changes to the postings when it was made.
    std::optional<std::uint64_t> made_at;
    // For a kept parent that the database found without postings, the session's changes to the postings then.
    std::optional<std::uint64_t> unposted_at;
  };
  using Key = std::pair<LONG, CString>;
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return std::hash<CString>{}(key.second) ^ static_cast<std::size_t>(key.first) * 0x9E3779B97F4A7C15;
    }
  };
  // What the memo knows of one year's numbers.
  struct Numbers {
    // Upper-cased numbers of parents whose sub-accounts are all in `taken`; an empty one stands for the year.
    std::set<CString, std::less<>> complete;
    TakenNumbers taken;
    // Upper-cased numbers that some number in `taken` is below, on any level. One that lost the last of them
    // may stay.
    std::set<CString, std::less<>> above;
  };

  bool Holds(_Connection* connection);
  bool HoldsInTransaction(_Connection* connection);
  // Starts anew unless the memo holds.
  void Join(_Connection* connection);
  // The numbers of the year, if those below one of the number's parents are all known.
  const Numbers* NumbersAround(LONG year_id, TextView number) const;
  void TakeInSave(LONG year_id, TextView number, LONG id, TextView stored_number);
  static void Take(Numbers& numbers, TextView number, LONG id);
  void KeepNew(_Connection* connection, LONG year_id, TextView number, LONG id,
               const std::function<ParentAccount()>& saved);

  const tsql::Session* session_ = nullptr;
  std::shared_ptr<const tsql::Fate> fate_;
  // The count of the session's changes to the chart that the memo expects.
  std::uint64_t changes_ = 0;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  // The key of each kept parent, by its id.
  std::unordered_map<LONG, Key> parent_keys_;
  std::map<LONG, Numbers> numbers_;
  // How often the uniqueness of a parent's sub-account was asked of the database.
  std::unordered_map<Key, int, KeyHash> number_questions_;
};
