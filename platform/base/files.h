#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Failures are thrown as std::system_error, with the path in the message.
namespace base {

std::string ReadFile(const std::filesystem::path& path);

// Readers see the old contents or the new ones, never a part. Missing folders are made.
void ReplaceFile(const std::filesystem::path& path, std::string_view contents);

// Makes the folder and its missing parents, readable by the user alone.
void CreatePrivateDirectory(const std::filesystem::path& path);

// The program's folders under the XDG base directories. They may not exist yet.
std::filesystem::path UserConfigDirectory();
std::filesystem::path UserDataDirectory();

// The folder of the running executable.
std::filesystem::path ProgramDirectory();

}  // namespace base
