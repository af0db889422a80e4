#include "app/features/chat/domain/message_content.h"

#include "app/features/chat/domain/chat_message_file_name.h"

#include "halvoren_api/model/polls_models.h"

#include <QtCore/QStringList>

namespace halvoren {

namespace {

template <class... Handlers>
struct ContentVisitor : Handlers... {
  using Handlers::operator()...;
};

// "📷" alone for an empty text, else the symbol, a space and the text.
QString symbolLine(const QString& symbol, const QString& text) {
  return text.isEmpty() ? symbol : symbol + u' ' + text;
}

// Whole seconds as minutes (unpadded), ":" and two-digit seconds: 65 000 ms gives "1:05".
QString voiceDurationText(qint64 durationMs) {
  const qint64 seconds = durationMs > 0 ? durationMs / 1000 : 0;
  return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

PollContent PollContent::fromResponse(const api::PollResponse& poll) {
  PollContent content;
  content.question = poll.question;
  content.options.reserve(poll.options.size());
  for (const auto& option : poll.options) {
    content.options.append(
        PollOption{option.optionId, option.text, option.voteCount,
                   option.voters ? chatUserPreviewsFrom(*option.voters) : QList<ChatUserPreview>()});
  }
  content.multiChoice = poll.multiChoice;
  content.anonymous = poll.anonymous;
  content.closed = poll.closed;
  content.myVotes = QSet<qint64>(poll.myVotes.begin(), poll.myVotes.end());
  content.totalVoters = poll.totalVoters;
  return content;
}

PollContent PollContent::copyWith(QList<PollOption> newOptions, QSet<qint64> newMyVotes,
                                  qint64 newTotalVoters, std::optional<bool> newClosed) const {
  PollContent copy = *this;
  copy.options = std::move(newOptions);
  copy.myVotes = std::move(newMyVotes);
  copy.totalVoters = newTotalVoters;
  if (newClosed) copy.closed = *newClosed;
  return copy;
}

QString previewText(const MessageContent& content) {
  return std::visit(
      ContentVisitor{
          [](const TextContent& c) { return c.text; },
          [](const ImageContent& c) { return symbolLine(QStringLiteral("📷"), c.caption); },
          [](const VideoContent& c) { return symbolLine(QStringLiteral("🎬"), c.caption); },
          [](const AlbumContent& c) { return symbolLine(QStringLiteral("🖼"), c.caption); },
          [](const VoiceContent& c) { return QStringLiteral("🎤 ") + voiceDurationText(c.durationMs); },
          [](const FileContent& c) { return symbolLine(QStringLiteral("📎"), readableFileName(c.fileName)); },
          [](const LinkContent& c) {
            return QStringLiteral("🔗 ") + (c.siteName.isEmpty() ? c.url : c.siteName);
          },
          [](const PollContent& c) { return QStringLiteral("📊 ") + c.question; },
          [](const QuestionContent& c) { return symbolLine(QStringLiteral("❓"), c.text); },
          [](const ContactSharedContent& c) {
            const QString name = c.displayName();
            return QStringLiteral("👤 ") + (name.isEmpty() ? QStringLiteral("Контакт") : name);
          },
          [](const SystemContent& c) { return c.text; },
          [](const UnsupportedContent&) { return QString(); },
      },
      content);
}

std::optional<QString> copyText(const MessageContent& content) {
  using Result = std::optional<QString>;
  return std::visit(
      ContentVisitor{
          [](const TextContent& c) -> Result { return c.text; },
          [](const ImageContent& c) -> Result { return c.caption; },
          [](const VideoContent& c) -> Result { return c.caption; },
          [](const AlbumContent& c) -> Result { return c.caption; },
          [](const QuestionContent& c) -> Result { return c.text; },
          [](const FileContent& c) -> Result { return c.caption.isEmpty() ? c.fileName : c.caption; },
          [](const LinkContent& c) -> Result { return c.text.isEmpty() ? c.url : c.text; },
          [](const PollContent& c) -> Result {
            QStringList lines{c.question};
            for (const PollOption& option : c.options) lines.append(QStringLiteral("• ") + option.text);
            return lines.join(u'\n');
          },
          [](const ContactSharedContent& c) -> Result {
            QString text = c.displayName();
            if (c.username && !c.username->isEmpty()) text += QStringLiteral(" @") + *c.username;
            return text.trimmed();
          },
          [](const VoiceContent&) -> Result { return std::nullopt; },
          [](const SystemContent&) -> Result { return std::nullopt; },
          [](const UnsupportedContent&) -> Result { return std::nullopt; },
      },
      content);
}

MessageContent withEditedText(const MessageContent& content, const QString& newText) {
  return std::visit(ContentVisitor{
                        [&](const TextContent&) -> MessageContent { return TextContent{newText}; },
                        [&](const ImageContent&) -> MessageContent { return ImageContent{newText}; },
                        [&](const AlbumContent&) -> MessageContent { return AlbumContent{newText}; },
                        [&](VideoContent c) -> MessageContent {
                          c.caption = newText;
                          return c;
                        },
                        [&](FileContent c) -> MessageContent {
                          c.caption = newText == c.fileName ? QString() : newText;
                          return c;
                        },
                        [&](LinkContent c) -> MessageContent {
                          c.text = newText;
                          return c;
                        },
                        [&](const auto& unchanged) -> MessageContent { return unchanged; },
                    },
                    content);
}

}  // namespace halvoren
