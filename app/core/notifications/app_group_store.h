// AppGroupStore: the key-value store shared with the system's home-screen panels and app extensions on
// platforms that have them — unread totals, chat avatars and workspace names and logos. The desktop has no
// such store: InertAppGroupStore drops every write and answers every read with its default, so callers need
// no platform checks.
//
//   auto store = ref.read(appGroupStoreProvider);
//   co_await store->setUnreadTotal(12);
//   std::optional<QString> file = co_await store->writeAvatarFile(u"42"_s, png);   // none here
//
// UI thread only.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace AppGroupKeys {
inline const QString avatarCacheOwner = QStringLiteral("avatarCacheOwner");
inline const QString unreadTotal = QStringLiteral("unread.total");
inline const QString tasksAttention = QStringLiteral("tasks.attention");
inline QString chatAvatar(qint64 chatId) { return QStringLiteral("avatar.") + QString::number(chatId); }
inline QString orgName(qint64 workspaceId) { return QStringLiteral("org.%1.name").arg(workspaceId); }
inline QString orgLogo(qint64 workspaceId) { return QStringLiteral("org.%1.logo").arg(workspaceId); }
}  // namespace AppGroupKeys

class AppGroupStore {
 public:
  virtual ~AppGroupStore() = default;

  virtual QCoro::Task<> setInt(QString key, qint64 value) = 0;
  virtual QCoro::Task<> setString(QString key, QString value) = 0;
  virtual QCoro::Task<> removeKey(QString key) = 0;
  virtual QCoro::Task<std::optional<qint64>> avatarOwner() = 0;
  // None removes the owner.
  virtual QCoro::Task<> setAvatarOwner(std::optional<qint64> userId) = 0;
  // The stored file's name, or none.
  virtual QCoro::Task<std::optional<QString>> writeAvatarFile(QString chatId, QByteArray png) = 0;
  virtual QCoro::Task<> removeAvatar(QString chatId) = 0;
  virtual QCoro::Task<int> clearAvatars() = 0;
  virtual QCoro::Task<std::optional<QString>> writeOrgLogoFile(QString workspaceId, QByteArray png) = 0;

  QCoro::Task<> setUnreadTotal(qint64 total) { return setInt(AppGroupKeys::unreadTotal, total); }
  QCoro::Task<> setTaskAttention(qint64 count) { return setInt(AppGroupKeys::tasksAttention, count); }
  QCoro::Task<> setChatAvatarFile(qint64 chatId, QString file) {
    return setString(AppGroupKeys::chatAvatar(chatId), std::move(file));
  }
  QCoro::Task<> setWorkspaceName(qint64 workspaceId, QString name) {
    return setString(AppGroupKeys::orgName(workspaceId), std::move(name));
  }
  QCoro::Task<> setWorkspaceLogoFile(qint64 workspaceId, QString file) {
    return setString(AppGroupKeys::orgLogo(workspaceId), std::move(file));
  }
  QCoro::Task<> removeWorkspaceLogo(qint64 workspaceId) {
    return removeKey(AppGroupKeys::orgLogo(workspaceId));
  }
};

class InertAppGroupStore final : public AppGroupStore {
 public:
  QCoro::Task<> setInt(QString, qint64) override { co_return; }
  QCoro::Task<> setString(QString, QString) override { co_return; }
  QCoro::Task<> removeKey(QString) override { co_return; }
  QCoro::Task<std::optional<qint64>> avatarOwner() override { co_return std::nullopt; }
  QCoro::Task<> setAvatarOwner(std::optional<qint64>) override { co_return; }
  QCoro::Task<std::optional<QString>> writeAvatarFile(QString, QByteArray) override {
    co_return std::nullopt;
  }
  QCoro::Task<> removeAvatar(QString) override { co_return; }
  QCoro::Task<int> clearAvatars() override { co_return 0; }
  QCoro::Task<std::optional<QString>> writeOrgLogoFile(QString, QByteArray) override {
    co_return std::nullopt;
  }
};

// The application icon badge; the desktop has none and this client calls no operation on it.
class AppIconBadge {};

}  // namespace halvoren
