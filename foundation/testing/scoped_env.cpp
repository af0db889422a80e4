#include "foundation/testing/scoped_env.h"

#include <QtCore/QtGlobal>

namespace halvoren::foundation::testing {

ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
  qputenv(name, value);
}

ScopedEnv::~ScopedEnv() {
  if (had_) {
    qputenv(name_, old_);
  } else {
    qunsetenv(name_);
  }
}

}  // namespace halvoren::foundation::testing
