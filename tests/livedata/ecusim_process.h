// karvelo-ecusim as a child process in the current directory, for tests against the simulator.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class EcusimProcess {
 public:
  // Starts the simulator with `args` and waits until its COM<port> link exists.
  EcusimProcess(int port, const std::vector<std::string>& args);
  ~EcusimProcess();
  bool running() const { return pid_ > 0 && linked_; }
  // Gone without a word: the device vanishes and the link is left dangling.
  void killHard();

 private:
  pid_t pid_ = -1;
  bool linked_ = false;
};

// The simulator program beside the test programs.
std::string ecusimPath();
