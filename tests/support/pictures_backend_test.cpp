// ctest-label: realtime (loopback sockets and servers, on real time)
// The pictures of the local backend's demo data: every person the client lists and both churches name an
// avatar that the backend serves at every thumbnail size the client's views ask for; every event has its
// logo and banner, every speaker a photo and every hall a photo; a photo a user sets is served to the others
// at the sizes they ask for and told to the people who share a chat with the user. A person has one face
// wherever they appear: in chats, in the contacts, on their public profile, as a speaker and in a form's
// options.
#include "tests/support/backend/events_store.h"
#include "tests/support/realtime_listener_testing.h"
#include "tests/support/signed_in_http_client.h"
#include "tests/support/test_backend.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "foundation/http/request_body.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>

namespace halvoren::testing {
namespace pictures_backend_test {
namespace {

using namespace Qt::StringLiterals;
using foundation::Json;
using foundation::testing::runTask;

class PicturesBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    member_ = signedInHttpClient(backend_, realClock_, TestBackend::demoPhone());
  }

  // The data of a GET of `path`.
  Json data(const QString& path) {
    const foundation::HttpResponse reply = runTask(member_->fetch(member_->compose(u"GET"_s, path)));
    const Json* body = reply.data.json();
    return body && body->contains("data") ? (*body)["data"] : Json();
  }

  // The status of a GET of `path` (or of an absolute address) and, for a picture, its size.
  std::pair<int, QSize> picture(const QString& path) {
    auto request = member_->compose(u"GET"_s, path);
    request->responseType = foundation::ResponseType::bytes;
    try {
      const foundation::HttpResponse reply = runTask(member_->fetch(request));
      const QByteArray* bytes = reply.data.bytes();
      return {reply.statusCode.value_or(0), bytes ? QImage::fromData(*bytes).size() : QSize()};
    } catch (const foundation::HttpException& e) {
      return {e.response() ? e.response()->statusCode.value_or(0) : 0, QSize()};
    }
  }

  // The bytes of a picture at `path`; empty when it is not served.
  QImage pictureImage(const QString& path) {
    auto request = member_->compose(u"GET"_s, path);
    request->responseType = foundation::ResponseType::bytes;
    try {
      const foundation::HttpResponse reply = runTask(member_->fetch(request));
      const QByteArray* bytes = reply.data.bytes();
      return bytes ? QImage::fromData(*bytes) : QImage();
    } catch (const foundation::HttpException&) {
      return QImage();
    }
  }

  // The data of a POST of `body` to `path`.
  Json post(const QString& path, Json body) {
    auto request = member_->compose(u"POST"_s, path);
    request->body = foundation::RequestBody::fromJson(std::move(body));
    const foundation::HttpResponse reply = runTask(member_->fetch(request));
    const Json* answer = reply.data.json();
    return answer && answer->contains("data") ? (*answer)["data"] : Json();
  }

  // Sets `png` as the signed-in member's photo the way the settings do (a slot, its bytes, the confirmation,
  // the finalize); the photo's address the profile then names.
  QString uploadAvatar(const QByteArray& png) {
    const Json slot = post(u"/api/v1/uploads/init"_s,
                           Json{{"uploads", Json::array({Json{{"kind", "AVATAR"},
                                                              {"contentType", "image/png"},
                                                              {"size", png.size()}}})}})["uploads"][0];
    auto put = member_->compose(u"PUT"_s, QString::fromStdString(slot["presignedUrl"].get<std::string>()));
    put->body = foundation::RequestBody::fromBytes(png);
    runTask(member_->fetch(put));
    const qint64 id = slot["mediaUploadId"].get<qint64>();
    post(u"/api/v1/uploads/confirm"_s, Json{{"mediaUploadIds", Json::array({id})}});
    return QString::fromStdString(post(u"/api/v1/user/avatar/finalize"_s, Json{{"mediaUploadId", id}})
                                      .value("avatarUrl", std::string()));
  }

  // The avatar address of a key as the client makes it for a private key.
  static QString avatarPath(const QString& key, const QString& size) {
    QString rest = key;
    rest.remove(QRegularExpression(u"^avatars/"_s));
    const QStringList parts = rest.split(u'/');
    const QString id = parts.size() == 2 ? u"user:"_s + parts.join(u':') : parts.join(u':');
    return u"/api/v1/media/avatar/"_s + id + u'/' + size;
  }

  foundation::FakeClock clock_{foundation::DateTime::utc(2030, 6, 15, 9)};
  foundation::SystemClock realClock_;
  TestBackend backend_{clock_};
  std::shared_ptr<foundation::HttpClient> member_;
};

TEST_F(PicturesBackendTest, EveryPersonAndChurchHasAnAvatarAtEverySizeTheClientAsksFor) {
  QStringList keys;
  for (const Json& chat : data(u"/api/v1/chats?size=100"_s)) {
    for (const Json& person : chat.value("participants", Json::array())) {
      EXPECT_TRUE(person.contains("avatarUrl")) << person.dump();
      if (person.contains("avatarUrl"))
        keys << QString::fromStdString(person["avatarUrl"].get<std::string>());
    }
  }
  int churches = 0;
  for (const Json& workspace : data(u"/api/v1/workspaces"_s)) {
    ASSERT_TRUE(workspace.contains("avatarUrl")) << workspace.dump();
    keys << QString::fromStdString(workspace["avatarUrl"].get<std::string>());
    ++churches;
  }
  EXPECT_EQ(churches, 2);
  keys.removeDuplicates();
  ASSERT_GE(keys.size(), 5);
  // The sizes of the avatars, list tiles, profile and viewer.
  for (const QString& key : keys) {
    for (const int side : {48, 96, 128, 240, 500, 512}) {
      EXPECT_EQ(picture(avatarPath(key, u"thumb-%1"_s.arg(side))), std::pair(200, QSize(side, side)))
          << key.toStdString() << " at " << side;
    }
  }
  struct Refused {
    QString path;
    const char* why;
  };
  const Refused refused[] = {
      {avatarPath(keys.first(), u"thumb-0"_s), "no such size"},
      {avatarPath(keys.first(), u"thumb-9000"_s), "larger than any served"},
      {avatarPath(keys.first(), u"Original"_s), "a size spelled otherwise"},
      {u"/api/v1/media/avatar/user:999:face.png/thumb-96"_s, "nobody's avatar"},
      {u"/api/v1/media/avatar/user:101:upload-1.png/thumb-96"_s, "an upload that is nobody's photo"},
  };
  for (const Refused& r : refused) EXPECT_EQ(picture(r.path).first, 404) << r.why;
}

TEST_F(PicturesBackendTest, EveryEventHasItsLogoBannerSpeakersAndHallsDrawn) {
  int events = 0;
  for (const auto& [id, event] : backend_.events().events) {
    SCOPED_TRACE(event.title.toStdString());
    ++events;
    ASSERT_TRUE(event.logoKey && event.bannerKey);
    QStringList keys{*event.logoKey, *event.bannerKey};
    for (const Json& speaker : event.speakers) {
      ASSERT_TRUE(speaker.contains("photoKey")) << speaker.dump();
      keys << QString::fromStdString(speaker["photoKey"].get<std::string>());
    }
    for (const Json& hall : event.locations) {
      ASSERT_FALSE(hall.value("mediaKeys", Json::array()).empty()) << hall.dump();
      keys << QString::fromStdString(hall["mediaKeys"][0].get<std::string>());
    }
    if (event.workspaceId != TestBackend::demoWorkspaceId) continue;  // another church's: not the member's
    for (const QString& key : keys) {
      const QString proxied = key.mid(u"events/"_s.size()).replace(u'/', u':');
      EXPECT_EQ(picture(u"/api/v1/media/event/"_s + proxied + u"/thumb-128"_s).first, 200)
          << key.toStdString();
    }
  }
  EXPECT_GE(events, 10);
}

TEST_F(PicturesBackendTest, APersonHasOneFaceInChatsContactsTheProgrammeAndTheForms) {
  // The faces the chats show, by person, and their names.
  QHash<qint64, QString> faces;
  QHash<QString, qint64> byName;
  for (const Json& chat : data(u"/api/v1/chats?size=100"_s)) {
    for (const Json& person : chat.value("participants", Json::array())) {
      const qint64 id = person.value("id", qint64(0));
      faces.insert(id, QString::fromStdString(person.value("avatarUrl", std::string())));
      const QString name = QString::fromStdString(person.value("firstName", std::string()) + " " +
                                                  person.value("lastName", std::string()));
      byName.insert(name.trimmed(), id);
    }
  }
  ASSERT_TRUE(faces.contains(TestBackend::demoSecondUserId));
  const auto faceOf = [&](qint64 userId) {
    return pictureImage(avatarPath(faces.value(userId), u"thumb-128"_s));
  };

  // The contact of a person is shown with the face the chats show.
  int linked = 0;
  for (const Json& contact : data(u"/api/v1/contacts?size=200"_s)) {
    const qint64 userId = contact.value("userId", qint64(0));
    if (!faces.contains(userId)) continue;
    ++linked;
    EXPECT_EQ(QString::fromStdString(contact.value("avatarUrl", std::string())), faces.value(userId))
        << contact.dump();
  }
  EXPECT_GE(linked, 3);
  const Json profile = data(u"/api/v1/public/users/by-username/maria"_s);
  const Json profileFace = profile.value("avatarUrl", Json());
  EXPECT_EQ(QString::fromStdString(profileFace.is_string() ? profileFace.get<std::string>() : std::string()),
            faces.value(TestBackend::demoSecondUserId))
      << profile.dump();

  // A speaker who is a member of the church is that person, with that person's face, in the programme and
  // on the public poster alike.
  int speakers = 0;
  for (const auto& [id, event] : backend_.events().events) {
    if (event.workspaceId != TestBackend::demoWorkspaceId) continue;
    for (const Json& speaker : event.speakers) {
      const QString name = QString::fromStdString(speaker.value("name", std::string()));
      SCOPED_TRACE(name.toStdString());
      const qint64 person = speaker.value("personId", qint64(0));
      for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        if (name.endsWith(it.key())) {
          EXPECT_EQ(person, it.value()) << "the speaker is another person";
        }
      }
      if (person == 0) continue;
      ASSERT_TRUE(faces.contains(person));
      const QString key = QString::fromStdString(speaker["photoKey"].get<std::string>());
      const QString proxied = key.mid(u"events/"_s.size()).replace(u'/', u':');
      EXPECT_EQ(pictureImage(u"/api/v1/media/event/"_s + proxied + u"/thumb-128"_s), faceOf(person));
      ++speakers;
    }
  }
  EXPECT_GE(speakers, 3);
  const Json poster = data(u"/api/v1/public/workspaces/grace-church/events/summer-conference"_s);
  ASSERT_TRUE(poster.contains("speakers")) << poster.dump();
  for (const Json& speaker : poster["speakers"]) {
    const QString name = QString::fromStdString(speaker.value("name", std::string()));
    if (!byName.contains(name)) continue;
    EXPECT_EQ(pictureImage(QString::fromStdString(speaker["photoUrl"].get<std::string>())
                               .replace(u"/original"_s, u"/thumb-128"_s)),
              faceOf(byName.value(name)))
        << name.toStdString();
  }

  // The people of a form's options: each their own face, a member the face the chats show.
  QList<QImage> optionFaces;
  const Json fillView = data(u"/api/v1/forms/24/fill-view"_s);
  const Json fieldOptions = fillView.value("fieldOptions", Json::object());
  for (const auto& field : fieldOptions.items()) {
    for (const Json& option : field.value()) {
      for (const Json& person : option.value("people", Json::array())) {
        const QString name = QString::fromStdString(person.value("name", std::string()));
        SCOPED_TRACE(name.toStdString());
        const QString url = QString::fromStdString(person.value("photoUrl", std::string()));
        const QImage photo = pictureImage(QString(url).replace(u"/original"_s, u"/thumb-128"_s));
        ASSERT_FALSE(photo.isNull()) << url.toStdString();
        if (byName.contains(name)) {
          EXPECT_EQ(photo, faceOf(byName.value(name)));
        }
        if (!optionFaces.contains(photo)) optionFaces.append(photo);
      }
    }
  }
  EXPECT_GE(optionFaces.size(), 3) << "the options' people share a picture";
}

TEST_F(PicturesBackendTest, APhotoSetInSettingsIsServedToTheOthersAndToldToTheChatPeer) {
  const QString peerChannel = u"user:%1"_s.arg(TestBackend::demoSecondUserId);
  Listener peer(signedInHttpClient(backend_, realClock_, TestBackend::demoSecondPhone()),
                backend_.realtime().url(), {peerChannel});

  QImage photo(640, 480, QImage::Format_RGB32);
  photo.fill(Qt::darkCyan);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  photo.save(&buffer, "PNG");
  const QString avatarUrl = uploadAvatar(png);
  ASSERT_TRUE(avatarUrl.startsWith(u"avatars/%1/"_s.arg(TestBackend::demoUserId))) << avatarUrl.toStdString();

  const Json told = peer.waitFor(peerChannel, "user.profile.changed");
  ASSERT_TRUE(told.is_object());
  EXPECT_EQ(QString::fromStdString(told.value("avatarUrl", std::string())), avatarUrl);
  // The other user asks for it at the sizes of their views.
  member_ = signedInHttpClient(backend_, realClock_, TestBackend::demoSecondPhone());
  EXPECT_EQ(picture(avatarPath(avatarUrl, u"thumb-96"_s)), std::pair(200, QSize(96, 72)));
  EXPECT_EQ(picture(avatarPath(avatarUrl, u"thumb-500"_s)), std::pair(200, QSize(500, 375)));
  EXPECT_EQ(picture(avatarPath(avatarUrl, u"original"_s)), std::pair(200, QSize(640, 480)));
}

}  // namespace
}  // namespace pictures_backend_test
}  // namespace halvoren::testing
