#include "app/main/test_trace.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

namespace halvoren {
namespace {

// Long enough for the router's queued refresh and the new screen's first paint.
constexpr int kScreenshotDelayMs = 400;

}  // namespace

std::unique_ptr<TestTrace> TestTrace::fromEnvironment(QWidget* window) {
  const QString directory = qEnvironmentVariable("HALVOREN_TEST_TRACE");
  if (directory.isEmpty()) return nullptr;
  QDir().mkpath(directory);
  return std::make_unique<TestTrace>(directory, window);
}

TestTrace::TestTrace(QString directory, QWidget* window) : directory_(std::move(directory)), window_(window) {
  const QString click = qEnvironmentVariable("HALVOREN_TEST_CLICK");
  const qsizetype separator = click.lastIndexOf(QLatin1Char('='));
  if (separator > 0) {
    clickLocation_ = click.left(separator);
    clickObject_ = click.mid(separator + 1);
  }
}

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
  const QString file = QDir(directory_).filePath(QString::number(index) + QLatin1Char('-') + name + QStringLiteral(".png"));
  QTimer::singleShot(kScreenshotDelayMs, window_.data(), [this, file, location] {
    if (!window_) return;
    if (window_->grab().save(file)) append(QStringLiteral("screenshot ") + file);
    clickIfAsked(location);
  });
}

void TestTrace::clickIfAsked(const QString& location) {
  if (clickObject_.isEmpty() || location != clickLocation_ || !window_) return;
  QWidget* target = window_->findChild<QWidget*>(clickObject_);
  clickObject_.clear();
  if (target == nullptr) {
    append(QStringLiteral("click-missing ") + clickLocation_);
    return;
  }
  const QPointF centre = QRectF(target->rect()).center();
  const QPointF global = target->mapToGlobal(centre);
  QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QApplication::sendEvent(target, &release);
  append(QStringLiteral("clicked ") + target->objectName());
}

void TestTrace::note(const QString& line) { append(line); }

void TestTrace::append(const QString& line) {
  QFile file(QDir(directory_).filePath(QStringLiteral("locations.txt")));
  if (!file.open(QIODevice::Append | QIODevice::Text)) return;
  file.write((line + QLatin1Char('\n')).toUtf8());
}

}  // namespace halvoren
