#include "app/features/tasks/presentation/tasks_empty_state.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/tasks/presentation/task_status_visuals.h"
#include "app/l10n/tasks_screens_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kEmptyIconSize = 44;
constexpr int kEmptySideMargin = 32;
constexpr int kEmptyActionMaxWidth = 320;
constexpr double kBannerPadding = 12;
constexpr double kBannerIconSize = 18;
constexpr double kBannerTintOpacity = 0.14;

}  // namespace

TasksEmptyState::TasksEmptyState(char32_t icon, QString title, std::optional<QString> subtitle,
                                 std::optional<QString> actionLabel, std::function<void()> onAction,
                                 QWidget* parent)
    : QWidget(parent), icon_(icon) {
  setObjectName(u"tasks-empty-state"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kEmptySideMargin, 24, kEmptySideMargin, 24);
  layout->setSpacing(10);
  layout->addStretch(1);
  iconBox_ = new QWidget(this);
  iconBox_->setFixedSize(kEmptyIconSize, kEmptyIconSize);
  iconBox_->setAttribute(Qt::WA_TransparentForMouseEvents);
  layout->addWidget(iconBox_, 0, Qt::AlignHCenter);
  title_ = new KitLabel(
      std::move(title), TextStyles::headline, [](const QWidget* w) { return colors(w).textPrimary; }, this);
  title_->setAlignment(Qt::AlignHCenter);
  title_->setMaxLines(3);
  layout->addWidget(title_);
  if (subtitle) {
    auto* sub = new KitLabel(
        *subtitle, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
    sub->setObjectName(u"tasks-empty-subtitle"_s);
    sub->setAlignment(Qt::AlignHCenter);
    sub->setMaxLines(4);
    layout->addWidget(sub);
  }
  if (actionLabel && onAction) {
    layout->addSpacing(8);
    action_ = new PrimaryButton(*actionLabel, this);
    action_->setObjectName(u"tasks-empty-action"_s);
    action_->setOnPressed(std::move(onAction));
    action_->setMaximumWidth(kEmptyActionMaxWidth);
    layout->addWidget(action_, 0, Qt::AlignHCenter);
  }
  layout->addStretch(2);
}

QString TasksEmptyState::title() const { return title_->text(); }

void TasksEmptyState::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintIcon(p, QRectF(iconBox_->geometry()), icon_, kEmptyIconSize, kitColors(this).labelTertiary);
}

TasksStalenessBanner::TasksStalenessBanner(QWidget* parent) : QWidget(parent) {
  setObjectName(u"tasks-staleness-banner"_s);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setVisible(false);
}

void TasksStalenessBanner::setStale(bool stale) { setVisible(stale); }

QSize TasksStalenessBanner::sizeHint() const {
  const double textW = std::max(50.0, width() - 3 * kBannerPadding - kBannerIconSize);
  const double h = textHeight(TasksScreensStrings::of(this).tasksStaleBanner(),
                              kitFont(this, TextStyles::footnote), textW, {.maxLines = 3});
  return QSize(320, int(std::ceil(h + 2 * kBannerPadding)));
}

void TasksStalenessBanner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const HalvorenColors c = colors(this);
  p.fillRect(rect(), withOpacity(c.warning, kBannerTintOpacity));
  paintIcon(p, QRectF(kBannerPadding, (height() - kBannerIconSize) / 2, kBannerIconSize, kBannerIconSize),
            TaskGlyphs::staleData, kBannerIconSize, c.warning);
  const double x = 2 * kBannerPadding + kBannerIconSize;
  drawText(p, QRectF(x, 0, width() - x - kBannerPadding, height()),
           TasksScreensStrings::of(this).tasksStaleBanner(), kitFont(this, TextStyles::footnote),
           c.textPrimary, {.maxLines = 3, .alignment = Qt::AlignLeft | Qt::AlignVCenter});
}

}  // namespace halvoren
