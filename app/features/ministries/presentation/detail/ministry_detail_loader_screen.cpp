#include "app/features/ministries/presentation/detail/ministry_detail_loader_screen.h"

#include "app/core/teams/panes/team_state_pages.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/ministries/application/directory/ministries_directory_controller.h"
#include "app/features/ministries/application/ministry_providers.h"
#include "app/features/ministries/domain/ministries_exception.h"
#include "app/features/ministries/presentation/detail/ministry_detail_screen.h"
#include "app/features/ministries/presentation/detail/ministry_public_detail_screen.h"
#include "app/l10n/ministries_detail_strings.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kLoaderArea = u"[MinistryDetail]"_s;

// A bare top bar over "Couldn't load ministries" and "Retry"; `retry` says what is read again.
QWidget* errorPage(foundation::ProviderContainer& container, std::function<void()> retry, QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(u"ministry-detail-error"_s);
  const MinistriesDetailStrings s = MinistriesDetailStrings::of(parent);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(teamBareBackBar(container, page, kLoaderArea));
  auto* body = new QVBoxLayout;
  body->setContentsMargins(24, 24, 24, 24);
  body->setSpacing(12);
  auto* title = new KitLabel(
      s.ministriesDetailLoadFailed(), TextStyle{20, QFont::DemiBold},
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, page);
  title->setObjectName(u"ministry-detail-error-title"_s);
  title->setAlignment(Qt::AlignCenter);
  title->setMaxLines(2);
  auto* button = new KitTextButton(page);
  button->setObjectName(u"ministry-detail-retry"_s);
  button->setText(s.ministriesDetailRetry());
  button->setStyle(TextStyles::bodyMedium, [](const QWidget* w) { return colors(w).accent; });
  button->setOnTap(std::move(retry));
  body->addStretch(1);
  body->addWidget(title);
  body->addWidget(button, 0, Qt::AlignHCenter);
  body->addStretch(1);
  column->addLayout(body, 1);
  return page;
}

}  // namespace

bool ministryFailureFallsBackToDirectory(const std::exception_ptr& failure) {
  if (!failure) return false;
  try {
    std::rethrow_exception(failure);
  } catch (const MinistriesException& e) {
    return e.reason() == MinistriesErrorReason::notFound || e.reason() == MinistriesErrorReason::forbidden;
  } catch (...) {
  }
  return false;
}

// The directory card of a ministry that could not be read by id, shown as its public page.
class MinistryDirectoryFallback : public TeamStatesView {
 public:
  using Shown = MinistryDetailLoaderScreen::Shown;

  MinistryDirectoryFallback(foundation::ProviderContainer& container, qint64 ministryId, QWidget* parent)
      : TeamStatesView(parent), scope_(container, this) {
    setObjectName(u"ministry-detail-directory-fallback"_s);
    QPointer<MinistryDirectoryFallback> self(this);
    scope_.watch(ministryDirectoryCardProvider(ministryId), [self, ministryId](const auto& value) {
      if (!self) return;
      foundation::ProviderContainer& c = self->scope_.container();
      if (const auto* card = value.valueOrNull(); card && !value.isLoading()) {
        auto shared = std::make_shared<const api::MinistryDirectoryCard>(*card);
        self->showState(int(Shown::publicCard), new MinistryPublicDetailScreen(c, std::move(shared), self));
      } else if (value.hasError() && !value.isLoading()) {
        foundation::ProviderContainer* container = &c;
        const auto retry = [container, ministryId] {
          container->invalidate(ministryByIdProvider(ministryId));
          container->invalidate(ministryDirectoryCardProvider(ministryId));
        };
        self->showState(int(Shown::error), errorPage(c, retry, self));
      } else {
        self->showState(int(Shown::loading), teamDetailLoadingPage(u"ministry-detail"_s, self));
      }
    });
  }

 private:
  foundation::ConsumerScope scope_;
};

MinistryDetailLoaderScreen::MinistryDetailLoaderScreen(foundation::ProviderContainer& container,
                                                       qint64 ministryId, QWidget* parent)
    : TeamStatesView(parent, true), scope_(container, this), ministryId_(ministryId) {
  setObjectName(u"ministry-detail-loader"_s);
  QPointer<MinistryDetailLoaderScreen> self(this);
  scope_.watch(ministryByIdProvider(ministryId_), [self](const foundation::AsyncValue<Ministry>& value) {
    if (!self) return;
    foundation::ProviderContainer& c = self->scope_.container();
    const qint64 id = self->ministryId_;
    if (const Ministry* ministry = value.valueOrNull(); ministry && !value.isLoading()) {
      self->showState(int(Shown::ministry), new MinistryDetailScreen(c, *ministry, self));
    } else if (value.hasError() && !value.isLoading()) {
      if (ministryFailureFallsBackToDirectory(value.error())) {
        self->showStandIn(new MinistryDirectoryFallback(c, id, self));
      } else {
        foundation::ProviderContainer* container = &c;
        const auto retry = [container, id] { container->invalidate(ministryByIdProvider(id)); };
        self->showState(int(Shown::error), errorPage(c, retry, self));
      }
    } else {
      self->showState(int(Shown::loading), teamDetailLoadingPage(u"ministry-detail"_s, self));
    }
  });
}

MinistryDetailLoaderScreen::~MinistryDetailLoaderScreen() = default;

}  // namespace halvoren
