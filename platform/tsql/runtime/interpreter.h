#pragma once

#include "platform/tsql/binding/binder.h"
#include "platform/tsql/engine.h"
#include "platform/tsql/runtime/batch_cache.h"

namespace tsql {

class PreparedChange;

struct CompiledStatement {
  BoundStatement bound;
  std::unique_ptr<PreparedStatement> prepared;
  std::shared_ptr<const std::vector<Column>> columns;
  RowBuffer::Types types;
  // The rows of the last run, to be filled again by the next once nobody holds them.
  std::shared_ptr<RowBuffer> spare_rows;
  // What the actions of foreign keys carry a change of the table to, while the catalogue has named that many
  // objects.
  std::vector<CString> changed_along;
  std::size_t changed_along_named = -1;
  // An insert into a table with an identity, which sets @@IDENTITY when it adds a row.
  bool gives_identity = false;
};

// The one implementation of Session: it runs batches and routines, and hands queries to the engine.
class Interpreter final : public Session,
                          public std::enable_shared_from_this<Interpreter>,
                          private Environment {
 public:
  Interpreter(std::shared_ptr<Engine> engine, TextView database);
  ~Interpreter() override;

  std::vector<Result> Execute(TextView batch, std::span<Parameter> parameters) override;
  std::vector<Result> TakeEarlierResults() override { return std::exchange(results_, {}); }
  void Recycle(std::vector<Result> spent) override;
  std::shared_ptr<Change> PrepareChange(TextView statement, std::span<const Type> markers) override;
  Changed RunChange(Change& change, std::span<const Variant* const> values) override;
  std::vector<Result> CallProcedure(TextView name, std::span<Parameter> parameters, bool by_name) override;
  std::vector<Parameter> DescribeProcedure(TextView name) override;
  void Begin() override;
  void Commit() override;
  void Rollback() override;
  int TransactionCount() const override { return transaction_count_; }
  std::shared_ptr<const Fate> WatchFate() override;
  void WhenSettled(std::function<void(Fate)> settled) override;
  std::uint64_t ChangesTo(TextView table) const override;
  std::uint64_t SchemaGeneration() const override {
    return static_cast<std::uint64_t>(catalog_.generation());
  }
  void LearnSchemaChanges() override;
  std::shared_ptr<void> HoldSnapshot() override;
  void RenewSnapshot() override;
  std::shared_ptr<void> HoldOwnOperation() override;
  std::shared_ptr<void> HoldOwnOperationInCallersTransaction() override;
  void AnswerWaiting() override;
  std::shared_ptr<void> DeferAnswer() override;
  std::shared_ptr<void> HoldUsersWork() override;
  std::shared_ptr<void> BatchSchemaChanges() override;
  void SetCommandTimeout(std::chrono::milliseconds timeout) override;
  LONG Spid() const override { return *spid_; }
  CString Database() const override { return catalog_.database(); }

 private:
  using Flow = syntax::Flow;
  using CompiledPtr = std::shared_ptr<CompiledStatement>;

  struct TypedValue {
    Value value;
    Type type;
  };

  struct Argument {
    CString name;
    // Nothing asks for the parameter's default.
    std::optional<TypedValue> given;
    // The procedure's value is written back into `given`.
    bool output = false;
  };

  // What a statement is run in.
  struct Place {
    Frame& frame;
    int number;
  };

  // Set by SET; a routine's changes end with it.
  struct Options {
    bool no_count = false;
    bool no_exec = false;
    bool parse_only = false;
    LONG lock_timeout = -1;
  };

  // session.cpp
  Value Fact(SessionFact fact) override;
  Value ObjectId(TextView name, TextView type) override;
  // Runs a request of the client: collects its results and tidies up after a failure.
  template <class Body>
  std::vector<Result> Serve(const Body& body);
  void Connect(TextView database);
  void TidyGlobalObjects(bool leaving);
  void ApplyWaitLimit();
  void EndTransaction(bool committed);
  // Tells those who watch the work done while at least that many savepoints stood.
  void Settle(std::size_t savepoints, Fate fate);
  // Calls those whose work is settled, unless a request is being served.
  void TellSettled();
  void RunBatch(Frame& frame, TextView text);

  // statements.cpp
  Flow Run(const syntax::Statements& statements, Frame& frame);
  Flow Run(const syntax::Statement& statement, Frame& frame);
  Flow Run(const syntax::Block& block, const Place& place);
  Flow Run(const syntax::If& branch, const Place& place);
  Flow Run(const syntax::While& loop, const Place& place);
  Flow Run(const syntax::Try& guarded, const Place& place);
  Flow Run(const syntax::Jump& jump, const Place& place);
  void Run(const syntax::Assign& assign, const Place& place);
  void Run(const syntax::SetOption& set, const Place& place);
  void Run(const syntax::Transaction& transaction, const Place& place);
  void Run(const syntax::Raise& raise, const Place& place);
  void Run(const syntax::Use& use, const Place& place);
  bool Holds(const syntax::ExpressionPtr& condition, const Place& place);

  // queries.cpp
  struct Outcome {
    CompiledPtr compiled;
    std::shared_ptr<RowBuffer> rows;
    PreparedStatement::Changes changes;
  };
  // Binds a statement, which is asked only when it is compiled: made at every run, it refers to the caller's
  // binding step without copying it, as a std::function would.
  class BindFunction {
   public:
    template <class Bind>
    BindFunction(const Bind& bind)
        : bind_(&bind),
          call_([](const void* bind, Binder& binder) { return (*static_cast<const Bind*>(bind))(binder); }) {}
    BoundStatement operator()(Binder& binder) const { return call_(bind_, binder); }

   private:
    const void* bind_;
    BoundStatement (*call_)(const void* bind, Binder& binder);
  };
  CompiledPtr Compile(const Place& place, BindFunction bind);
  // Notices what other sessions have changed in the schema, unless the request has looked already: asked,
  // where what follows may depend on it.
  void CheckSchema();
  // The same for binding a statement that goes to the server at once, whose run tells whether the version
  // last learnt without asking still holds: then it is not asked.
  void CheckSchemaToSend();
  // After a statement bound for the version learnt without asking ran without going stale.
  void ConfirmSchema();
  // Asks the version where it was trusted: whether it had changed, so that what was bound is bound anew.
  bool TrustedSchemaWentStale();
  // Under NOEXEC it only compiles.
  Outcome Perform(const Place& place, BindFunction bind);
  // Under NOEXEC the values are null.
  std::vector<TypedValue> Evaluate(std::span<const syntax::ExpressionPtr> expressions, const Place& place);
  // The same for one expression, as a condition, an assignment or a RETURN has it.
  TypedValue Evaluate(const syntax::ExpressionPtr& expression, const Place& place);
  void Run(const syntax::Select& select, const Place& place);
  void Run(const syntax::Insert& insert, const Place& place);
  void Run(const syntax::Modify& modify, const Place& place);
  void AssignRows(const syntax::Query& query, const Outcome& outcome, Frame& frame);
  // `SELECT @a = @b, ? = @@IDENTITY`: only variables, constants and facts of the session, which the
  // interpreter assigns from left to right without asking the engine.
  static bool AssignsValuesOnly(const syntax::Query& query);
  void AssignValues(const syntax::Query& query, const Place& place);
  void Counted(const Outcome& outcome);

  // catalogue.cpp
  Value DatabaseProperty(TextView database, TextView property) override;
  Value DatabaseAccess(TextView database) override;
  Value ObjectProperty(LONG id, TextView property) override;
  // The name of the database as the server spells it; nothing when there is none.
  std::optional<CString> KnownDatabase(TextView database);
  // The catalogue of another database, on a connection of its own that this session keeps.
  Catalog& Neighbour(TextView database);
  Connection& ConnectionTo(const CString& database);
  void FillSystemTable(const SystemTableUse& use);
  std::vector<std::vector<Value>> SystemRows(SystemTable which);
  static Value HasKind(const Catalog::Object& object, TextView codes);

  // routines.cpp
  Value CallFunction(TextView name, Arguments arguments) override;
  void Run(const syntax::Execute& execute, const Place& place);
  ProgramPtr FindRoutine(const syntax::Name& name, ObjectKind kind);
  // The routine of that name in this database that was found last, while the catalogue has not changed since.
  ProgramPtr FoundBefore(TextView name, ObjectKind kind) const;
  LONG Call(const syntax::Name& name, std::span<Argument> arguments);
  LONG Call(const ProgramPtr& procedure, std::span<Argument> arguments);
  Value RunFunction(const ProgramPtr& function, Arguments arguments);
  void RunText(const TypedValue& text);
  // Runs the frame's statements one level down.
  void Enter(Frame& frame, const std::function<void()>& body);
  void RunProgram(Frame& frame);

  // definitions.cpp
  void ChangeSchema(const syntax::Name& name, const std::function<void()>& change);
  void RequireUnused(const syntax::Name& name);
  // Makes this session the owner of a global temporary object.
  void Store(const StoredObject& object);
  // Drops the global temporary objects of ended sessions and, when `leaving`, this session's own.
  void DropAbandoned(bool leaving);
  void DefineRoutine(Frame& frame, TextView text);
  plan::TablePtr CreateTable(const syntax::Name& name, const CString& definition, Frame& frame);
  plan::Table WithParents(plan::Table table);
  void SelectInto(const syntax::Query& query, const Place& place);
  void DropObject(const syntax::Name& name, ObjectKind kind, bool if_exists);
  void Run(const syntax::DefineTable& definition, const Place& place);
  void Run(const syntax::CreateIndex& create, const Place& place);
  void Run(const syntax::DropIndex& drop, const Place& place);
  void Run(const syntax::CreateType& create, const Place& place);
  void Run(const syntax::Drop& drop, const Place& place);
  void Run(const syntax::Truncate& truncate, const Place& place);

  const std::shared_ptr<Engine> engine_;
  // What PrepareChange has handed out, to be released when the session ends.
  std::vector<std::weak_ptr<PreparedChange>> changes_handed_out_;
  const std::shared_ptr<const LONG> spid_;
  std::unique_ptr<Connection> connection_;
  Catalog catalog_;
  BatchCache batches_;

  // Other databases, from which statements read tables. They see what is committed there.
  struct OtherDatabase {
    std::unique_ptr<Connection> connection;
    Catalog catalog;
  };
  std::map<CString, std::unique_ptr<OtherDatabase>, base::LessNoCase> neighbours_;

  Options options_;
  std::chrono::milliseconds command_timeout_ = std::chrono::seconds(30);
  CString identity_table_;
  bool made_global_objects_ = false;

  int transaction_count_ = 0;
  CString transaction_name_;
  std::vector<CString> savepoints_;
  // By the number of savepoints that stood when the work was done.
  std::map<std::size_t, std::shared_ptr<Fate>> watched_;
  // Those who wait to be called by WhenSettled, by the same number; then those whose work is settled.
  std::multimap<std::size_t, std::function<void(Fate)>> waiting_;
  std::vector<std::pair<std::function<void(Fate)>, Fate>> settled_;
  // The requests being served; and, once the session ends, one that never does.
  int serving_ = 0;
  // A rollback then changes the schema too.
  bool schema_changed_ = false;
  // While a snapshot is held: the fate of what was read in it.
  int snapshot_holds_ = 0;
  // How many hold BatchSchemaChanges.
  int schema_batches_ = 0;
  std::shared_ptr<Fate> snapshot_fate_;
  // The snapshot's work is over: a write, a change of the schema or a transaction has ended it.
  void EndSnapshot();
  // How many hold the program's own operation, and how many defer the answers within it.
  int own_operations_ = 0;
  int deferring_ = 0;
  int users_work_ = 0;
  // The transactions that were open as the first hold began.
  int own_transactions_from_ = 0;
  // Tells the connection whether answers may wait now.
  void ApplyDeferring();
  // A hold of the program's own operation, whose inserts may wait in the transactions from the `from`th on.
  std::shared_ptr<void> HoldOwn(int from);
  // The statements that have changed each table; see ChangesTo.
  // A session writes few tables, and names them as the catalogue does, so a list is quicker than a map.
  std::vector<std::pair<CString, std::uint64_t>> changes_;
  // Adds the table when it is not there yet.
  std::uint64_t& ChangesOf(TextView table);

  // Of the request being served.
  std::vector<Result> results_;
  // Room for the results of the next request.
  std::vector<Result> spare_results_;
  // The schema is read once for each request, and again after a plan has gone stale. It may be trusted as
  // last learnt for the request's first statement to the server, until that one has run.
  bool schema_checked_ = false;
  bool schema_trusted_ = false;
  int level_ = 0;
  int function_depth_ = 0;
  // A function called per row is looked up once: the catalogue keeps one object for a name until its
  // generation goes up, which a changed or dropped routine makes it do.
  struct FoundRoutine {
    CString name;
    ObjectKind kind = ObjectKind::kFunction;
    int generation = -1;
    ProgramPtr program;
  };
  FoundRoutine found_routine_;
  int statement_depth_ = 0;

  LONG row_count_ = 0;
  LONG error_number_ = 0;
  // What the innermost CATCH block is handling.
  std::optional<Error> caught_;
  Value identity_;
  Value scope_identity_;
};

// Inside a catch block: the exception being handled as an Error, at `line` if it has no place yet.
Error CurrentError(int line = 0);

}  // namespace tsql
