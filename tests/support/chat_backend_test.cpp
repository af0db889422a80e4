// ctest-label: realtime (loopback sockets and servers, on real time)
// The chat family of the local test backend through real HTTP and the real realtime server: two signed-in
// users, every reply decoded by the client's own API classes (a wrong key fails the decoding).
#include "tests/support/test_backend.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "foundation/http/qt_http_transport.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/auth_api.h"
#include "halvoren_api/api/chat_api.h"
#include "halvoren_api/api/chat_content_api.h"
#include "halvoren_api/api/chat_folder_api.h"
#include "halvoren_api/api/chat_invite_api.h"
#include "halvoren_api/api/chat_participant_api.h"
#include "halvoren_api/api/message_api.h"
#include "halvoren_api/api/pin_api.h"
#include "tests/support/backend/groups_store.h"
#include "tests/support/backend/ministries_store.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/realtime_listener_testing.h"

#include <QtCore/QSet>

#include <functional>

#include <gtest/gtest.h>

#include <QtGui/QImage>

namespace halvoren::testing {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::HttpException;
using foundation::Json;
using foundation::testing::runTask;
using foundation::testing::spinUntil;

// The status and error code a request fails with; {0, ""} when it succeeds.
template <typename T>
std::pair<int, QString> refusalOf(QCoro::Task<T> task) {
  try {
    runTask(std::move(task));
  } catch (const HttpException& e) {
    if (!e.response()) return {-1, e.toString()};
    const Json* body = e.response()->data.json();
    QString code;
    if (body && body->is_object() && body->contains("error") && (*body)["error"].is_object()) {
      code = foundation::jsonString((*body)["error"]["code"]);
    }
    return {e.response()->statusCode.value_or(0), code};
  }
  return {0, QString()};
}

// One signed-in user: an HTTP client that carries their access token.
struct Session {
  qint64 userId = 0;
  std::shared_ptr<foundation::HttpClient> client;
  api::ChatApi chats() const { return api::ChatApi(client); }
  api::MessageApi messages() const { return api::MessageApi(client); }
  api::AuthApi auth() const { return api::AuthApi(client); }
};

class ChatBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
  }

  Session signIn(const QString& phone) {
    const BackendSession session = signInToBackend(backend_, realClock_, phone);
    return Session{session.userId, session.client};
  }

  static QList<api::MessageResponse> newestPage(const Session& s, qint64 chatId) {
    return runTask(s.messages().getMessageHistory(chatId)).data.value().data;
  }

  foundation::FakeClock clock_;
  foundation::SystemClock realClock_;
  TestBackend backend_{clock_};
};

TEST_F(ChatBackendTest, AMessageOfOneUserReachesTheOtherLiveAndInHistoryOnce) {
  const Session a = signIn(TestBackend::demoPhone());
  const Session b = signIn(TestBackend::demoSecondPhone());
  ASSERT_EQ(b.userId, TestBackend::demoSecondUserId);
  const QString chatChannel = QStringLiteral("chat:%1").arg(TestBackend::demoPersonalChatId);
  const QString userChannel = QStringLiteral("user:%1").arg(b.userId);
  Listener listener(b.client, backend_.realtime().url(), {chatChannel, userChannel});
  const int unreadBefore = runTask(b.chats().getChatsUnreadTotal()).data.value().data.total;

  const api::MessageResponse sent =
      runTask(
          a.messages().sendMessage(TestBackend::demoPersonalChatId, u"local-1"_s,
                                   api::SendMessageRequest{.content = u"Увидимся в 10 / See you at ten"_s}))
          .data.value()
          .data;
  EXPECT_EQ(sent.senderId, a.userId);
  EXPECT_EQ(sent.chatId, TestBackend::demoPersonalChatId);
  EXPECT_EQ(sent.type, u"TEXT"_s);

  const Json created = listener.waitFor(chatChannel, "message.created");
  EXPECT_EQ(created["id"], sent.id);
  EXPECT_EQ(created["senderId"], a.userId);
  EXPECT_EQ(created["content"], "Увидимся в 10 / See you at ten");
  EXPECT_EQ(created["sentAt"], sent.sentAt.toIso8601String().toStdString());
  const Json activity = listener.waitFor(userChannel, "chat.activity");
  EXPECT_EQ(activity["chatId"], TestBackend::demoPersonalChatId);
  EXPECT_EQ(activity["lastMessageId"], sent.id);
  EXPECT_EQ(runTask(b.chats().getChatsUnreadTotal()).data.value().data.total, unreadBefore + 1);

  const QList<api::MessageResponse> page = newestPage(b, TestBackend::demoPersonalChatId);
  ASSERT_FALSE(page.isEmpty());
  EXPECT_EQ(page.first().id, sent.id) << "the newest page starts with the newest message";
  EXPECT_EQ(std::count_if(page.begin(), page.end(), [&](const auto& m) { return m.id == sent.id; }), 1);

  // B reads it: A's chat shows the read mark and B's unread count falls back.
  runTask(
      b.chats().markChatAsRead(TestBackend::demoPersonalChatId, api::MarkReadRequest{.messageId = sent.id}));
  EXPECT_EQ(listener.waitFor(chatChannel, "chat.read")["lastReadMessageId"], sent.id);
  EXPECT_EQ(
      runTask(a.chats().getChat(TestBackend::demoPersonalChatId)).data.value().data.otherLastReadMessageId,
      sent.id);
  EXPECT_EQ(runTask(b.chats().getChatsUnreadTotal()).data.value().data.total, unreadBefore);
}

// What the backend's "user-name" and "chat-message" commands do: a member's new name, kept as written, reaches
// the others' clients, and a text sent in the member's name arrives as any message does.
TEST_F(ChatBackendTest, AMemberRenamedAndATextSentByCommandReachTheOthersAsWritten) {
  const Session a = signIn(TestBackend::demoPhone());
  const QString userChannel = QStringLiteral("user:%1").arg(a.userId);
  Listener listener(a.client, backend_.realtime().url(), {userChannel});
  const QString name = u"Мария\u202E"_s;

  ASSERT_TRUE(backend_.renameUser(TestBackend::demoSecondUserId, name));
  const Json changed = listener.waitFor(userChannel, "user.profile.changed");
  EXPECT_EQ(changed["userId"], TestBackend::demoSecondUserId);
  EXPECT_EQ(foundation::jsonString(changed["firstName"]), name);
  EXPECT_FALSE(changed.contains("lastName"));

  const std::optional<qint64> id = backend_.postChatMessage(TestBackend::demoGroupChatId,
                                                            TestBackend::demoSecondUserId, u"@demo thanks"_s);
  ASSERT_TRUE(id.has_value());
  const Json activity = listener.waitFor(userChannel, "chat.activity");
  EXPECT_EQ(activity["lastMessageId"], *id);
  EXPECT_EQ(foundation::jsonString(activity["senderName"]), name);
  EXPECT_EQ(foundation::jsonString(activity["preview"]), u"@demo thanks"_s);
  const QList<api::MessageResponse> page = newestPage(a, TestBackend::demoGroupChatId);
  ASSERT_FALSE(page.isEmpty());
  EXPECT_EQ(page.first().id, *id);
  EXPECT_EQ(page.first().content, u"@demo thanks"_s);
  EXPECT_EQ(page.first().senderName, name);

  // No such user, a blank name, a sender outside the chat, a blank text: nothing changes.
  EXPECT_FALSE(backend_.renameUser(999999, u"Nobody"_s));
  EXPECT_FALSE(backend_.renameUser(TestBackend::demoSecondUserId, u"  "_s));
  EXPECT_FALSE(
      backend_.postChatMessage(TestBackend::demoOpenChannelId, TestBackend::demoSecondUserId, u"hi"_s));
  EXPECT_FALSE(backend_.postChatMessage(TestBackend::demoGroupChatId, TestBackend::demoSecondUserId, u" "_s));
  EXPECT_EQ(newestPage(a, TestBackend::demoGroupChatId).first().id, *id);
}

TEST_F(ChatBackendTest, AnIdempotencyKeySeenBeforeReturnsTheFirstMessage) {
  const Session a = signIn(TestBackend::demoPhone());
  const Session b = signIn(TestBackend::demoSecondPhone());
  const qint64 chat = TestBackend::demoGroupChatId;
  auto send = [&](const Session& s, const QString& key, const QString& content) {
    return runTask(s.messages().sendMessage(chat, key, api::SendMessageRequest{.content = content}))
        .data.value()
        .data;
  };
  const api::MessageResponse first = send(a, u"key-1"_s, u"first"_s);
  const api::MessageResponse again = send(a, u"key-1"_s, u"sent again after a lost reply"_s);
  EXPECT_EQ(again.id, first.id);
  EXPECT_EQ(again.content, u"first"_s);
  const api::MessageResponse otherKey = send(a, u"key-2"_s, u"second"_s);
  EXPECT_NE(otherKey.id, first.id);
  const api::MessageResponse otherUser = send(b, u"key-1"_s, u"Марии ключ"_s);
  EXPECT_NE(otherUser.id, first.id) << "a key belongs to the user who sent it";

  auto poll = [&](const QString& key) {
    return runTask(a.messages().createPoll(chat, key,
                                           api::CreatePollRequest{.question = u"Tea or coffee?"_s,
                                                                  .options = {u"Tea"_s, u"Coffee"_s}}))
        .data.value()
        .data;
  };
  const qint64 pollId = poll(u"poll-1"_s).id;
  EXPECT_EQ(poll(u"poll-1"_s).id, pollId);

  QList<qint64> ids;
  for (const auto& m : newestPage(b, chat)) ids.append(m.id);
  EXPECT_EQ(ids.mid(0, 4), (QList<qint64>{pollId, otherUser.id, otherKey.id, first.id}))
      << "each request created one message, newest first";
}

TEST_F(ChatBackendTest, CursorPagesWalkTheWholeHistoryOnceNewestFirst) {
  const Session a = signIn(TestBackend::demoPhone());
  QList<qint64> ids;
  QSet<qint64> seen;
  std::optional<QString> cursor;
  int pages = 0;
  for (;;) {
    const auto reply =
        runTask(a.messages().getMessageHistory(TestBackend::demoGroupChatId, cursor)).data.value();
    ++pages;
    for (const api::MessageResponse& m : reply.data) {
      EXPECT_TRUE(ids.isEmpty() || m.id < ids.constLast()) << "out of order at " << m.id;
      EXPECT_FALSE(seen.contains(m.id)) << "given twice: " << m.id;
      ids.append(m.id);
      seen.insert(m.id);
    }
    if (!reply.pagination.hasMore) {
      EXPECT_EQ(reply.pagination.cursor, std::nullopt);
      break;
    }
    ASSERT_EQ(reply.data.size(), 50);
    ASSERT_TRUE(reply.pagination.cursor);
    cursor = reply.pagination.cursor;
    ASSERT_LT(pages, 200) << "paging does not end";
  }
  EXPECT_GE(ids.size(), TestBackend::demoGroupHistory);
  EXPECT_EQ(pages, (ids.size() + 49) / 50);

  const auto refused = refusalOf(a.messages().getMessageHistory(TestBackend::demoGroupChatId, u"nonsense"_s));
  EXPECT_EQ(refused.first, 400);
}

TEST_F(ChatBackendTest, WhoIsNoMemberIsRefused) {
  const Session a = signIn(TestBackend::demoPhone());
  const qint64 others = TestBackend::demoOthersChatId;
  struct Case {
    const char* what;
    std::function<std::pair<int, QString>()> call;
    int status;
    QString code;
  };
  const Case cases[] = {
      {"open the chat", [&] { return refusalOf(a.chats().getChat(others)); }, 403,
       u"MESSENGER.NOT_PARTICIPANT"_s},
      {"read its history", [&] { return refusalOf(a.messages().getMessageHistory(others)); }, 403,
       u"MESSENGER.NOT_PARTICIPANT"_s},
      {"post in it",
       [&] {
         return refusalOf(
             a.messages().sendMessage(others, u"k"_s, api::SendMessageRequest{.content = u"hi"_s}));
       },
       403, u"MESSENGER.NOT_PARTICIPANT"_s},
      {"list its participants",
       [&] { return refusalOf(api::ChatParticipantApi(a.client).listChatParticipants(others)); }, 403,
       u"MESSENGER.NOT_PARTICIPANT"_s},
      {"read its pins", [&] { return refusalOf(api::PinApi(a.client).getPins(others)); }, 403,
       u"MESSENGER.NOT_PARTICIPANT"_s},
      {"listen to its channel",
       [&] {
         return refusalOf(a.auth().getCentrifugoSubscriptionToken(
             api::CentrifugoSubscriptionTokenRequest{.channel = QStringLiteral("chat:%1").arg(others)}));
       },
       403, u"MESSENGER.NOT_PARTICIPANT"_s},
      {"listen to another user's channel",
       [&] {
         return refusalOf(a.auth().getCentrifugoSubscriptionToken(
             api::CentrifugoSubscriptionTokenRequest{.channel = u"user:102"_s}));
       },
       403, u"REALTIME.CHANNEL_FORBIDDEN"_s},
      {"a chat that does not exist", [&] { return refusalOf(a.chats().getChat(999)); }, 404,
       u"MESSENGER.CHAT_NOT_FOUND"_s},
      {"a channel it has not joined, from the history",
       [&] { return refusalOf(a.messages().getMessageHistory(TestBackend::demoOpenChannelId)); }, 403,
       u"MESSENGER.NOT_PARTICIPANT"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(), std::make_pair(c.status, c.code));
  }
  // The open channel can be joined, and then its history opens.
  EXPECT_EQ(runTask(a.chats().subscribeChannel(TestBackend::demoOpenChannelId)).data.value().data.myRole,
            api::ChatRole::MEMBER);
  EXPECT_FALSE(newestPage(a, TestBackend::demoOpenChannelId).isEmpty());
}

TEST_F(ChatBackendTest, ChangesToAMessageArePublishedToTheOtherMember) {
  const Session a = signIn(TestBackend::demoPhone());
  const Session b = signIn(TestBackend::demoSecondPhone());
  const qint64 chat = TestBackend::demoGroupChatId;
  const QString channel = QStringLiteral("chat:%1").arg(chat);
  Listener listener(b.client, backend_.realtime().url(), {channel});
  const api::MessageResponse poll =
      runTask(a.messages().createPoll(chat, u"p"_s,
                                      api::CreatePollRequest{.question = u"Когда репетиция?"_s,
                                                             .options = {u"Friday"_s, u"Saturday"_s},
                                                             .multiChoice = true}))
          .data.value()
          .data;
  ASSERT_TRUE(poll.poll);
  EXPECT_EQ(listener.waitFor(channel, "message.created")["type"], "POLL");
  const qint64 saturday = poll.poll->options.value(1).optionId;

  const api::PollResponse voted =
      runTask(b.messages().votePoll(chat, poll.id, api::VotePollRequest{{saturday}})).data.value().data;
  EXPECT_EQ(voted.myVotes, QList<qint64>{saturday});
  EXPECT_EQ(voted.totalVoters, 1);
  const Json vote = listener.waitFor(channel, "poll.vote");
  EXPECT_EQ(vote["messageId"], poll.id);
  EXPECT_EQ(vote["options"][1]["count"], 1);
  EXPECT_EQ(refusalOf(b.messages().votePoll(chat, poll.id, api::VotePollRequest{{12345}})),
            std::make_pair(400, u"MESSENGER.POLL_OPTION_NOT_FOUND"_s));

  const auto reactions =
      runTask(b.messages().addReaction(chat, poll.id, api::AddReactionRequest{u"🙏"_s})).data.value().data;
  ASSERT_EQ(reactions.size(), 1);
  EXPECT_TRUE(reactions[0].reactedByMe);
  EXPECT_EQ(listener.waitFor(channel, "reaction.updated")["reactions"][0]["count"], 1);

  const auto pins = runTask(api::PinApi(a.client).pinMessage(chat, poll.id, u"ALL"_s)).data.value().data;
  EXPECT_EQ(pins.value(0).messageId, poll.id);
  EXPECT_EQ(listener.waitFor(channel, "message.pinned")["messageId"], poll.id);
  EXPECT_EQ(runTask(api::PinApi(b.client).getPins(chat)).data.value().data.value(0).messageId, poll.id);

  const api::MessageResponse text =
      runTask(a.messages().sendMessage(chat, u"t"_s, api::SendMessageRequest{.content = u"Friday 7 pm"_s}))
          .data.value()
          .data;
  EXPECT_EQ(refusalOf(b.messages().editMessage(chat, text.id, api::EditMessageRequest{.content = u"x"_s})),
            std::make_pair(403, u"MESSENGER.CANNOT_EDIT_MESSAGE"_s));
  const api::MessageResponse edited =
      runTask(a.messages().editMessage(chat, text.id, api::EditMessageRequest{.content = u"Saturday 7 pm"_s}))
          .data.value()
          .data;
  EXPECT_TRUE(edited.editedAt);
  EXPECT_EQ(listener.waitFor(channel, "message.edited")["content"], "Saturday 7 pm");

  runTask(a.messages().deleteMessage(chat, text.id));
  EXPECT_EQ(listener.waitFor(channel, "message.deleted")["id"], text.id);
  for (const auto& m : newestPage(b, chat))
    EXPECT_NE(m.id, text.id) << "a deleted message leaves the history";
}

TEST_F(ChatBackendTest, DemoChatsDecodeAsTheClientReadsThem) {
  const Session a = signIn(TestBackend::demoPhone());
  // The chat list pages by cursor too.
  QList<qint64> listed;
  std::optional<QString> cursor;
  do {
    const auto page = runTask(a.chats().listChats(2, false, cursor)).data.value();
    for (const auto& row : page.data) listed.append(row.id);
    cursor = page.pagination.hasMore ? page.pagination.cursor : std::nullopt;
  } while (cursor);
  std::sort(listed.begin(), listed.end());
  // The demo chats, then the chats of the small groups and of the ministries the demo user is in.
  QList<qint64> expected{TestBackend::demoPersonalChatId, TestBackend::demoGroupChatId,
                         TestBackend::demoChannelId};
  // Quieter conversations with eight other members, after the open channel.
  for (qint64 id = TestBackend::demoOpenChannelId + 1; id <= TestBackend::demoOpenChannelId + 8; ++id)
    expected.append(id);
  qsizetype ministryChats = 0;
  for (const auto& [id, group] : backend_.groups().groups) {
    for (const BackendTeamChat& link : group.chats) {
      const BackendChat* chat = link.chatId ? backend_.groups().chats().find(*link.chatId) : nullptr;
      if (chat && ChatStore::member(*chat, TestBackend::demoUserId)) expected.append(chat->id);
    }
  }
  for (const auto& [id, ministry] : backend_.ministries().ministries) {
    for (const BackendTeamChat& link : ministry.chats) {
      const BackendChat* chat = link.chatId ? backend_.ministries().chats().find(*link.chatId) : nullptr;
      if (chat && ChatStore::member(*chat, TestBackend::demoUserId)) {
        expected.append(chat->id);
        ++ministryChats;
      }
    }
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected.size() - ministryChats, 13)
      << "the demo user's eleven chats and two small groups with a chat: more than a screen";
  EXPECT_GT(ministryChats, 0) << "the demo user is in ministries with a chat";
  EXPECT_EQ(listed, expected);

  const api::ChatResponse group = runTask(a.chats().getChat(TestBackend::demoGroupChatId)).data.value().data;
  EXPECT_EQ(group.type, api::ChatType::GROUP);
  EXPECT_EQ(group.myRole, api::ChatRole::OWNER);
  const auto pins = runTask(api::PinApi(a.client).getPins(TestBackend::demoGroupChatId)).data.value().data;
  EXPECT_EQ(pins.size(), 1);
  const auto newest = newestPage(a, TestBackend::demoGroupChatId);
  EXPECT_TRUE(std::any_of(newest.begin(), newest.end(), [](const auto& m) { return m.poll.has_value(); }));

  // The photos of the personal chat are served to its members by the media route.
  const auto media =
      runTask(api::ChatContentApi(a.client).listChatMedia(TestBackend::demoPersonalChatId)).data.value().data;
  ASSERT_EQ(media.size(), 2);
  // Its file is listed under files with the name and type it was sent with.
  const auto files = runTask(api::ChatContentApi(a.client).listChatMedia(TestBackend::demoPersonalChatId,
                                                                         QStringList{u"FILE"_s}))
                         .data.value()
                         .data;
  ASSERT_EQ(files.size(), 1);
  EXPECT_EQ(files[0].fileName, u"Order of service.hta"_s);
  EXPECT_EQ(files[0].contentType, u"application/hta"_s);
  const QString path = QStringLiteral("/api/v1/media/chat/%1/original").arg(media[0].mediaUploadId);
  auto request = a.client->compose(u"GET"_s, path);
  request->responseType = foundation::ResponseType::bytes;
  const foundation::HttpResponse photo = runTask(a.client->fetch(request));
  EXPECT_EQ(photo.headers.value(u"content-type"_s), u"image/png"_s);
  const QByteArray* bytes = photo.data.bytes();
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(bytes->startsWith("\x89PNG"));
  const Session john = signIn(u"+79990000003"_s);
  EXPECT_EQ(refusalOf(john.client->fetch(john.client->compose(u"GET"_s, path))).first, 403)
      << "not in that chat";

  const auto links =
      runTask(api::ChatContentApi(a.client).listChatLinks(TestBackend::demoPersonalChatId)).data.value().data;
  ASSERT_EQ(links.size(), 1);
  EXPECT_EQ(links[0].url, u"https://example.org/schedule"_s);
  EXPECT_EQ(runTask(api::ChatFolderApi(a.client).getMyChatFolders()).data.value().data.folders.size(), 1);
}

TEST_F(ChatBackendTest, TheWorshipTeamsVideoIsARealWebmFileWithItsPoster) {
  const Session a = signIn(TestBackend::demoPhone());
  const auto newest = newestPage(a, TestBackend::demoGroupChatId);
  const auto video =
      std::find_if(newest.begin(), newest.end(), [](const auto& m) { return m.type == u"VIDEO"_s; });
  ASSERT_NE(video, newest.end());
  ASSERT_TRUE(video->attachments && video->attachments->size() == 2) << "the video and its poster";
  const api::MessageAttachmentResponse& clip = (*video->attachments)[0];
  const api::MessageAttachmentResponse& poster = (*video->attachments)[1];
  EXPECT_EQ(clip.kind, u"CHAT_VIDEO"_s);
  EXPECT_EQ(poster.kind, u"CHAT_VIDEO_POSTER"_s);
  EXPECT_EQ(clip.posterMediaUploadId, poster.mediaUploadId);
  EXPECT_EQ(clip.durationMs, 10000) << "long enough to be seen moving after the bar hides";
  ASSERT_TRUE(video->body);
  const foundation::Json* width = video->body->find(u"width"_s);
  ASSERT_TRUE(width);
  EXPECT_EQ(*width, foundation::Json(320));

  auto fetch = [&](qint64 id, const QString& variant) {
    auto request =
        a.client->compose(u"GET"_s, QStringLiteral("/api/v1/media/chat/%1/%2").arg(id).arg(variant));
    request->responseType = foundation::ResponseType::bytes;
    const foundation::HttpResponse reply = runTask(a.client->fetch(request));
    return reply.data.bytes() ? *reply.data.bytes() : QByteArray();
  };
  EXPECT_FALSE(QImage::fromData(fetch(poster.mediaUploadId, u"thumb-240"_s)).isNull());
  // A WebM (Matroska with the "webm" document type) of a VP8 picture and a Vorbis sound.
  const QByteArray webm = fetch(clip.mediaUploadId, u"original"_s);
  ASSERT_TRUE(webm.startsWith("\x1A\x45\xDF\xA3")) << "an EBML header";
  EXPECT_TRUE(webm.left(64).contains("webm"));
  EXPECT_TRUE(webm.contains("V_VP8"));
  EXPECT_TRUE(webm.contains("A_VORBIS"));
  EXPECT_GT(webm.size(), 20000);
}

// A member's file goes up as the kind the client gave it, and its message is of that kind, whatever the
// file's type: an mp3 or an mp4 sent as a file stays a file, never a voice message or a video.
TEST_F(ChatBackendTest, AnUploadAndItsMessageKeepTheKindTheClientSent) {
  struct Case {
    const char* what;
    const char* kind;
    const char* contentType;
    QString fileName;
    QString messageType;
  };
  const QList<Case> cases{
      {"an mp3 sent as a file", "CHAT_FILE", "audio/mpeg", u"hymn.mp3"_s, u"FILE"_s},
      {"an mp4 sent as a file", "CHAT_FILE", "video/mp4", u"rehearsal.mp4"_s, u"FILE"_s},
      {"a recorded voice message", "CHAT_VOICE", "audio/mp4", u"voice.m4a"_s, u"VOICE"_s},
      {"a video sent as a video", "CHAT_VIDEO", "video/mp4", u"clip.mp4"_s, u"VIDEO"_s},
  };
  const Session ann = signIn(TestBackend::demoPhone());
  const auto post = [&](const QString& path, Json body) {
    auto request = ann.client->compose(u"POST"_s, path);
    request->body = foundation::RequestBody::fromJson(std::move(body));
    const foundation::HttpResponse reply = runTask(ann.client->fetch(request));
    const Json* answer = reply.data.json();
    return answer && answer->contains("data") ? (*answer)["data"] : Json();
  };
  const qint64 chat = TestBackend::demoPersonalChatId;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray bytes = "the bytes of " + c.fileName.toUtf8();
    const Json slot = post(u"/api/v1/uploads/init"_s,
                           Json{{"uploads", Json::array({Json{{"kind", c.kind},
                                                              {"contentType", c.contentType},
                                                              {"size", bytes.size()}}})}})["uploads"][0];
    EXPECT_EQ(slot.value("kind", std::string()), c.kind) << "the slot's kind";
    auto put =
        ann.client->compose(u"PUT"_s, QString::fromStdString(slot.value("presignedUrl", std::string())));
    put->body = foundation::RequestBody::fromBytes(bytes);
    runTask(ann.client->fetch(put));
    const qint64 id = slot.value("mediaUploadId", qint64(0));
    post(u"/api/v1/uploads/confirm"_s, Json{{"mediaUploadIds", Json::array({id})}});

    // As the client sends a file: by its name alone.
    api::StringMap<Json> body;
    body.insert(u"fileName"_s, Json(c.fileName.toStdString()));
    const api::MessageResponse sent =
        runTask(ann.messages().sendMessage(
                    chat, u"kind-%1"_s.arg(++n),
                    api::SendMessageRequest{.mediaUploadIds = QList<qint64>{id}, .body = body}))
            .data.value()
            .data;
    EXPECT_EQ(sent.type, c.messageType) << "the message as sent";
    const QList<api::MessageResponse> page = newestPage(ann, chat);
    ASSERT_FALSE(page.isEmpty());
    const api::MessageResponse& stored = page.first();
    EXPECT_EQ(stored.id, sent.id);
    EXPECT_EQ(stored.type, c.messageType) << "the message as the history serves it";
    ASSERT_TRUE(stored.attachments && stored.attachments->size() == 1);
    EXPECT_EQ(stored.attachments->first().kind, QString::fromLatin1(c.kind)) << "the attachment's kind";
    if (c.messageType == u"FILE"_s) {
      ASSERT_TRUE(stored.body.has_value());
      const Json* type = stored.body->find(u"mimeType"_s);
      const Json* name = stored.body->find(u"fileName"_s);
      EXPECT_EQ(type ? *type : Json(), Json(c.contentType)) << "the file's type, as it arrived";
      EXPECT_EQ(name ? *name : Json(), Json(c.fileName.toStdString()));
    }
  }
}

TEST_F(ChatBackendTest, AnInviteLinkLetsSomeoneJoinUntilItIsRevoked) {
  const Session a = signIn(TestBackend::demoPhone());
  const Session john = signIn(u"+79990000003"_s);
  const Session petr = signIn(u"+79990000004"_s);
  const api::ChatResponse group = runTask(a.chats().createChat(api::CreateChatRequest{
                                              .type = api::ChatType::GROUP, .name = u"Home group"_s}))
                                      .data.value()
                                      .data;
  api::ChatInviteApi invites(a.client);
  const api::ChatInviteResponse link =
      runTask(invites.createChatInvite(group.id, api::CreateChatInviteRequest{.maxUses = 1}))
          .data.value()
          .data;
  EXPECT_EQ(refusalOf(api::ChatInviteApi(john.client).createChatInvite(group.id, {})),
            std::make_pair(403, u"MESSENGER.NOT_PARTICIPANT"_s));

  // The preview needs no sign-in.
  auto anonymous =
      std::make_shared<foundation::HttpClient>(foundation::BaseOptions{.baseUrl = backend_.baseUrl()},
                                               std::make_shared<foundation::QtHttpTransport>(realClock_));
  const api::ChatInvitePreviewResponse preview =
      runTask(api::ChatInviteApi(anonymous).previewChatInvite(link.token)).data.value().data;
  EXPECT_EQ(preview.chatName, u"Home group"_s);
  EXPECT_EQ(preview.status, api::ChatInviteStatus::ACTIVE);

  Listener listener(a.client, backend_.realtime().url(), {QStringLiteral("chat:%1").arg(group.id)});
  const api::AcceptChatInviteResponse joined =
      runTask(api::ChatInviteApi(john.client).acceptChatInvite(link.token, {})).data.value().data;
  EXPECT_EQ(joined.chat.id, group.id);
  EXPECT_EQ(joined.role, u"MEMBER"_s);
  EXPECT_EQ(listener.waitFor(QStringLiteral("chat:%1").arg(group.id), "chat.participant")["userId"],
            john.userId);
  EXPECT_EQ(refusalOf(api::ChatInviteApi(petr.client).acceptChatInvite(link.token, {})),
            std::make_pair(410, u"MESSENGER.INVITE_EXHAUSTED"_s));

  const auto roster =
      runTask(api::ChatParticipantApi(a.client).listChatParticipants(group.id)).data.value().data;
  EXPECT_EQ(roster.size(), 2);
  const api::ChatInviteResponse open =
      runTask(invites.createChatInvite(group.id, api::CreateChatInviteRequest{.unlimitedUses = true}))
          .data.value()
          .data;
  runTask(invites.revokeChatInvite(group.id, open.id));
  EXPECT_EQ(refusalOf(api::ChatInviteApi(petr.client).acceptChatInvite(open.token, {})),
            std::make_pair(410, u"MESSENGER.INVITE_REVOKED"_s));
  const auto listed = runTask(invites.listChatInvites(group.id)).data.value().data;
  ASSERT_EQ(listed.size(), 2);
  EXPECT_EQ(listed[0].status, api::ChatInviteStatus::EXHAUSTED);
  EXPECT_EQ(listed[1].status, api::ChatInviteStatus::REVOKED);

  // The owner may not leave while others stay; a member may.
  EXPECT_EQ(refusalOf(api::ChatParticipantApi(a.client).removeChatParticipant(group.id, a.userId)),
            std::make_pair(400, u"MESSENGER.LAST_OWNER"_s));
  runTask(api::ChatParticipantApi(john.client).removeChatParticipant(group.id, john.userId));
  EXPECT_EQ(refusalOf(john.chats().getChat(group.id)), std::make_pair(403, u"MESSENGER.NOT_PARTICIPANT"_s));
}

TEST_F(ChatBackendTest, AFolderSetIsReplacedWholeOrRefusedWithItsCode) {
  const Session a = signIn(TestBackend::demoPhone());
  api::ChatFolderApi folders(a.client);
  auto folder = [](const QString& id, const QString& kind) {
    return api::ChatFolderInput{.id = id, .kind = kind};
  };
  struct Case {
    const char* what;
    QList<api::ChatFolderInput> set;
    QString code;
  };
  QList<api::ChatFolderInput> tooMany;
  for (int i = 0; i < 21; ++i)
    tooMany.append(folder(QString::number(i), i == 0 ? u"SYSTEM_ALL"_s : u"CUSTOM"_s));
  const Case refused[] = {
      {"no all-chats folder", {folder(u"f"_s, u"CUSTOM"_s)}, u"CHAT_FOLDER.SYSTEM_ALL_REQUIRED"_s},
      {"one id twice",
       {folder(u"all"_s, u"SYSTEM_ALL"_s), folder(u"all"_s, u"CUSTOM"_s)},
       u"CHAT_FOLDER.DUPLICATE_ID"_s},
      {"too many folders", tooMany, u"CHAT_FOLDER.LIMIT_EXCEEDED"_s},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(refusalOf(folders.replaceMyChatFolders(api::ReplaceChatFoldersRequest{c.set})),
              std::make_pair(400, c.code));
  }
  EXPECT_EQ(runTask(folders.getMyChatFolders()).data.value().data.folders.size(), 1)
      << "a refused set changes nothing";

  api::ChatFolderInput work = folder(u"work"_s, u"CUSTOM"_s);
  work.title = u"Служение"_s;
  work.alwaysChatIds = QList<qint64>{TestBackend::demoGroupChatId};
  const auto saved = runTask(folders.replaceMyChatFolders(
                                 api::ReplaceChatFoldersRequest{{folder(u"all"_s, u"SYSTEM_ALL"_s), work}}))
                         .data.value()
                         .data;
  const auto read = runTask(folders.getMyChatFolders()).data.value().data;
  EXPECT_EQ(read, saved);
  ASSERT_EQ(read.folders.size(), 2);
  EXPECT_EQ(read.folders[1].title, u"Служение"_s);
  EXPECT_EQ(read.folders[1].alwaysChatIds, QList<qint64>{TestBackend::demoGroupChatId});
}

}  // namespace
}  // namespace halvoren::testing
