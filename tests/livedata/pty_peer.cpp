// Test pseudo-terminal peer.
#include "pty_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

// Plays the device at the far end of a serial line: it opens a pseudo-terminal, links it under the
// given name and starts a thread that records and answers what the program writes. It holds the
// program's end open as well, so waiting bytes and line settings can be inspected from here. The
// mutex guards the descriptors, the answer function and the received bytes, which the test and the
// thread share.
PtyPeer::PtyPeer(const char* link) : link_(link) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
    device_ = ptsname(master_);
    slave_ = open(device_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios t{};
    if (slave_ >= 0 && tcgetattr(slave_, &t) == 0) {
      // Without raw mode the terminal would echo bytes back and hold input until a line end.
      cfmakeraw(&t);
      tcsetattr(slave_, TCSANOW, &t);
    }
    // run() reads with the mutex held, so a read that blocked would lock out the test's calls.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    // symlink fails on a name that already exists, so a leftover link goes first.
    unlink(link_.c_str());
    if (symlink(device_.c_str(), link_.c_str()) != 0) device_.clear();
  }
  thread_ = std::thread([this] { run(); });
}

PtyPeer::~PtyPeer() {
  hangUp();
  unlink(link_.c_str());
}

void PtyPeer::hangUp() {
  // The answering thread goes first: while it polls the line, closing our ends would not
  // release them, and the program's port would see the hang-up only some time later.
  stop_ = true;
  // Joined before the mutex is taken, because run() needs it to finish its pass. The joinable
  // check lets the destructor call this again after a test did.
  if (thread_.joinable()) thread_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  master_ = slave_ = -1;
}

void PtyPeer::answerWith(std::function<int(std::uint8_t)> answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  answer_ = std::move(answer);
}

std::vector<std::uint8_t> PtyPeer::received(std::size_t count, int ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // A count of 0 is met at once, whatever the time given; on time-out the caller gets what
      // there is.
      if (received_.size() >= count || std::chrono::steady_clock::now() >= until)
        return received_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void PtyPeer::send(const std::vector<std::uint8_t>& bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (master_ >= 0 && !bytes.empty()) (void)!write(master_, bytes.data(), bytes.size());
}

bool PtyPeer::readable(std::size_t count, int ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    int waiting = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (slave_ < 0 || ioctl(slave_, FIONREAD, &waiting) != 0) return false;
    }
    if (static_cast<std::size_t>(waiting) >= count) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool PtyPeer::lineSettings(termios& settings) {
  std::lock_guard<std::mutex> lock(mutex_);
  return slave_ >= 0 && tcgetattr(slave_, &settings) == 0;
}

void PtyPeer::discardReplies() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (slave_ >= 0) tcflush(slave_, TCIFLUSH);
}

void PtyPeer::run() {
  while (!stop_) {
    int fd;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      fd = master_;
    }
    if (fd < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    pollfd p{fd, POLLIN, 0};
    // Waits without the mutex, and at most 5 ms, so that stop_ is noticed soon.
    poll(&p, 1, 5);
    std::lock_guard<std::mutex> lock(mutex_);
    // Until an answer function is set, bytes stay in the line unread and unrecorded.
    if (master_ < 0 || !answer_) continue;
    std::uint8_t in[64];
    ssize_t n = read(master_, in, sizeof in);
    for (ssize_t i = 0; i < n; ++i) {
      received_.push_back(in[i]);
      // Called with the mutex held, so the function must not call back into this object.
      int reply = answer_(in[i]);
      if (reply >= 0) {
        std::uint8_t b = static_cast<std::uint8_t>(reply);
        (void)!write(master_, &b, 1);
      }
    }
  }
}
