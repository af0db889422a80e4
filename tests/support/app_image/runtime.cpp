// The stand-in AppImage runtime of the tests and of `scripts/run` (see app_image_stand_in.h). Started as a
// marked file, it does what its trailer says:
//   run <folder>       as the AppImage runtime does once it has mounted the file's contents on <folder>:
//                      a child left holding this file open for as long as the process lives (as the runtime's
//                      FUSE server does), APPIMAGE (this file, links resolved), APPDIR, OWD and ARGV0 set,
//                      <folder>/AppRun started in its place with the arguments
//   release <version>  a published release that ends at once: appends "started <version> <pid>" to
//                      $HALVOREN_RELEASE_MARK when set, prints the trailer's other lines and ends
//   client <version>   a release that comes up as the client does: notes its start, does what the client's
//                      first screen does (a staged release ".halvoren-update.*.new" started with
//                      HALVOREN_UPDATE_PLACE moves itself over that AppImage file beside it, never a link, and
//                      removes its starter's record of it, ".halvoren-update.*.trial"; an old file an earlier
//                      version's update kept, ".halvoren-update.*.old", goes), notes
//                      "up <version> <pid>" and stays until ended (at most $HALVOREN_STAND_IN_UP_SECONDS, 20 by
//                      default)
//   crash <version>    notes its start and crashes before anything shows (SIGSEGV)
//   hang <version>     notes its start and stays, never saying it came up, until ended (the same bound)
//   stubborn <version> as hang, but ignores TERM (a release stuck where it never reads its signals): only KILL
//                      ends it
// Started bare (the built program, no trailer): `--make <file> <command…>` writes a marked copy of itself
// carrying the command, executable by its owner and readable by everyone.
#include "tests/support/app_image/app_image_stand_in.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <csignal>

#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using halvoren::testing::appImageStandIn;
using halvoren::testing::standInTrailer;

std::string contentOf(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int fail(const std::string& what) {
  std::fprintf(stderr, "app-image stand-in: %s: %s\n", what.c_str(), std::strerror(errno));
  return 127;
}

int make(const std::string& self, int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: halvoren-test-app-image-runtime --make <file> <command…>\n", stderr);
    return 2;
  }
  std::string command = argv[3];
  for (int i = 4; i < argc; ++i) command += std::string(" ") + argv[i];
  const std::string file = appImageStandIn(self, command);
  if (file.empty()) return fail("this program is no ELF file");
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  out.close();
  if (!out) return fail(std::string("cannot write ") + argv[2]);
  if (::chmod(argv[2], 0755) != 0) return fail(std::string("cannot make executable ") + argv[2]);
  return 0;
}

int run(const std::string& folder, int argc, char** argv) {
  char self[PATH_MAX];
  if (::realpath("/proc/self/exe", self) == nullptr) return fail("cannot resolve this file");
  char here[PATH_MAX];
  const char* owd = ::getcwd(here, sizeof here) != nullptr ? here : "/";
  // The runtime's FUSE server serves the mount from the file it holds open, as this process's child, until
  // the process ends.
  // The client starts once the file is held, as the runtime starts it once the mount is ready.
  const pid_t parent = ::getpid();
  int ready[2];
  if (::pipe(ready) != 0) return fail("cannot wait for the file's server");
  const pid_t server = ::fork();
  if (server < 0) return fail("cannot start the file's server");
  if (server == 0) {
    const int image = ::open(self, O_RDONLY | O_CLOEXEC);
    const int nothing = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd < 3; ++fd) ::dup2(nothing, fd);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const char held = image >= 0 ? '1' : '0';
    (void)!::write(ready[1], &held, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    while (::getppid() == parent) ::sleep(1);
    ::_exit(0);
  }
  ::close(ready[1]);
  char held = '0';
  (void)!::read(ready[0], &held, 1);
  ::close(ready[0]);
  if (held != '1') return fail("the file's server could not open this file");
  ::setenv("APPIMAGE", self, 1);
  ::setenv("APPDIR", folder.c_str(), 1);
  ::setenv("OWD", owd, 1);
  ::setenv("ARGV0", argv[0], 1);
  const std::string appRun = folder + "/AppRun";
  std::string first = appRun;
  argv[0] = first.data();
  ::execv(appRun.c_str(), argv);
  (void)argc;
  return fail("cannot start " + appRun);
}

// The second word of the trailer's first line.
std::string versionIn(const std::string& trailer) {
  const std::size_t lineEnd = trailer.find('\n');
  const std::string first = trailer.substr(0, lineEnd);
  const std::size_t space = first.find(' ');
  return space == std::string::npos ? std::string() : first.substr(space + 1);
}

void note(const std::string& what, const std::string& version) {
  if (const char* mark = std::getenv("HALVOREN_RELEASE_MARK"); mark != nullptr && *mark != '\0') {
    std::ofstream out(mark, std::ios::app);
    out << what << ' ' << version << ' ' << ::getpid() << "\n";
  }
}

int release(const std::string& trailer) {
  note("started", versionIn(trailer));
  const std::size_t lineEnd = trailer.find('\n');
  if (lineEnd != std::string::npos) std::printf("%s\n", trailer.substr(lineEnd + 1).c_str());
  return 0;
}

// Stays until ended, or for the bound in $HALVOREN_STAND_IN_UP_SECONDS (20 s when unset), so that a test
// that fails never leaves it behind for long.
int stay() {
  const char* bound = std::getenv("HALVOREN_STAND_IN_UP_SECONDS");
  int seconds = bound != nullptr && *bound != '\0' ? std::atoi(bound) : 20;
  while (seconds-- > 0) ::sleep(1);
  return 0;
}

int client(const std::string& trailer) {
  const std::string version = versionIn(trailer);
  note("started", version);
  char self[PATH_MAX];
  if (::realpath("/proc/self/exe", self) == nullptr) return fail("cannot resolve this file");
  const std::string here(self);
  const std::string folder = here.substr(0, here.rfind('/'));
  const std::string name = here.substr(here.rfind('/') + 1);
  const std::string prefix = ".halvoren-update.";
  const std::string staged = ".new";
  // A staged release started to take the AppImage's place moves itself over it, as the client's first screen
  // does: only over the AppImage file beside it, never over a link.
  const char* place = std::getenv("HALVOREN_UPDATE_PLACE");
  char target[PATH_MAX];
  struct stat placeInfo {};
  if (place != nullptr && *place != '\0' && ::lstat(place, &placeInfo) == 0 && !S_ISLNK(placeInfo.st_mode) &&
      name.size() > prefix.size() + staged.size() && name.compare(0, prefix.size(), prefix) == 0 &&
      name.compare(name.size() - staged.size(), staged.size(), staged) == 0 &&
      ::realpath(place, target) != nullptr) {
    const std::string resolved(target);
    if (resolved.substr(0, resolved.rfind('/')) == folder) {
      if (::rename(here.c_str(), resolved.c_str()) != 0) return fail("cannot take the place of " + resolved);
      ::unlink((folder + '/' + name.substr(0, name.size() - staged.size()) + ".trial").c_str());
    }
  }
  ::unsetenv("HALVOREN_UPDATE_PLACE");
  // What an update of an earlier version kept beside the AppImage goes, as the client's start sweeps it.
  if (DIR* dir = ::opendir(folder.c_str())) {
    const std::string suffix = ".old";
    while (const dirent* entry = ::readdir(dir)) {
      const std::string other = entry->d_name;
      if (other.size() > prefix.size() + suffix.size() && other.compare(0, prefix.size(), prefix) == 0 &&
          other.compare(other.size() - suffix.size(), suffix.size(), suffix) == 0)
        ::unlink((folder + '/' + other).c_str());
    }
    ::closedir(dir);
  }
  note("up", version);
  return stay();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string self = contentOf("/proc/self/exe");
  const std::string trailer = standInTrailer(self);
  if (trailer.empty()) {
    if (argc >= 2 && std::strcmp(argv[1], "--make") == 0) return make(self, argc, argv);
    std::fputs("app-image stand-in: this file carries no command (--make writes one that does)\n", stderr);
    return 2;
  }
  if (trailer.rfind("run ", 0) == 0) return run(trailer.substr(4, trailer.find('\n') - 4), argc, argv);
  if (trailer.rfind("release ", 0) == 0) return release(trailer);
  if (trailer.rfind("client ", 0) == 0) return client(trailer);
  if (trailer.rfind("crash ", 0) == 0) {
    note("started", versionIn(trailer));
    std::fflush(nullptr);
    ::raise(SIGSEGV);
    return 1;
  }
  if (trailer.rfind("hang ", 0) == 0) {
    note("started", versionIn(trailer));
    return stay();
  }
  if (trailer.rfind("stubborn ", 0) == 0) {
    ::signal(SIGTERM, SIG_IGN);
    note("started", versionIn(trailer));
    return stay();
  }
  std::fprintf(stderr, "app-image stand-in: unknown command \"%s\"\n", trailer.c_str());
  return 2;
}
