#include "app/main/app_window.h"

#include "app/splash/splash_backdrop.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

// Hands native messages to the host first; a message the host answers goes no further.
class AppWindow::NativeFilter final : public QAbstractNativeEventFilter {
 public:
  NativeFilter(const HalvorenHostHooks* hooks, AppWindow* window) : hooks_(hooks), window_(window) {}

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
    if (eventType != "windows_generic_MSG" || hooks_ == nullptr || hooks_->nativeMessage == nullptr)
      return false;
    long long answer = 0;
    const int outcome = hooks_->nativeMessage(hooks_->context, message, &answer);
    if (outcome == HALVOREN_MESSAGE_HANDLED) {
      if (result) *result = static_cast<qintptr>(answer);
      return true;
    }
    if (outcome == HALVOREN_MESSAGE_SESSION_ENDING) {
      // The system ends the process once the message is answered: the quit's drain runs before that.
      if (window_->sessionEnding_) window_->sessionEnding_();
      if (result) *result = 0;
      return true;
    }
    if (outcome == HALVOREN_MESSAGE_FONTS_CHANGED) {
      // Fonts are resolved again on the next layout; queue it so that the message itself goes on at once.
      QTimer::singleShot(0, window_, [window = window_] {
        QEvent change(QEvent::FontChange);
        QCoreApplication::sendEvent(window, &change);
        window->update();
      });
    }
    return false;
  }

 private:
  const HalvorenHostHooks* hooks_;
  AppWindow* window_;
};

AppWindow::AppWindow(const HalvorenHostHooks* hooks)
    : QWidget(nullptr),
      hooks_(hooks != nullptr && hooks->version == HALVOREN_HOST_HOOKS_VERSION ? hooks : nullptr) {
  setObjectName(QStringLiteral("halvoren-main-window"));
  setWindowTitle(QStringLiteral("Halvoren"));
  setAttribute(Qt::WA_DeleteOnClose);
  // Narrower than the phone layout, its rows and bars overlap.
  setMinimumSize(kMinWidth, kMinHeight);
  placeOnScreen();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Painted by paintEvent: nothing of the palette's own background shows before the first paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (hooks_ != nullptr && hooks_->nativeMessage != nullptr) {
    nativeFilter_ = std::make_unique<NativeFilter>(hooks_, this);
    QCoreApplication::instance()->installNativeEventFilter(nativeFilter_.get());
  }
}

AppWindow::~AppWindow() {
  QCoreApplication::instance()->removeEventFilter(this);
  if (nativeFilter_) QCoreApplication::instance()->removeNativeEventFilter(nativeFilter_.get());
}

void AppWindow::setRootView(QWidget* root) {
  root_ = root;
  if (root_ == nullptr) return;
  root_->setParent(this);
  layout()->addWidget(root_);
  root_->setFocus();
}

void AppWindow::placeOnScreen() {
  // 1280 x 800 logical pixels are more than a small screen shows at a scale of 1.5 or 2: the window opens
  // no larger than the screen's free area and inside it.
  QRect area(kX, kY, kWidth, kHeight);
  if (const QScreen* on = screen()) area = on->availableGeometry();
  const int width = std::clamp(kWidth, std::min(kMinWidth, area.width()), std::max(kMinWidth, area.width()));
  const int height =
      std::clamp(kHeight, std::min(kMinHeight, area.height()), std::max(kMinHeight, area.height()));
  const int x = area.left() + std::clamp(kX, 0, std::max(0, area.width() - width));
  const int y = area.top() + std::clamp(kY, 0, std::max(0, area.height() - height));
  move(x, y);
  resize(width, height);
}

void AppWindow::showBeforeRootView() { showOnce(); }

void AppWindow::showWithRootView() {
  showOnce();
  if (root_ != nullptr) root_->show();
}

void AppWindow::showOnce() {
  if (shown_) return;
  shown_ = true;
  // Any widget of the window may be the first to paint (an opaque child spares its parents their paint).
  if (!painted_) QCoreApplication::instance()->installEventFilter(this);
  if (hooks_ != nullptr && hooks_->mainWindowCreated != nullptr) {
    hooks_->mainWindowCreated(hooks_->context, reinterpret_cast<void*>(winId()));
  }
  show();
}

void AppWindow::onFirstFrame(std::function<void()> callback) {
  firstFrame_ = std::move(callback);
  if (painted_ && firstFrame_) QTimer::singleShot(0, this, [callback = firstFrame_] { callback(); });
}

void AppWindow::paintEvent(QPaintEvent*) {
  // The root view fills the window and paints itself; until it is there, the first screen's backdrop.
  if (root_ != nullptr) return;
  QPainter painter(this);
  SplashBackdrop::paintBackdrop(painter, QRectF(rect()));
}

bool AppWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && !painted_ && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    painted_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    if (firstFrame_) {
      // After the paint event has been delivered: the frame is complete then.
      QTimer::singleShot(0, this, [callback = firstFrame_] { callback(); });
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace halvoren
