#include "foundation/async/debug_print.h"

#include "foundation/async/error.h"
#include "foundation/async/follow_program.h"

#include <cstdio>

namespace halvoren::foundation {

namespace {
// Not an owner: the newest capture alive, set and cleared by the captures themselves.
DebugPrintCapture* currentCapture = nullptr;
// Set only in a library loaded at run time: the loading program's debugPrint.
void (*programPrint)(const QString&) = nullptr;
}  // namespace

void followProgramDebugPrint(void (*programDebugPrint)(const QString& text)) {
  programPrint = programDebugPrint;
}

void debugPrint(const QString& text) {
  if (programPrint) {
    programPrint(text);
    return;
  }
  if (currentCapture) {
    currentCapture->lines_.append(text);
    return;
  }
  const QByteArray line = text.toUtf8();
  std::fprintf(stderr, "%s\n", line.constData());
  std::fflush(stderr);
}

DebugPrintCapture::DebugPrintCapture() : previous_(currentCapture) { currentCapture = this; }

DebugPrintCapture::~DebugPrintCapture() {
  if (currentCapture == this) currentCapture = previous_;
}

QString describeException(std::exception_ptr error) {
  if (!error) return QStringLiteral("no error");
  try {
    std::rethrow_exception(error);
  } catch (const Error& e) {
    return e.message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

}  // namespace halvoren::foundation
