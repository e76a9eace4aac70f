#include "cli/cli_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

extern char** environ;

namespace shiliu::test {

namespace {

std::vector<std::string> Environment() {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "DISPLAY=", 8) == 0 ||
        std::strncmp(*entry, "WAYLAND_DISPLAY=", 16) == 0)
      continue;
    entries.emplace_back(*entry);
  }
  return entries;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int Spawn(const std::vector<std::string>& arguments, const std::string& inFile,
          const std::string& outFile, const std::string& errFile) {
  std::vector<std::string> words{SHILIU_CLI};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = Environment();
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, SHILIU_CLI, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

}  // namespace

int WaitCli(int pid) {
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

int StartCli(const std::vector<std::string>& arguments, const std::string& outFile,
             const std::string& errFile) {
  return Spawn(arguments, "/dev/null", outFile, errFile);
}

CliRun RunCli(const std::vector<std::string>& arguments, const std::string& input) {
  TempDir streams;
  const std::string in = streams.file("in"), out = streams.file("out"), err = streams.file("err");
  std::ofstream(in, std::ios::binary) << input;
  CliRun run;
  run.exit = WaitCli(Spawn(arguments, in, out, err));
  run.out = FileText(out);
  run.err = FileText(err);
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace shiliu::test
