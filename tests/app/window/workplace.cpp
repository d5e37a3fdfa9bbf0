#include "tests/app/window/workplace.h"

#include "app/commands/window_command.h"
#include "app/instance/module_loader.h"
#include "app/window/first_start.h"
#include "platform/base/files.h"
#include "tests/support/database/test_company.h"

namespace test {

void WorkplaceTest::Start(TextView company, TextView login) {
  Open(company, login);
  ShowWindow();
}

bool WorkplaceTest::StartAsTheProgramDoes(TextView company, TextView login) {
  Open(company, login);
  return SetUpAndShow();
}

bool WorkplaceTest::LogInAndStartAsTheProgramDoes(TextView company, TextView login) {
  Quit();
  const app::Options options{.data_location = test::LocationOf(base::UserDataDirectory()),
                             .company = CString(company),
                             .user = CString(login)};
  const auto server = app::OpenCompany(options);
  app::LoadModule();
  const std::optional<app::HostOptions> logged_in = app::WindowLogIn(options, *server);
  if (!logged_in) return false;
  program_.emplace(server, *logged_in, presenter_);
  return SetUpAndShow();
}

bool WorkplaceTest::SetUpAndShow() {
  if (!app::IsCompanySetUp(program_->host()) && !app::RunFirstStart(program_->host())) return false;
  ShowWindow();
  return true;
}

void WorkplaceTest::Open(TextView company, TextView login) {
  Quit();
  const auto server = app::OpenCompany({test::LocationOf(base::UserDataDirectory()), CString(company)});
  app::LoadModule();
  program_.emplace(server,
                   app::HostOptions{CString(company), CString(login), app::ModulesConfiguration(), password_},
                   presenter_);
}

void WorkplaceTest::ShowWindow() {
  window_.emplace(program_->host(), presenter_);
  window_->Open();
  user_.Show(*window_);
  ProcessEvents();
}

void WorkplaceTest::Quit() {
  CloseWindow();
  program_.reset();
}

void WorkplaceTest::CloseWindow() {
  if (window_) window_->Close();
  window_.reset();
}

IFlgInstance* WorkplaceTest::Instance() { return program_->host().instance(); }

void WorkplaceTest::Sql(TextView batch) { Connection()->ExecuteNoRecords(batch); }

std::string WorkplaceTest::Rows(TextView sql) { return RowsText(Connection(), sql); }

}  // namespace test
