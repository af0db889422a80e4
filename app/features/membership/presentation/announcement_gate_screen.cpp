#include "app/features/membership/presentation/announcement_gate_screen.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/accessible_dialog.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/features/membership/application/announcements_controller.h"
#include "app/l10n/announcements_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kTileSize = 96;
constexpr int kTileRadius = 24;
constexpr int kTileIconSize = 48;
constexpr int kGateColumnWidth = 520;
constexpr TextStyle kGateTitleStyle{24, QFont::Bold};

// The tinted tile with the announcement glyph above the title.
class AnnouncementTile : public QWidget {
 public:
  explicit AnnouncementTile(QWidget* parent) : QWidget(parent) { setFixedSize(kTileSize, kTileSize); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(colors(this).accent, 0.12));
    p.drawRoundedRect(QRectF(rect()), kTileRadius, kTileRadius);
    paintIcon(p, QRectF(rect()), Icons::info, kTileIconSize, colors(this).accent, IconStyle::fill);
  }
};

}  // namespace

AnnouncementGateScreen::AnnouncementGateScreen(foundation::ProviderContainer& container, QWidget* parent)
    : CentredColumnPage({.maxWidth = kGateColumnWidth, .spacing = 16}, parent), scope_(container, this) {
  setObjectName(u"announcement-gate"_s);
  // Read as an alert: the announcement's title and body, before the OK that acknowledges it.
  setAccessibleDialog(this, QAccessible::AlertMessage);
  QVBoxLayout* column = columnLayout();
  column->addWidget(new AnnouncementTile(this->column()), 0, Qt::AlignHCenter);
  title_ = centredText(kGateTitleStyle, false, u"announcement-gate-title"_s);
  column->addWidget(title_);
  body_ = centredText(TextStyles::body, false, u"announcement-gate-body"_s);
  column->addWidget(body_);
  column->addSpacing(8);
  ok_ = new PrimaryButton(AnnouncementsStrings::of(this).announcementGateOk(), this->column());
  ok_->setObjectName(u"announcement-gate-ok"_s);
  // Where the keyboard lands when the gate comes to the front, also when the window was not yet active then.
  markInitialFocus(ok_);
  QPointer<AnnouncementGateScreen> self(this);
  ok_->setOnPressed([self] {
    if (self) foundation::spawn(self->acknowledge(), u"[announcements]"_s);
  });
  column->addWidget(ok_);
  remaining_ = new KitLabel(
      QString(), TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; },
      this->column());
  remaining_->setAlignment(Qt::AlignHCenter);
  remaining_->setObjectName(u"announcement-gate-remaining"_s);
  column->addWidget(remaining_);
  closeColumn();
  scope_.watch(announcementsControllerProvider, [self](const auto&) {
    if (self) self->render();
  });
}

AnnouncementGateScreen::~AnnouncementGateScreen() { lifetime_.end(); }

void AnnouncementGateScreen::render() {
  const foundation::AsyncValue<PendingAnnouncements> value = scope_.read(announcementsControllerProvider);
  const PendingAnnouncements* list = value.valueOrNull();
  if (!list || list->isEmpty()) {
    // Nothing to show: the router moves the user on.
    this->column()->setVisible(false);
    return;
  }
  const AnnouncementsStrings s = AnnouncementsStrings::of(this);
  const api::PendingAnnouncementResponse& first = list->first();
  this->column()->setVisible(true);
  title_->setText(first.title && !first.title->isEmpty() ? *first.title : s.announcementGateFallbackTitle());
  body_->setText(first.body);
  setAccessibleName(title_->text());
  setAccessibleDescription(first.body);
  const int others = int(list->size()) - 1;
  remaining_->setVisible(others > 0);
  if (others > 0) remaining_->setText(s.announcementRemaining(others));
  ok_->setLoading(busy_);
  focusOk();
}

void AnnouncementGateScreen::showEvent(QShowEvent* event) {
  CentredColumnPage::showEvent(event);
  focusOk();
}

void AnnouncementGateScreen::focusOk() {
  if (isVisible() && ok_->isVisibleTo(this) && ok_->isEnabled() && !ok_->hasFocus()) {
    ok_->setFocus(Qt::OtherFocusReason);
  }
}

QCoro::Task<> AnnouncementGateScreen::acknowledge() {
  if (busy_) co_return;
  busy_ = true;
  render();
  auto alive = lifetime_.token();
  auto controller = scope_.read(announcementsControllerProvider.notifier());
  std::exception_ptr failure;
  try {
    co_await controller->acknowledgeFirst();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  busy_ = false;
  render();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace halvoren
