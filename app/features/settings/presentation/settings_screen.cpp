#include "app/features/settings/presentation/settings_screen.h"

#include "app/core/config/config_providers.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/preferences/language_providers.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/form/settings_icon_tile.h"
#include "app/core/ui/inputs/list_search_back_handler.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/core/ui/inputs/list_search_row.h"
#include "app/core/ui/inputs/list_search_top_bar.h"
#include "app/core/ui/list/pane_selectable_row.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/scroll_to_top_binding.h"
#include "app/core/ui/toolbars/scroll_to_top_registry_provider.h"
#include "app/core/ui/toolbars/top_bar_text_pill.h"
#include "app/core/utils/external_links.h"
#include "app/features/home/application/current_user_profile.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/settings/application/settings_screen_facts.h"
#include "app/features/settings/application/settings_sign_out.h"
#include "app/features/settings/presentation/settings_glyphs.h"
#include "app/l10n/settings_shell_strings.h"
#include "app/l10n/storage_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSettingsListArea = u"[Settings]"_s;
constexpr TextStyle kNameStyle{28, QFont::DemiBold};
constexpr int kCardGap = 24;

QString trimmedOrEmpty(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

// One glyph of the icon font, centred in its box.
class GlyphView : public QWidget {
 public:
  GlyphView(char32_t glyph, double size, KitLabel::ColorOf color, IconStyle style, QWidget* parent = nullptr)
      : QWidget(parent), glyph_(glyph), size_(size), color_(std::move(color)), style_(style) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(qCeil(size), qCeil(size));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintIcon(painter, QRectF(rect()), glyph_, size_, color_(this), style_);
  }

 private:
  char32_t glyph_;
  double size_;
  KitLabel::ColorOf color_;
  IconStyle style_;
};

KitLabel* centredText(const QString& text, TextStyle style, KitLabel::ColorOf color, QWidget* parent) {
  auto* label = new KitLabel(text, style, std::move(color), parent);
  label->setAlignment(Qt::AlignHCenter);
  return label;
}

// The empty search result: a magnifying glass above "Nothing found".
QWidget* searchEmpty(const QString& text, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(u"settings-search-empty"_s);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 48, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(new GlyphView(
                        SettingsGlyphs::magnifyingGlass, 48,
                        [](const QWidget* w) { return kitColors(w).labelTertiary; }, IconStyle::regular, box),
                    0, Qt::AlignHCenter);
  layout->addWidget(centredText(
      text, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, box));
  return box;
}

}  // namespace

SettingsScreen::SettingsScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"settings-screen"_s);
  search_ = new ListSearchController(this);
  QPointer<SettingsScreen> self(this);

  auto* content = new QWidget;
  contentLayout_ = new QVBoxLayout(content);
  contentLayout_->setContentsMargins(0, 0, 0, 0);
  contentLayout_->setSpacing(0);
  // The search bar is made before the page, so that Tab goes from its field and Cancel on to the results.
  rebuildTopBar();
  body_ = new RebuiltScrollPage({.maxWidth = QWIDGETSIZE_MAX, .margins = {16, 8, 16, 103}, .spacing = 0},
                                content);
  contentLayout_->addWidget(body_, 1);
  auto* back = new ListSearchBackHandler(search_, content);
  binding_ = new ScrollToTopBinding(scope_.read(scrollToTopRegistryProvider), nullptr, std::nullopt, back);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(binding_);

  connect(search_, &ListSearchController::changed, this, [this] { render(); });
  const auto rerender = [self](const auto&) {
    if (self) self->render();
  };
  scope_.watch(currentUserProfileProvider, rerender);
  scope_.watch(logoutControllerProvider, rerender);
  scope_.watch(activeWorkspaceProvider, rerender);
  scope_.watch(isGuestInActiveWorkspaceProvider, rerender);
  scope_.watch(settingsListFactsProvider, rerender);
  scope_.watch(screenLanguageCodeProvider, rerender);
  render();
}

void SettingsScreen::rebuildTopBar() {
  // Made again in a new language, the bar keeps the keyboard on its control of the same name.
  std::optional<RebuiltPart> rebuilt;
  if (bar_) rebuilt.emplace({bar_});
  const SettingsShellStrings s = SettingsShellStrings::of(this);
  QPointer<SettingsScreen> self(this);
  auto* idle = new QWidget;
  auto* controls = new QHBoxLayout(idle);
  controls->setContentsMargins(16, 5, 16, 5);
  auto* qr = new AuthTopBarIconButton(SettingsGlyphs::qrCode, s.settingsListQr(), idle);
  qr->setObjectName(u"settings-qr"_s);
  qr->setOnTap([self] {
    if (self) self->openPush(u"/settings/qr"_s);
  });
  auto* edit = new TopBarTextPill(s.settingsListEdit(), idle);
  edit->setObjectName(u"settings-edit"_s);
  edit->setOnTap([self] {
    if (self) self->openPush(u"/settings/edit"_s);
  });
  controls->addWidget(qr);
  controls->addStretch(1);
  controls->addWidget(edit);
  auto* bar = new ListSearchTopBar(search_, s.settingsListSearchHint(), s.settingsListSearchCancel(), idle,
                                   contentLayout_->parentWidget());
  bar->setObjectName(u"settings-top-bar"_s);
  bar_ = bar;
  idleControls_ = idle;
  idleControls_->setVisible(search_->query().isEmpty());
  contentLayout_->insertWidget(0, bar_);
  if (!rebuilt) return;
  // It takes the old bar's place in the Tab chain: made last, it would be the window's last Tab stop, Tab from
  // Cancel would leave for the rail and Shift+Tab from the field would go to the last result.
  rebuilt->place(bar_);
  rebuilt->handBack(bar_);
  rebuilt->drop();
}

void SettingsScreen::setActive(bool active) {
  const bool leaving = active_ && !active;
  active_ = active;
  if (leaving) search_->cancel();
}

void SettingsScreen::setOnSelectSection(std::function<void(SettingsSection)> onSelectSection) {
  onSelectSection_ = std::move(onSelectSection);
  render();
}

void SettingsScreen::setSelectedSection(std::optional<SettingsSection> section) {
  if (selected_ == section) return;
  selected_ = section;
  render();
}

void SettingsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && contentLayout_) {
    rebuildTopBar();
    render();
  }
}

SettingsListInputs SettingsScreen::inputs() const {
  SettingsListInputs in;
  const std::optional<api::WorkspaceListItemResponse> workspace = scope_.read(activeWorkspaceProvider);
  if (workspace) in.workspaceName = workspace->name;
  in.guestInWorkspace = scope_.read(isGuestInActiveWorkspaceProvider);
  in.facts = scope_.read(settingsListFactsProvider);
  in.webBaseUrl = scope_.read(appEnvironmentProvider).webBaseUrl();
  in.languageCode = scope_.read(screenLanguageCodeProvider);
  in.storageLabel = StorageStrings::of(this).storageSettingsRow();
  return in;
}

std::optional<QString> SettingsScreen::footerText() const {
  const std::optional<AppVersion> version = scope_.read(appVersionProvider);
  if (!version || !search_->query().isEmpty()) return std::nullopt;
  return SettingsShellStrings::of(this).settingsVersionFooter(
      settingsVersionDisplay(*version, scope_.read(appEnvironmentProvider)));
}

void SettingsScreen::render() {
  const SettingsShellStrings s = SettingsShellStrings::of(this);
  const bool searching = !search_->query().isEmpty();
  shown_ = filterSettingsCards(settingsCards(inputs(), s), search_->query());
  idleControls_->setVisible(!searching);

  // A new page keeps the place the reader had on the old one (a new profile or language rebuilds it).
  QScrollArea* previous = body_->findChild<QScrollArea*>();
  const int offset = previous ? previous->verticalScrollBar()->value() : 0;
  const ScrollPage page = body_->begin(false);
  if (offset > 0) {
    // The new page can scroll only once it is laid out: the place is set when its range first arrives.
    QScrollBar* bar = page.area->verticalScrollBar();
    auto restore = std::make_shared<QMetaObject::Connection>();
    *restore = connect(bar, &QScrollBar::rangeChanged, bar, [bar, offset, restore](int, int maximum) {
      if (maximum <= 0) return;
      bar->setValue(std::min(offset, maximum));
      QObject::disconnect(*restore);
    });
  }
  search_->setScrollController(page.area);
  binding_->rebind(page.area, HomeScrollSlot::settings);
  QWidget* column = page.column;
  auto* searchRow = new ListSearchRow(search_, s.settingsListSearchHint(), column);
  searchRow->setObjectName(u"settings-search-row"_s);
  page.layout->addWidget(searchRow);
  if (!searching) {
    page.layout->addSpacing(8);
    page.layout->addWidget(buildHeader(column));
  }
  if (searching && shown_.isEmpty()) {
    page.layout->addWidget(searchEmpty(s.settingsListNothingFound(), column));
    body_->end();
    return;
  }
  page.layout->addSpacing(kCardGap);
  for (int i = 0; i < shown_.size(); ++i) {
    if (i > 0) page.layout->addSpacing(kCardGap);
    QList<QWidget*> rows;
    for (const SettingsRowEntry& entry : shown_[i].rows) rows.append(buildRow(entry, column));
    auto* card = new HalvorenFormCard(rows, column);
    card->setObjectName(shown_[i].key);
    page.layout->addWidget(card);
  }
  if (const std::optional<QString> footer = footerText()) {
    auto* button = new TapTarget(column);
    button->setObjectName(u"settings-version-footer"_s);
    button->setAccessibleName(*footer);
    auto* buttonLayout = new QVBoxLayout(button);
    buttonLayout->setContentsMargins(0, 12, 0, 12);
    auto* label = centredText(
        *footer, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, button);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    buttonLayout->addWidget(label);
    QPointer<SettingsScreen> self(this);
    button->setOnTap([self] {
      if (self) self->copyVersion();
    });
    page.layout->addSpacing(kCardGap - 12);
    page.layout->addWidget(button);
  }
  body_->end();
}

QWidget* SettingsScreen::buildHeader(QWidget* parent) {
  const foundation::AsyncValue<api::UserProfileResponse> value = scope_.read(currentUserProfileProvider);
  const api::UserProfileResponse* profile = value.valueOrNull();
  QString name;
  if (profile) {
    name = profile->firstName;
    const QString last = trimmedOrEmpty(profile->lastName);
    if (!last.isEmpty()) name += u' ' + last;
  }
  const QString username = profile ? profile->username : QString();
  const QString phone = profile ? profile->phone : QString();
  const QString bio = profile ? trimmedOrEmpty(profile->bio) : QString();
  const QString avatarUrl = profile ? trimmedOrEmpty(profile->avatarUrl) : QString();

  auto* header = new QWidget(parent);
  header->setObjectName(u"settings-profile-header"_s);
  auto* layout = new QVBoxLayout(header);
  layout->setContentsMargins(16, 0, 16, 0);
  layout->setSpacing(0);
  auto* avatar = new HalvorenAvatar(name, static_cast<qint64>(qHash(username)), 96, header);
  avatar->setObjectName(u"settings-header-avatar"_s);
  if (!avatarUrl.isEmpty()) {
    avatar->setAvatarUrl(avatarUrl);
    avatar->setOpensViewer(true);
  } else {
    QPointer<SettingsScreen> self(this);
    avatar->setOnTap([self] {
      if (self) self->openPush(u"/settings/edit"_s);
    });
  }
  layout->addWidget(avatar, 0, Qt::AlignHCenter);
  layout->addSpacing(12);

  auto* titleRow = new QWidget(header);
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->setSpacing(2);
  auto* title = new KitLabel(
      name, kNameStyle, [](const QWidget* w) { return kitColors(w).labelPrimary; }, titleRow);
  title->setObjectName(u"settings-header-name"_s);
  title->setMaxLines(1);
  auto* star = new GlyphView(
      SettingsGlyphs::star, 20, [](const QWidget* w) { return colors(w).gold; }, IconStyle::fill, titleRow);
  titleLayout->addStretch(1);
  titleLayout->addWidget(title);
  titleLayout->addWidget(star, 0, Qt::AlignVCenter);
  titleLayout->addStretch(1);
  layout->addWidget(titleRow);
  if (!bio.isEmpty()) {
    layout->addSpacing(6);
    auto* bioLabel = centredText(
        bio, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelPrimary; }, header);
    bioLabel->setObjectName(u"settings-header-bio"_s);
    bioLabel->setMaxLines(3);
    layout->addWidget(bioLabel);
  }
  layout->addSpacing(4);
  auto* subtitle = centredText(
      phone + u"  \u2022  @"_s + username, TextStyles::callout,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, header);
  subtitle->setObjectName(u"settings-header-subtitle"_s);
  subtitle->setMaxLines(1);
  layout->addWidget(subtitle);
  return header;
}

QWidget* SettingsScreen::buildRow(const SettingsRowEntry& entry, QWidget* parent) {
  auto* row = new HalvorenFormRow(entry.label);
  row->setObjectName(entry.key);
  const KitPalette palette = kitColors(parent);
  if (entry.style == SettingsRowStyle::plain) {
    auto* slot = new QWidget;
    slot->setFixedSize(30, 30);
    auto* slotLayout = new QHBoxLayout(slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    slotLayout->addWidget(
        new GlyphView(
            entry.icon, 24, [](const QWidget* w) { return colors(w).accent; }, IconStyle::regular, slot),
        0, Qt::AlignCenter);
    row->setLeading(slot);
  } else {
    row->setLeading(new SettingsIconTile(entry.icon, palette.*(entry.tile)));
  }
  const bool loggingOut = entry.action == SettingsRowAction::logout && scope_.read(logoutControllerProvider);
  if (loggingOut) {
    auto* spinner = new Spinner;
    spinner->setFixedSize(20, 20);
    spinner->setObjectName(u"settings-logout-spinner"_s);
    row->setValueWidget(spinner);
  } else if (!entry.value.isEmpty()) {
    row->setValue(entry.value);
    row->setFlexibleValue(entry.flexibleValue);
  }
  row->setChevron(entry.style == SettingsRowStyle::tile);
  const bool tappable = !loggingOut && !(entry.action == SettingsRowAction::profilePhoto &&
                                         !scope_.read(settingsProfilePhotoActionProvider));
  if (tappable) {
    QPointer<SettingsScreen> self(this);
    row->setOnTap([self, entry] {
      if (self) self->openRow(entry);
    });
  }
  if (entry.section && onSelectSection_) {
    auto* selectable = new PaneSelectableRow(row, parent);
    selectable->setObjectName(entry.key + u"-selectable"_s);
    selectable->setSelected(selected_ == entry.section);
    return selectable;
  }
  return row;
}

void SettingsScreen::openPush(const QString& location) {
  foundation::spawn(adaptivePush(scope_.container(), this, location), kSettingsListArea);
}

void SettingsScreen::openRow(const SettingsRowEntry& entry) {
  switch (entry.action) {
    case SettingsRowAction::push:
      openPush(entry.location);
      return;
    case SettingsRowAction::section:
      if (onSelectSection_ && entry.section) {
        onSelectSection_(*entry.section);
      } else {
        foundation::spawn(scope_.read(appRouterProvider)->push(entry.location), kSettingsListArea);
      }
      return;
    case SettingsRowAction::profilePhoto:
      if (const SettingsProfilePhotoAction change = scope_.read(settingsProfilePhotoActionProvider))
        foundation::spawn(change(this), kSettingsListArea);
      return;
    case SettingsRowAction::spaces:
      if (const SettingsWorkspaceSwitcher open = scope_.read(settingsWorkspaceSwitcherProvider)) open(this);
      return;
    case SettingsRowAction::supportLink:
      openSupportLink(entry.location);
      return;
    case SettingsRowAction::logout:
      foundation::spawn(confirmAndLogout(), kSettingsListArea);
      return;
    case SettingsRowAction::legalDocument:
      scope_.read(deepLinkExternalLinksProvider)
          ->openLegalDocument(legalLangCode(scope_.read(screenLanguageCodeProvider)), entry.location);
      return;
    case SettingsRowAction::supportPage: {
      QUrl page(scope_.read(appEnvironmentProvider).webBaseUrl());
      page.setPath(u"/support"_s);
      scope_.read(deepLinkExternalLinksProvider)->openWebPage(page);
      return;
    }
  }
}

void SettingsScreen::openSupportLink(const QString& url) {
  const QString failed = SettingsShellStrings::of(this).settingsLinkFailed();
  const QUrl parsed = QUrl::fromUserInput(url.trimmed());
  if (parsed.isValid() && scope_.read(deepLinkExternalLinksProvider)->openServerLink(parsed)) return;
  showAppToast(this, failed, {.kind = FeedbackKind::error});
}

QCoro::Task<> SettingsScreen::confirmAndLogout() {
  const SettingsShellStrings s = SettingsShellStrings::of(this);
  QPointer<SettingsScreen> self(this);
  auto confirmed = std::make_shared<bool>(false);
  // Named values and task: temporaries of an awaited call are destroyed twice by this compiler.
  HalvorenDialogOptions options;
  options.onPrimary = [confirmed](QWidget* dialog) {
    *confirmed = true;
    closeModal(dialog);
  };
  options.secondaryLabel = s.settingsListSearchCancel();
  QCoro::Task<> asked = showHalvorenDialog(this, SettingsGlyphs::signOut, s.settingsLogoutTitle(),
                                           s.settingsLogoutMessage(), s.settingsLogoutConfirm(), options);
  co_await std::move(asked);
  if (!self || !*confirmed) co_return;
  // A second tap while the sign-out runs finds the row without its tap.
  if (scope_.read(logoutControllerProvider)) co_return;
  std::shared_ptr<LogoutController> controller = scope_.read(logoutControllerProvider.notifier());
  co_await controller->logout();
}

void SettingsScreen::copyVersion() {
  const std::optional<QString> text = footerText();
  if (!text) return;
  foundation::spawn(scope_.read(clipboardProvider)->writeText(*text), kSettingsListArea);
  showAppToast(this, SettingsShellStrings::of(this).settingsCopied(), {.kind = FeedbackKind::success});
}

}  // namespace halvoren
