// ChurchTabView: the church tab of the home shell, the showcase of the user's active workspace in a column at
// most 720 pixels wide under the floating workspace brand bar, with the home banners (connection, subscription, update, pending invite) above it. It
// follows the active workspace: switching workspace shows the other church.
// - While the workspace's slug or its showcase loads: a centred spinner ("church-tab-loading").
// - Either failing: "Couldn't load the church. Please try again." with Retry ("church-tab-error",
//   "church-tab-retry"), which asks again for what failed; the tab never says a church is unavailable.
// - Loaded: the showcase body without a way to join ("church-tab-body"); refresh() loads it again and keeps it
//   on screen meanwhile; so do pulling the body down and F5, the indicator waiting for the new load.
//
//   registry.add(HomePaneKey::church(), [](ProviderContainer& c, HomePaneHost&) { return new ChurchTabView(c); });
//
// UI thread only.
#pragma once

#include "app/features/church/domain/church_showcase.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class HomePaneRegistry;

class ChurchTabView : public QWidget {
  Q_OBJECT

 public:
  explicit ChurchTabView(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  QWidget* content() const { return content_; }
  std::optional<QString> slug() const { return slug_; }
  void refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showSlug(const foundation::AsyncValue<QString>& value);
  void render();
  void placeColumn();

  foundation::ConsumerScope scope_;
  std::optional<QString> slug_;
  foundation::AsyncValue<QString> slugValue_;
  foundation::AsyncValue<ChurchShowcase> showcase_;
  std::unique_ptr<foundation::ConsumerScope> showcaseScope_;
  QWidget* content_ = nullptr;
  QWidget* brand_ = nullptr;
};

// Puts the church tab in the home shell's first slot.
void registerChurchHomePane(HomePaneRegistry& registry);

}  // namespace halvoren
