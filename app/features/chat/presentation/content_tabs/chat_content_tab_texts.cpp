#include "app/features/chat/presentation/content_tabs/chat_content_tab_texts.h"

#include "app/core/utils/shown_host.h"
#include "app/features/chat/presentation/format_file_size.h"
#include "app/l10n/received_text.h"

#include <QtCore/QUrl>

#include <algorithm>

namespace halvoren {

bool shouldPageContentTab(bool isActive, double offset, double maxExtent) {
  return isActive && maxExtent > 0 && offset >= kContentTabPageShare * maxExtent;
}

std::optional<QString> contentSenderLabel(std::optional<qint64> senderId,
                                          const std::optional<QString>& senderName,
                                          std::optional<qint64> meId,
                                          const QHash<qint64, QString>& participantNames,
                                          const QString& you) {
  if (!senderId) return std::nullopt;
  if (meId && *meId == *senderId) return you;
  // The name is joined after the size and the date: a run of its own, so that it turns none of them.
  if (senderName && !senderName->trimmed().isEmpty()) return receivedRun(senderName->trimmed());
  const QString known = participantNames.value(*senderId).trimmed();
  if (!known.isEmpty()) return receivedRun(known);
  return std::nullopt;
}

QString fileRowSubtitle(const ChatMediaItem& item, const MessageMediaLabels& sizeLabels, const QString& date,
                        const std::optional<QString>& sender) {
  QStringList parts;
  if (item.sizeBytes > 0) parts.append(formatFileSize(item.sizeBytes, sizeLabels));
  parts.append(date);
  if (sender) parts.append(*sender);
  return parts.join(QStringLiteral(" · "));
}

QString linkDomain(const std::optional<QString>& url) {
  const QUrl parsed(url.value_or(QString()), QUrl::StrictMode);
  if (!parsed.isValid()) return {};
  QString host = shownHostOf(parsed);
  if (host.startsWith(QStringLiteral("www."), Qt::CaseInsensitive)) host = host.mid(4);
  return host;
}

std::optional<QString> linkRowSubtitle(const ChatLinkItem& item) {
  if (!item.title || item.title->trimmed().isEmpty()) return std::nullopt;
  const QString domain = linkDomain(item.url);
  if (domain.isEmpty()) return std::nullopt;
  return domain;
}

QString formatVoicePosition(foundation::Duration position) {
  const qint64 seconds =
      std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(position).count());
  return QString::number(seconds / 60) + QLatin1Char(':') +
         QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString voiceRowTitle(std::optional<qint64> durationMs, const VoiceBubbleState& player,
                      const QString& voiceMessage) {
  const bool active = player.isLoaded && !player.isError;
  foundation::Duration total = std::chrono::milliseconds(durationMs.value_or(0));
  if (active && player.duration > foundation::Duration::zero()) total = player.duration;
  const bool hasTotal = total > foundation::Duration::zero();
  if (active && hasTotal)
    return formatVoicePosition(player.position) + QStringLiteral(" / ") + formatVoicePosition(total);
  if (active && player.position > foundation::Duration::zero()) return formatVoicePosition(player.position);
  if (hasTotal) return formatVoicePosition(total);
  return voiceMessage;
}

}  // namespace halvoren
