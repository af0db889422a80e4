#include "app/features/storage/presentation/media_autoload_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/storage/media_cache/media_autoload_controller.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_choice_pills.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/l10n/storage_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kAutoloadArea = u"[MediaAutoload]"_s;
constexpr int kAutoloadColumnWidth = 600;
constexpr qint64 kAutoloadMiB = 1024 * 1024;

QString autoloadNetworkName(AutoloadNetwork network) {
  return network == AutoloadNetwork::wifi ? u"wifi"_s : u"mobile"_s;
}

KitLabel* autoloadHeader(const QString& text, QWidget* parent) {
  auto* label = new KitLabel(
      text, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  label->setContentsMargins(16, 0, 16, 8);
  return label;
}

// A row whose switch, or the row itself, flips `on` through `set`.
HalvorenFormRow* autoloadSwitchRow(const QString& key, const QString& title, bool on,
                                   std::function<void(bool)> set) {
  auto* row = new HalvorenFormRow(title);
  row->setObjectName(key);
  auto* toggle = new HalvorenSwitch(row);
  toggle->setObjectName(key + u"-switch"_s);
  toggle->setOn(on);
  toggle->setOnChanged(set);
  row->setValueWidget(toggle);
  row->setOnTap([set, on] { set(!on); });
  return row;
}

// The chips of the limits; none highlighted when the stored limit is not one of them.
QWidget* autoloadLimitChips(const QString& key, const QList<qint64>& limits, qint64 current,
                            const StorageStrings& texts, std::function<void(qint64)> set) {
  QList<ChoicePill> pills;
  for (qint64 limit : limits)
    pills.append(
        {QString::number(limit), autoloadLimitLabel(limit, texts), key + u"-"_s + QString::number(limit)});
  auto* box = new QWidget;
  auto* inset = new QVBoxLayout(box);
  inset->setContentsMargins(16, 4, 16, 12);
  auto* chips = new HalvorenChoicePills(pills, box);
  chips->setObjectName(key);
  std::optional<QString> selected;
  if (limits.contains(current)) selected = QString::number(current);
  chips->setSingleChoice(selected, [set](const QString& value) { set(value.toLongLong()); });
  inset->addWidget(chips);
  return box;
}

}  // namespace

const QList<qint64>& autoloadVideoLimits() {
  static const QList<qint64> limits = {3 * kAutoloadMiB, 10 * kAutoloadMiB, 30 * kAutoloadMiB,
                                       100 * kAutoloadMiB};
  return limits;
}

const QList<qint64>& autoloadFileLimits() {
  static const QList<qint64> limits = {1 * kAutoloadMiB, 5 * kAutoloadMiB, 20 * kAutoloadMiB,
                                       50 * kAutoloadMiB};
  return limits;
}

QString autoloadLimitLabel(qint64 bytes, const StorageStrings& texts) {
  return StorageStrings(texts).storageAutoloadLimitChip(bytes / kAutoloadMiB);
}

StorageAutoloadScreen::StorageAutoloadScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"storage-autoload-screen"_s);
  QPointer<StorageAutoloadScreen> self(this);
  foundation::ProviderContainer* c = &container;
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(StorageStrings::of(this).storageAutoloadTitle());
  bar->topBar()->setOnBack([self, c] {
    if (self) foundation::spawn(BackNavigation::popOrGo(*c, self, u"/settings/storage"_s), kAutoloadArea);
  });
  body_ = new RebuiltScrollPage({.maxWidth = kAutoloadColumnWidth, .margins = {16, 24, 16, 24}, .spacing = 0},
                                this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body_, 1);
  scope_.watch(mediaAutoloadControllerProvider, [self](const MediaAutoloadPolicy& policy) {
    if (!self) return;
    // A tap's handler may be what changed the policy: its widget goes on a later turn.
    QMetaObject::invokeMethod(
        self,
        [self, policy] {
          if (self) self->render(policy);
        },
        Qt::QueuedConnection);
  });
  render(container.read(mediaAutoloadControllerProvider));
}

QWidget* StorageAutoloadScreen::networkSection(const MediaAutoloadPolicy& policy, AutoloadNetwork network,
                                               QWidget* parent) {
  const StorageStrings texts = StorageStrings::of(this);
  const StorageStrings s(texts);
  const NetworkAutoloadRule& rule = policy.rule(network);
  const QString prefix = u"autoload-"_s + autoloadNetworkName(network);
  foundation::ProviderContainer* c = &scope_.container();
  auto controller = [c] { return c->read(mediaAutoloadControllerProvider.notifier()); };

  auto* section = new QWidget(parent);
  auto* layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(autoloadHeader(
      network == AutoloadNetwork::wifi ? s.storageAutoloadWifi() : s.storageAutoloadMobile(), section));
  QList<QWidget*> rows;
  rows.append(autoloadSwitchRow(prefix + u"-photos"_s, s.storageAutoloadPhotos(), rule.photos,
                                [controller, network](bool on) {
                                  foundation::spawn(controller()->setPhotos(network, on), kAutoloadArea);
                                }));
  rows.append(autoloadSwitchRow(prefix + u"-voice"_s, s.storageAutoloadVoice(), rule.voice,
                                [controller, network](bool on) {
                                  foundation::spawn(controller()->setVoice(network, on), kAutoloadArea);
                                }));
  rows.append(
      autoloadSwitchRow(prefix + u"-video"_s, s.storageAutoloadVideo(), rule.videoMaxBytes.has_value(),
                        [controller, network](bool on) {
                          const std::optional<qint64> limit =
                              on ? std::optional<qint64>(autoloadVideoLimits().first()) : std::nullopt;
                          foundation::spawn(controller()->setVideoMaxBytes(network, limit), kAutoloadArea);
                        }));
  if (rule.videoMaxBytes) {
    rows.append(autoloadLimitChips(prefix + u"-video-limit"_s, autoloadVideoLimits(), *rule.videoMaxBytes,
                                   texts, [controller, network](qint64 limit) {
                                     foundation::spawn(controller()->setVideoMaxBytes(network, limit),
                                                       kAutoloadArea);
                                   }));
  }
  rows.append(autoloadSwitchRow(prefix + u"-files"_s, s.storageAutoloadFiles(),
                                rule.filesMaxBytes.has_value(), [controller, network](bool on) {
                                  const std::optional<qint64> limit =
                                      on ? std::optional<qint64>(autoloadFileLimits().first()) : std::nullopt;
                                  foundation::spawn(controller()->setFilesMaxBytes(network, limit),
                                                    kAutoloadArea);
                                }));
  if (rule.filesMaxBytes) {
    rows.append(autoloadLimitChips(prefix + u"-files-limit"_s, autoloadFileLimits(), *rule.filesMaxBytes,
                                   texts, [controller, network](qint64 limit) {
                                     foundation::spawn(controller()->setFilesMaxBytes(network, limit),
                                                       kAutoloadArea);
                                   }));
  }
  auto* card = new HalvorenFormCard(rows, section);
  card->setObjectName(prefix + u"-card"_s);
  card->setCornerRadius(26);
  layout->addWidget(card);
  return section;
}

void StorageAutoloadScreen::render(const MediaAutoloadPolicy& policy) {
  const ScrollPage page = body_->begin(false);
  QWidget* column = page.column;
  QVBoxLayout* layout = page.layout;
  const StorageStrings s = StorageStrings::of(this);
  foundation::ProviderContainer* c = &scope_.container();
  auto controller = [c] { return c->read(mediaAutoloadControllerProvider.notifier()); };
  layout->addWidget(networkSection(policy, AutoloadNetwork::wifi, column));
  layout->addSpacing(24);
  layout->addWidget(networkSection(policy, AutoloadNetwork::mobile, column));
  layout->addSpacing(24);

  layout->addWidget(autoloadHeader(s.storageAutoloadChats(), column));
  auto* chats = new HalvorenFormCard(
      {autoloadSwitchRow(
           u"autoload-chats-personal"_s, s.storageAutoloadPersonal(), policy.personalChats,
           [controller](bool on) { foundation::spawn(controller()->setPersonalChats(on), kAutoloadArea); }),
       autoloadSwitchRow(
           u"autoload-chats-groups"_s, s.storageAutoloadGroups(), policy.groupChats,
           [controller](bool on) { foundation::spawn(controller()->setGroupChats(on), kAutoloadArea); }),
       autoloadSwitchRow(
           u"autoload-chats-channels"_s, s.storageAutoloadChannels(), policy.channelChats,
           [controller](bool on) { foundation::spawn(controller()->setChannelChats(on), kAutoloadArea); })},
      column);
  chats->setCornerRadius(26);
  layout->addWidget(chats);
  layout->addSpacing(24);

  auto* reset = new HalvorenFormRow(s.storageAutoloadReset());
  reset->setObjectName(u"autoload-reset"_s);
  reset->setOnTap([controller] { foundation::spawn(controller()->resetToDefaults(), kAutoloadArea); });
  auto* resetCard = new HalvorenFormCard({reset}, column);
  resetCard->setCornerRadius(26);
  layout->addWidget(resetCard);
  layout->addStretch(1);
  body_->end();
}

}  // namespace halvoren
