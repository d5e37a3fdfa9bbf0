#include <algorithm>

#include "platform/base/scope_exit.h"
#include "platform/tsql/runtime/interpreter.h"
#include "platform/tsql/runtime/prepared_change.h"
#include "platform/tsql/syntax/parse.h"
#include "platform/tsql/values/convert.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

// @@error does not tell failures apart; this is the number of one that RAISERROR makes.
constexpr LONG kErrorNumber = 50'000;
// The room of a longer list of results is given back.
constexpr std::size_t kMaxSpareResults = 16;

bool IsOfType(const Catalog::Object& object, TextView code) {
  return object.kind != ObjectKind::kType && (code.empty() || base::EqualsNoCase(code, TypeCode(object)));
}

// No two tables of the list have names that differ only in case. The names are mostly written as the
// catalogue has them, and of other lengths than the name sought; half of those sought are of tables that the
// session has not written.
// Names of one length mostly share their beginning, so their last characters are compared first; two plain
// ones that differ other than in case cannot be of one name.
template <class Changes>
auto FindChanges(Changes& changes, TextView table) {
  const auto may_match = [](wchar_t a, wchar_t b) {
    return a == b || a >= 0x80 || b >= 0x80 || (a | 0x20) == (b | 0x20);
  };
  return std::ranges::find_if(changes, [&](const auto& entry) {
    const TextView name = entry.first;
    return name.size() == table.size() && (name.empty() || may_match(name.back(), table.back())) &&
           (name == table || base::EqualsNoCase(name, table));
  });
}

bool IsChange(const syntax::Statement& statement) {
  return std::holds_alternative<syntax::Insert>(statement.node) ||
         std::holds_alternative<syntax::Modify>(statement.node);
}

}  // namespace

std::shared_ptr<Session> OpenSession(std::shared_ptr<Engine> engine, TextView database) {
  return std::make_shared<Interpreter>(std::move(engine), database);
}

Error CurrentError(int line) try { throw; } catch (const Error& error) {
  const _com_error& failure = error;
  return {failure.Error(), failure.Description(), error.line() ? error.line() : line};
} catch (const std::overflow_error&) {
  return {DB_E_DATAOVERFLOW, L"Przepełnienie arytmetyczne.", line};
} catch (const StalePlan&) {
  return {DB_E_ERRORSINCOMMAND, L"Struktura bazy danych zmieniła się w trakcie polecenia.", line};
} catch (...) {
  const HRESULT code = com::CaughtError();
  return {code, com::ErrorText(code), line};
}

Interpreter::Interpreter(std::shared_ptr<Engine> engine, TextView database)
    : engine_(std::move(engine)), spid_(engine_->ClaimSpid()) {
  catalog_.SetNeighbours([this](TextView name) -> Catalog& { return Neighbour(name); });
  Connect(database);
}

Interpreter::~Interpreter() {
  for (const std::weak_ptr<PreparedChange>& handed_out : changes_handed_out_) {
    if (const std::shared_ptr<PreparedChange> change = handed_out.lock()) change->Release();
  }
  ++serving_;
  if (made_global_objects_) TidyGlobalObjects(true);
  // Whoever still watches must not take the work for pending.
  Settle(0, Fate::kRolledBack);
  EndSnapshot();
}

std::unique_ptr<Connection> Engine::OpenNamed(TextView database, Environment& environment, CString& name) {
  name = database;
  for (const CString& known : Databases()) {
    if (base::EqualsNoCase(known, database)) {
      name = known;
      break;
    }
  }
  return Open(name, environment);
}

void Interpreter::Connect(TextView database) {
  CString name;
  std::unique_ptr<Connection> opened = engine_->OpenNamed(database, *this, name);
  if (std::exchange(made_global_objects_, false)) TidyGlobalObjects(true);
  connection_ = std::move(opened);
  catalog_.Use(*connection_, std::move(name));
  if (schema_batches_ > 0) connection_->BatchSchemaChanges(true);
  TidyGlobalObjects(false);
  ApplyWaitLimit();
  ApplyDeferring();
}

// It waits for no other session and never fails: what is left goes when the next session begins.
void Interpreter::TidyGlobalObjects(bool leaving) try {
  if (transaction_count_ > 0) Rollback();
  connection_->SetWaitLimit({}, DB_E_TIMEOUT);
  DropAbandoned(leaving);
} catch (...) {
}

template <class Body>
std::vector<Result> Interpreter::Serve(const Body& body) {
  const int transactions = transaction_count_;
  const bool no_exec = options_.no_exec;
  if (results_.capacity() == 0) results_.swap(spare_results_);
  results_.clear();
  schema_checked_ = false;
  // Mostly both are null, as no statement of the session has given an identity.
  if (!identity_.is_null() || !scope_identity_.is_null()) scope_identity_ = identity_;
  std::optional<Error> failure;
  {
    ++serving_;
    const base::ScopeExit served([this] { --serving_; });
    try {
      body();
    } catch (...) {
      // What the batch would have undone, had it gone on, must not stay.
      failure = CurrentError();
      options_.no_exec = no_exec;
      error_number_ = kErrorNumber;
      if (transactions == 0 && transaction_count_ > 0) Rollback();
      transaction_count_ = std::min(transaction_count_, transactions);
    }
  }
  // Those told may use the session, which must not lose what this request sent back.
  std::vector<Result> results = std::move(results_);
  if (!settled_.empty()) TellSettled();
  if (failure) {
    // For TakeEarlierResults.
    results_ = std::move(results);
    throw *failure;
  }
  return results;
}

std::vector<Result> Interpreter::Execute(TextView batch, std::span<Parameter> parameters) {
  return Serve([&] {
    std::vector<int> slots;
    Frame frame = batches_.Load(batch, parameters, slots, 0);
    RunBatch(frame, batch);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      Parameter& parameter = parameters[i];
      if (parameter.direction != Direction::kInput)
        parameter.value = ToVariant(frame.values[slots[i]], parameter.type);
    }
    batches_.Recycle(std::move(frame.values));
  });
}

void Interpreter::Recycle(std::vector<Result> spent) {
  if (spent.capacity() > kMaxSpareResults) return;
  spent.clear();
  spare_results_ = std::move(spent);
}

std::shared_ptr<Change> Interpreter::PrepareChange(TextView statement, std::span<const Type> markers) {
  syntax::Batch batch = ParseBatch(statement);
  if (batch.routine || batch.statements.size() != 1 || !IsChange(batch.statements.front()) ||
      batch.variables.size() != markers.size()) {
    Refuse(L"Polecenie nie jest pojedynczą zmianą wierszy z samymi parametrami.");
  }
  const bool inserts = std::holds_alternative<syntax::Insert>(batch.statements.front().node);
  // Owned as a client's batch is.
  auto program = std::make_shared<Program>(std::move(batch), L"0");
  std::ranges::copy(markers, program->types.begin());
  auto change = std::make_shared<PreparedChange>(weak_from_this(), std::move(program), inserts);
  std::erase_if(changes_handed_out_, [](const auto& handed_out) { return handed_out.expired(); });
  changes_handed_out_.push_back(change);
  return change;
}

Changed Interpreter::RunChange(Change& change, std::span<const Variant* const> values) {
  if (!change.IsOf(*this)) Refuse(L"Polecenie przygotowano w innej sesji bazy danych.");
  auto& prepared = static_cast<PreparedChange&>(change);
  const std::span<const Type> markers = prepared.markers();
  if (values.size() < markers.size())
    throw Error(DB_E_PARAMNOTOPTIONAL, L"Nie podano wartości wszystkich parametrów polecenia.", 1);
  Changed changed;
  // Nobody reads what it sends back, whose room the next request takes.
  Recycle(Serve([&] {
    prepared.InFrame([&](Frame& frame) {
      for (std::size_t i = 0; i < markers.size(); ++i)
        AssignFromVariant(frame.values[i], *values[i], markers[i]);
      RunProgram(frame);
    });
    changed.rows = row_count_;
    if (prepared.inserts()) {
      changed.identity =
          prepared.GaveIdentity() ? ToVariant(Fact(SessionFact::kIdentity), kBigIntType) : Variant::Null();
    }
  }));
  return changed;
}

void Interpreter::RunBatch(Frame& frame, TextView text) {
  if (frame.program->batch.routine) {
    if (!options_.no_exec && !options_.parse_only) DefineRoutine(frame, text);
  } else {
    RunProgram(frame);
  }
}

std::vector<Result> Interpreter::CallProcedure(TextView name, std::span<Parameter> parameters, bool by_name) {
  return Serve([&] {
    std::vector<Argument> arguments;
    for (const Parameter& parameter : parameters) {
      if (parameter.direction == Direction::kReturnValue) continue;
      Argument& argument = arguments.emplace_back();
      if (by_name) argument.name = parameter.name.starts_with(L'@') ? parameter.name : L'@' + parameter.name;
      argument.output = parameter.direction != Direction::kInput;
      if (parameter.direction == Direction::kOutput) {
        argument.given = {{}, parameter.type};
      } else if (argument.output || !parameter.value.IsEmpty()) {
        argument.given = {FromVariant(parameter.value, parameter.type), parameter.type};
      }
    }
    const syntax::Name procedure = ParseName(name);
    if (options_.no_exec || options_.parse_only) return;
    const LONG result = Call(procedure, arguments);

    auto argument = arguments.begin();
    for (Parameter& parameter : parameters) {
      if (parameter.direction == Direction::kReturnValue) {
        parameter.value = Coerce(result, parameter.type);
      } else if (const Argument& passed = *argument++; passed.output) {
        parameter.value = ToVariant(passed.given->value, parameter.type);
      }
    }
  });
}

std::vector<Parameter> Interpreter::DescribeProcedure(TextView name) {
  std::vector<Parameter> parameters{{L"@RETURN_VALUE", kIntType, Direction::kReturnValue}};
  Serve([&] {
    const ProgramPtr procedure = FindRoutine(ParseName(name), ObjectKind::kProcedure);
    const syntax::Batch& batch = procedure->batch;
    for (std::size_t i = 0; i < batch.routine->parameters.size(); ++i) {
      parameters.push_back(
          {batch.variables[i].name, procedure->types[i],
           batch.routine->parameters[i].output ? Direction::kInputOutput : Direction::kInput});
    }
  });
  return parameters;
}

std::shared_ptr<void> Interpreter::HoldSnapshot() {
  if (snapshot_holds_++ == 0) connection_->HoldSnapshot(true);
  return std::shared_ptr<void>(nullptr, [self = shared_from_this()](void*) {
    if (--self->snapshot_holds_ > 0) return;
    self->EndSnapshot();
    self->connection_->HoldSnapshot(false);
  });
}

void Interpreter::RenewSnapshot() {
  if (transaction_count_ > 0 || snapshot_holds_ == 0) return;
  EndSnapshot();
  connection_->HoldSnapshot(false);
  connection_->HoldSnapshot(true);
}

std::shared_ptr<void> Interpreter::HoldOwnOperation() { return HoldOwn(transaction_count_); }

std::shared_ptr<void> Interpreter::HoldOwnOperationInCallersTransaction() {
  return HoldOwn(std::max(transaction_count_ - 1, 0));
}

std::shared_ptr<void> Interpreter::HoldOwn(int from) {
  if (own_operations_++ == 0) own_transactions_from_ = from;
  ApplyDeferring();
  return std::shared_ptr<void>(nullptr, [self = shared_from_this()](void*) {
    --self->own_operations_;
    self->ApplyDeferring();
  });
}

void Interpreter::AnswerWaiting() { connection_->SendDeferred(); }

std::shared_ptr<void> Interpreter::DeferAnswer() {
  ++deferring_;
  ApplyDeferring();
  return std::shared_ptr<void>(nullptr, [self = shared_from_this()](void*) {
    --self->deferring_;
    self->ApplyDeferring();
  });
}

std::shared_ptr<void> Interpreter::HoldUsersWork() {
  // A failure among the operation's rows that wait fails the operation here, before a script or its TRY
  // could take it for one of its own.
  if (users_work_ == 0) connection_->SendDeferred();
  ++users_work_;
  ApplyDeferring();
  return std::shared_ptr<void>(nullptr, [self = shared_from_this()](void*) {
    --self->users_work_;
    self->ApplyDeferring();
  });
}

// Only in a transaction that the operation began, or in its caller's where it answers all before it returns:
// the caller may go on with a script's statements, which must not meet the failure of the operation's.
void Interpreter::ApplyDeferring() {
  connection_->DeferAnswers(own_operations_ > 0 && deferring_ > 0 && users_work_ == 0 &&
                            transaction_count_ > own_transactions_from_);
}

std::shared_ptr<void> Interpreter::BatchSchemaChanges() {
  if (schema_batches_++ == 0) connection_->BatchSchemaChanges(true);
  return std::shared_ptr<void>(nullptr, [self = shared_from_this()](void*) {
    if (--self->schema_batches_ == 0) self->connection_->BatchSchemaChanges(false);
  });
}

void Interpreter::EndSnapshot() {
  if (snapshot_fate_) *std::exchange(snapshot_fate_, nullptr) = Fate::kCommitted;
}

void Interpreter::Begin() {
  EndSnapshot();
  if (transaction_count_ == 0) connection_->Begin();
  ++transaction_count_;
}

void Interpreter::Commit() {
  if (transaction_count_ == 0) Fail(XACT_E_NOTRANSACTION, L"Nie ma transakcji, którą można by zatwierdzić.");
  if (--transaction_count_ > 0) return;
  const base::ScopeExit tell([this] { TellSettled(); });
  try {
    connection_->Commit();
  } catch (...) {
    EndTransaction(false);
    throw;
  }
  EndTransaction(true);
}

void Interpreter::Rollback() {
  if (transaction_count_ == 0) Fail(XACT_E_NOTRANSACTION, L"Nie ma transakcji, którą można by wycofać.");
  const base::ScopeExit tell([this] { TellSettled(); });
  EndTransaction(false);
  connection_->Rollback();
}

void Interpreter::EndTransaction(bool committed) {
  if (schema_changed_ && !committed) catalog_.Forget();
  schema_changed_ = false;
  transaction_count_ = 0;
  transaction_name_.clear();
  savepoints_.clear();
  Settle(0, committed ? Fate::kCommitted : Fate::kRolledBack);
}

std::shared_ptr<const Fate> Interpreter::WatchFate() {
  if (transaction_count_ == 0 && snapshot_holds_ > 0) {
    if (!snapshot_fate_) snapshot_fate_ = std::make_shared<Fate>(Fate::kPending);
    return snapshot_fate_;
  }
  if (transaction_count_ == 0) return std::make_shared<Fate>(Fate::kCommitted);
  std::shared_ptr<Fate>& fate = watched_[savepoints_.size()];
  if (!fate) fate = std::make_shared<Fate>(Fate::kPending);
  return fate;
}

std::uint64_t& Interpreter::ChangesOf(TextView table) {
  if (const auto found = FindChanges(changes_, table); found != changes_.end()) return found->second;
  return changes_.emplace_back(table, 0).second;
}

std::uint64_t Interpreter::ChangesTo(TextView table) const {
  const auto found = FindChanges(changes_, table);
  return static_cast<std::uint64_t>(catalog_.generation()) + (found != changes_.end() ? found->second : 0);
}

void Interpreter::WhenSettled(std::function<void(Fate)> settled) {
  if (transaction_count_ == 0) return settled(Fate::kCommitted);
  waiting_.emplace(savepoints_.size(), std::move(settled));
}

void Interpreter::Settle(std::size_t savepoints, Fate fate) {
  for (auto work = watched_.lower_bound(savepoints); work != watched_.end(); work = watched_.erase(work))
    *work->second = fate;
  for (auto work = waiting_.lower_bound(savepoints); work != waiting_.end(); work = waiting_.erase(work))
    settled_.emplace_back(std::move(work->second), fate);
}

void Interpreter::TellSettled() {
  if (serving_ > 0 || settled_.empty()) return;
  // One told may let go of the last connection to the session.
  const std::shared_ptr<Interpreter> alive = shared_from_this();
  while (serving_ == 0 && !settled_.empty()) {
    for (const auto& [settled, fate] : std::exchange(settled_, {})) settled(fate);
  }
}

// Every use of a connection sets its timeout, so only a change is passed on to the engine's connections.
void Interpreter::SetCommandTimeout(std::chrono::milliseconds timeout) {
  if (std::exchange(command_timeout_, timeout) != timeout) ApplyWaitLimit();
}

void Interpreter::ApplyWaitLimit() {
  const std::chrono::milliseconds lock(options_.lock_timeout);
  const bool bounded = command_timeout_.count() > 0;
  const bool by_command = bounded && (lock.count() < 0 || command_timeout_ < lock);
  const auto apply = [&](Connection& connection) {
    by_command ? connection.SetWaitLimit(command_timeout_, DB_E_ABORTLIMITREACHED)
               : connection.SetWaitLimit(lock, DB_E_TIMEOUT);
  };
  apply(*connection_);
  for (const auto& [name, neighbour] : neighbours_) apply(*neighbour->connection);
}

Value Interpreter::Fact(SessionFact fact) {
  switch (fact) {
    case SessionFact::kSpid:
      return *spid_;
    case SessionFact::kRowCount:
      return row_count_;
    case SessionFact::kLockTimeout:
      return options_.lock_timeout;
    case SessionFact::kTransactionCount:
      return transaction_count_;
    case SessionFact::kIdentity:
      return Convert(identity_, kBigIntType, kIntType);
    case SessionFact::kScopeIdentity:
      return Convert(scope_identity_, kBigIntType, kIntType);
    case SessionFact::kErrorNumber:
      return caught_ ? kErrorNumber : error_number_;
    case SessionFact::kErrorMessage:
      return caught_ ? Value(caught_->Description()) : Value();
    case SessionFact::kDatabase:
      return Database();
    default:
      return engine_->Name();
  }
}

Value Interpreter::ObjectId(TextView text, TextView type) {
  syntax::Name name;
  try {
    name = ParseName(text);
  } catch (const Error&) {
    return {};
  }
  if (!IsPrivate(name.object)) CheckSchema();
  const Catalog::ObjectPtr object = catalog_.Find(name);
  return object && IsOfType(*object, type) ? Value(object->id) : Value();
}

}  // namespace tsql
