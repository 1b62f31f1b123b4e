// Saves that cannot finish: a directory the user may not write to, and a save process killed
// half-way, whose temporary file the next save of that target removes (and nothing else).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "shell/document_commands.h"
#include "support/document_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

std::set<std::string> namesIn(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(directory)) names.insert(e.path().filename().string());
  return names;
}

bool isTemporaryOf(const std::string& name, const std::string& base) {
  const std::string prefix = "." + base + ".saving-";
  return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0;
}

class SaveFailures : public DocumentFixture {};

// As root, permissions do not bind: the save runs in a child process that has given up root.
// The text of the box the save showed, or why it could not be tried.
TEST_F(SaveFailures, ADirectoryWithoutWritePermissionSaysPermissionDenied) {
  startWorkspace();
  fs::create_directory(pathOf("ro"));
  ASSERT_TRUE(openDemo("ro/a.bin"));
  app->document.pool.bytes[0x7000] ^= 0xFF;
  chmod(dir.path().c_str(), 0755);
  chmod(pathOf("ro/a.bin").c_str(), 0666);  // the file itself may be written
  chmod(pathOf("ro").c_str(), 0555);
  const std::set<std::string> before = namesIn(pathOf("ro"));
  std::string text;
  if (geteuid() != 0) {
    EXPECT_FALSE(saveDocument(*app));
    ASSERT_EQ(ui.boxes.size(), 1u);
    text = ui.boxes[0].text;
  } else {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(77);
      if (access(pathOf("ro").c_str(), X_OK) != 0) _exit(78);
      const bool saved = saveDocument(*app);
      const std::string shown = ui.boxes.empty() ? "" : ui.boxes.back().text;
      if (write(pipeFds[1], shown.data(), shown.size()) < 0) _exit(79);
      _exit(saved ? 1 : 0);
    }
    close(pipeFds[1]);
    char buffer[256];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) text.append(buffer, n);
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "running as root and cannot give it up";
    if (WEXITSTATUS(status) == 78)
      GTEST_SKIP() << "running as root; the temporary directory is closed to other users";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
  }
  EXPECT_EQ(text, "Failed to save: Permission denied");
  EXPECT_EQ(file("ro/a.bin"), demoImage());
  EXPECT_EQ(namesIn(pathOf("ro")), before);
  chmod(pathOf("ro").c_str(), 0755);
}

// The child's save stops here, half-way through the image, and tells the parent so.
int stopSignal = -1;
ssize_t writeHalfThenStop(int fd, const void* bytes, std::size_t length) {
  ssize_t n = ::write(fd, bytes, length / 2);
  char ready = 1;
  if (::write(stopSignal, &ready, 1) != 1) _exit(3);
  for (;;) pause();
  return n;
}
const ImageFileCalls kStopHalfWay = {mkstemp, writeHalfThenStop};

TEST_F(SaveFailures, TheNextSaveRemovesWhatAKilledSaveLeftAndNothingElse) {
  startWorkspace();
  ASSERT_TRUE(openDemo("a.bin"));
  app->document.pool.bytes[0x7000] ^= 0xFF;
  // Names a save did not make, or things it would never make.
  writeFile("keep.txt", "keep");
  fs::create_directory(pathOf(".a.bin.saving-dir123"));
  fs::create_symlink(pathOf("keep.txt"), pathOf(".a.bin.saving-lnk123"));
  fs::create_hard_link(pathOf("keep.txt"), pathOf(".a.bin.saving-hrd123"));
  for (const char* name : {".a.bin.saving-12345", ".a.bin.saving-1234567", ".b.bin.saving-abcdef",
                           "a.bin.saving-abcdef", ".a.bin.saving-ab_def", ".a.bin.other-abcdef"})
    writeFile(name, "x");
  if (geteuid() == 0) {
    writeFile(".a.bin.saving-other1", "x");  // another user's
    ASSERT_EQ(chown(pathOf(".a.bin.saving-other1").c_str(), kNobody, kNobody), 0);
  }
  const std::set<std::string> decoys = namesIn(dir.path());

  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    stopSignal = pipeFds[1];
    app->document.fileCalls = &kStopHalfWay;
    saveDocument(*app);
    _exit(2);
  }
  close(pipeFds[1]);
  pollfd ready{pipeFds[0], POLLIN, 0};
  ASSERT_EQ(poll(&ready, 1, 20000), 1) << "the child never reached the middle of its save";
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(pipeFds[0]);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  // The killed save left its temporary file and the old file as it was.
  std::set<std::string> after = namesIn(dir.path());
  std::string leftover;
  for (const std::string& name : after)
    if (!decoys.count(name)) {
      EXPECT_TRUE(leftover.empty()) << "more than one new file: " << name;
      leftover = name;
    }
  ASSERT_TRUE(isTemporaryOf(leftover, "a.bin")) << leftover;
  EXPECT_EQ(file(leftover).size(), 16384u);
  EXPECT_EQ(file("a.bin"), demoImage());

  ASSERT_TRUE(saveDocument(*app));
  EXPECT_EQ(namesIn(dir.path()), decoys) << "the leftover went, everything else stayed";
  EXPECT_EQ(file("keep.txt"), "keep");
  const std::string saved = file("a.bin");
  ASSERT_EQ(saved.size(), 32768u);
  EXPECT_EQ(static_cast<unsigned char>(saved[0x7000]), app->document.pool.bytes[0x7000]);
}

}  // namespace
