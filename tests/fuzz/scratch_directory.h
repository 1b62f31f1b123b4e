// A fuzz run's own current directory, for targets whose code under test names files relative
// to it. A watcher process removes the directory with all it holds once the run ends, however
// it ends (done, crash, timeout, interrupt, kill), so a run leaves nothing behind. The paths
// on the command line still mean what they meant where the run was started.
#pragma once

#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace fuzz_scratch {

inline int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
  ::remove(path);
  return 0;
}

// Waits until the run's last copy of the pipe's write end is gone, then removes `dir`.
[[noreturn]] inline void watch(int readEnd, const char* dir) {
  // A Ctrl-C or a signal to the whole group ends the run, not the cleaning up after it.
  ::signal(SIGINT, SIG_IGN);
  ::signal(SIGTERM, SIG_IGN);
  ::signal(SIGHUP, SIG_IGN);
  char byte;
  while (::read(readEnd, &byte, 1) != 0) {
  }
  ::nftw(dir, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
  ::_exit(0);
}

inline bool isRelative(const char* path) { return path[0] != '\0' && path[0] != '/'; }

// The flags whose values are paths.
inline const char* pathValue(const char* arg) {
  static const char* const kPathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=",
                                           "-dict=", "-merge_control_file=", "-features_dir="};
  for (const char* flag : kPathFlags)
    if (::strncmp(arg, flag, ::strlen(flag)) == 0) return arg + ::strlen(flag);
  return nullptr;
}

// Makes every relative path of the command line absolute against `origin` and sends crash
// inputs there unless the command line says where; the scratch directory is gone by then.
inline void anchorArguments(int* argc, char*** argv, const std::string& origin) {
  static std::vector<std::string> texts;
  static std::vector<char*> pointers;
  bool hasPrefix = false;
  for (int i = 0; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    if (i > 0) {
      if (const char* value = pathValue(arg.c_str())) {
        if (::strncmp(arg.c_str(), "-artifact_prefix=", 17) == 0) hasPrefix = true;
        if (isRelative(value))
          arg = std::string(arg.c_str(), value) + origin + "/" + value;
      } else if (arg[0] != '-' && isRelative(arg.c_str())) {
        arg = origin + "/" + arg;
      }
    }
    texts.push_back(arg);
  }
  if (!hasPrefix) texts.push_back("-artifact_prefix=" + origin + "/");
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(texts.size());
  *argv = pointers.data();
}

}  // namespace fuzz_scratch

// Call from LLVMFuzzerInitialize: makes a directory named after `name` in shared memory (when
// `inMemory` and the system has it; KARVELO_FUZZ_MEMORY_DIR names another place) or in the
// temporary directory, and enters it.
inline void enterScratchDirectory(int* argc, char*** argv, const char* name, bool inMemory) {
  char origin[4096];
  if (!::getcwd(origin, sizeof origin)) ::abort();
  fuzz_scratch::anchorArguments(argc, argv, origin);

  const char* tmp = ::getenv("TMPDIR");
  const char* memory = ::getenv("KARVELO_FUZZ_MEMORY_DIR");
  if (!memory || !*memory) memory = "/dev/shm";
  std::string base = inMemory && ::access(memory, W_OK) == 0 ? memory
                     : tmp && *tmp                             ? tmp
                                                               : "/tmp";
  std::string pattern = base + "/" + name + "-XXXXXX";
  if (!::mkdtemp(pattern.data())) ::abort();

  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) ::abort();
  pid_t watcher = ::fork();
  if (watcher < 0) ::abort();
  if (watcher == 0) {
    ::close(ends[1]);
    ::setsid();
    fuzz_scratch::watch(ends[0], pattern.c_str());
  }
  ::close(ends[0]);  // ends[1] stays open until this process is gone
  if (::chdir(pattern.c_str()) != 0) ::abort();
}
