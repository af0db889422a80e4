// The rows of the ideas hub. BoardItemRow: a card with its type square, title, details line and vote pill;
// IdeaRow: one of the user's submissions with its type square, title, details line and status chip. A tap
// on the row opens it; a selected row (the detail pane shows it) is tinted.
//
//   auto* row = new BoardItemRow(card, [=] { open(card); }, [=] { vote(card.id); }, this);
//   row->setCard(votedCard);                   // in place, after a vote
//
// Keys: "board-row-<id>" with its pill "board-row-<id>-vote", "idea-row-<id>". UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"
#include "app/features/ideas/domain/board_item.h"
#include "app/features/ideas/domain/idea.h"

#include <functional>

namespace halvoren {

class IdeaStatusChip;
class VotePill;

// The tinted square of a card or a submission: the bug symbol for bugs, the idea symbol otherwise.
class IdeaTypeSquare : public QWidget {
  Q_OBJECT

 public:
  IdeaTypeSquare(IdeaType type, QWidget* parent = nullptr);
  void setType(IdeaType type);
  QSize sizeHint() const override { return QSize(40, 40); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  IdeaType type_;
};

class BoardItemRow : public TapTarget {
  Q_OBJECT

 public:
  BoardItemRow(BoardItem card, std::function<void()> onOpen, std::function<void()> onVote,
               QWidget* parent = nullptr);

  void setCard(BoardItem card);
  const BoardItem& card() const { return card_; }
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  VotePill* pill() const { return pill_; }
  QString details() const;

  QSize sizeHint() const override { return QSize(360, 68); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  BoardItem card_;
  bool selected_ = false;
  IdeaTypeSquare* square_;
  VotePill* pill_;
};

class IdeaRow : public TapTarget {
  Q_OBJECT

 public:
  IdeaRow(Idea idea, std::function<void()> onOpen, QWidget* parent = nullptr);

  const Idea& idea() const { return idea_; }
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  QString details() const;

  QSize sizeHint() const override { return QSize(360, 68); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Idea idea_;
  bool selected_ = false;
  IdeaTypeSquare* square_;
  IdeaStatusChip* chip_;
};

}  // namespace halvoren
