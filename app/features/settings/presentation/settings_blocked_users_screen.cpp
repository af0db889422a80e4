#include "app/features/settings/presentation/settings_blocked_users_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/feedback_kind.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/settings/application/blocked_users_list_controller.h"
#include "app/features/settings/presentation/settings_section_back.h"
#include "app/l10n/settings_privacy_strings.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kBlockedUsersArea = u"[BlockedUsers]"_s;
constexpr int kBlockedUsersColumnWidth = 640;
constexpr int kBlockedRowHeight = 68;
constexpr double kBlockedAvatarSize = 40;

// Waits for one unblock; a failure shows its toast only while the row is still there to show it from.
QCoro::Task<> runUnblock(std::shared_ptr<BlockedUsersListController> controller, qint64 userId,
                         QPointer<QWidget> row, QString failedText) {
  bool failed = false;
  try {
    co_await controller->unblock(userId);
  } catch (const std::exception& e) {
    foundation::debugPrint(kBlockedUsersArea + u" unblock failed: "_s + QString::fromUtf8(e.what()));
    failed = true;
  }
  if (failed && row) showAppToast(row, failedText, {.kind = FeedbackKind::error});
}

}  // namespace

QString blockedUserDisplayName(const api::BlockedUserResponse& user, const QString& deletedAccount) {
  QStringList parts;
  if (user.firstName) parts.append(*user.firstName);
  if (user.lastName) parts.append(*user.lastName);
  const QString name = parts.join(u' ').trimmed();
  if (!name.isEmpty()) return name;
  if (user.username) return u"@"_s + *user.username;
  return deletedAccount;
}

SettingsBlockedUsersScreen::SettingsBlockedUsersScreen(foundation::ProviderContainer& container,
                                                       std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), scope_(container, this), onClose_(std::move(onClose)) {
  setObjectName(u"settings-blocked-users-screen"_s);
  QPointer<SettingsBlockedUsersScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(SettingsPrivacyStrings::of(this).blockedUsersTitle());
  bar->topBar()->setOnBack(settingsSectionBack(this, scope_.container(), onClose_, kBlockedUsersArea));
  body_ = new RebuiltScrollPage(
      {.maxWidth = kBlockedUsersColumnWidth, .margins = {0, 8, 0, 24}, .spacing = 0}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body_, 1);
  scope_.watch(blockedUsersListControllerProvider, [self](const auto&) {
    if (self) self->render();
  });
  render();
}

void SettingsBlockedUsersScreen::render() {
  const auto value = scope_.read(blockedUsersListControllerProvider);
  const QList<api::BlockedUserResponse>* users = value.valueOrNull();
  if (value.hasError() && !value.isLoading()) {
    shownIds_.clear();
    rows_.clear();
    const ScrollPage page = body_->begin(true);
    buildCentred(page.layout, true);
    body_->end();
    return;
  }
  if (!users) {
    shownIds_.clear();
    rows_.clear();
    const ScrollPage page = body_->begin(true);
    auto* spinner = new Spinner(page.column);
    spinner->setObjectName(u"settings-blocked-users-loading"_s);
    spinner->setFixedSize(28, 28);
    page.layout->addWidget(spinner, 0, Qt::AlignHCenter);
    body_->end();
    return;
  }
  QList<qint64> ids;
  for (const auto& user : *users) ids.append(user.userId);
  // Rows only went away: take them off and keep the rest where they are.
  if (!ids.isEmpty() && !shownIds_.isEmpty()) {
    QList<qint64> kept = shownIds_;
    kept.removeIf([&](qint64 id) { return !ids.contains(id); });
    if (kept == ids) {
      for (qint64 id : shownIds_) {
        if (ids.contains(id)) continue;
        if (QWidget* gone = rows_.take(id)) {
          gone->hide();
          gone->deleteLater();
        }
      }
      shownIds_ = ids;
      return;
    }
  }
  shownIds_.clear();
  rows_.clear();
  if (users->isEmpty()) {
    const ScrollPage page = body_->begin(true);
    buildCentred(page.layout, false);
    body_->end();
    return;
  }
  const ScrollPage page = body_->begin(false);
  buildList(page.layout, *users);
  body_->end();
}

void SettingsBlockedUsersScreen::buildList(QVBoxLayout* column,
                                           const QList<api::BlockedUserResponse>& users) {
  QWidget* parent = column->parentWidget();
  for (const auto& user : users) {
    QWidget* line = row(user, parent);
    column->addWidget(line);
    rows_.insert(user.userId, line);
    shownIds_.append(user.userId);
  }
  column->addStretch(1);
}

QWidget* SettingsBlockedUsersScreen::row(const api::BlockedUserResponse& user, QWidget* parent) {
  const SettingsPrivacyStrings s = SettingsPrivacyStrings::of(this);
  const QString key = u"blocked-user-"_s + QString::number(user.userId);
  const QString name = blockedUserDisplayName(user, s.blockedUsersDeletedAccount());
  auto* line = new QWidget(parent);
  line->setObjectName(key);
  line->setFixedHeight(kBlockedRowHeight);
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(16, 0, 16, 0);
  layout->setSpacing(12);
  auto* avatar =
      new HalvorenAvatar(name, static_cast<qint64>(::qHash(user.userId)), kBlockedAvatarSize, line);
  avatar->setThumbSize(HalvorenAvatar::kLowResThumbSize);
  avatar->setAvatarUrl(user.avatarUrl);
  layout->addWidget(avatar, 0, Qt::AlignVCenter);
  auto* texts = new QWidget(line);
  auto* textLayout = new QVBoxLayout(texts);
  textLayout->setContentsMargins(0, 0, 0, 0);
  textLayout->setSpacing(2);
  auto* title = new KitLabel(
      name, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, texts);
  title->setObjectName(key + u"-name"_s);
  title->setMaxLines(1);
  textLayout->addWidget(title);
  if (user.username) {
    auto* handle = new KitLabel(
        u"@"_s + *user.username, TextStyles::callout,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, texts);
    handle->setObjectName(key + u"-username"_s);
    handle->setMaxLines(1);
    textLayout->addWidget(handle);
  }
  layout->addWidget(texts, 1, Qt::AlignVCenter);
  auto* unblock = new KitTextButton(line);
  unblock->setObjectName(key + u"-unblock"_s);
  unblock->setText(s.blockedUsersUnblock());
  unblock->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  QPointer<SettingsBlockedUsersScreen> self(this);
  QPointer<QWidget> rowHandle(line);
  const qint64 userId = user.userId;
  unblock->setOnTap([self, rowHandle, userId] {
    if (self && rowHandle) self->unblock(rowHandle, userId);
  });
  layout->addWidget(unblock, 0, Qt::AlignVCenter);
  return line;
}

void SettingsBlockedUsersScreen::buildCentred(QVBoxLayout* column, bool failed) {
  const SettingsPrivacyStrings s = SettingsPrivacyStrings::of(this);
  auto* box = new QWidget(column->parentWidget());
  box->setObjectName(failed ? u"settings-blocked-users-error"_s : u"settings-blocked-users-empty"_s);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(12);
  auto* text = new KitLabel(
      failed ? s.blockedUsersLoadFailed() : s.blockedUsersEmpty(), TextStyles::body,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, box);
  text->setAlignment(Qt::AlignHCenter);
  text->setMaxLines(0);
  layout->addWidget(text);
  if (failed) {
    auto* retry = new KitTextButton(box);
    retry->setObjectName(u"settings-blocked-users-retry"_s);
    retry->setText(s.blockedUsersRetry());
    retry->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
    QPointer<SettingsBlockedUsersScreen> self(this);
    retry->setOnTap([self] {
      if (self) self->scope_.container().invalidate(blockedUsersListControllerProvider);
    });
    layout->addWidget(retry, 0, Qt::AlignHCenter);
  }
  column->addWidget(box);
}

void SettingsBlockedUsersScreen::unblock(QWidget* row, qint64 userId) {
  foundation::spawn(runUnblock(scope_.read(blockedUsersListControllerProvider.notifier()), userId, row,
                               SettingsPrivacyStrings::of(this).blockedUsersUnblockFailed()),
                    kBlockedUsersArea);
}

}  // namespace halvoren
