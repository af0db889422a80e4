// What the notices chat's avatar and footer need of the workspace and of its church showcase. The chat
// screen and the chats list fill them from the user's workspaces and the showcase of the workspace's slug.
//
//   NoticeWorkspace ws{.id = 7, .name = u"Grace Church"_s, .slug = u"grace"_s, .avatarUrl = logoKey};
//   NoticeShowcase showcase{.askQuestionEnabled = true, .questionTopics = {{3, u"Baptism"_s}}};
//
// Plain values; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct NoticeWorkspace {
  qint64 id = 0;
  QString name;
  std::optional<QString> slug;
  std::optional<QString> avatarUrl;
  bool operator==(const NoticeWorkspace&) const = default;
};

struct NoticeQuestionTopic {
  qint64 id = 0;
  QString title;
  bool operator==(const NoticeQuestionTopic&) const = default;
};

struct NoticeShowcase {
  bool askQuestionEnabled = false;
  QList<NoticeQuestionTopic> questionTopics;
  bool operator==(const NoticeShowcase&) const = default;
};

}  // namespace halvoren
