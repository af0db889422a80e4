// ctest-label: realtime (the key-value table of the media settings lives on the database's worker thread)
// The storage overview, the device cache block and the media autoload screen against a scripted server and
// a real key-value table: what each workspace shows, where its rows and presets lead, the clean-up block's
// states, the option sheets and the autoload switches and chips.
#include "app/features/storage/presentation/device_cache_labels.h"
#include "app/features/storage/presentation/device_cache_section.h"
#include "app/features/storage/presentation/media_autoload_screen.h"
#include "app/features/storage/presentation/storage_overview_screen.h"
#include "app/features/storage/presentation/storage_overview_sections.h"

#include "app/core/api/api_providers.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/core/storage/media_cache/media_autoload_controller.h"
#include "app/core/storage/media_cache/media_cache_budget_controller.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_choice_pills.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/storage/application/media_cache_size_controller.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Json storageWorkspace(qint64 id, const char* name, qint64 limit, qint64 used, bool frozen, Json byType) {
  return Json{{"workspaceId", id},       {"workspaceName", name},     {"workspaceAvatarUrl", nullptr},
              {"poolLimitBytes", limit}, {"poolUsedBytes", used},     {"burstFrozen", frozen},
              {"myBytesUsed", 1536},     {"myNormBytes", 1073741824}, {"myBurstCapBytes", 2147483648},
              {"byType", byType}};
}

Json typeUsage(const char* group, qint64 bytes, qint64 count) {
  return Json{{"kindGroup", group}, {"bytesUsed", bytes}, {"filesCount", count}};
}

class StorageScreensTest : public testing::ScreenFixture {
 protected:
  ~StorageScreensTest() override {
    stop();
    if (db_) testing::settleDatabase(*db_);
  }
  void open(std::optional<QLocale> locale = std::nullopt, MediaCacheBreakdown cache = {}) {
    db_ = AppDatabase::atFile({.supportDirectory = [d = dir_.path()] { return d; }});
    auto kv = std::make_shared<KvDao>(db_, sharedClock());
    start({routerOverride(
               {"/settings/storage", "/settings/storage/files/:workspaceId", "/settings/storage/autoload"}),
           apiClientProvider.overrideWithValue(server_.client()),
           foundation::clockProvider.overrideWithValue(sharedClock()), kvDaoProvider.overrideWithValue(kv),
           mediaCacheSizeProvider.overrideWithValue(cache)},
          QSize(700, 1400), locale);
    testing::settleDatabase(*db_, clock_);
  }
  QString valueOf(const QString& rowKey) {
    auto* row = find<HalvorenFormRow>(rowKey);
    if (!row) return u"<no row>"_s;
    auto* label = qobject_cast<KitLabel*>(row->valueWidget());
    return label ? label->text() : u"<no value>"_s;
  }
  void settleAll() { testing::settleDatabase(*db_, clock_); }

  QTemporaryDir dir_;
  std::shared_ptr<AppDatabase> db_;
};

TEST_F(StorageScreensTest, TheOverviewShowsEachWorkspaceAndOpensItsFiles) {
  answer(u"GET /api/v1/user/storage"_s,
         ok({{"workspaces",
              Json::array(
                  {storageWorkspace(1, "Grace Church", 0, 500, false,
                                    Json::array({typeUsage("VIDEO", 1024, 1), typeUsage("IMAGE", 2048, 3),
                                                 typeUsage("VIDEO", 1024, 2), typeUsage("STICKER", 10, 1),
                                                 typeUsage("VOICE", 0, 2)})),
                   storageWorkspace(2, "Riverside", 1000, 4000, true, Json::array())})}}));
  answer(u"GET /api/v1/user/storage/files/summary"_s, ok({{"filesCount", 21}, {"totalBytes", 1610612736}}));
  open();
  place(new StorageScreen(*container_, window_.get()));
  settleAll();

  EXPECT_EQ(valueOf(u"storage-type-1-IMAGE"_s), u"2 KB \u00B7 3"_s);
  EXPECT_EQ(valueOf(u"storage-type-1-VIDEO"_s), u"2 KB \u00B7 3"_s) << "two entries of one kind are summed";
  EXPECT_EQ(valueOf(u"storage-type-1-VOICE"_s), u"0 B \u00B7 2"_s) << "files without bytes keep their row";
  EXPECT_FALSE(find<HalvorenFormRow>(u"storage-type-1-FILE"_s));
  ASSERT_TRUE(find<HalvorenFormRow>(u"storage-type-1-other"_s));
  EXPECT_FALSE(find<HalvorenFormRow>(u"storage-type-1-other"_s)->hasOnTap()) << "Other opens nothing";

  QList<double> shares;
  for (auto* bar : window_->findChildren<StorageUsageBar*>()) shares.append(bar->share());
  EXPECT_EQ(shares, (QList<double>{0.0, 1.0})) << "no limit: empty; over the limit: full";
  EXPECT_FALSE(find(u"storage-workspace-1"_s)->findChild<QWidget*>(u"storage-burst-frozen"_s));
  EXPECT_TRUE(find(u"storage-workspace-2"_s)->findChild<QWidget*>(u"storage-burst-frozen"_s));

  auto* subtitle = find(u"storage-preset-largeVideos"_s)->findChild<KitLabel*>(u"storage-preset-subtitle"_s);
  ASSERT_TRUE(subtitle);
  EXPECT_EQ(subtitle->text(), u"\u2248 1.5 GB, 21 files"_s);

  struct Case {
    QString key;
    QString location;
  };
  const Case cases[] = {
      {u"storage-preset-largeVideos"_s,
       u"/settings/storage/files/1?kind=VIDEO&minSizeBytes=20971520&preselect=1"_s},
      {u"storage-preset-olderThanYear"_s, u"/settings/storage/files/1?olderThanDays=365&preselect=1"_s},
      {u"storage-type-1-VIDEO"_s, u"/settings/storage/files/1?kind=VIDEO"_s},
      {u"storage-pool-1"_s, u"/settings/storage/files/1"_s},
  };
  for (const Case& c : cases) {
    find<HalvorenFormRow>(c.key)->tap();
    settle();
    EXPECT_EQ(topLocation(), c.location) << c.key.toStdString();
    router_->pop();
    settle();
  }
}

TEST_F(StorageScreensTest, TheCleanUpBlockFollowsItsSummaries) {
  answer(u"GET /api/v1/user/storage"_s,
         ok({{"workspaces",
              Json::array({storageWorkspace(1, "Grace Church", 1000, 10, false, Json::array())})}}));
  answer(u"GET /api/v1/user/storage/files/summary"_s, ok({{"filesCount", 0}, {"totalBytes", 0}}));
  open();
  place(new StorageScreen(*container_, window_.get()));
  settleAll();
  EXPECT_FALSE(shown(u"storage-cleanup-1"_s)) << "no preset has files: no block";
  EXPECT_EQ(hitsOf(u"GET /api/v1/user/storage/files/summary"_s), 4);

  server_.delay = 5s;
  container_->invalidate(storageCleanupPresetSummaryProvider);
  settle();
  EXPECT_TRUE(shown(u"storage-cleanup-1"_s)) << "while loading: the header and the caption";
  EXPECT_FALSE(shown(u"storage-presets-card"_s));

  answer(u"GET /api/v1/user/storage/files/summary"_s, refusal(500, "INTERNAL.ERROR"));
  clock_.advance(5s);
  settleAll();
  EXPECT_FALSE(shown(u"storage-cleanup-1"_s)) << "failed summaries give no row and no message";
}

TEST_F(StorageScreensTest, F5LoadsTheFiguresAndThePresetCountsAgain) {
  const auto overview = [](qint64 used) {
    return ok({{"workspaces",
                Json::array({storageWorkspace(1, "Grace Church", 1000, used, false, Json::array())})}});
  };
  answer(u"GET /api/v1/user/storage"_s, overview(100));
  answer(u"GET /api/v1/user/storage/files/summary"_s, ok({{"filesCount", 21}, {"totalBytes", 1610612736}}));
  open();
  auto* screen = place(new StorageScreen(*container_, window_.get()));
  settleAll();
  const auto presetSubtitle = [&] {
    QWidget* row = find(u"storage-preset-largeVideos"_s);
    auto* label = row ? row->findChild<KitLabel*>(u"storage-preset-subtitle"_s) : nullptr;
    return label ? label->text() : u"<no row>"_s;
  };
  const auto shares = [&] {
    QList<double> out;
    for (auto* bar : window_->findChildren<StorageUsageBar*>()) {
      if (bar->isVisibleTo(window_.get())) out.append(bar->share());
    }
    return out;
  };
  ASSERT_EQ(presetSubtitle(), u"\u2248 1.5 GB, 21 files"_s);
  ASSERT_EQ(shares(), (QList<double>{0.1}));

  answer(u"GET /api/v1/user/storage"_s, overview(500));
  answer(u"GET /api/v1/user/storage/files/summary"_s, ok({{"filesCount", 2}, {"totalBytes", 2048}}));
  screen->setFocus();
  QTest::keyClick(screen, Qt::Key_F5);
  settleAll();
  EXPECT_EQ(hitsOf(u"GET /api/v1/user/storage"_s), 2);
  EXPECT_EQ(hitsOf(u"GET /api/v1/user/storage/files/summary"_s), 8) << "each preset counts again";
  EXPECT_EQ(presetSubtitle(), u"\u2248 2 KB, 2 files"_s);
  EXPECT_EQ(shares(), (QList<double>{0.5}));
}

TEST_F(StorageScreensTest, AFailedOverviewOffersARetryAndKeepsTheDeviceBlock) {
  answer(u"GET /api/v1/user/storage"_s, refusal(503, "SERVICE.UNAVAILABLE"));
  open(std::nullopt, MediaCacheBreakdown{0, 0, 0, 0, 2048});
  place(new StorageScreen(*container_, window_.get()));
  settleAll();
  ASSERT_TRUE(shown(u"storage-retry"_s));
  EXPECT_EQ(valueOf(u"media-cache-size"_s), u"2 KB"_s);
  EXPECT_EQ(find<KitLabel>(u"media-cache-size-parts"_s)->text(), u"Avatars 2 KB"_s);

  answer(u"GET /api/v1/user/storage"_s, ok({{"workspaces", Json::array()}}));
  click(u"storage-retry"_s);
  settleAll();
  EXPECT_EQ(hitsOf(u"GET /api/v1/user/storage"_s), 2);
  EXPECT_TRUE(shown(u"storage-no-workspaces"_s));
}

// Each figure of the overview is said with what it is, in English and in Russian: a kind's size and count
// with the kind and the word the count counts, the device cache's total as the cache's size before what it
// holds, never a bare number after a name.
TEST_F(StorageScreensTest, EachFigureIsSaidWithWhatItIs) {
  struct Case {
    const char* language;
    QString photos, other, cache;
  };
  const Case cases[] = {
      {"en", u"Photos: 2 KB \u00B7 3 files"_s, u"Other: 10 B \u00B7 1 file"_s,
       u"Media cache: 3 KB, of which Photos 2 KB \u00B7 Video 1 KB"_s},
      {"ru", u"Фото: 2 КБ \u00B7 3 файла"_s, u"Прочее: 10 Б \u00B7 1 файл"_s,
       u"Кеш медиа: 3 КБ, из них Фото 2 КБ \u00B7 Видео 1 КБ"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    answer(u"GET /api/v1/user/storage"_s,
           ok({{"workspaces", Json::array({storageWorkspace(1, "Grace Church", 0, 500, false,
                                                            Json::array({typeUsage("IMAGE", 2048, 3),
                                                                         typeUsage("STICKER", 10, 1)}))})}}));
    answer(u"GET /api/v1/user/storage/files/summary"_s, ok({{"filesCount", 0}, {"totalBytes", 0}}));
    open(QLocale(QString::fromLatin1(c.language)), MediaCacheBreakdown{2048, 1024, 0, 0, 0});
    place(new StorageScreen(*container_, window_.get()));
    settleAll();
    const auto heard = [this](const QString& key) {
      QWidget* row = find(key);
      QAccessibleInterface* node = row ? QAccessible::queryAccessibleInterface(row) : nullptr;
      return node ? node->text(QAccessible::Name) : u"<no row>"_s;
    };
    EXPECT_EQ(heard(u"storage-type-1-IMAGE"_s), c.photos);
    EXPECT_EQ(heard(u"storage-type-1-other"_s), c.other);
    EXPECT_EQ(heard(u"media-cache-size"_s), c.cache);
  }
}

TEST_F(StorageScreensTest, TheDeviceCacheRowsNameTheBudgetAndTheSheetsSetIt) {
  struct Case {
    const char* language;
    QString ttl, maxBytes, video, emptyTotal;
  };
  // English last: the sheets below are read in English.
  for (const Case& c : {Case{"ru", u"30 дней"_s, u"1 ГБ"_s, u"30 МБ"_s, u"0 Б"_s},
                        Case{"en", u"30 days"_s, u"1 GB"_s, u"30 MB"_s, u"0 B"_s}}) {
    open(QLocale(QString::fromLatin1(c.language)));
    place(new DeviceCacheSection(*container_, window_.get()));
    settleAll();
    EXPECT_EQ(valueOf(u"media-cache-ttl-row"_s), c.ttl) << c.language;
    EXPECT_EQ(valueOf(u"media-cache-max-bytes-row"_s), c.maxBytes) << c.language;
    EXPECT_EQ(valueOf(u"video-cache-max-bytes-row"_s), c.video) << c.language;
    EXPECT_EQ(valueOf(u"media-cache-size"_s), c.emptyTotal) << c.language;
    EXPECT_FALSE(shown(u"media-cache-size-parts"_s)) << "an empty cache has no caption line";
    EXPECT_FALSE(shown(u"media-cache-system-caption"_s));
  }

  // Each sheet checks the row of the current value, and a reader hears its options as a choice with that
  // one checked.
  const std::pair<QString, QString> sheets[] = {
      {u"media-cache-ttl-row"_s, u"media-cache-ttl-2"_s},
      {u"media-cache-max-bytes-row"_s, u"media-cache-max-bytes-1"_s},
      {u"video-cache-max-bytes-row"_s, u"video-cache-max-bytes-1"_s}};
  for (const auto& [row, checked] : sheets) {
    click(row);
    ASSERT_TRUE(modalOpen()) << row.toStdString();
    auto* option = find<HalvorenFormRow>(checked);
    ASSERT_TRUE(option) << checked.toStdString();
    EXPECT_TRUE(option->valueWidget()) << checked.toStdString() << " is checked";
    const QStringList heard = testing::readChoices(window_.get()).filter(checked.section(u'-', 0, -2) + u'-');
    EXPECT_TRUE(heard.contains(checked + u" (checked)"_s)) << heard.join(u", "_s).toStdString();
    EXPECT_EQ(heard.filter(u"(checked)"_s).size(), 1) << heard.join(u", "_s).toStdString();
    dismissModal();
  }

  click(u"media-cache-ttl-row"_s);
  click(u"media-cache-ttl-3"_s);
  settleAll();
  EXPECT_EQ(container_->read(mediaCacheBudgetControllerProvider).ttl, std::nullopt);
  EXPECT_EQ(valueOf(u"media-cache-ttl-row"_s), u"Always"_s);
  EXPECT_TRUE(shown(u"media-cache-system-caption"_s)) << "keeping always lets the system free space";

  click(u"media-cache-ttl-row"_s);
  click(u"media-cache-ttl-0"_s);
  settleAll();
  EXPECT_EQ(valueOf(u"media-cache-ttl-row"_s), u"3 days"_s);
  EXPECT_FALSE(shown(u"media-cache-system-caption"_s));

  click(u"video-cache-max-bytes-row"_s);
  click(u"video-cache-max-bytes-4"_s);
  settleAll();
  EXPECT_EQ(container_->read(mediaCacheBudgetControllerProvider).videoMaxBytes, std::nullopt);
  EXPECT_EQ(valueOf(u"video-cache-max-bytes-row"_s), u"Off"_s);

  // A stored value that is not offered is still named, and no option is checked.
  foundation::spawn(container_->read(mediaCacheBudgetControllerProvider.notifier())
                        ->setTtl(std::chrono::seconds(14 * 86400)),
                    u"[Test]"_s);
  settleAll();
  EXPECT_EQ(valueOf(u"media-cache-ttl-row"_s), u"14 days"_s);
  click(u"media-cache-ttl-row"_s);
  for (int i = 0; i < 4; ++i)
    EXPECT_FALSE(find<HalvorenFormRow>(u"media-cache-ttl-"_s + QString::number(i))->valueWidget()) << i;
  dismissModal();
}

TEST_F(StorageScreensTest, AutoloadSwitchesAndChipsSetThePolicy) {
  open();
  place(new StorageAutoloadScreen(*container_, window_.get()));
  settleAll();
  const auto policy = [&] { return container_->read(mediaAutoloadControllerProvider); };
  EXPECT_TRUE(find<HalvorenChoicePills>(u"autoload-wifi-video-limit"_s)->isSelected(u"10485760"_s));
  EXPECT_FALSE(shown(u"autoload-mobile-video-limit"_s));

  click(u"autoload-mobile-video-switch"_s);
  settleAll();
  EXPECT_EQ(policy().mobile.videoMaxBytes, 3145728);
  ASSERT_TRUE(shown(u"autoload-mobile-video-limit"_s));
  EXPECT_TRUE(find<HalvorenChoicePills>(u"autoload-mobile-video-limit"_s)->isSelected(u"3145728"_s));
  click(u"autoload-mobile-video-limit-31457280"_s);
  settleAll();
  EXPECT_EQ(policy().mobile.videoMaxBytes, 31457280);
  EXPECT_TRUE(find<HalvorenChoicePills>(u"autoload-mobile-video-limit"_s)->isSelected(u"31457280"_s));

  click(u"autoload-wifi-files"_s);  // the row itself toggles its switch
  settleAll();
  EXPECT_EQ(policy().wifi.filesMaxBytes, 1048576);
  click(u"autoload-wifi-files-limit-20971520"_s);
  settleAll();
  click(u"autoload-wifi-files-switch"_s);
  settleAll();
  EXPECT_EQ(policy().wifi.filesMaxBytes, std::nullopt);
  EXPECT_FALSE(shown(u"autoload-wifi-files-limit"_s));
  click(u"autoload-wifi-files-switch"_s);
  settleAll();
  EXPECT_EQ(policy().wifi.filesMaxBytes, 1048576) << "on again starts at 1 MB, not the previous limit";

  click(u"autoload-chats-channels-switch"_s);
  settleAll();
  EXPECT_FALSE(policy().channelChats);

  click(u"autoload-reset"_s);
  settleAll();
  EXPECT_EQ(policy(), MediaAutoloadPolicy{});
  EXPECT_TRUE(find<HalvorenChoicePills>(u"autoload-wifi-video-limit"_s)->isSelected(u"10485760"_s));
  EXPECT_FALSE(shown(u"autoload-mobile-video-limit"_s));
}

// Each change rebuilds the page; the keyboard stays on the switch the member pressed, as does the place the
// page was scrolled to, rather than going to the window's first control.
TEST_F(StorageScreensTest, SpaceOnAnAutoloadSwitchKeepsTheKeyboardOnItAndThePageWhereItWas) {
  open();
  window_->resize(420, 500);
  place(new StorageAutoloadScreen(*container_, window_.get()));
  settleAll();
  QApplication::setActiveWindow(window_.get());
  for (const QString& key : {u"autoload-wifi-voice-switch"_s, u"autoload-chats-groups-switch"_s}) {
    SCOPED_TRACE(key.toStdString());
    auto* toggle = find<QWidget>(key);
    ASSERT_NE(toggle, nullptr);
    toggle->setFocus(Qt::TabFocusReason);
    auto* area = toggle->parentWidget();
    while (area && !qobject_cast<QScrollArea*>(area)) area = area->parentWidget();
    ASSERT_NE(area, nullptr);
    static_cast<QScrollArea*>(area)->ensureWidgetVisible(toggle);
    const int scrolled = static_cast<QScrollArea*>(area)->verticalScrollBar()->value();
    const MediaAutoloadPolicy before = container_->read(mediaAutoloadControllerProvider);
    QTest::keyClick(toggle, Qt::Key_Space);
    settleAll();
    EXPECT_FALSE(container_->read(mediaAutoloadControllerProvider) == before) << "Space changed nothing";
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "the keyboard went nowhere";
    EXPECT_EQ(focused->objectName(), key);
    QScrollArea* now = nullptr;
    for (QWidget* w = focused; w && !now; w = w->parentWidget()) now = qobject_cast<QScrollArea*>(w);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->verticalScrollBar()->value(), scrolled);
  }
}

TEST(StorageTextsTest, LabelsAndWordsFollowTheLanguage) {
  const AppLocalizations& en = lookupAppLocalizations(u"en"_s);
  const AppLocalizations& ru = lookupAppLocalizations(u"ru"_s);
  const std::pair<qint64, QString> words[] = {
      {1, u"\u2248 1 KB, 1 file"_s}, {2, u"\u2248 1 KB, 2 files"_s}, {1234, u"\u2248 1 KB, 1,234 files"_s}};
  for (const auto& [count, text] : words) EXPECT_EQ(storagePresetSubtitle({count, 1024}, en), text) << count;
  const std::pair<qint64, QString> ruWords[] = {
      {21, u"\u2248 1 КБ, 21 файл"_s}, {22, u"\u2248 1 КБ, 22 файла"_s}, {25, u"\u2248 1 КБ, 25 файлов"_s}};
  for (const auto& [count, text] : ruWords)
    EXPECT_EQ(storagePresetSubtitle({count, 1024}, ru), text) << count;

  EXPECT_EQ(mediaCacheTtlLabel(std::chrono::seconds(86400), en), u"1 day"_s);
  EXPECT_EQ(mediaCacheTtlLabel(std::chrono::seconds(3 * 86400), ru), u"3 дня"_s);
  EXPECT_EQ(mediaCacheTtlLabel(std::chrono::seconds(21 * 86400), ru), u"21 день"_s);
  EXPECT_EQ(mediaCacheTtlLabel(std::nullopt, ru), u"Всегда"_s);
  EXPECT_EQ(mediaCacheMaxBytesLabel(std::nullopt, en), u"No limit"_s);
  EXPECT_EQ(mediaCacheMaxBytesLabel(524288000, en), u"500 MB"_s);
  EXPECT_EQ(videoCacheMaxBytesLabel(std::nullopt, ru), u"Выкл."_s);
  EXPECT_EQ(mediaCacheOptionIndex(mediaCacheTtlOptions(), MediaCacheTtl(std::chrono::seconds(14 * 86400))),
            std::nullopt);
  EXPECT_EQ(autoloadLimitLabel(104857600, ru), u"100 МБ"_s);
  EXPECT_EQ(autoloadLimitLabel(3145728, en), u"3 MB"_s);
  EXPECT_EQ(mediaCacheBreakdownLine({100, 0, 2048, 0, 1024}, en),
            u"Photos 100 B \u00B7 Voice 2 KB \u00B7 Avatars 1 KB"_s);
}

}  // namespace
}  // namespace halvoren
