#include "app/features/settings/presentation/settings_pane.h"

#include "app/core/navigation/panes/master_detail_frame.h"
#include "app/core/navigation/panes/pane_back_handler.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/empty_detail_pane.h"
#include "app/core/responsive/layout_breakpoints.h"
#include "app/features/settings/presentation/settings_glyphs.h"
#include "app/features/settings/presentation/settings_pane_sections.h"
#include "app/features/settings/presentation/settings_screen.h"
#include "app/l10n/settings_shell_strings.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kSettingsPaneMasterWidth = 360;
constexpr int kSettingsPaneCollapsedBottom = 78;

}  // namespace

// The section open beside the list, kept while a settings pane is in the shell: a pane built again (the
// window's texts in another language) opens it again, so that the member stays where they acted.
struct SettingsMasterDetailPane::Selection {
  std::optional<SettingsSection> section;
};

namespace {

const foundation::Provider<std::shared_ptr<SettingsMasterDetailPane::Selection>>
    settingsPaneSelectionProvider =
        foundation::Provider<std::shared_ptr<SettingsMasterDetailPane::Selection>>::autoDispose(
            u"settingsPaneSelectionProvider"_s,
            [](foundation::Ref&) { return std::make_shared<SettingsMasterDetailPane::Selection>(); });

}  // namespace

SettingsMasterDetailPane::SettingsMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"settings-pane"_s);
  scope_.watch(settingsPaneSelectionProvider, [](const std::shared_ptr<Selection>&) {});
  selection_ = scope_.read(settingsPaneSelectionProvider);
  selected_ = selection_->section;
  list_ = new SettingsScreen(container, pages_.framePage());
  pages_.setMaster(list_, paneFrameOptions(this, u"settings-pane"_s, kSettingsPaneMasterWidth, active_));
  pages_.setCollapsedBottom(kSettingsPaneCollapsedBottom);
  pages_.showTwoPane(true);
  rebuildDetail();
  applyLayout();
}

SettingsMasterDetailPane::~SettingsMasterDetailPane() = default;

QString SettingsMasterDetailPane::paneKey() const {
  return u"settings-pane-"_s + (selected_ ? settingsSectionName(*selected_) : u"empty"_s);
}

void SettingsMasterDetailPane::applyInputs(const HomePaneInputs& inputs) {
  active_ = inputs.active;
  pages_.frame().back()->setActive(active_);
  list_->setActive(inputs.active);
}

void SettingsMasterDetailPane::select(SettingsSection section) {
  selected_ = section;
  selection_->section = section;
  rebuildDetail();
}

void SettingsMasterDetailPane::clear() {
  selected_.reset();
  selection_->section.reset();
  pages_.expand();
  rebuildDetail();
}

void SettingsMasterDetailPane::toggleCollapsed() {
  if (!selected_) return;
  pages_.toggleCollapsed();
}

void SettingsMasterDetailPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyLayout();
}

void SettingsMasterDetailPane::applyLayout() {
  const bool twoPane = isTwoPaneLayout(this);
  if (twoPane_ == twoPane) return;
  twoPane_ = twoPane;
  if (twoPane) {
    QPointer<SettingsMasterDetailPane> self(this);
    list_->setOnSelectSection([self](SettingsSection section) {
      if (self) self->select(section);
    });
    list_->setSelectedSection(selected_);
  } else {
    // A narrow window neither shows nor drops the selection kept in memory.
    list_->setOnSelectSection({});
    list_->setSelectedSection(std::nullopt);
  }
}

QWidget* SettingsMasterDetailPane::buildRoot() {
  if (selected_) {
    QPointer<SettingsMasterDetailPane> self(this);
    QWidget* screen = buildSettingsSectionScreen(scope_.container(), *selected_, [self] {
      if (self) self->clear();
    });
    if (!screen) {
      // A section whose screen is not built yet says so instead of showing something false.
      screen = new EmptyDetailPane(SettingsGlyphs::gear,
                                   SettingsShellStrings::of(this).settingsPaneSectionPending());
    }
    screen->setObjectName(u"settings-section-"_s + settingsSectionName(*selected_));
    screen->setParent(pages_.frame().detail());
    return screen;
  }
  auto* empty =
      new EmptyDetailPane(SettingsGlyphs::gear, SettingsShellStrings::of(this).settingsPaneSelectSection(),
                          nullptr, pages_.frame().detail());
  empty->setObjectName(u"settings-pane-empty-placeholder"_s);
  return empty;
}

void SettingsMasterDetailPane::rebuildDetail() {
  const QString key = paneKey();
  if (pages_.frame().host() && key == shownKey_) {
    pages_.frame().panes()->setCollapsed(pages_.collapsed());
    return;
  }
  shownKey_ = key;
  const bool detail = selected_.has_value();
  QPointer<SettingsMasterDetailPane> self(this);
  pages_.showDetail({.root = buildRoot(),
                     .name = key,
                     .elevateRoot = true,
                     .hasDetail = detail,
                     .collapsible = detail,
                     .onClose = [self] {
                       if (self) self->clear();
                     }});
  if (twoPane_.value_or(false)) list_->setSelectedSection(selected_);
}

void registerSettingsHomePane(HomePaneRegistry& registry) {
  addCollapsingPane<SettingsMasterDetailPane>(registry, HomePaneKey::ofModule(ModuleId::settings));
}

}  // namespace halvoren
