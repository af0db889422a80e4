// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/media_cache/media_autoload_controller.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/fake_clock.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeClock;
using foundation::testing::runAsync;
using foundation::testing::spinUntil;

constexpr qint64 MiB = 1024 * 1024;

TEST(MediaAutoloadPolicyTest, StoredTextsAsTheSettingsScreenWroteThem) {
  const MediaAutoloadPolicy defaults;
  struct Case {
    const char* name;
    QMap<QString, QString> rows;
    MediaAutoloadPolicy expected;
  };
  const Case cases[] = {
      {"no rows", {}, defaults},
      {"only 0 switches a flag off", {{u"settings.media_autoload.wifi.photos"_s, u"false"_s}}, defaults},
      {"0 switches photos off",
       {{u"settings.media_autoload.mobile.photos"_s, u"0"_s}},
       defaults.withRule(AutoloadNetwork::mobile, defaults.mobile.withPhotos(false))},
      {"off means no mobile videos, the same as no row",
       {{u"settings.media_autoload.mobile.video_max_bytes"_s, u"off"_s}},
       defaults},
      {"off switches Wi-Fi videos off",
       {{u"settings.media_autoload.wifi.video_max_bytes"_s, u"off"_s}},
       defaults.withRule(AutoloadNetwork::wifi, defaults.wifi.withVideoMaxBytes(std::nullopt))},
      {"abc is the default limit", {{u"settings.media_autoload.wifi.video_max_bytes"_s, u"abc"_s}}, defaults},
      {"a file limit",
       {{u"settings.media_autoload.wifi.files_max_bytes"_s, u"2048"_s}},
       defaults.withRule(AutoloadNetwork::wifi, defaults.wifi.withFilesMaxBytes(2048))},
      {"scopes",
       {{u"settings.media_autoload.scope.channels"_s, u"0"_s}},
       defaults.copyWith(std::nullopt, std::nullopt, std::nullopt, std::nullopt, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mediaAutoloadPolicyFromKvMap(c.rows), c.expected);
  }
  EXPECT_EQ(defaults.wifi, (NetworkAutoloadRule{true, true, 10 * MiB, std::nullopt}));
  EXPECT_EQ(defaults.mobile, (NetworkAutoloadRule{true, true, std::nullopt, std::nullopt}));
  EXPECT_EQ(mediaAutoloadKeys().size(), 11);
}

class MediaAutoloadControllerTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    kv_ = std::make_shared<KvDao>(db_, clock_);
    controller_ = std::make_shared<MediaAutoloadController>(kv_);
    runAsync([&]() { return kv_->getString(u"probe"_s); });  // the load is delivered before this read
  }
  QMap<QString, QString> rows() {
    const QStringList keys = mediaAutoloadKeys();
    return runAsync([&]() { return kv_->getMany(QSet<QString>(keys.begin(), keys.end())); });
  }

  std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<KvDao> kv_;
  std::shared_ptr<MediaAutoloadController> controller_;
};

TEST_F(MediaAutoloadControllerTest, DefaultsRemoveRowsAndOthersAreWritten) {
  runAsync([&]() { return controller_->setVideoMaxBytes(AutoloadNetwork::wifi, std::nullopt); });
  runAsync([&]() { return controller_->setVideoMaxBytes(AutoloadNetwork::mobile, std::nullopt); });
  runAsync([&]() { return controller_->setFilesMaxBytes(AutoloadNetwork::mobile, 4096); });
  runAsync([&]() { return controller_->setVoice(AutoloadNetwork::wifi, false); });
  runAsync([&]() { return controller_->setGroupChats(false); });
  EXPECT_EQ(rows(), (QMap<QString, QString>{{u"settings.media_autoload.wifi.video_max_bytes"_s, u"off"_s},
                                            {u"settings.media_autoload.mobile.files_max_bytes"_s, u"4096"_s},
                                            {u"settings.media_autoload.wifi.voice"_s, u"0"_s},
                                            {u"settings.media_autoload.scope.groups"_s, u"0"_s}}));
  EXPECT_EQ(controller_->state().wifi.videoMaxBytes, std::nullopt);
  EXPECT_FALSE(controller_->state().groupChats);

  runAsync([&]() { return controller_->setVideoMaxBytes(AutoloadNetwork::wifi, 10 * MiB); });
  runAsync([&]() { return controller_->setFilesMaxBytes(AutoloadNetwork::mobile, std::nullopt); });
  EXPECT_EQ(rows().size(), 2);
}

TEST_F(MediaAutoloadControllerTest, ResetRemovesEveryRowEvenDefaultValuedOnes) {
  runAsync([&]() { return kv_->setString(u"settings.media_autoload.wifi.photos"_s, u"1"_s); });
  runAsync([&]() { return controller_->setPhotos(AutoloadNetwork::mobile, false); });
  runAsync([&]() { return controller_->resetToDefaults(); });
  EXPECT_TRUE(rows().isEmpty());
  EXPECT_EQ(controller_->state(), MediaAutoloadPolicy{});
}

}  // namespace
}  // namespace halvoren
