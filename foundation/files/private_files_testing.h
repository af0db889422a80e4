// Test helpers for file modes: a umask set for one scope, and the permission bits of a path (its own, not a
// link's target).
//
//   foundation::testing::ScopedUmask umask(022);       // what most desktops start programs with
//   EXPECT_EQ(foundation::testing::modeOf(file), 0600);
#pragma once

#include <QtCore/QFile>
#include <QtCore/QString>

#include <sys/stat.h>

namespace halvoren::foundation::testing {

class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(previous_); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t previous_;
};

// -1 when the path does not exist.
inline int modeOf(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 07777);
}

}  // namespace halvoren::foundation::testing
