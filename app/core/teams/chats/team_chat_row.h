// TeamChatRow: one chat of a team (a group, a ministry) in its page's chats section: the chat's picture
// (62 px), its title with "Main" for the team's main chat, a second line (creating, not a participant, or
// the chat list's preview of its last message) and the unread count — or, for a viewer outside the chat, a
// small lock. A chat still being created or closed to the viewer is dimmed. A tap opens, a long press (right
// click) asks for the actions; either only when given. What differs between the teams' rows is their
// TeamChatRowLook; each team feature makes its own row class over this one.
//
//   auto* row = new TeamChatRow(data, look, this);
//   row->setOnTap([this, link] { open(link); });
//
// At least 68 px high. UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

enum class TeamChatRowState { ready, creating, notParticipant };

// A link (any record with `chatId` and `viewerIsParticipant`) as its row shows it.
template <typename Link>
TeamChatRowState teamChatRowState(const Link& link) {
  if (!link.chatId) return TeamChatRowState::creating;
  if (link.viewerIsParticipant == false) return TeamChatRowState::notParticipant;
  return TeamChatRowState::ready;
}

// The second line of a ready row from the chat list's preview of its last message: "You: …" for one's own,
// "<sender>: …" when the chat list names a sender, the bare text for a system message.
QString teamChatPreviewLine(const QString& preview, bool isSystem, bool isMine, const QString& you,
                            const std::optional<QString>& sender);

struct TeamChatRowData {
  qint64 linkId = 0;
  QString title;
  bool isDefault = false;
  // The messenger chat, or the link's own id while there is none: the picture's colour seed.
  qint64 avatarSeed = 0;
  std::optional<QString> avatarUrl;
  qint64 unreadCount = 0;
  TeamChatRowState state = TeamChatRowState::ready;
};

struct TeamChatRowLook {
  // The row's key is "<keyPrefix>-<link id>", its parts' "<keyPrefix>-title", "-subtitle", "-main", "-unread"
  // and "-not-participant".
  QString keyPrefix;
  // The picture's corner radius; a circle when none.
  std::optional<double> avatarRadius;
  // Dimmed, the title reads in the secondary colour (else it stays primary and the second line turns
  // tertiary).
  bool dimTitle = false;
  // Title and second line take one line each.
  bool singleLines = false;
  // The row draws the divider above it (indented to the text), as the card between rows would.
  bool dividerAbove = false;
};

// What the row reads in the user's language.
struct TeamChatRowTexts {
  QString subtitle;
  QString mainChip;
};

class TeamChatRow : public TapTarget {
  Q_OBJECT

 public:
  static constexpr int kMinHeight = 68;
  static constexpr double kAvatarSize = 62;
  static constexpr int kLeadingInset = 12;
  static constexpr int kGap = 12;

  // `textsOf` runs once, with the row, for the texts' language.
  TeamChatRow(TeamChatRowData data, TeamChatRowLook look,
              const std::function<TeamChatRowTexts(const QWidget* row)>& textsOf, QWidget* parent = nullptr);

  TeamChatRowState state() const { return state_; }
  QString subtitle() const { return subtitle_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // The title, the "Main" chip beside it, the preview line and the unread count, as the row shows them.
  QString accessibleText() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TeamChatRowState state_;
  QString subtitle_;
  bool dividerAbove_ = false;
  // What the chip and the badge paint themselves, which the row's labels do not hold.
  QString mainChip_;
  QWidget* unread_ = nullptr;
};

}  // namespace halvoren
