#include "app/core/notifications/workspace_logo_mirror.h"

#include "app/core/platform/transcode_to_png.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/files/private_files.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>

namespace halvoren {
namespace {

std::optional<QByteArray> readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  if (bytes.isEmpty()) return std::nullopt;
  return bytes;
}

void writeFile(const QString& directory, const QString& path, const QByteArray& bytes) {
  // The logos show which churches the user belongs to: the folder and its files are the user's alone.
  if (const QString problem = foundation::makePrivateFolder(directory); !problem.isEmpty())
    throw Error(QStringLiteral("cannot use ") + directory + QStringLiteral(": ") + problem);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      file.write(bytes) != bytes.size() || !file.commit()) {
    throw Error(QStringLiteral("cannot write ") + path + QStringLiteral(": ") + file.errorString());
  }
}

}  // namespace

void WorkspaceLogoMirror::resetSession() {
  ++session_;
  writtenLogos_.clear();
  writtenNames_.clear();
  withoutLogo_.clear();
}

QCoro::Task<> WorkspaceLogoMirror::mirror(QList<WorkspaceLogoSource> workspaces) {
  // Taken as the list comes: a logo fetched after a sign-out or a switch is not written.
  return mirrorWith(shared_from_this(), std::move(workspaces), deps_.logoStore->ticket());
}

QCoro::Task<> WorkspaceLogoMirror::mirrorWith(std::shared_ptr<WorkspaceLogoMirror> self,
                                              QList<WorkspaceLogoSource> workspaces, WriteTicket ticket) {
  auto guard = co_await self->lock_.lock();
  const quint64 session = self->session_;
  const MediaUrlBases bases = self->deps_.urlBases();
  const QString directory = self->deps_.logoDirectory();
  for (const auto& workspace : workspaces) {
    if (self->session_ != session) co_return;  // signed out meanwhile: the new session starts afresh
    std::exception_ptr failure;
    try {
      co_await mirrorOne(self, workspace, bases, directory, ticket);
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      foundation::debugPrint(
          QStringLiteral("[push] logo mirror failed for workspace %1: ").arg(workspace.id) +
          foundation::describeException(failure));
    }
  }
}

QCoro::Task<> WorkspaceLogoMirror::mirrorOne(std::shared_ptr<WorkspaceLogoMirror> self,
                                             WorkspaceLogoSource workspace, MediaUrlBases bases,
                                             QString directory, WriteTicket ticket) {
  const QString id = QString::number(workspace.id);
  const QString nameKey = id + QLatin1Char('|') + workspace.name;
  if (!self->writtenNames_.contains(nameKey)) {
    self->writtenNames_.insert(nameKey);
    co_await self->deps_.appGroup->setWorkspaceName(workspace.id, workspace.name);
  }

  const QString path = QDir(directory).filePath(logoFileName(workspace.id));
  const std::optional<QString> thumbUrl = contactAvatarThumbUrl(workspace.avatarUrl, 96, bases);
  if (!thumbUrl) {
    if (self->withoutLogo_.contains(workspace.id)) co_return;
    self->withoutLogo_.insert(workspace.id);
    co_await self->deps_.logoStore->forget(workspace.id, ticket);
    if (QFile::exists(path)) QFile::remove(path);
    co_await self->deps_.appGroup->removeWorkspaceLogo(workspace.id);
    co_return;
  }

  self->withoutLogo_.remove(workspace.id);
  const QString logoKey = id + QLatin1Char('|') + workspace.avatarUrl.value_or(QString());
  auto cache = self->deps_.avatarCache;
  if (!cache || self->writtenLogos_.contains(logoKey)) co_return;

  const QString cacheKey = avatarCacheKey(workspace.avatarUrl, 96).value_or(*thumbUrl);
  std::optional<QByteArray> bytes;
  std::exception_ptr fetchFailure;
  try {
    const QString cached = co_await cache->getSingleFile(*thumbUrl, cacheKey);
    bytes = readFile(cached);
  } catch (...) {
    fetchFailure = std::current_exception();
  }
  if (fetchFailure) {
    foundation::debugPrint(QStringLiteral("[push] logo fetch failed: ") +
                           foundation::describeException(fetchFailure));
    co_return;
  }
  if (!bytes) co_return;

  const std::optional<QByteArray> png = transcodeToPng(*bytes);
  // The session's reset deleted the folder and the record: the ended session's logo stays out of both.
  if (!png || !ticket.holds()) co_return;
  writeFile(directory, path, *png);
  co_await self->deps_.logoStore->remember(workspace.id, path, ticket);
  const std::optional<QString> file = co_await self->deps_.appGroup->writeOrgLogoFile(id, *png);
  if (file) co_await self->deps_.appGroup->setWorkspaceLogoFile(workspace.id, *file);
  self->writtenLogos_.insert(logoKey);
}

}  // namespace halvoren
