#include "module/host/flags/flag_procedures.h"

#include "module/host/flags/flag_queries.h"
#include "platform/base/text.h"

namespace {

class FlagProcedure {
 public:
  FlagProcedure(const FlagTarget& target, TextView name)
      : command_(ado::NewCommand(target.connection, name, adCmdStoredProc)) {
    command_->PutNamedParameters(true);
    With(L"@IdGrupyFlag", target.group);
    With(L"@IdObiektu", target.object_id);
    With(L"@IdUzytkownika", target.user_id);
  }

  FlagProcedure& With(TextView name, LONG value) {
    command_->AppendParameter(name, adInteger, adParamInput, sizeof(LONG), value);
    return *this;
  }

  FlagProcedure& WithFlag(LONG flag_id, const Variant& comment) {
    command_->AppendParameter(L"@Komentarz", adVarChar, adParamInput, kFlagCommentLength, comment);
    return With(L"@IdFlagi", flag_id);
  }

  void Run() { command_->ExecuteNoRecords(); }

 private:
  _CommandPtr command_;
};

}  // namespace

void SetFlag(const FlagTarget& target, LONG flag_id, const Variant& comment) {
  FlagProcedure(target, L"spFlaguj").WithFlag(flag_id, comment).Run();
}

void RemoveFlag(const FlagTarget& target) { FlagProcedure(target, L"spZdejmijFlage").Run(); }

void AppendFlagComment(const FlagTarget& target, LONG object_type, LONG flag_id, TextView comment) {
  FlagProcedure(target, L"spDopiszKomentarz")
      .With(L"@TypObiektu", object_type)
      .WithFlag(flag_id, base::Left(comment, kFlagCommentLength))
      .Run();
}
