#include "platform/ado/collection.h"
#include "platform/ado/data_types.h"
#include "platform/ado/errors.h"
#include "platform/ado/execution.h"
#include "platform/ado/parameter.h"
#include "platform/ado/recordset/recordset.h"
#include "platform/base/text.h"
#include "platform/com/safe_array.h"

namespace ado {
namespace {

// The type of a parameter that is known only by its value.
DataTypeEnum DataTypeFor(const Variant& value) {
  switch (value.vt()) {
    case VT_BOOL:
      return adBoolean;
    case VT_CY:
      return adCurrency;
    case VT_DATE:
      return adDBTimeStamp;
    case VT_I8:
      return adBigInt;
    case VT_ARRAY_UI1:
      return adLongVarBinary;
    default:
      return value.IsInteger() ? adInteger : value.IsNumber() ? adDouble : adLongVarWChar;
  }
}

class Command final : public com::Dispatched<com::Implements<_Command>> {
 public:
  Command(_Connection* connection, TextView text, CommandTypeEnum type)
      : connection_(connection), text_(text), type_(type) {}

  _ConnectionPtr GetActiveConnection() override { return connection_; }
  void PutRefActiveConnection(_Connection* connection) override { connection_ = connection; }
  CString GetCommandText() override { return text_; }
  void PutCommandText(TextView text) override { text_ = text; }
  void PutCommandType(CommandTypeEnum type) override { type_ = type; }
  void PutNamedParameters(bool by_name) override { by_name_ = by_name; }

  void PutCommandTimeout(LONG seconds) override {
    if (seconds < 0) Refuse(adErrInvalidArgument);
    timeout_seconds_ = seconds;
  }

  _ParameterPtr AppendParameter(TextView name, DataTypeEnum type, ParameterDirectionEnum direction, LONG size,
                                const Variant& value) override {
    return parameters_.emplace_back(com::Make<Parameter>(name, type, direction, size, value));
  }

  void Append(_Parameter* parameter) {
    auto* own = dynamic_cast<Parameter*>(parameter);
    if (!own) Refuse(adErrInvalidArgument);
    parameters_.emplace_back(own);
  }

  void RefreshParameters() override {
    if (type_ != adCmdStoredProc) Refuse(adErrIllegalOperation);
    std::vector<tsql::Parameter> described = Session().DescribeProcedure(text_);
    parameters_.clear();
    for (tsql::Parameter& parameter : described)
      parameters_.push_back(com::Make<Parameter>(std::move(parameter)));
  }

  LONG GetParameterCount() override { return static_cast<LONG>(parameters_.size()); }

  _ParameterPtr GetParameter(TextView name) override {
    DiscoverParameters();
    for (const auto& parameter : parameters_) {
      if (base::EqualsNoCase(parameter->GetName(), name)) return parameter;
    }
    RefuseName(name);
  }

  _ParameterPtr GetParameter(LONG index) override {
    DiscoverParameters();
    if (index < 0 || index >= GetParameterCount()) Refuse(adErrItemNotFound);
    return parameters_[index];
  }

  _RecordsetPtr Execute(LockTypeEnum lock) override { return Wrap(Run(), lock); }
  LONG ExecuteNoRecords() override { return RowsAffected(Run()); }

  // A procedure's parameters are fetched when they are first asked for.
  void DiscoverParameters() {
    if (type_ == adCmdStoredProc && parameters_.empty()) RefreshParameters();
  }

  const com::MemberTable& Members() const override;

 private:
  tsql::Session& Session() {
    if (!connection_) Refuse(adErrInvalidConnection);
    tsql::Session& session = connection_->GetSession();
    if (timeout_seconds_) session.SetCommandTimeout(WaitOf(*timeout_seconds_));
    return session;
  }

  std::vector<tsql::Result> Send(std::span<tsql::Parameter> bound) {
    if (type_ == adCmdStoredProc) return Session().CallProcedure(text_, bound, by_name_);
    return Session().Execute(BatchText(text_, type_), bound);
  }

  std::vector<tsql::Result> Run() {
    std::vector<tsql::Parameter> bound;
    bound.reserve(parameters_.size());
    for (const auto& parameter : parameters_) bound.push_back(parameter->Bound());
    std::vector<tsql::Result> results = Send(bound);
    for (std::size_t i = 0; i < bound.size(); ++i) parameters_[i]->TakeOutput(bound[i]);
    return results;
  }

  _RecordsetPtr Wrap(std::vector<tsql::Result> results, LockTypeEnum lock) {
    const auto recordset = com::Make<Recordset>();
    const auto rerun = [self = com::Ptr<Command>(this)] { return self->Run(); };
    recordset->Load({TextView(text_), rerun, connection_, lock}, std::move(results));
    return recordset;
  }

  // `values` is an array of them, or a single one. They go to the parameters in order, past a return value.
  void PutValues(const Variant& values) {
    DiscoverParameters();
    std::size_t next = 0;
    const auto put = [&](const Variant& value) {
      while (next < parameters_.size() && parameters_[next]->GetDirection() == adParamReturnValue) ++next;
      if (next == parameters_.size())
        AppendParameter({}, DataTypeFor(PlainValue(value)), adParamInput, 0, {});
      parameters_[next++]->PutValue(value);
    };
    if (values.vt() != VT_ARRAY_VARIANT) return put(values);
    for (const Variant& value : values.array().elements()) put(value);
  }

  _RecordsetPtr ExecuteForScript(Variant& affected, const Variant& values, std::optional<LONG> options) {
    type_ = CommandTypeIn(options, type_);
    if (!values.IsMissing()) PutValues(values.Target());
    std::vector<tsql::Result> results = Run();
    ReportAffected(results, affected);
    return Wrap(std::move(results), adLockReadOnly);
  }

  _ConnectionPtr connection_;
  CString text_;
  CommandTypeEnum type_;
  // Nothing for the connection's time-out.
  std::optional<LONG> timeout_seconds_;
  bool by_name_ = false;
  std::vector<com::Ptr<Parameter>> parameters_;
};

class Parameters final : public Collection {
 public:
  explicit Parameters(Command* command) : command_(command) {}

  const com::MemberTable& Members() const override {
    static const com::MemberTable table(
        Collection::Members(),
        {
            com::Method(L"Append", [](Parameters& self, _Parameter* added) { self.command_->Append(added); }),
            com::Method(L"Refresh", [](Parameters& self) { self.command_->RefreshParameters(); }),
        });
    return table;
  }

 private:
  LONG Count() override {
    command_->DiscoverParameters();
    return command_->GetParameterCount();
  }

  Variant ItemAt(LONG index) override { return command_->GetParameter(index); }
  Variant ItemNamed(TextView name) override { return command_->GetParameter(name); }

  com::Ptr<Command> command_;
};

constexpr auto kCreateParameter = [](Command&, TextView name, DataTypeEnum type,
                                     std::optional<ParameterDirectionEnum> direction,
                                     std::optional<LONG> size, const Variant& value) {
  return com::Make<Parameter>(name, type, direction.value_or(adParamInput), size.value_or(0), value);
};

const com::MemberTable& Command::Members() const {
  static const com::MemberTable table{
      com::Get(L"Parameters", [](Command& self) { return com::Make<Parameters>(&self); }).AsDefault(),
      com::Method(L"CreateParameter", kCreateParameter),
      com::Get(L"ActiveConnection", &Command::GetActiveConnection),
      com::Put(L"ActiveConnection", &Command::PutRefActiveConnection),
      com::Get(L"CommandText", &Command::GetCommandText),
      com::Put(L"CommandText", &Command::PutCommandText),
      com::Get(L"CommandType", [](Command& self) { return self.type_; }),
      com::Put(L"CommandType", &Command::PutCommandType),
      com::Put(L"CommandTimeout", &Command::PutCommandTimeout),
      com::Put(L"NamedParameters", &Command::PutNamedParameters),
      com::Method(L"Execute", &Command::ExecuteForScript),
  };
  return table;
}

}  // namespace

_CommandPtr NewCommand(_Connection* connection, TextView text, CommandTypeEnum type) {
  return com::Make<Command>(connection, text, type);
}

}  // namespace ado
