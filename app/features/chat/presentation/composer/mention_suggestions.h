// MentionSuggestions: the card of participants that match the "@" query before the caret; a click on a row
// hands that participant to the chat screen, which inserts the mention.
//
//   auto* mentions = new MentionSuggestions(this);
//   mentions->setCandidates(mentionCandidatesFor(text, caret, participants, me));
//   mentions->setOnSelect([this](const ChatParticipantInfo& who) { insertMention(who); });
//
// Rows: a 40 px avatar, the name and "@username". At most 234 px tall, then it scrolls. UI thread only.
#pragma once

#include "app/features/chat/domain/chat_participant_info.h"

#include <QtWidgets/QWidget>

#include <functional>

class QScrollArea;

namespace halvoren {

class MentionSuggestions : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxListHeight = 234;
  static constexpr int kRowHeight = 52;

  explicit MentionSuggestions(QWidget* parent = nullptr);

  void setCandidates(QList<ChatParticipantInfo> candidates);
  void setOnSelect(std::function<void(const ChatParticipantInfo&)> onSelect) {
    onSelect_ = std::move(onSelect);
  }
  const QList<ChatParticipantInfo>& candidates() const { return candidates_; }
  void select(int row);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QList<ChatParticipantInfo> candidates_;
  std::function<void(const ChatParticipantInfo&)> onSelect_;
  QScrollArea* scroll_;
  QWidget* rows_;
};

}  // namespace halvoren
