#include "tests/app/commands/program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <system_error>

#include "platform/base/files.h"

namespace test {

Program::Program(std::vector<std::string> arguments, std::string started_as) {
  const std::string path = BuildDirectory() / "kalvero";
  arguments.insert(arguments.begin(), started_as.empty() ? path : started_as);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    throw std::system_error(errno, std::generic_category(), "socketpair");
  }
  channel_ = ends[0];
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder_.path() / "stderr").c_str(),
                                   O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR);
  // A session of its own has no terminal, as under CI, so that nothing asks the developer for a password.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  const int error = posix_spawn(&pid_, path.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (error != 0) throw std::system_error(error, std::generic_category(), path);
}

Program::~Program() {
  if (pid_ != 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(channel_);
}

void Program::Write(std::string_view input) { send(channel_, input.data(), input.size(), MSG_NOSIGNAL); }

bool Program::Await(std::string_view text) {
  while (out_.find(text) == std::string::npos) {
    if (!ReadMore()) return false;
  }
  return true;
}

Outcome Program::Finish() {
  shutdown(channel_, SHUT_WR);
  while (ReadMore()) {
  }
  int status = 0;
  waitpid(std::exchange(pid_, 0), &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), out_,
          base::ReadFile(folder_.path() / "stderr")};
}

Outcome Program::Kill() {
  if (pid_ == 0) throw std::logic_error("The program has already ended.");
  kill(pid_, SIGKILL);
  return Finish();
}

bool Program::ReadMore() {
  char buffer[4096];
  const ssize_t count = read(channel_, buffer, sizeof buffer);
  if (count > 0) out_.append(buffer, count);
  return count > 0;
}

Outcome RunProgramAs(std::string started_as, std::vector<std::string> arguments) {
  Program program(std::move(arguments), std::move(started_as));
  return program.Finish();
}

Outcome RunProgram(std::vector<std::string> arguments, std::string_view input) {
  Program program(std::move(arguments));
  program.Write(input);
  return program.Finish();
}

}  // namespace test
