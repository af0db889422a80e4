#include "app/core/ui/avatar/avatar_colors.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/avatar/halvoren_avatar_picker.h"
#include "app/core/ui/avatar/leader_facepile.h"
#include "app/core/ui/avatar/row_pictures.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/media/avatar_images.h"
#include "app/core/ui/media/avatar_viewer_screen.h"
#include "app/core/ui/media/picture_notes_testing.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/testing/painted_texts.h"

#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class AvatarTest : public ::testing::Test {
 protected:
  AvatarTest() {
    setTheme(&window_, HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(400, 400);
  }
  foundation::FakeClock clock_;
  QWidget window_;
};

TEST_F(AvatarTest, SeedsPickTheHuesInOrderByMagnitude) {
  struct Case {
    qint64 seed;
    QColor KitPalette::*hue;
  };
  const Case cases[] = {
      {0, &KitPalette::blue},   {12, &KitPalette::blue},
      {-12, &KitPalette::blue}, {13, &KitPalette::green},
      {-1, &KitPalette::green}, {11, &KitPalette::yellow},
      {7, &KitPalette::red},    {std::numeric_limits<qint64>::min(), &KitPalette::mint}};  // 2^63 mod 12 = 8
  for (const auto& theme : {HalvorenTheme::light(), HalvorenTheme::dark()}) {
    setTheme(&window_, theme);
    const KitPalette palette = kitColors(&window_);
    for (const auto& c : cases)
      EXPECT_EQ(halvorenAccentColor(&window_, c.seed), palette.*c.hue) << "seed " << c.seed;
  }
  HalvorenAvatar avatar(QStringLiteral("Anna"), -12, 40, &window_);
  EXPECT_EQ(avatar.backgroundColor(), kitColors(&window_).blue);
  avatar.setColor(QColor(Qt::black));
  EXPECT_EQ(avatar.backgroundColor(), QColor(Qt::black)) << "a given colour wins over the seed";
}

TEST(AvatarRulesTest, ViewerDecodeEdgeAndInitialsStyle) {
  EXPECT_TRUE(halvorenAvatarOpensViewer(QStringLiteral("avatars/7/a.jpg")));
  EXPECT_FALSE(
      halvorenAvatarOpensViewer(QStringLiteral("avatars/7/a.jpg"), QImage(4, 4, QImage::Format_RGB32)));
  EXPECT_FALSE(halvorenAvatarOpensViewer(QStringLiteral("   ")));
  EXPECT_FALSE(halvorenAvatarOpensViewer(std::nullopt));

  EXPECT_EQ(avatarDecodeEdge(40, 2), 80);
  EXPECT_EQ(avatarDecodeEdge(40.2, 1.5), 61);
  EXPECT_EQ(avatarDecodeEdge(0, 2), std::nullopt);
  EXPECT_EQ(avatarDecodeEdge(std::numeric_limits<double>::infinity(), 1), std::nullopt);

  EXPECT_EQ(avatarInitialsStyle(72).size, 28);
  EXPECT_EQ(avatarInitialsStyle(72).weight, QFont::Bold);
  EXPECT_EQ(avatarInitialsStyle(71.9).size, 20);
  EXPECT_EQ(avatarInitialsStyle(52).size, 20);
  EXPECT_EQ(avatarInitialsStyle(51).size, 15);
  EXPECT_EQ(avatarInitialsStyle(51).weight, QFont::DemiBold);
}

TEST_F(AvatarTest, AFacepileOfThreeIs65Wide) {
  LeaderFacepile pile({{.userId = 1, .name = QStringLiteral("anna")},
                       {.userId = 13, .name = QStringLiteral("Борис")},
                       {.userId = 5, .name = QStringLiteral("Carl Jung")}},
                      std::nullopt, &window_);
  EXPECT_EQ(pile.sizeHint(), QSize(65, 27));
  EXPECT_EQ(LeaderFacepile::widthFor(1), 27);
  ASSERT_EQ(pile.avatars().size(), 3);
  EXPECT_EQ(pile.avatars()[1]->x(), 19);
  EXPECT_EQ(pile.avatars()[2]->geometry().right() + 1, 65);
  EXPECT_EQ(pile.avatars()[0]->shownInitials(), QStringLiteral("A"));
  EXPECT_EQ(pile.avatars()[1]->shownInitials(), QStringLiteral("Б"));
  EXPECT_EQ(pile.avatars()[2]->shownInitials(), QStringLiteral("C")) << "the first character only";
  EXPECT_EQ(pile.avatars()[1]->backgroundColor(), kitColors(&window_).green) << "seeded with the user id";
  EXPECT_FALSE(pile.avatars()[0]->isViewable());
}

// A face shows the first character of the name that draws something: a name that opens with a direction
// control, a byte order mark, a stand-in for an object or a mark without its letter shows the letter after
// it, never the control (which would leave the face blank) nor the mark alone; a name of nothing else falls
// back to the avatar's "?".
TEST_F(AvatarTest, EveryFacepileDrawsOneLetterAFaceInAnyScript) {
  const struct {
    QString name;
    QString letter;
  } cases[] = {
      {u"Peter White"_s, u"P"_s},
      {u"Мария Иванова"_s, u"М"_s},
      {u"élodie Durand"_s, u"É"_s},
      {u"\U0001F1FA\U0001F1E6 Team"_s, u"\U0001F1FA\U0001F1E6"_s},
      {u"\u2067Eve Ray"_s, u"E"_s},
      {u"\u202Emallory"_s, u"M"_s},
      {u"\u200F\u200EOmar"_s, u"O"_s},
      {u"\uFEFFAnna"_s, u"A"_s},
      {u"\uFFFC\uFFFC\uFFF9Boris"_s, u"B"_s},
      {u"\u0301\u0317vera"_s, u"V"_s},
      {u"\u202E\u2066\u2028\uFFFC"_s, u"?"_s},
  };
  QList<FacepileMember> members;
  QStringList letters;
  for (const auto& c : cases) {
    members.append({.userId = members.size() + 1, .name = c.name});
    letters.append(c.letter);
  }

  // The widget, and the same facepile painted into a row of a painted list.
  const QSize area(LeaderFacepile::widthFor(int(members.size())) + 8, 40);
  foundation::testing::PaintedTexts widgetTexts(area);
  LeaderFacepile pile(members, std::nullopt, &window_);
  window_.resize(area.width() + 20, 400);
  window_.show();
  pile.show();
  pile.render(&widgetTexts);
  foundation::testing::PaintedTexts rowTexts(area);
  {
    QPainter p(&rowTexts);
    const RowPictures pictures(96, [] {});
    LeaderFacepile::paint(p, QPointF(4, 4), members, pictures, Qt::white, &window_);
  }
  for (const auto* texts : {&widgetTexts, &rowTexts}) {
    EXPECT_EQ(texts->texts(), letters) << "the faces read: " << texts->texts().join(u" | "_s).toStdString();
  }
}

// The names beside a facepile: the first two, each a run of its own so that one name's override turns
// neither the other nor the count, and how many more there are.
TEST(FacepileNamesLineTest, NamesTheFirstTwoFacesAndCountsTheRest) {
  const QStringList names{u"Anna"_s, u"Boris"_s, u"Vera"_s, u"Gleb"_s, u"Dina"_s};
  const struct {
    int count;
    QString expected;
  } cases[] = {{0, QString()},
               {1, u"\u2068Anna\u2069"_s},
               {2, u"\u2068Anna\u2069, \u2068Boris\u2069"_s},
               {3, u"\u2068Anna\u2069, \u2068Boris\u2069 +1"_s},
               {5, u"\u2068Anna\u2069, \u2068Boris\u2069 +3"_s}};
  for (const auto& c : cases) {
    QList<FacepileMember> faces;
    for (int i = 0; i < c.count; ++i) faces.append({.userId = i + 1, .name = names[i]});
    EXPECT_EQ(facepileNamesLine(faces), c.expected) << c.count;
  }
}

// Images that arrive when the test completes them.
class DeferredAvatarImages : public AvatarImages {
 public:
  MediaUrlBases urlBases() const override {
    return {QStringLiteral("https://api.test"), QStringLiteral("https://cdn.test")};
  }
  std::optional<QImage> cached(const QString&, const std::optional<QString>&, int) const override {
    return std::nullopt;
  }
  QCoro::Task<QImage> load(QString url, std::optional<QString>, int maxSide) override {
    requested << url;
    edges << maxSide;
    auto pending = foundation::Completer<QImage>();
    pendingByUrl[url].append(pending);
    co_return co_await pending.future();
  }
  void arrive(const QString& url, QColor colour) {
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    for (auto& pending : pendingByUrl.take(url)) pending.complete(image);
  }
  void fail(const QString& url) {
    for (auto& pending : pendingByUrl.take(url))
      pending.completeError(std::make_exception_ptr(std::runtime_error("404")));
  }

  QStringList requested;
  QList<int> edges;
  // Every load still waiting, per URL; an answer goes to all of them.
  QHash<QString, QList<foundation::Completer<QImage>>> pendingByUrl;
};

QString thumbUrl(int size) {
  return QStringLiteral("https://api.test/api/v1/media/avatar/user:7:a.jpg/thumb-%1").arg(size);
}

TEST_F(AvatarTest, AThumbnailAbove96ShowsThe96PixelOneUntilItArrives) {
  auto images = std::make_shared<DeferredAvatarImages>();
  setAvatarImages(&window_, images);
  auto* small = new HalvorenAvatar(QStringLiteral("Anna Petrova"), 7, 40, &window_);
  small->setAvatarUrl(QStringLiteral("avatars/7/a.jpg"));
  EXPECT_EQ(images->requested, QStringList{thumbUrl(96)}) << "96 has no low-resolution placeholder";
  EXPECT_EQ(images->edges.front(), qCeil(40 * small->devicePixelRatioF()));

  auto* large = new HalvorenAvatar(QStringLiteral("Anna Petrova"), 7, 96, &window_);
  large->setThumbSize(240);
  large->setAvatarUrl(QStringLiteral("avatars/7/a.jpg"));
  EXPECT_EQ(images->requested, (QStringList{thumbUrl(96), thumbUrl(96), thumbUrl(240)}));
  EXPECT_EQ(large->showing(), HalvorenAvatar::Showing::initials);
  images->arrive(thumbUrl(96), Qt::red);  // both 96 loads get it
  clock_.flushMicrotasks();
  EXPECT_EQ(small->showing(), HalvorenAvatar::Showing::thumbnail);
  EXPECT_EQ(large->showing(), HalvorenAvatar::Showing::placeholder);
  images->arrive(thumbUrl(240), Qt::green);
  clock_.flushMicrotasks();
  EXPECT_EQ(large->showing(), HalvorenAvatar::Showing::thumbnail);
}

TEST_F(AvatarTest, FailuresAndUnusableUrlsShowTheInitials) {
  auto images = std::make_shared<DeferredAvatarImages>();
  setAvatarImages(&window_, images);
  auto* avatar = new HalvorenAvatar(QStringLiteral("Anna Petrova"), 7, 96, &window_);
  avatar->setThumbSize(240);
  avatar->setAvatarUrl(QStringLiteral("avatars/7/a.jpg"));
  images->arrive(thumbUrl(96), Qt::red);
  clock_.flushMicrotasks();
  images->fail(thumbUrl(240));
  clock_.flushMicrotasks();
  EXPECT_EQ(avatar->showing(), HalvorenAvatar::Showing::initials);
  EXPECT_EQ(avatar->shownInitials(), QStringLiteral("AP"));

  images->requested.clear();
  avatar->setAvatarUrl(QStringLiteral("some/odd/deep/key"));
  EXPECT_TRUE(images->requested.isEmpty()) << "no thumbnail URL for that key";
  EXPECT_EQ(avatar->showing(), HalvorenAvatar::Showing::initials);
}

// What the test trace reads of an avatar and of a painted row: the picture while it is asked for, once it came,
// and a face without a picture.
TEST_F(AvatarTest, AnAvatarAndAPaintedRowNoteWhatTheirPictureShows) {
  PictureNotesOn notes;
  auto images = std::make_shared<DeferredAvatarImages>();
  setAvatarImages(&window_, images);
  auto* avatar = new HalvorenAvatar(QStringLiteral("Anna Petrova"), 7, 96, &window_);
  avatar->setThumbSize(240);
  avatar->setAvatarUrl(QStringLiteral("avatars/7/a.jpg"));
  auto* noPhoto = new HalvorenAvatar(QStringLiteral("Boris Ivanov"), 8, 40, &window_);
  const RowPictures pictures(96, [] {});
  QWidget* shownIn = nullptr;
  auto* row = new PaintingWidget([&](QPainter& p) {
    for (const auto& [x, url] : {std::pair{0.0, std::optional<QString>(QStringLiteral("avatars/7/a.jpg"))},
                                 std::pair{50.0, std::optional<QString>()}}) {
      const QRectF box(x + 4, 4, 40, 40);
      QPainterPath circle;
      circle.addEllipse(box);
      pictures.paintAvatar(p, circle, box, {QStringLiteral("AP"), 7, url}, shownIn);
    }
  });
  shownIn = row;
  row->setParent(&window_);
  row->resize(100, 48);
  const auto states = [](const QList<PaintedPicture>& shown) {
    QStringList names;
    for (const PaintedPicture& picture : shown)
      names << QStringLiteral("%1@%2").arg(pictureStateName(picture.state)).arg(picture.box.x());
    names.sort();
    return names.join(u' ').toStdString();
  };

  EXPECT_EQ(states(picturesPainted(*avatar)), "loading@0");
  EXPECT_EQ(states(picturesPainted(*noPhoto)), "placeholder@0");
  EXPECT_EQ(states(picturesPainted(*row)), "loading@4 placeholder@54");
  images->arrive(thumbUrl(96), Qt::red);
  clock_.flushMicrotasks();
  EXPECT_EQ(states(picturesPainted(*avatar)), "loading@0")
      << "the low-resolution stand-in is not the picture";
  EXPECT_EQ(states(picturesPainted(*row)), "image@4 placeholder@54");
  images->fail(thumbUrl(240));
  clock_.flushMicrotasks();
  EXPECT_EQ(states(picturesPainted(*avatar)), "placeholder@0");
  QImage photo(QSize(8, 8), QImage::Format_ARGB32_Premultiplied);
  photo.fill(Qt::blue);
  avatar->setPhoto(photo);
  EXPECT_EQ(states(picturesPainted(*avatar)), "image@0");
}

// A speaker's photo is an event media key: its thumbnails are the event's, the small one first.
TEST_F(AvatarTest, AnEventMediaKeyIsAskedForByTheEventsThumbnails) {
  auto images = std::make_shared<DeferredAvatarImages>();
  setAvatarImages(&window_, images);
  const QString event = QStringLiteral("https://api.test/api/v1/media/event/6:0:speaker-61.png/thumb-%1");
  auto* avatar = new HalvorenAvatar(QStringLiteral("Anna Petrova"), 61, 96, &window_);
  avatar->setThumbSize(240);
  avatar->setAvatarUrl(QStringLiteral("events/6/0/speaker-61.png"));
  EXPECT_EQ(images->requested, (QStringList{event.arg(96), event.arg(240)}));
  images->arrive(event.arg(96), Qt::red);
  images->arrive(event.arg(240), Qt::green);
  clock_.flushMicrotasks();
  EXPECT_EQ(avatar->showing(), HalvorenAvatar::Showing::thumbnail);
}

TEST_F(AvatarTest, OnlyAnAvatarWithAPhotoUrlAndNoGivenPhotoOpensTheViewer) {
  window_.show();
  auto* avatar = new HalvorenAvatar(QStringLiteral("Anna"), 7, 40, &window_);
  avatar->setGeometry(QRect(QPoint(10, 10), avatar->sizeHint()));
  avatar->show();
  avatar->setOpensViewer(true);
  avatar->setAvatarUrl(QStringLiteral("  "));
  EXPECT_FALSE(avatar->isViewable()) << "blank URL";
  avatar->setAvatarUrl(QStringLiteral("avatars/7/a.jpg"));
  avatar->setPhoto(QImage(4, 4, QImage::Format_RGB32));
  EXPECT_FALSE(avatar->isViewable()) << "a given photo is shown, not opened";
  EXPECT_EQ(avatar->showing(), HalvorenAvatar::Showing::photo);
  avatar->setPhoto(std::nullopt);
  ASSERT_TRUE(avatar->isViewable());
  EXPECT_EQ(avatar->accessibleName(), QStringLiteral("Open photo fullscreen"));

  QTest::mouseClick(avatar, Qt::LeftButton);
  auto* viewer = window_.findChild<AvatarViewerScreen*>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->args(), (AvatarViewerArgs{.avatarUrl = QStringLiteral("avatars/7/a.jpg"),
                                              .heroTag = avatar->transitionTag(),
                                              .thumbSize = 96,
                                              .label = QStringLiteral("Anna")}));
  avatar->setHeroTag(QStringLiteral("chat-7"));
  EXPECT_EQ(avatar->transitionTag(), QStringLiteral("chat-7"));
}

TEST_F(AvatarTest, PickerIsLabelledByItsStatusAndTakesTaps) {
  struct Case {
    AvatarPickerStatus status;
    const char* english;
    const char* russian;
  };
  const Case cases[] = {{AvatarPickerStatus::empty, "Add photo", "Выбрать фото"},
                        {AvatarPickerStatus::picked, "Change photo", "Изменить фото"},
                        {AvatarPickerStatus::uploading, "Uploading photo", "Загрузка фото"},
                        {AvatarPickerStatus::failed, "Retry upload", "Повторить загрузку"}};
  auto* picker = new HalvorenAvatarPicker(QStringLiteral("AP"), &window_);
  for (const auto& c : cases) {
    window_.setLocale(QLocale(QLocale::English));
    picker->setStatus(c.status);
    EXPECT_EQ(picker->accessibleName(), QString::fromUtf8(c.english));
    window_.setLocale(QLocale(QLocale::Russian));
    picker->setStatus(c.status);
    EXPECT_EQ(picker->accessibleName(), QString::fromUtf8(c.russian));
  }
  EXPECT_EQ(picker->size(), QSize(96, 96));
  window_.show();
  int taps = 0;
  picker->setOnTap([&] { ++taps; });
  QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(2, 2));  // a transparent corner still counts
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace halvoren
