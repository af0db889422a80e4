// AppOverlay: the root overlay of a top-level window: where toasts, top banners, sheets and dialogs are shown
// above the window's content.
//
// Entries are child widgets of the window, kept above the content and laid out again when the window resizes.
// Floating entries (toasts) stay above every entry inserted after them, as they must cover dialogs too.
//
//   AppOverlay* overlay = AppOverlay::of(this);       // capture before an await, use after it
//   overlay->insert(entry, [](QWidget* e, QSize window) { e->setGeometry(QRect(QPoint(), window)); });
//
// UI thread only. Owned by its window (a QObject child); entries are owned by the window and removed with
// remove() (deleted later) or when the window dies.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSize>

#include <functional>
#include <vector>

class QWidget;

namespace halvoren {

class AppOverlay : public QObject {
  Q_OBJECT

 public:
  using Layout = std::function<void(QWidget* entry, QSize windowSize)>;
  enum class Layer { route, floating };

  // The overlay of the window that `context` lies in, created on first use; null for a null context.
  static AppOverlay* of(QWidget* context);

  QWidget* window() const { return window_; }

  void insert(QWidget* entry, Layout layout, Layer layer = Layer::route);
  // Takes `entry` out and deletes it later; an entry already removed is ignored.
  void remove(QWidget* entry);
  bool contains(const QWidget* entry) const;
  // Lays `entry` out again (after its content changed size).
  void relayout(QWidget* entry);

  // The window's one toast slot: the toast or top banner on screen now, or null (show_app_toast.h fills it).
  QWidget* toast() const { return toast_; }
  void setToast(QWidget* entry) { toast_ = entry; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit AppOverlay(QWidget* window);
  struct Entry {
    QPointer<QWidget> widget;
    Layout layout;
    Layer layer;
  };
  void prune();
  void raiseFloating();

  QWidget* window_;
  std::vector<Entry> entries_;
  QPointer<QWidget> toast_;
};

}  // namespace halvoren
