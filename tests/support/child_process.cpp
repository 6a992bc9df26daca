/*
 * Starts a program with posix_spawn, its output and error streams joined to two pipes, and gathers
 * both until the child closes them or 60 seconds pass. The helpers build what the spawn call
 * needs: an environment with the changes merged in, and null-ended pointer arrays over strings the
 * caller keeps. A failed start is returned as a result with exitCode -1 and the reason in err,
 * while trouble in setting up the pipes or file actions throws.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace {

// environ with the changes applied, as "NAME=value" texts.
std::vector<std::string> ChildEnvironment(const EnvironmentChanges& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    const std::string name = text.substr(0, text.find('='));
    // A changed name is dropped here whether it is to be set or removed; the loop below puts back
    // only those with a value, so a variable never keeps its old entry.
    bool changed = false;
    for (const auto& change : changes) changed = changed || change.first == name;
    if (!changed) entries.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (value) entries.push_back(name + "=" + *value);
  }
  return entries;
}

// The pointers reach into texts, so texts must outlive them and stay unaltered. The closing null
// marks the end of the array for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The posix_spawn functions return the error number itself and 0 for success, so the text comes
// from result and not from errno.
void Check(int result, const char* what) {
  if (result != 0) throw std::runtime_error(std::string(what) + ": " + std::strerror(result));
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& folder, const EnvironmentChanges& changes) {
  int outPipe[2];
  int errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  Check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
  // dup2 clears close-on-exec on the copy, so the child keeps only these copies; the pipe ends
  // made with O_CLOEXEC vanish when the program starts.
  Check(posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO), "adddup2");
  Check(posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO), "adddup2");
  Check(posix_spawn_file_actions_addchdir_np(&actions, folder.c_str()), "addchdir");

  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> environment = ChildEnvironment(changes);
  pid_t child = 0;
  // The program is taken as a path, without a search through PATH. Both pointer arrays are
  // temporaries that last until the call returns.
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, Pointers(argv).data(),
                                  Pointers(environment).data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write ends, or read would never report the end of the output.
  close(outPipe[1]);
  close(errPipe[1]);
  ProcessResult result;
  if (spawned != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    result.err = std::string("cannot start ") + program + ": " + std::strerror(spawned);
    return result;
  }

  // Both pipes are read as they fill, so a child that writes much to one
  // never blocks on it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  pollfd pipes[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* const texts[2] = {&result.out, &result.err};
  int open = 2;
  bool killed = false;
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(child, SIGKILL);
      killed = true;
      break;
    }
    // An interrupted poll goes round again with the time left worked out anew, so signals cannot
    // stretch the limit.
    if (poll(pipes, 2, static_cast<int>(left.count())) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      // poll skips a negative descriptor, which is how a finished pipe stays in the array.
      if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t count = read(pipes[i].fd, buffer, sizeof buffer);
      if (count < 0 && errno == EINTR) continue;
      if (count > 0) {
        texts[i]->append(buffer, static_cast<size_t>(count));
      } else {
        close(pipes[i].fd);
        pipes[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& fd : pipes) {
    if (fd.fd >= 0) close(fd.fd);
  }
  int status = 0;
  // The child is waited for after a kill too, so that no zombie remains.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!killed && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}
