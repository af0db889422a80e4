#include "app/features/contacts/domain/contact_detail_rules.h"

#include <QtCore/QStringList>

namespace halvoren {

using namespace Qt::StringLiterals;

Contact liveContact(const std::optional<QList<Contact>>& list, const Contact& opened) {
  if (!list) return opened;
  const std::optional<qint64> serverId = opened.serverId();
  for (const Contact& entry : *list) {
    const bool same = serverId ? entry.serverId() == serverId
                               : (opened.userId.has_value() && entry.userId == opened.userId);
    if (!same) continue;
    Contact live = opened.userId ? entry.withUserId(*opened.userId) : entry;
    return live.withCanMessage(opened.canMessage);
  }
  return opened;
}

ContactSubtitleKind contactSubtitleKind(const Contact& contact) {
  if (!contact.title.value_or(QString()).trimmed().isEmpty()) return ContactSubtitleKind::title;
  if (contact.isGuest) return ContactSubtitleKind::guest;
  if (contact.isChurchMember()) return ContactSubtitleKind::churchMember;
  return ContactSubtitleKind::none;
}

QString buildContactShareText(const QString& displayName, const std::optional<QString>& phone,
                              const std::function<QString(const QString&)>& profileLine,
                              const std::optional<QString>& shareUrl) {
  QStringList lines{displayName};
  if (const QString url = shareUrl.value_or(QString()).trimmed(); !url.isEmpty())
    lines.append(profileLine(url));
  if (const QString dial = phone.value_or(QString()).trimmed(); !dial.isEmpty()) lines.append(dial);
  return lines.join(u'\n');
}

std::optional<QDate> parseMonthDay(const QString& text) {
  const QString t = text.trimmed();
  if (t.size() != 5 || t[2] != u'-') return std::nullopt;
  const auto digits = [](QStringView part) -> std::optional<int> {
    if (!part[0].isDigit() || !part[1].isDigit()) return std::nullopt;
    return part.toInt();
  };
  const std::optional<int> month = digits(QStringView(t).left(2));
  const std::optional<int> day = digits(QStringView(t).mid(3, 2));
  if (!month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
  const QDate date(2000, *month, *day);
  if (!date.isValid()) return std::nullopt;
  return date;
}

}  // namespace halvoren
