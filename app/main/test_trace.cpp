#include "app/main/test_trace.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>

namespace halvoren {
namespace {

// Long enough for the router's queued refresh and the new screen's first paint.
constexpr int kScreenshotDelayMs = 400;

// The object names of `widget` and its named ancestors below `top`, outermost first.
QString namedPath(const QWidget* widget, const QWidget* top) {
  QStringList names;
  for (const QWidget* w = widget; w != nullptr && w != top; w = w->parentWidget()) {
    if (!w->objectName().isEmpty()) names.prepend(w->objectName());
  }
  return names.join(QLatin1Char('/'));
}

}  // namespace

std::unique_ptr<TestTrace> TestTrace::fromEnvironment(QWidget* window) {
  const QString directory = qEnvironmentVariable("HALVOREN_TEST_TRACE");
  if (directory.isEmpty()) return nullptr;
  QDir().mkpath(directory);
  return std::make_unique<TestTrace>(directory, window);
}

TestTrace::TestTrace(QString directory, QWidget* window)
    : directory_(std::move(directory)), window_(window) {}

void TestTrace::follow(std::shared_ptr<foundation::Router> router) {
  router_ = std::move(router);
  record(router_->location());
  locations_ = router_->locationChanged().listen([this](const QString& location) { record(location); });
}

void TestTrace::record(const QString& location) {
  append(QStringLiteral("location ") + location);
  const int index = ++count_;
  QString name = location;
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  name.replace(QLatin1Char('?'), QLatin1Char('-'));
  const QString file =
      QDir(directory_).filePath(QString::number(index) + QLatin1Char('-') + name + QStringLiteral(".png"));
  QTimer::singleShot(kScreenshotDelayMs, window_.data(), [this, file] {
    if (!window_) return;
    listWidgets();
    if (window_->grab().save(file)) append(QStringLiteral("screenshot ") + file);
  });
}

void TestTrace::listWidgets() {
  for (const QWidget* widget : window_->findChildren<QWidget*>()) {
    if (widget->objectName().isEmpty() || !widget->isVisible()) continue;
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    append(QStringLiteral("widget %1 %2 %3 %4 %5")
               .arg(namedPath(widget, window_))
               .arg(topLeft.x())
               .arg(topLeft.y())
               .arg(widget->width())
               .arg(widget->height()));
  }
}

void TestTrace::note(const QString& line) { append(line); }

void TestTrace::append(const QString& line) {
  QFile file(QDir(directory_).filePath(QStringLiteral("locations.txt")));
  if (!file.open(QIODevice::Append | QIODevice::Text)) return;
  file.write((line + QLatin1Char('\n')).toUtf8());
}

}  // namespace halvoren
