#include "module/startwizard/run_report.h"

#include <system_error>

#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/com/error.h"

namespace {

constexpr std::pair<LONG, TextView> kPrograms[] = {
    {1, L"Marlok QX"},          {2, L"Tovrand QX"},  {4, L"mikroPelvanik QX"}, {8, L"Wendor QX"},
    {16, L"Program serwisowy"}, {32, L"Kalvero QX"}, {64, L"Pelvanik QX"},     {2048, L"Hublan QX"},
};

constexpr char kFamilyFolder[] = "Dravik QX";

// As the program writes a moment for Polish users.
CString TimeText(base::DateTime time) {
  const base::DateParts parts = time.Parts();
  return base::Format(L"%02d.%02d.%04d %02d:%02d:%02d", parts.day, parts.month, parts.year, parts.hour,
                      parts.minute, parts.second);
}

}  // namespace

CString ProgramName(LONG program_code) {
  for (const auto& [code, name] : kPrograms) {
    if (code == program_code) return CString(name);
  }
  return {};
}

std::filesystem::path RunReportPath(LONG program_code) {
  // The program's own data folder lies in the same base folder as the family's.
  const std::filesystem::path base_folder = base::UserDataDirectory().parent_path();
  return base_folder / kFamilyFolder / base::ToUtf8(ProgramName(program_code) + L"_wiz.txt");
}

std::filesystem::path ZapiszRaport(LONG program_code, std::span<const CString> lines,
                                   base::DateTime written) {
  CString text = L"Raport z przebiegu kreatora startowego\n" + TimeText(written) + L"\n\n";
  for (const CString& line : lines) text += line + L'\n';
  text += L"\nKoniec.";
  const std::filesystem::path path = RunReportPath(program_code);
  try {
    base::ReplaceFile(path, base::ToUtf8(text));
  } catch (const std::system_error& error) {
    throw _com_error(E_FAIL, base::Format(L"Nie zapisano raportu z przebiegu kreatora startowego %ls. %ls",
                                          base::FromUtf8(path.native()), base::FromUtf8(error.what())));
  }
  return path;
}
