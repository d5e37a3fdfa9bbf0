#pragma once

#include <filesystem>
#include <span>

#include "platform/base/date_time.h"

// The report of a run of the first start: "Raport z przebiegu kreatora startowego", the time of writing, the
// lines of the summary list and "Koniec.", in UTF-8. It lies in the folder of the family's programs under
// $XDG_DATA_HOME, named after the program that ran it, and a later run replaces it.

// The name of the program of that code (PodajKodProgramu); empty for an unknown code.
CString ProgramName(LONG program_code);

// "<XDG_DATA_HOME>/Dravik QX/<program>_wiz.txt".
std::filesystem::path RunReportPath(LONG program_code);

// Writes the file whole or not at all, and answers its path. A failure is raised with a text that names the
// file; the set-up that the report tells of is done all the same.
std::filesystem::path ZapiszRaport(LONG program_code, std::span<const CString> lines, base::DateTime written);
