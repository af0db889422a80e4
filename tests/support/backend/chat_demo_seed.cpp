#include "tests/support/backend/chat_demo_seed.h"

#include "foundation/async/clock.h"
#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/chat_demo_video.h"

#include <QtCore/QFile>

#include <cstdio>
#include <tuple>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

namespace {

QByteArray readData(const QString& name) {
  QFile file(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/") + name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QString seedText(const Json& object, const char* key) { return jsonText(object, key).value_or(QString()); }

// Width and height from the header of a PNG file; zeros for anything else.
std::pair<int, int> pngSize(const QByteArray& bytes) {
  if (bytes.size() < 24 || !bytes.startsWith("\x89PNG")) return {0, 0};
  const auto word = [&](int at) {
    return (uchar(bytes[at]) << 24) | (uchar(bytes[at + 1]) << 16) | (uchar(bytes[at + 2]) << 8) |
           uchar(bytes[at + 3]);
  };
  return {static_cast<int>(word(16)), static_cast<int>(word(20))};
}

constexpr auto recentGap = std::chrono::minutes(3);
constexpr auto historyGap = std::chrono::minutes(7);

}  // namespace

bool ChatDemoSeed::load() {
  Json data;
  try {
    data = foundation::parseJson(readData(u"demo_chats.json"_s));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[test-backend] demo_chats.json: %s\n", e.what());
    return false;
  }
  for (const Json& user : data.value("users", Json::array())) {
    state_.users.append(BackendUser{jsonInt(user, "id").value_or(0), seedText(user, "phone"),
                                    seedText(user, "username"), seedText(user, "firstName"),
                                    seedText(user, "lastName")});
  }
  for (const Json& m : data.value("memberships", Json::array())) {
    state_.memberships.append(BackendMembership{jsonInt(m, "userId").value_or(0),
                                                jsonInt(m, "workspaceId").value_or(0), seedText(m, "status"),
                                                seedText(m, "role")});
  }
  QList<qint64> mediaIds;
  for (const Json& file : data.value("media", Json::array())) {
    if (seedText(file, "generate") == u"video") {
      mediaIds.append(addDemoVideo(seedText(file, "fileName")));
      if (mediaIds.last() == 0) return false;
      continue;
    }
    BackendMedia media;
    media.bytes = readData(seedText(file, "file"));
    if (media.bytes.isEmpty()) return false;
    media.contentType = seedText(file, "contentType").toLatin1();
    media.fileName = seedText(file, "fileName");
    std::tie(media.width, media.height) = pngSize(media.bytes);
    const qint64 id = store_.nextRecordId++;
    store_.media.insert(id, media);
    mediaIds.append(id);
  }
  for (const Json& chat : data.value("chats", Json::array())) loadChat(chat, mediaIds);
  return !store_.chats.empty();
}

qint64 ChatDemoSeed::addDemoVideo(const QString& fileName) {
  const DemoVideo video = demoVideo();
  if (video.webm.isEmpty()) {
    std::fprintf(stderr, "[test-backend] the demo video cannot be read: data/demo_rehearsal.webm\n");
    return 0;
  }
  const qint64 posterId = store_.nextRecordId++;
  store_.media.insert(posterId, BackendMedia{.contentType = "image/png",
                                             .bytes = video.posterPng,
                                             .fileName = fileName + u".png"_s,
                                             .width = video.width,
                                             .height = video.height});
  const qint64 id = store_.nextRecordId++;
  store_.media.insert(id, BackendMedia{.contentType = "video/webm",
                                       .bytes = video.webm,
                                       .fileName = fileName,
                                       .width = video.width,
                                       .height = video.height,
                                       .durationMs = video.durationMs,
                                       .posterId = posterId});
  return id;
}

void ChatDemoSeed::loadChat(const Json& chatSeed, const QList<qint64>& mediaIds) {
  const DateTime now = state_.clock.now();
  const Json messages = chatSeed.value("messages", Json::array());
  const Json history = chatSeed.value("history", Json::object());
  const qint64 historyCount = jsonInt(history, "count").value_or(0);
  // Oldest first: the generated history, then the written messages, the last one a few minutes ago, or
  // "hoursAgo" hours earlier for a conversation that has gone quiet (it lists below the lively ones).
  const auto quiet = std::chrono::hours(jsonInt(chatSeed, "hoursAgo").value_or(0));
  DateTime at = now - quiet - recentGap * static_cast<qint64>(messages.size()) - historyGap * historyCount;

  BackendChat chat;
  chat.id = store_.nextChatId++;
  chat.type = seedText(chatSeed, "type");
  chat.workspaceId = jsonInt(chatSeed, "workspaceId");
  chat.name = seedText(chatSeed, "name");
  chat.description = seedText(chatSeed, "description");
  chat.channelVisibility = jsonText(chatSeed, "channelVisibility");
  chat.createdAt = at - std::chrono::hours(24);
  QHash<qint64, qint64> unread;
  for (const Json& m : chatSeed.value("members", Json::array())) {
    const qint64 userId = jsonInt(m, "userId").value_or(0);
    chat.members.append(
        BackendChatMember{.userId = userId, .role = seedText(m, "role"), .joinedAt = chat.createdAt});
    unread.insert(userId, jsonInt(m, "unread").value_or(0));
  }

  QStringList texts;
  for (const Json& t : history.value("texts", Json::array())) {
    if (t.is_string()) texts.append(foundation::jsonString(t));
  }
  const QList<qint64> senders = jsonIntList(history, "senders").value_or(QList<qint64>());
  for (qint64 i = 0; i < historyCount && !texts.isEmpty() && !senders.isEmpty(); ++i) {
    BackendMessage m;
    m.senderId = senders[i % senders.size()];
    m.content = texts[i % texts.size()];
    m.sentAt = at;
    store_.seedMessage(chat, std::move(m));
    at = at + historyGap;
  }

  for (const Json& written : messages) {
    BackendMessage m;
    m.senderId = jsonInt(written, "sender");
    m.content = seedText(written, "text");
    m.sentAt = at;
    at = at + recentGap;
    if (const std::optional<qint64> media = jsonInt(written, "media"); media && *media < mediaIds.size()) {
      const qint64 id = mediaIds[*media];
      m.attachments.append(BackendAttachment{.mediaUploadId = id, .kind = store_.mediaKind(id)});
      if (const std::optional<qint64> poster = store_.media.value(id).posterId)
        m.attachments.append(BackendAttachment{.mediaUploadId = *poster, .kind = u"CHAT_VIDEO_POSTER"_s});
      store_.typeByAttachments(m);
    }
    if (const auto poll = written.find("poll"); poll != written.end() && poll->is_object()) {
      BackendPoll p;
      p.question = seedText(*poll, "question");
      for (const Json& option : poll->value("options", Json::array())) {
        p.options.append(
            BackendPollOption{.optionId = store_.nextRecordId++, .text = foundation::jsonString(option)});
      }
      const Json votes = poll->value("votes", Json::object());
      for (const auto& [voter, index] : votes.items()) {
        const qsizetype option = index.get<qsizetype>();
        if (option < p.options.size())
          p.options[option].voterIds.append(QString::fromStdString(voter).toLongLong());
      }
      m.type = u"POLL"_s;
      m.content = p.question;
      m.poll = std::move(p);
    }
    const Json reactions = written.value("reactions", Json::object());
    for (const auto& [emoji, users] : reactions.items()) {
      BackendReaction reaction{.emoji = QString::fromStdString(emoji)};
      for (const Json& user : users) reaction.userIds.append(user.get<qint64>());
      m.reactions.append(reaction);
    }
    const bool pinned = written.value("pinned", false);
    const BackendMessage& added = store_.seedMessage(chat, std::move(m));
    if (pinned) {
      chat.pins.append(BackendPin{.messageId = added.id,
                                  .pinnedBy = added.senderId.value_or(0),
                                  .pinnedAt = added.sentAt,
                                  .scope = u"ALL"_s});
    }
  }

  // Everyone has read the chat but for the given number of newest messages of others.
  for (BackendChatMember& member : chat.members) {
    qint64 left = unread.value(member.userId);
    auto it = chat.messages.rbegin();
    for (; it != chat.messages.rend() && left > 0; ++it) {
      if (it->senderId != member.userId) --left;
    }
    member.lastReadMessageId = it == chat.messages.rend() ? 0 : it->id;
    member.lastReadAt = it == chat.messages.rend() ? chat.createdAt : it->sentAt;
  }
  const qint64 id = chat.id;
  store_.chats.emplace(id, std::move(chat));
}

}  // namespace halvoren::testing
