#include "app/core/ui/common/screen_find.h"

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtWidgets/QWidget>

namespace halvoren {

namespace {

constexpr const char* kFindName = "halvoren-screen-find";

// What a screen registered, held by a child object so that it goes with the screen.
class ScreenFind : public QObject {
 public:
  ScreenFind(QWidget* screen, std::function<void()> open) : QObject(screen), open_(std::move(open)) {
    setObjectName(QString::fromLatin1(kFindName));
  }
  void open() const {
    if (open_) open_();
  }

 private:
  std::function<void()> open_;
};

ScreenFind* findOf(const QWidget* screen) {
  return screen->findChild<ScreenFind*>(QString::fromLatin1(kFindName), Qt::FindDirectChildrenOnly);
}

}  // namespace

void setScreenFind(QWidget* screen, std::function<void()> open) {
  if (!screen) return;
  delete findOf(screen);
  new ScreenFind(screen, std::move(open));
}

bool openScreenFind(QWidget* from) {
  if (!from) return false;
  for (QWidget* w = from; w; w = w->parentWidget()) {
    if (ScreenFind* find = findOf(w); find && w->isVisible()) {
      find->open();
      return true;
    }
  }
  QWidget* window = from->window();
  const ScreenFind* front = nullptr;
  double frontX = 0;
  for (const ScreenFind* find : window->findChildren<ScreenFind*>(QString::fromLatin1(kFindName))) {
    const auto* screen = static_cast<const QWidget*>(find->parent());
    if (!screen->isVisible()) continue;
    const double centre = screen->mapTo(window, QPointF(screen->width() / 2.0, 0)).x();
    if (!front || centre > frontX) {
      front = find;
      frontX = centre;
    }
  }
  if (!front) return false;
  front->open();
  return true;
}

}  // namespace halvoren
