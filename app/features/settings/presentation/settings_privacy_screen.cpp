#include "app/features/settings/presentation/settings_privacy_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/feedback_kind.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/settings/application/user_privacy_controller.h"
#include "app/features/settings/presentation/privacy_glyph_view.h"
#include "app/features/settings/presentation/settings_section_back.h"
#include "app/l10n/settings_privacy_strings.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kPrivacyArea = u"[Privacy]"_s;
constexpr int kPrivacyColumnWidth = 640;
constexpr int kPrivacyErrorButtonWidth = 220;

QString presenceKey(PresenceVisibility visibility) {
  switch (visibility) {
    case PresenceVisibility::all:
      return u"all"_s;
    case PresenceVisibility::contacts:
      return u"contacts"_s;
    case PresenceVisibility::nobody:
      return u"nobody"_s;
  }
  return {};
}

QString presenceLabel(PresenceVisibility visibility, const SettingsPrivacyStrings& s) {
  switch (visibility) {
    case PresenceVisibility::all:
      return s.privacyPresenceAll();
    case PresenceVisibility::contacts:
      return s.privacyPresenceContacts();
    case PresenceVisibility::nobody:
      return s.privacyPresenceNobody();
  }
  return {};
}

KitLabel* privacySectionHeader(const QString& text, QWidget* parent) {
  auto* label = new KitLabel(
      text, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  label->setContentsMargins(16, 0, 16, 0);
  return label;
}

KitLabel* privacyCaption(const QString& text, QWidget* parent) {
  auto* label = new KitLabel(
      text, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  label->setMaxLines(0);
  label->setContentsMargins(16, 0, 16, 0);
  return label;
}

// Runs one change; a failure says so in the window's overlay, taken before the wait so that the toast is
// shown even when the screen has gone meanwhile.
QCoro::Task<> runPrivacyChange(QCoro::Task<> change, QPointer<AppOverlay> overlay, QString failedText) {
  bool failed = false;
  try {
    co_await std::move(change);
  } catch (const std::exception& e) {
    foundation::debugPrint(kPrivacyArea + u" change failed: "_s + QString::fromUtf8(e.what()));
    failed = true;
  }
  if (failed && overlay) showAppToastVia(overlay, failedText, {.kind = FeedbackKind::error});
}

}  // namespace

SettingsPrivacyScreen::SettingsPrivacyScreen(foundation::ProviderContainer& container,
                                             std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), scope_(container, this), onClose_(std::move(onClose)) {
  setObjectName(u"settings-privacy-screen"_s);
  QPointer<SettingsPrivacyScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(SettingsPrivacyStrings::of(this).privacyTitle());
  bar->topBar()->setOnBack(settingsSectionBack(this, scope_.container(), onClose_, kPrivacyArea));
  body_ = new RebuiltScrollPage({.maxWidth = kPrivacyColumnWidth, .margins = {16, 24, 16, 24}, .spacing = 0},
                                this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body_, 1);
  scope_.watch(userPrivacyControllerProvider, [self](const auto&) {
    if (self) self->render();
  });
  render();
}

void SettingsPrivacyScreen::render() {
  const foundation::AsyncValue<api::UserPrivacyResponse> value = scope_.read(userPrivacyControllerProvider);
  if (value.hasError() && !value.isLoading()) {
    settingsShown_ = false;
    const ScrollPage page = body_->begin(true);
    buildError(page.layout);
    body_->end();
    return;
  }
  if (const api::UserPrivacyResponse* settings = value.valueOrNull()) {
    if (!settingsShown_) {
      const ScrollPage page = body_->begin(false);
      buildBody(page.layout);
      body_->end();
      settingsShown_ = true;
    }
    showSettings(*settings);
    return;
  }
  settingsShown_ = false;
  const ScrollPage page = body_->begin(true);
  auto* spinner = new Spinner(page.column);
  spinner->setObjectName(u"settings-privacy-loading"_s);
  spinner->setFixedSize(28, 28);
  page.layout->addWidget(spinner, 0, Qt::AlignHCenter);
  body_->end();
}

void SettingsPrivacyScreen::buildBody(QVBoxLayout* column) {
  const SettingsPrivacyStrings s = SettingsPrivacyStrings::of(this);
  QWidget* parent = column->parentWidget();
  QPointer<SettingsPrivacyScreen> self(this);

  column->addWidget(privacySectionHeader(s.privacyStatusHeader(), parent));
  column->addSpacing(8);
  QList<QWidget*> presenceRows;
  for (size_t i = 0; i < kPresenceVisibilities.size(); ++i) {
    const PresenceVisibility visibility = kPresenceVisibilities[i];
    auto* row = new HalvorenFormRow(presenceLabel(visibility, s));
    row->setObjectName(u"settings-privacy-presence-"_s + presenceKey(visibility));
    auto* check = new PrivacyGlyphView(0, 20, [](const QWidget* w) { return colors(w).accent; });
    check->setStyle(IconStyle::bold);
    check->setObjectName(row->objectName() + u"-check"_s);
    row->setValueWidget(check);
    row->setOnTap([self, visibility] {
      if (self) self->select(visibility);
    });
    checks_[i] = check;
    presenceRows.append(row);
  }
  column->addWidget(new HalvorenFormCard(presenceRows, parent));
  column->addSpacing(8);
  column->addWidget(privacyCaption(s.privacyStatusCaption(), parent));
  column->addSpacing(24);

  column->addWidget(privacySectionHeader(s.privacyOthersHeader(), parent));
  column->addSpacing(8);
  const struct {
    Toggle which;
    QString title;
    QString key;
  } toggles[] = {
      {birthYear, s.privacyShowBirthYear(), u"settings-privacy-birth-year"_s},
      {patronymic, s.privacyShowPatronymic(), u"settings-privacy-patronymic"_s},
      {phone, s.privacyShowPhone(), u"settings-privacy-phone"_s},
  };
  QList<QWidget*> switchRows;
  for (const auto& t : toggles) {
    auto* row = new HalvorenFormRow(t.title);
    row->setObjectName(t.key);
    auto* toggle = new HalvorenSwitch();
    toggle->setObjectName(t.key + u"-switch"_s);
    const Toggle which = t.which;
    toggle->setOnChanged([self, which](bool on) {
      if (self) self->toggle(which, on);
    });
    row->setValueWidget(toggle);
    // The whole row flips the switch, as its switch would.
    row->setOnTap([self, which] {
      if (self && self->switches_[which]) self->toggle(which, !self->switches_[which]->isOn());
    });
    switches_[which] = toggle;
    switchRows.append(row);
  }
  column->addWidget(new HalvorenFormCard(switchRows, parent));
  column->addSpacing(8);
  column->addWidget(privacyCaption(s.privacyOthersCaption(), parent));
  column->addStretch(1);
}

void SettingsPrivacyScreen::showSettings(const api::UserPrivacyResponse& settings) {
  const PresenceVisibility current = presenceVisibilityFromWire(settings.presenceVisibility);
  for (size_t i = 0; i < kPresenceVisibilities.size(); ++i)
    if (checks_[i]) checks_[i]->setGlyph(kPresenceVisibilities[i] == current ? Icons::check : 0);
  const bool values[toggleCount] = {settings.birthYearVisible, settings.middleNameVisible,
                                    settings.showPhoneToComembers};
  for (int i = 0; i < toggleCount; ++i)
    if (switches_[i]) switches_[i]->setOn(values[i]);
}

void SettingsPrivacyScreen::buildError(QVBoxLayout* column) {
  const SettingsPrivacyStrings s = SettingsPrivacyStrings::of(this);
  auto* box = new QWidget(column->parentWidget());
  box->setObjectName(u"settings-privacy-error"_s);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(24, 0, 24, 0);
  layout->setSpacing(16);
  auto* text = new KitLabel(
      s.privacyLoadFailed(), TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; },
      box);
  text->setAlignment(Qt::AlignHCenter);
  text->setMaxLines(0);
  layout->addWidget(text);
  auto* retry = new PrimaryButton(s.privacyRetry(), box);
  retry->setObjectName(u"settings-privacy-retry"_s);
  retry->setMaximumWidth(kPrivacyErrorButtonWidth);
  QPointer<SettingsPrivacyScreen> self(this);
  retry->setOnPressed([self] {
    if (self) self->scope_.container().invalidate(userPrivacyControllerProvider);
  });
  layout->addWidget(retry, 0, Qt::AlignHCenter);
  column->addWidget(box);
}

void SettingsPrivacyScreen::select(PresenceVisibility visibility) {
  auto controller = scope_.read(userPrivacyControllerProvider.notifier());
  foundation::spawn(runPrivacyChange(controller->setPresenceVisibility(visibility), AppOverlay::of(this),
                                     SettingsPrivacyStrings::of(this).privacySaveFailed()),
                    kPrivacyArea);
}

void SettingsPrivacyScreen::toggle(Toggle which, bool on) {
  auto controller = scope_.read(userPrivacyControllerProvider.notifier());
  QCoro::Task<> change = which == birthYear    ? controller->setBirthYearVisible(on)
                         : which == patronymic ? controller->setMiddleNameVisible(on)
                                               : controller->setShowPhoneToComembers(on);
  foundation::spawn(runPrivacyChange(std::move(change), AppOverlay::of(this),
                                     SettingsPrivacyStrings::of(this).privacySaveFailed()),
                    kPrivacyArea);
}

}  // namespace halvoren
