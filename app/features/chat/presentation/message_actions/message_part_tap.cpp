#include "app/features/chat/presentation/message_actions/message_part_tap.h"

#include <array>
#include <utility>

namespace halvoren {

namespace {

using Kind = MessagePartTap::Kind;

MessagePartTap numbered(Kind kind, QStringView digits) {
  bool ok = false;
  const qint64 n = digits.toLongLong(&ok);
  if (!ok || n < 0) return {};
  return MessagePartTap{kind, {}, n};
}

}  // namespace

MessagePartTap parseMessagePart(const QString& part) {
  static const std::array<std::pair<QString, Kind>, 9> kPlain{{
      {QStringLiteral("retry"), Kind::retry},
      {QStringLiteral("unsupported"), Kind::unsupported},
      {QStringLiteral("reply-quote"), Kind::replyQuote},
      {QStringLiteral("comments"), Kind::comments},
      {QStringLiteral("poll-results"), Kind::pollResults},
      {QStringLiteral("file"), Kind::file},
      {QStringLiteral("contact"), Kind::contact},
      {QStringLiteral("sender"), Kind::sender},
      {QStringLiteral("question-answer"), Kind::questionAnswer},
  }};
  for (const auto& [name, kind] : kPlain) {
    if (part == name) return MessagePartTap{kind, {}, 0};
  }
  if (part == QStringLiteral("avatar")) return MessagePartTap{Kind::sender, {}, 0};
  const auto after = [&part](QStringView prefix) { return QStringView(part).mid(prefix.size()); };
  static const QString kReaction = QStringLiteral("reaction:");
  static const QString kLink = QStringLiteral("link:");
  static const QString kMention = QStringLiteral("mention:");
  static const QString kPollOption = QStringLiteral("poll-option:");
  static const QString kMedia = QStringLiteral("media:");
  if (part.startsWith(kReaction) && part.size() > kReaction.size())
    return MessagePartTap{Kind::reaction, after(kReaction).toString(), 0};
  if (part.startsWith(kLink) && part.size() > kLink.size())
    return MessagePartTap{Kind::link, after(kLink).toString(), 0};
  if (part.startsWith(kMention) && part.size() > kMention.size())
    return MessagePartTap{Kind::mention, after(kMention).toString(), 0};
  if (part.startsWith(kPollOption)) return numbered(Kind::pollOption, after(kPollOption));
  if (part.startsWith(kMedia)) return numbered(Kind::media, after(kMedia));
  return {};
}

}  // namespace halvoren
