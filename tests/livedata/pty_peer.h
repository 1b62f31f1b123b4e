// The engine unit's end of a serial line for tests: a pseudo-terminal named by a COM<n> link
// in the current directory, answering each request byte from a thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct termios;

class PtyPeer {
 public:
  explicit PtyPeer(const char* link = "COM1");
  ~PtyPeer();
  PtyPeer(const PtyPeer&) = delete;
  PtyPeer& operator=(const PtyPeer&) = delete;

  // From now on every byte the program sends is recorded and answered with answer(byte);
  // a negative answer sends nothing.
  void answerWith(std::function<int(std::uint8_t)> answer);
  // The bytes received so far (waiting up to `ms` for at least `count` of them).
  std::vector<std::uint8_t> received(std::size_t count = 0, int ms = 0);
  // Sends bytes to the program now.
  void send(const std::vector<std::uint8_t>& bytes);
  // Waits up to `ms` until at least `count` bytes wait on the program's end of the line.
  bool readable(std::size_t count, int ms);
  // Drops what waits on the program's end of the line unread: late replies of an earlier poll.
  void discardReplies();
  // Stops answering and closes the line: the program's port sees the hang-up at once.
  void hangUp();
  // The line's settings as the program's end has set them; false once hung up.
  bool lineSettings(termios& settings);

  const std::string& device() const { return device_; }

 private:
  void run();

  int master_ = -1;
  int slave_ = -1;
  std::string device_;
  std::string link_;
  std::mutex mutex_;
  std::function<int(std::uint8_t)> answer_;
  std::vector<std::uint8_t> received_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
