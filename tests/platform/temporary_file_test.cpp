/*
 * Checks that a temporary file gets a program-made name in a private directory, is removed with
 * its object, and does not replace or follow what already has its name. The first two tests work
 * in this process and look at modes, contents and names on disk. The last forks a child for each
 * way of ending, because cleanup at exit or on a signal can only be seen from outside the process
 * that ends. The child reports its path through a pipe, and the parent then checks the exit status
 * and that the scratch directory is empty.
 */
#include "platform/base/temporary_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so the comparisons with known contents
// also show that the file exists.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

VORNTemporaryFile Make(const char* partName = "part.prt") {
  return VORNTemporaryFile(VORNFilePath(fs::path(partName)), __FILE__, __LINE__);
}

TEST(TemporaryFile, LivesInAPrivateDirectoryUnderAProgramMadeNameAndGoesWithItsObject) {
  fs::path path;
  {
    // The part's name climbs out of the directory and contains a space; none of it may reach the
    // path that is made.
    VORNTemporaryFile file(VORNFilePath(fs::path("../../etc/evil name.prt")), __FILE__, __LINE__);
    ASSERT_TRUE(file.IsValid());
    path = file.GetPath().Native();
    EXPECT_EQ(path.parent_path(), VORNTemporaryFile::Directory());
    EXPECT_EQ(path.filename().string().find("evil"), std::string::npos);
    EXPECT_EQ(path.filename().string().rfind("temp-", 0), 0u);

    struct stat info {};
    ASSERT_EQ(stat(path.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u);

    ASSERT_EQ(std::fwrite("abcdef", 1, 6, file.GetFile()), 6u);
    // Truncating must also move the write position back to the start. Were it left at 6, the next
    // three bytes would land after a gap of six zero bytes and the file would not read "xyz".
    ASSERT_TRUE(file.Truncate());
    ASSERT_EQ(std::fwrite("xyz", 1, 3, file.GetFile()), 3u);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(file.GetFile(), nullptr);
    // With the file closed, a second Close and a Truncate report failure. The file itself stays on
    // disk, as the read below shows, until the object goes at the end of the block.
    EXPECT_FALSE(file.Close());
    EXPECT_FALSE(file.Truncate());
    EXPECT_EQ(ReadAll(path), "xyz");
  }
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(fs::is_directory(VORNTemporaryFile::Directory()));
}

TEST(TemporaryFile, NeverOpensAFileOrLinkThatIsAlreadyThere) {
  const VORNTemporaryFile first = Make();
  ASSERT_TRUE(first.IsValid());
  const fs::path dir = first.GetPath().Native().parent_path();
  const std::string name = first.GetPath().Native().filename().string();
  // Skips the five characters of "temp-"; stoul stops at the dot. From "temp-12.tmp" comes 12, so
  // the names taken below are temp-13.tmp and temp-14.tmp. This relies on consecutive numbers and
  // on no other temporary file being made before the next two.
  const unsigned number = static_cast<unsigned>(std::stoul(name.substr(5)));
  const fs::path planted = dir / ("temp-" + std::to_string(number + 1) + ".tmp");
  const fs::path linked = dir / ("temp-" + std::to_string(number + 2) + ".tmp");
  const fs::path target = dir / "target";
  { std::ofstream(planted) << "kept"; }
  { std::ofstream(target) << "kept too"; }
  fs::create_symlink(target, linked);

  // A failed attempt still uses up its number: the first meets the plain file, the second the
  // link, and the third below finds a free name.
  const VORNTemporaryFile overPlanted = Make();
  const VORNTemporaryFile overLink = Make();
  EXPECT_FALSE(overPlanted.IsValid());
  EXPECT_FALSE(overLink.IsValid());
  EXPECT_TRUE(overPlanted.GetPath().IsEmpty());
  EXPECT_EQ(overPlanted.GetFile(), nullptr);
  EXPECT_EQ(ReadAll(planted), "kept");
  EXPECT_EQ(ReadAll(target), "kept too");

  const VORNTemporaryFile next = Make();
  EXPECT_TRUE(next.IsValid());
  EXPECT_NE(next.GetPath(), first.GetPath());
  fs::remove(planted);
  fs::remove(linked);
  fs::remove(target);
}

// A child process makes a file in a directory of its own under a fresh TMPDIR and ends as `how` says, with the file
// still there or (kExitWithoutFiles) gone with its object first; afterwards nothing of it may be left.
enum class Ending { kExit, kExitWithoutFiles, kSigint, kSigterm };

// Held from a global so that the file is reachable to the end: only the exit or signal cleanup may remove it.
VORNTemporaryFile* g_childFile = nullptr;

[[noreturn]] void RunChild(Ending how, int reportFd) {
  {
    g_childFile = new VORNTemporaryFile(VORNFilePath(fs::path("child.prt")), __FILE__, __LINE__);
    std::fwrite("data", 1, 4, g_childFile->GetFile());
    std::fflush(g_childFile->GetFile());
    const std::string path = g_childFile->GetPath().Native().string() + "\n";
    // _exit skips the exit handlers and gives status 3, which the parent's check for status 0 or a
    // signal turns into a failure.
    if (write(reportFd, path.data(), path.size()) < 0) _exit(3);
    close(reportFd);
  }
  if (how == Ending::kExitWithoutFiles) {
    delete g_childFile;
    g_childFile = nullptr;
  }
  if (how == Ending::kSigint) std::raise(SIGINT);
  if (how == Ending::kSigterm) std::raise(SIGTERM);
  std::exit(0);
}

TEST(TemporaryFile, TheDirectoryIsGoneAfterExitAndAfterSigintOrSigterm) {
  for (const Ending how : {Ending::kExit, Ending::kExitWithoutFiles, Ending::kSigint, Ending::kSigterm}) {
    SCOPED_TRACE(static_cast<int>(how));
    const fs::path scratch = fs::temp_directory_path() / ("temporary-file-test-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const char* saved = std::getenv("TMPDIR");
    // Copied because setenv may invalidate the text that getenv returned; afterwards the old
    // pointer serves only to tell whether the variable was set.
    const std::string previous = saved ? saved : "";
    setenv("TMPDIR", scratch.c_str(), 1);

    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      RunChild(how, pipeFds[1]);
    }
    // The parent's copy of the write end must be closed before reading, or read would wait for an
    // end of file that never comes.
    close(pipeFds[1]);
    std::string reported;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) reported.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (saved) {
      setenv("TMPDIR", previous.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }

    // Earlier tests may already have made a directory in this process before the fork. The child
    // must not go on using that one, but make its own under the new TMPDIR.
    EXPECT_EQ(reported.rfind(scratch.string(), 0), 0u) << reported;
    if (how == Ending::kExit || how == Ending::kExitWithoutFiles) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status));
      // The cleanup must still let the signal end the process; a handler that cleaned up and
      // called exit would show here as a normal exit.
      EXPECT_EQ(WTERMSIG(status), how == Ending::kSigint ? SIGINT : SIGTERM);
    }
    EXPECT_TRUE(fs::is_empty(scratch));
    fs::remove_all(scratch);
  }
}

}  // namespace
