#pragma once

#include <sys/types.h>
#include <string_view>

#include <string>
#include <vector>

#include "tests/support/common/folders.h"

namespace test {

struct Outcome {
  // Negative for the signal that ended the process.
  int exit_code = 0;
  std::string out;
  std::string err;
};

// The real `kalvero` as a child process. One that still runs at the end is killed.
class Program {
 public:
  // `started_as` is the name that the program is given for itself, as a shell gives the name typed.
  explicit Program(std::vector<std::string> arguments, std::string started_as = {});
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  void Write(std::string_view input);
  // Waits until the program has printed `text`; false when it ends without.
  bool Await(std::string_view text);
  // Closes the program's input and waits for its end.
  Outcome Finish();
  Outcome Kill();

 private:
  bool ReadMore();

  TempFolder folder_;
  pid_t pid_ = 0;
  // One socket is both the program's stdin and its stdout.
  int channel_ = -1;
  std::string out_;
};

Outcome RunProgram(std::vector<std::string> arguments, std::string_view input = {});
Outcome RunProgramAs(std::string started_as, std::vector<std::string> arguments);

}  // namespace test
