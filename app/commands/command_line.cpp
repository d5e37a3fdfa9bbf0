#include "app/commands/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#include "app/commands/password_command.h"
#include "app/commands/script_command.h"
#include "app/commands/sql_command.h"
#include "app/commands/window_command.h"
#include "database/company.h"
#include "database/server.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/com/error.h"
#include "platform/postgresql/location.h"
#include "platform/ui/application.h"

namespace app {
namespace {

constexpr int kExitUsage = 2;

constexpr char kVersion[] = KALVERO_VERSION;

// On a server that an office shares, the demo company would be the office's, so there a company is named.
[[noreturn]] void RefuseWithoutCompany(TextView location) {
  CString companies;
  for (const CString& company : database::OpenServer(location)->Databases())
    companies += (companies.empty() ? L"" : L", ") + company;
  throw _com_error(E_INVALIDARG,
                   base::Format(L"Na serwerze baz danych trzeba podać firmę: --company NAZWA. %ls",
                                companies.empty() ? CString(L"Na serwerze nie ma jeszcze żadnej firmy.")
                                                  : L"Firmy na serwerze: " + companies + L"."));
}

// The shared options as they were typed.
struct Arguments {
  std::optional<std::string> data_location;
  std::optional<std::string> company;
  std::string user;
  std::optional<std::filesystem::path> password_file;
  LONG session_mode = 0;

  // A company's name, as a database's in T-SQL, ends at its last letter: "demo " is "demo".
  Options ToOptions() const {
    const CString location =
        base::FromUtf8(data_location ? *data_location : base::UserDataDirectory().native());
    if (!company && postgresql::ParseLocation(location)) RefuseWithoutCompany(location);
    CString name = company ? base::FromUtf8(*company) : CString(kDemoCompany);
    name.erase(name.find_last_not_of(L' ') + 1);
    return {location, name, base::FromUtf8(user), password_file, session_mode};
  }
};

void DescribeProgram(CLI::App& program) {
  program.set_help_flag("-h,--help", "Wypisuje tę pomoc")->group("Opcje");
  program
      .set_version_flag("--version",
                        std::string("Kalvero QX ") + kVersion + ", schemat bazy danych w wersji " +
                            std::to_string(database::kSchemaVersion),
                        "Wypisuje wersję programu i schematu bazy danych")
      ->group("Opcje");
  program.option_defaults()->group("Opcje");
  program.group("Polecenia");
  const std::pair<const char*, const char*> labels[] = {
      {"Usage", "Użycie"},          {"OPTIONS", "OPCJE"},         {"SUBCOMMAND", "POLECENIE"},
      {"SUBCOMMANDS", "POLECENIA"}, {"Positionals", "Argumenty"}, {"REQUIRED", "(wymagany)"}};
  for (const auto& [key, label] : labels) program.get_formatter()->label(key, label);
  // Lets the shared options stand after the command as well.
  program.fallthrough();
  program.require_subcommand(0, 1);
}

void AddSharedOptions(CLI::App& program, Arguments& arguments) {
  program
      .add_option("--data", arguments.data_location,
                  "Katalog danych albo serwer baz danych: jego adres postgresql:// lub katalog jego gniazda "
                  "(domyślnie $XDG_DATA_HOME/kalvero, a bez XDG_DATA_HOME ~/.local/share/kalvero)")
      ->type_name("KATALOG|ADRES");
  program
      .add_option("--company", arguments.company,
                  "Firma, zakładana przy pierwszym użyciu (w katalogu danych domyślnie demo, z przykładowymi "
                  "danymi; na serwerze trzeba ją podać)")
      ->type_name("NAZWA");
  program.add_option("--user", arguments.user, "Użytkownik (domyślnie główny)")->type_name("NAZWA");
  program
      .add_option(
          "--password-file", arguments.password_file,
          "Plik, w którego pierwszym wierszu jest hasło użytkownika (bez niego polecenia sql i script "
          "pytają o nie w terminalu)")
      ->type_name("PLIK");
  program
      .add_option("--session-mode", arguments.session_mode,
                  "Tryb pracy: 1 uruchamia kreator startowy firmy bez sprawdzania użytkownika i bez "
                  "ostrzeżeń (domyślnie 0)")
      ->type_name("LICZBA");
}

void AddSqlCommand(CLI::App& program, const Arguments& arguments) {
  CLI::App* command = program.add_subcommand("sql", "Wykonuje polecenia T-SQL i wypisuje ich wyniki");
  const auto file = std::make_shared<std::optional<std::filesystem::path>>();
  command->add_option("PLIK", *file, "Skrypt (domyślnie standardowe wejście)")->type_name("");
  command->callback([&arguments, file] { RunSqlCommand(arguments.ToOptions(), *file); });
}

void AddScriptCommand(CLI::App& program, const Arguments& arguments) {
  CLI::App* command = program.add_subcommand("script", "Wykonuje skrypt VBScript");
  const auto file = std::make_shared<std::filesystem::path>();
  command->add_option("PLIK", *file, "Skrypt w kodowaniu UTF-8 lub UTF-16")->type_name("")->required();
  command->callback([&arguments, file] { RunScriptCommand(arguments.ToOptions(), *file); });
}

void AddPasswordCommand(CLI::App& program, const Arguments& arguments) {
  CLI::App* command = program.add_subcommand(
      "password", "Ustawia hasło użytkownika: pyta o nie dwa razy w terminalu, nie pokazując go");
  const auto login = std::make_shared<std::string>();
  const auto file = std::make_shared<std::optional<std::filesystem::path>>();
  command->add_option("NAZWA", *login, "Użytkownik, którego hasło się ustawia")->type_name("")->required();
  command
      ->add_option("--new-password-file", *file,
                   "Plik, w którego pierwszym wierszu jest nowe hasło (zamiast pytania w terminalu)")
      ->type_name("PLIK");
  command->callback([&arguments, login, file] {
    RunPasswordCommand(arguments.ToOptions(), base::FromUtf8(*login), *file);
  });
}

int Report(std::string message, int exit_code) {
  std::ranges::replace_if(
      message, [](char c) { return c == '\n' || c == '\r'; }, ' ');
  std::cerr << "kalvero: " << message << '\n';
  return exit_code;
}

int ReportUsage(const std::string& problem) {
  return Report(problem + " (zobacz kalvero --help)", kExitUsage);
}

// Names the commands as the user started the program: `./run sql` when he started it through ./run.
int ReportNoDisplay(const CLI::App& program, std::string_view started_as) {
  std::string commands;
  for (const CLI::App* command : program.get_subcommands({}))
    commands += (commands.empty() ? "" : ", ") + std::string(started_as) + " " + command->get_name();
  return Report("Brak ekranu, więc nie można otworzyć okna. Bez ekranu działają: " + commands + ".",
                EXIT_FAILURE);
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv) {
  CLI::App program("Kalvero QX: plan kont. Bez polecenia otwiera okno programu.", "kalvero");
  Arguments arguments;
  DescribeProgram(program);
  AddSharedOptions(program, arguments);
  AddSqlCommand(program, arguments);
  AddScriptCommand(program, arguments);
  AddPasswordCommand(program, arguments);
  for (CLI::App* command : program.get_subcommands({})) command->get_help_ptr()->group("Opcje");

  try {
    program.parse(argc, argv);
    if (!program.get_subcommands().empty()) return EXIT_SUCCESS;
    if (!ui::IsDisplayAvailable()) return ReportNoDisplay(program, argc > 0 ? argv[0] : "kalvero");
    RunWindowCommand(arguments.ToOptions());
    return EXIT_SUCCESS;
  } catch (const CLI::Success& help) {
    return program.exit(help);
  } catch (const CLI::ExtrasError&) {
    std::string problem = "Nieznane argumenty:";
    for (const std::string& argument : program.remaining(true)) problem += " " + argument;
    return ReportUsage(problem);
  } catch (const CLI::ParseError& error) {
    return ReportUsage(std::string("Nieprawidłowe argumenty: ") + error.what());
  } catch (...) {
    return Report(base::ToUtf8(com::ErrorText(com::CaughtError())), EXIT_FAILURE);
  }
}

}  // namespace app
