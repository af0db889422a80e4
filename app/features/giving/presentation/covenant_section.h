// CovenantSection: the church page's one row through which a member reaches the commitment campaigns of
// that church: it sums up the member's campaigns (covenantSectionRow) and opens the covenant wizard by
// pushing "/c/<slug>/covenant" on the app's router.
//
//   auto* section = new CovenantSection(container, showcase.slug, makeRow, column);
//
// It shows nothing (hidden, so it takes no room in its layout) unless the church is the member's current
// workspace (currentWorkspaceSlugProvider) and the member's campaign list (myCommitmentCampaignsProvider)
// has loaded with at least one campaign; it follows both. The row itself is the church page's action row,
// made by the builder it is given, keyed "showcase-covenant-row", with the covenant glyph and, when every
// campaign is confirmed, CovenantConfirmedCheck at its end. UI thread only; the container outlives it.
#pragma once

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

// Makes the page's action row: icon, title, subtitle, an optional trailing view (the row takes it over)
// and the tap action.
using CovenantRowBuilder =
    std::function<QWidget*(char32_t icon, const QString& title, const QString& subtitle, QWidget* trailing,
                           std::function<void()> onTap, QWidget* parent)>;

class CovenantSection : public QWidget {
  Q_OBJECT

 public:
  CovenantSection(foundation::ProviderContainer& container, QString slug, CovenantRowBuilder makeRow,
                  QWidget* parent = nullptr);

  // The row shown, or null while the section shows nothing.
  QWidget* row() const { return row_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();
  void openWizard();

  foundation::ProviderContainer& container_;
  QString slug_;
  CovenantRowBuilder makeRow_;
  QPointer<QWidget> row_;
  foundation::ConsumerScope scope_;
};

}  // namespace halvoren
