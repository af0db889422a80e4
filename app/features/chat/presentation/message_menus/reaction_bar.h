// ReactionBar: the glass pill of quick reactions above a message's context menu: one 44 px circle per emoji
// (tinted in the accent colour when it is one of the user's own reactions, and read as a check box that
// is on) and the "more" button that opens the full emoji picker.
//
//   auto* bar = new ReactionBar(quick, myReactions, strings.messageMenuAddReaction(),
//                               strings.messageMenuMore(), this);
//   bar->setOnPick([](const QString& emoji) { … });
//   bar->setOnMore([] { … });
//
// Buttons are keyed "reaction-" + position and "reaction-more". UI thread only.
#pragma once

#include "app/core/ui/common/toggle_target.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

inline constexpr double kReactionButtonSize = 44;

class ReactionButton : public ToggleTarget {
  Q_OBJECT

 public:
  ReactionButton(QString emoji, bool selected, QWidget* parent = nullptr);
  const QString& emoji() const { return emoji_; }
  bool isSelected() const { return isChecked(); }
  QSize sizeHint() const override { return QSize(int(kReactionButtonSize), int(kReactionButtonSize)); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString emoji_;
};

class ReactionBar : public QWidget {
  Q_OBJECT

 public:
  ReactionBar(const QStringList& emojis, const QSet<QString>& selected, const QString& semanticLabel,
              const QString& moreLabel, QWidget* parent = nullptr);

  void setOnPick(std::function<void(const QString&)> onPick) { onPick_ = std::move(onPick); }
  void setOnMore(std::function<void()> onMore) { onMore_ = std::move(onMore); }
  QList<ReactionButton*> buttons() const { return buttons_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QList<ReactionButton*> buttons_;
  TapTarget* more_;
  std::function<void(const QString&)> onPick_;
  std::function<void()> onMore_;
};

}  // namespace halvoren
