#include "platform/base/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include "platform/base/diagnostics.h"

namespace {

constexpr char kDirectoryStem[] = "vornug-";
constexpr char kFileStem[] = "temp-";
constexpr char kFileSuffix[] = ".tmp";
constexpr std::size_t kNameSize = 32;
constexpr std::size_t kDirectorySize = 4096;
// The stream's buffer holds what is written in small pieces, such as a section's header text: inflated data goes
// to the descriptor directly, and a large piece of stored data passes the buffer by. Handing the stream its buffer
// also spares the status call it would make to choose one.
constexpr std::size_t kWriteBuffer = 8 * 1024;

// The state the exit and signal handlers read. It is plain data so that the signal handler can use it without
// locking; the mutex orders the program's own changes.
std::mutex g_mutex;
pid_t g_owner = 0;  // the process that made the directory
int g_directoryFd = -1;
char g_directory[kDirectorySize] = {};
std::atomic<unsigned> g_lastNumber{0};  // files 1 .. g_lastNumber may exist
bool g_finished = false;                // the exit cleanup ran in g_owner
bool g_atExitRegistered = false;
bool g_signalsInstalled = false;
struct sigaction g_previousInt {};
struct sigaction g_previousTerm {};

// This process's id, asked once and again in a forked child, so that making and removing a file asks nothing.
std::atomic<pid_t> g_pid{0};
std::once_flag g_forkHandler;

void ForgetPid() { g_pid.store(0); }

pid_t Self() {
  std::call_once(g_forkHandler, [] { pthread_atfork(nullptr, nullptr, ForgetPid); });
  pid_t pid = g_pid.load();
  if (pid == 0) {
    pid = getpid();
    g_pid.store(pid);
  }
  return pid;
}

// "temp-<n>.tmp", without any call that a signal handler may not make.
void FormatName(char* out, unsigned number) {
  char digits[16];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  std::size_t at = 0;
  for (const char* p = kFileStem; *p; ++p) out[at++] = *p;
  while (count > 0) out[at++] = digits[--count];
  for (const char* p = kFileSuffix; *p; ++p) out[at++] = *p;
  out[at] = '\0';
}

// Removes every file the counter has named and the directory, when `self` made it. Safe in a signal handler.
void RemoveDirectoryNow(pid_t self) {
  if (g_owner != self || g_directoryFd < 0) return;
  const unsigned last = g_lastNumber.load();
  char name[kNameSize];
  for (unsigned n = 1; n <= last; ++n) {
    FormatName(name, n);
    unlinkat(g_directoryFd, name, 0);
  }
  close(g_directoryFd);
  g_directoryFd = -1;
  rmdir(g_directory);
}

// Every file goes with its object, so at exit the directory is mostly empty and goes at once. Otherwise it is listed,
// so that a long run's many numbers are not tried one by one.
void OnExit() {
  std::lock_guard lock(g_mutex);
  const pid_t self = Self();
  if (g_owner != self) return;
  if (g_directoryFd >= 0 && rmdir(g_directory) == 0) {
    close(g_directoryFd);
    g_directoryFd = -1;
    g_finished = true;
    return;
  }
  if (g_directoryFd >= 0) {
    const int listed = dup(g_directoryFd);
    if (DIR* dir = listed >= 0 ? fdopendir(listed) : nullptr) {
      while (const dirent* item = readdir(dir)) {
        if (std::strncmp(item->d_name, kFileStem, sizeof kFileStem - 1) == 0) unlinkat(g_directoryFd, item->d_name, 0);
      }
      closedir(dir);
      g_lastNumber = 0;
    } else if (listed >= 0) {
      close(listed);
    }
  }
  RemoveDirectoryNow(self);
  g_finished = true;
}

void OnSignal(int signal) {
  RemoveDirectoryNow(getpid());
  sigaction(signal, signal == SIGINT ? &g_previousInt : &g_previousTerm, nullptr);
  raise(signal);
}

void InstallSignalHandler(int signal, struct sigaction& previous) {
  struct sigaction current {};
  if (sigaction(signal, nullptr, &current) != 0) return;
  // A signal the process ignores stays ignored.
  if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN) return;
  struct sigaction handler {};
  handler.sa_handler = OnSignal;
  sigemptyset(&handler.sa_mask);
  sigaddset(&handler.sa_mask, SIGINT);
  sigaddset(&handler.sa_mask, SIGTERM);
  sigaction(signal, &handler, &previous);
}

std::string BaseDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp && tmp[0] == '/' && std::strlen(tmp) < kDirectorySize - 64) return tmp;
  return "/tmp";
}

// Makes the directory of this process when it has none. Called with the mutex held.
bool EnsureDirectory() {
  const pid_t self = Self();
  if (g_owner == self) return g_directoryFd >= 0 && !g_finished;
  // A forked child keeps away from its parent's directory and makes its own.
  if (g_directoryFd >= 0) close(g_directoryFd);
  g_directoryFd = -1;
  g_directory[0] = '\0';
  g_lastNumber = 0;
  g_finished = false;
  g_owner = self;

  std::string pattern = BaseDirectory();
  if (pattern.size() > 1 && pattern.back() == '/') pattern.pop_back();
  pattern += '/';
  pattern += kDirectoryStem;
  pattern += "XXXXXX";
  // mkdtemp makes the directory with mode 0700 under a name no other process holds.
  if (!mkdtemp(pattern.data())) {
    VORNDiagnostics::Instance().Warning("temporary directory under " + BaseDirectory() +
                                        " could not be made: " + std::strerror(errno));
    return false;
  }
  const int fd = open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    rmdir(pattern.c_str());
    return false;
  }
  std::memcpy(g_directory, pattern.c_str(), pattern.size() + 1);
  g_directoryFd = fd;
  if (!g_atExitRegistered) g_atExitRegistered = std::atexit(OnExit) == 0;
  if (!g_signalsInstalled) {
    InstallSignalHandler(SIGINT, g_previousInt);
    InstallSignalHandler(SIGTERM, g_previousTerm);
    g_signalsInstalled = true;
  }
  return true;
}

}  // namespace

VORNTemporaryFile::VORNTemporaryFile(const VORNFilePath& name, const char* sourceFile, unsigned int line) {
  std::lock_guard lock(g_mutex);
  if (!EnsureDirectory()) return;
  const unsigned number = ++g_lastNumber;
  char fileName[kNameSize];
  FormatName(fileName, number);
  const int fd = openat(g_directoryFd, fileName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int error = errno;
    VORNDiagnostics::Instance().Warning("temporary file for " + name.GetFileName().ToAscii('_') + " (" +
                                        (sourceFile ? sourceFile : "?") + ":" + std::to_string(line) +
                                        ") could not be created: " + std::strerror(error));
    return;
  }
  file_ = fdopen(fd, "wb");
  if (!file_) {
    close(fd);
    unlinkat(g_directoryFd, fileName, 0);
    return;
  }
  buffer_ = std::make_unique_for_overwrite<char[]>(kWriteBuffer);
  std::setvbuf(file_, buffer_.get(), _IOFBF, kWriteBuffer);
  owner_ = g_owner;
  name_ = fileName;
  // Made as one text, the path is parsed once.
  std::string path = g_directory;
  path += '/';
  path += fileName;
  path_ = VORNFilePath(std::filesystem::path(std::move(path)));
}

VORNTemporaryFile::~VORNTemporaryFile() {
  if (file_) std::fclose(file_);
  if (path_.IsEmpty() || owner_ != Self()) return;
  std::lock_guard lock(g_mutex);
  if (g_owner == owner_ && g_directoryFd >= 0) {
    unlinkat(g_directoryFd, name_.c_str(), 0);
  } else {
    std::error_code ignored;
    std::filesystem::remove(path_.Native(), ignored);
  }
}

bool VORNTemporaryFile::Truncate() {
  if (!file_) return false;
  if (std::fflush(file_) != 0) return false;
  if (ftruncate(fileno(file_), 0) != 0) return false;
  std::rewind(file_);
  return true;
}

bool VORNTemporaryFile::Close() {
  if (!file_) return false;
  const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  buffer_.reset();
  return flushed && closed;
}

std::filesystem::path VORNTemporaryFile::Directory() {
  std::lock_guard lock(g_mutex);
  if (!EnsureDirectory()) return {};
  return g_directory;
}
