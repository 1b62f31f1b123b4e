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

// One line of the simulator's --sent-log.
struct SentReply {
  int byte = 0;
  int code = -1;       // the request it answers; -1 for an unasked byte
  double heldMs = 0;   // from the request's arrival to the reply leaving
  double jitterMs = 0; // what --jitter added to its delay
};
// The sent log `path`, waiting up to `ms` until it holds at least `count` lines.
std::vector<SentReply> sentReplies(const std::string& path, std::size_t count, int ms);
