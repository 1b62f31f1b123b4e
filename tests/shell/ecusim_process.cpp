// Child simulator process.
#include "ecusim_process.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// Runs the simulator as a child process and polls the log of its replies. The constructor forks
// and then waits for the port link; killHard and the destructor signal the child and reap it. A
// pid_ above zero means a child is still to be reaped, so every path that reaps early resets it.
std::string ecusimPath() {
  if (const char* bin = std::getenv("KARVELO_BIN_DIR")) return std::string(bin) + "/karvelo-ecusim";
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "karvelo-ecusim").string();
}

EcusimProcess::EcusimProcess(int port, const std::vector<std::string>& args) {
  std::string program = ecusimPath();
  std::vector<std::string> all = {program, "--quiet", "--port", std::to_string(port)};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into the strings of `all`, which must stay unchanged until execv.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string link = "COM" + std::to_string(port);
  // A link left by an earlier run would end the wait below at once.
  unlink(link.c_str());
  pid_ = fork();
  if (pid_ == 0) {
    execv(program.c_str(), argv.data());
    // Reached only if execv fails; _exit skips the exit handlers and stdio buffers copied from the
    // parent.
    _exit(127);
  }
  // A loaded machine may take its time to start the simulator: wait up to 10 s for the link,
  // and not at all once the simulator has ended.
  for (int i = 0; i < 1000 && pid_ > 0; ++i) {
    struct stat st{};
    // lstat tests the link itself, not its target.
    if (lstat(link.c_str(), &st) == 0) {
      linked_ = true;
      break;
    }
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void EcusimProcess::killHard() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

EcusimProcess::~EcusimProcess() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

namespace {

std::vector<SentReply> readSentLog(const std::string& path) {
  std::ifstream in(path);
  std::vector<SentReply> replies;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    SentReply r;
    std::string code;
    if (!(fields >> r.byte >> code >> r.heldMs >> r.jitterMs)) break;  // a line still being written
    r.code = code == "-" ? -1 : std::stoi(code);
    replies.push_back(r);
  }
  return replies;
}

}  // namespace

// Rereads the whole file every 5 ms; on timeout the list may be shorter than `count`, so callers
// check its size.
std::vector<SentReply> sentReplies(const std::string& path, std::size_t count, int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  std::vector<SentReply> replies = readSentLog(path);
  while (replies.size() < count && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    replies = readSentLog(path);
  }
  return replies;
}
