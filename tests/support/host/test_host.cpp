#include "tests/support/host/test_host.h"

#include <sys/wait.h>
#include <unistd.h>

#include "database/company.h"
#include "database/server.h"
#include "platform/tessaran/sql.h"

namespace test {

void RecordingPresenter::ShowProgress(const app::ProgressState& state) {
  progress.push_back(state);
  progress_shown = true;
}

std::vector<CString> RecordingPresenter::TakeTexts() {
  std::vector<CString> texts;
  for (const app::Message& message : std::exchange(messages, {})) texts.push_back(message.text);
  return texts;
}

void PrintTo(const NoticeRecorder::Notice& notice, std::ostream* out) {
  *out << testing::PrintToString(notice.clsid) << " change " << static_cast<LONG>(notice.change) << " of "
       << testing::PrintToString(notice.id);
}

NoticeRecorder::NoticeRecorder(IUnknown* host)
    : subscription_(host, [this](const CLSID& clsid, ObjectChange change, const Variant& id) {
        notices_.push_back({clsid, change, id});
      }) {}

LONG HostTest::AddFiscalYear(int year, bool closed) {
  const bool first = CurrentFiscalYear(instance()) == kNoId;
  const LONG id = NewIdFor(factory(), L"pd_RokObrotowy");
  Execute(connection_,
          L"INSERT INTO pd_RokObrotowy (robr_Id, robr_Symbol, robr_DataOd, robr_DataDo, robr_Zamkniety) "
          L"VALUES (%ld, '%d', '%d0101', '%d1231', %d)",
          id, year, year, year, closed);
  Execute(connection_, L"INSERT INTO pk_Parametry (ksp_IdRoku) VALUES (%ld)", id);
  if (first) host_->SelectFiscalYear(id);
  return id;
}

void HostTest::CloseFiscalYear(LONG id) {
  Execute(connection_, L"UPDATE pd_RokObrotowy SET robr_Zamkniety = 1 WHERE robr_Id = %ld", id);
}

LONG HostTest::AddUser(TextView login, std::initializer_list<LONG> rights) {
  const LONG id = NewIdFor(factory(), L"pd_Uzytkownik");
  Execute(connection_, L"INSERT INTO pd_Uzytkownik (uz_Id, uz_Identyfikator) VALUES (%ld, '%ls')", id,
          SqlOkStringW(login));
  for (const LONG right : rights) {
    Execute(connection_,
            L"INSERT INTO pd_UzytkownikUprawnienie (uzu_IdUzytkownika, uzu_IdUprawnienia) VALUES (%ld, %ld)",
            id, right);
  }
  return id;
}

void HostTest::LogIn(TextView login, TextView configuration, LONG session_mode) {
  const LONG year = host_ ? CurrentFiscalYear(instance()) : kNoId;
  host_.emplace(company_.server(),
                app::HostOptions{.company = CString(TestCompany::kName),
                                 .user = CString(login),
                                 .configuration = CString(configuration),
                                 .session_mode = session_mode},
                presenter_);
  connection_ = ActiveConnection(factory());
  if (year != kNoId) host_->SelectFiscalYear(year);
}

void HostTest::LogInThrough(TextView location) {
  const LONG year = CurrentFiscalYear(instance());
  host_.emplace(database::OpenServer(location),
                app::HostOptions{.company = CString(TestCompany::kName), .user = CString(kMainUser)},
                presenter_);
  connection_ = ActiveConnection(factory());
  if (year != kNoId) host_->SelectFiscalYear(year);
}

void HostTest::LogInWithRights(std::initializer_list<LONG> rights) {
  const CString login = L"Kasjer" + SelectValue(connection_, L"SELECT COUNT(*) FROM pd_Uzytkownik").ToText();
  AddUser(login, rights);
  LogIn(login);
}

void HostTest::DenyAccess(LONG access) {
  EXPECT_EQ(Execute(connection_, L"UPDATE pd_Dostep SET dst_Wlaczony = 0 WHERE dst_Id = %ld", access), 1);
}

void HostTest::LockElsewhere(LONG object_type, LONG id) {
  if (!elsewhere_) elsewhere_ = company_.Connect();
  Execute(elsewhere_,
          L"INSERT INTO drv_blokada (obid, obextra, obtype, workstation, username) "
          L"VALUES (%ld, 0, %ld, 'INNE', 'Obcy')",
          id, object_type);
}

void HostTest::ChangeElsewhere(TextView batch) {
  const pid_t child = fork();
  if (child == 0) {
    const HRESULT hr = com::Guarded([&] {
      const auto server = database::OpenCompany(company_.location(), TestCompany::kName);
      ado::Connect(server->Connect(TestCompany::kName))->ExecuteNoRecords(batch);
    });
    _exit(SUCCEEDED(hr) ? 0 : 1);
  }
  int status = -1;
  waitpid(child, &status, 0);
  ASSERT_EQ(status, 0);
}

}  // namespace test
