#pragma once

#include <string>
#include <vector>

namespace shiliu::test {

// How a run of the built shiliu-cli ended.
struct CliRun {
  int exit = -1;  // the exit code; 128 + the signal when a signal ended it
  std::string out;
  std::string err;
};

// Runs shiliu-cli with `arguments` and `input` on its stdin, without DISPLAY and
// WAYLAND_DISPLAY (it needs no display), and waits for it to end.
CliRun RunCli(const std::vector<std::string>& arguments, const std::string& input = "");

// Starts shiliu-cli the same way with its stdout and stderr going to files, and returns
// its process id at once (for a run that a test interrupts).
int StartCli(const std::vector<std::string>& arguments, const std::string& outFile,
             const std::string& errFile);
// Waits for a started run; its exit code as CliRun::exit counts it.
int WaitCli(int pid);

// The lines of text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace shiliu::test
