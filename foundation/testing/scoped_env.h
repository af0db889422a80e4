// ScopedEnv: an environment variable set for a test's length, and put back as it was (or unset) after it.
//
//   ScopedEnv home("HOME", dir.path().toUtf8());
//
// Tests only.
#pragma once

#include <QtCore/QByteArray>

namespace halvoren::foundation::testing {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

}  // namespace halvoren::foundation::testing
