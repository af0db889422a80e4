#include "foundation/async/debug_print.h"

#include "foundation/async/error.h"

#include <cstdio>

namespace halvoren::foundation {

namespace {
DebugPrintSink& currentSink() {
  static DebugPrintSink sink;
  return sink;
}
}  // namespace

void debugPrint(const QString& text) {
  if (const auto& sink = currentSink()) {
    sink(text);
    return;
  }
  const QByteArray line = text.toUtf8();
  std::fprintf(stderr, "%s\n", line.constData());
  std::fflush(stderr);
}

DebugPrintSink setDebugPrintSink(DebugPrintSink sink) {
  auto previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

DebugPrintCapture::DebugPrintCapture()
    : previous_(setDebugPrintSink([this](const QString& line) { lines_.append(line); })) {}

DebugPrintCapture::~DebugPrintCapture() { setDebugPrintSink(std::move(previous_)); }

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
