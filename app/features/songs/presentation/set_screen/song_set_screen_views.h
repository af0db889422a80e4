// The small views of the song set screen: the failure shown when there is no set to draw and the refresh
// failed (the message, key "song-set-load-error", and a secondary button, key "song-set-retry"), and the
// pill-shaped Edit button of the top bar (key "song-set-edit", 44 high and at least 44 wide, announced as a
// button).
//
//   auto* failure = new SongSetLoadFailure(this);
//   failure->setData(u"Couldn't read the sets"_s, u"Retry"_s, [this] { refresh(); });
//   auto* edit = new SongSetEditButton(u"Edit"_s, [this] { openFields(); }, bar);
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class KitLabel;
class SecondaryButton;

class SongSetLoadFailure : public QWidget {
  Q_OBJECT

 public:
  explicit SongSetLoadFailure(QWidget* parent = nullptr);

  void setData(const QString& message, const QString& actionLabel, std::function<void()> action);
  QString message() const;
  SecondaryButton* button() const { return button_; }

 private:
  KitLabel* message_;
  SecondaryButton* button_;
};

class SongSetEditButton : public TapTarget {
  Q_OBJECT

 public:
  SongSetEditButton(QString label, std::function<void()> action, QWidget* parent = nullptr);

  QString label() const { return label_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
};

}  // namespace halvoren
