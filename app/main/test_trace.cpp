#include "app/main/test_trace.h"

#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/media/painted_pictures.h"

#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtGui/QAccessible>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QApplication>

namespace halvoren {
namespace {

// Long enough for the router's queued refresh and the new screen's first paint.
constexpr int kScreenshotDelayMs = 400;
// How long the window must stay still after a change before it is listed again.
constexpr int kSettleMs = 500;
constexpr int kLongestSettleMs = 3000;

// The object names of `widget` and its named ancestors below `top`, outermost first.
QString namedPath(const QWidget* widget, const QWidget* top) {
  QStringList names;
  for (const QWidget* w = widget; w != nullptr && w != top; w = w->parentWidget()) {
    if (!w->objectName().isEmpty()) names.prepend(w->objectName());
  }
  return names.join(QLatin1Char('/'));
}

QString widgetLine(const QString& path, QPoint topLeft, QSize size) {
  return QStringLiteral("widget %1 %2 %3 %4 %5")
      .arg(path)
      .arg(topLeft.x())
      .arg(topLeft.y())
      .arg(size.width())
      .arg(size.height());
}

// Whether `widget` shows in `window` or in a dialog of it (a file dialog is a window of its own whose parent
// is the main window): what changes in either is listed.
bool traceShownIn(const QWidget* widget, const QWidget* window) {
  const QWidget* top = widget->window();
  return top == window || (top->parentWidget() != nullptr && top->parentWidget()->window() == window);
}

}  // namespace

std::unique_ptr<TestTrace> TestTrace::fromEnvironment(QWidget* window) {
  const QString directory = qEnvironmentVariable("HALVOREN_TEST_TRACE");
  if (directory.isEmpty()) return nullptr;
  QDir().mkpath(directory);
  return std::make_unique<TestTrace>(directory, window);
}

TestTrace::TestTrace(QString directory, QWidget* window) : directory_(std::move(directory)), window_(window) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, [this] {
    changingSince_.invalidate();
    const QString index = QString::number(count_ + 1);
    snapshot(QStringLiteral("view ") + index + QStringLiteral(" after ") + lastChange(),
             index + QStringLiteral("-view"));
  });
  qApp->installEventFilter(this);
  // Whether the client is in front, for tests that send it to the background and bring it back.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    note(state == Qt::ApplicationActive ? QStringLiteral("application active")
                                        : QStringLiteral("application inactive"));
  });
  // A picture that comes (or fails) changes what is on screen without a widget changing.
  setPaintedPicturesNoted(true, [this] { viewChanged(); });
}

TestTrace::~TestTrace() {
  setPaintedPicturesNoted(false);
  qApp->removeEventFilter(this);
}

void TestTrace::follow(std::shared_ptr<foundation::Router> router) {
  router_ = std::move(router);
  record(router_->location());
  locations_ = router_->locationChanged().listen([this](const QString& location) { record(location); });
}

void TestTrace::record(const QString& location) {
  append(QStringLiteral("location ") + location);
  QString name = location;
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  name.replace(QLatin1Char('?'), QLatin1Char('-'));
  const QString stem = QString::number(count_ + 1) + QLatin1Char('-') + name;
  ++count_;
  // The location's own listing replaces a view listing that was due.
  settle_.stop();
  QTimer::singleShot(kScreenshotDelayMs, window_.data(), [this, stem] {
    if (!window_) return;
    listWidgets();
    const QString file = QDir(directory_).filePath(stem + QStringLiteral(".png"));
    if (window_->grab().save(file)) append(QStringLiteral("screenshot ") + file);
  });
}

void TestTrace::snapshot(const QString& header, const QString& fileStem) {
  if (!window_) return;
  ++count_;
  append(header);
  listWidgets();
  const QString file = QDir(directory_).filePath(fileStem + QStringLiteral(".png"));
  if (window_->grab().save(file)) append(QStringLiteral("screenshot ") + file);
}

bool TestTrace::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    // What the widget paints now replaces what it had painted there.
    case QEvent::Paint:
      if (watched->isWidgetType())
        forgetPaintedPictures(static_cast<QWidget*>(watched), static_cast<QPaintEvent*>(event)->region());
      break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::LayoutRequest:
    // The listing names the focused widget: a click that only moves the focus changes it too.
    case QEvent::FocusIn:
      if (auto* widget = qobject_cast<QWidget*>(watched);
          widget && window_ && traceShownIn(widget, window_)) {
        // Lists paint their rows without widgets: their layout passes count as changes too.
        if (auto* list = qobject_cast<VirtualListView*>(widget); list && event->type() == QEvent::Show) {
          connect(list, &VirtualListView::layoutDone, this, &TestTrace::viewChanged, Qt::UniqueConnection);
        }
        lastChanged_ = widget;
        lastEvent_ = static_cast<int>(event->type());
        viewChanged();
      }
      break;
    // A click, a key or a wheel turn the window took: noted, and the window listed once it is still after
    // it, so that a test knows what followed its input even when nothing changed. While a screen reader
    // listens, Qt's bridge holds each key until the reader passed it on and then delivers a copy, which is no
    // longer spontaneous.
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
      if (auto* widget = qobject_cast<QWidget*>(watched);
          widget && window_ &&
          (event->spontaneous() || (event->type() == QEvent::KeyRelease && QAccessible::isActive())) &&
          traceShownIn(widget, window_)) {
        append(QStringLiteral("input %1 %2")
                   .arg(static_cast<int>(event->type()))
                   .arg(namedPath(widget, window_)));
        lastChanged_ = widget;
        lastEvent_ = static_cast<int>(event->type());
        viewChanged();
      }
      break;
    default:
      break;
  }
  return false;
}

QString TestTrace::lastChange() const {
  if (!lastChanged_) return QStringLiteral("- - %1").arg(lastEvent_);
  return QStringLiteral("%1 %2 %3")
      .arg(namedPath(lastChanged_, window_), QString::fromLatin1(lastChanged_->metaObject()->className()))
      .arg(lastEvent_);
}

void TestTrace::viewChanged() {
  // A view that keeps changing (an animation, a busy list) is listed at least this often.
  if (!settle_.isActive()) changingSince_.start();
  if (changingSince_.isValid() && changingSince_.elapsed() >= kLongestSettleMs) {
    settle_.stop();
    changingSince_.invalidate();
    const QString index = QString::number(count_ + 1);
    snapshot(QStringLiteral("view ") + index + QStringLiteral(" after ") + lastChange(),
             index + QStringLiteral("-view"));
    return;
  }
  settle_.start();
}

void TestTrace::listWidgets() {
  QStringList lines;
  if (QWidget* focused = QApplication::focusWidget(); focused && focused->window() == window_) {
    lines << QStringLiteral("focus ") + namedPath(focused, window_);
  }
  for (QWidget* widget : window_->findChildren<QWidget*>()) {
    if (!widget->isVisible()) continue;
    const QString path = namedPath(widget, window_);
    // A list without a name of its own lists its rows under its named ancestors.
    if (!widget->objectName().isEmpty()) {
      lines << widgetLine(path, widget->mapToGlobal(QPoint(0, 0)), widget->size());
      // A click on it does nothing yet (a button waiting for its form, a screen still loading).
      if (!widget->isEnabled()) lines << QStringLiteral("disabled ") + path;
      // What a screen reader would say of it, for tests that check a painted text.
      if (const QString spoken = widget->accessibleName(); !spoken.isEmpty())
        lines << QStringLiteral("spoken %1 %2").arg(path, spoken.simplified());
    }
    listRows(widget, path, lines);
    listPictures(widget, path, lines);
  }
  for (const QString& line : std::as_const(lines)) append(line);
  // A listing taken while something still moved is followed by another once the window is still, so that
  // a test sees a settled place as the same in two listings in a row.
  if (lines != lastListing_) {
    lastListing_ = lines;
    listAgainOnceStill();
  }
}

void TestTrace::listAgainOnceStill() {
  if (!settle_.isActive()) changingSince_.start();
  settle_.start();
}

void TestTrace::listRows(QWidget* list, const QString& path, QStringList& lines) {
  auto* view = qobject_cast<VirtualListView*>(list);
  if (view == nullptr) return;
  for (const QString& key : view->visibleKeys()) {
    const std::optional<QRectF> box = view->rowRect(key);
    if (!box) continue;
    const QRect rect = box->toAlignedRect();
    QString name = key;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    lines << widgetLine(path + QStringLiteral("/row-") + name, view->mapToGlobal(rect.topLeft()),
                        rect.size());
  }
}

void TestTrace::listPictures(QWidget* widget, const QString& path, QStringList& lines) {
  for (const PaintedPicture& picture : paintedPicturesOf(widget)) {
    const QPoint at = widget->mapToGlobal(picture.box.topLeft());
    lines << QStringLiteral("picture %1 %2 %3 %4 %5 %6")
                 .arg(path.isEmpty() ? QStringLiteral("-") : path)
                 .arg(at.x())
                 .arg(at.y())
                 .arg(picture.box.width())
                 .arg(picture.box.height())
                 .arg(pictureStateName(picture.state));
  }
}

void TestTrace::note(const QString& line) { append(line); }

void TestTrace::append(const QString& line) {
  QFile file(QDir(directory_).filePath(QStringLiteral("locations.txt")));
  if (!file.open(QIODevice::Append | QIODevice::Text)) return;
  file.write((line + QLatin1Char('\n')).toUtf8());
}

}  // namespace halvoren
