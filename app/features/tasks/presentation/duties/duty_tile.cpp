#include "app/features/tasks/presentation/duties/duty_tile.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/tasks/presentation/duties/duty_glyphs.h"
#include "app/features/tasks/presentation/duties/duty_texts.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/l10n/tasks_duties_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kTileBox = 40;
constexpr double kTileIcon = 22;
constexpr double kTileRadius = 10;
constexpr double kTileAvatar = 28;
constexpr double kTileChevron = 16;

// The rounded square with the rotation icon.
class DutyIconTile : public QWidget {
 public:
  DutyIconTile(bool active, QWidget* parent) : QWidget(parent), active_(active) {
    setFixedSize(int(kTileBox), int(kTileBox));
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tint = active_ ? colors(this).accent : kitColors(this).labelTertiary;
    p.fillPath(roundedRect(rect(), kTileRadius), withOpacity(tint, 0.14));
    paintIcon(p, QRectF((kTileBox - kTileIcon) / 2, (kTileBox - kTileIcon) / 2, kTileIcon, kTileIcon),
              DutyGlyphs::rotation, kTileIcon, tint);
  }

 private:
  bool active_;
};

class DutyChevron : public QWidget {
 public:
  explicit DutyChevron(QWidget* parent) : QWidget(parent) {
    setFixedSize(20, 20);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, QRectF(2, 2, kTileChevron, kTileChevron), DutyGlyphs::caretRight, kTileChevron,
              kitColors(this).labelTertiary);
  }
};

}  // namespace

QString dutyNextServerName(const TasksDutiesStrings& localizations, const DutyTemplate& duty,
                           const QHash<qint64, PickerPerson>& people) {
  const std::optional<qint64> next = duty.nextServerUserId();
  if (!next) return TasksDutiesStrings(localizations).dutyNoOneAssigned();
  return dutyPersonName(localizations, people, *next);
}

QString dutyStatusLine(const TasksDutiesStrings& localizations, const DutyTemplate& duty,
                       const QHash<qint64, PickerPerson>& people) {
  const TasksDutiesStrings s(localizations);
  if (!duty.active || !duty.nextRunAt) return s.dutyPaused();
  return s.dutyNextServer(dutyNextServerName(localizations, duty, people)) + u" · "_s +
         dutyNextRunLabel(localizations.localeName(), duty.nextRunAt);
}

bool dutyTileShowsAvatar(const DutyTemplate& duty) {
  return duty.nextServerUserId().has_value() && duty.active && duty.nextRunAt.has_value();
}

DutyTile::DutyTile(const DutyTemplate& duty, const QHash<qint64, PickerPerson>& people,
                   std::function<void()> onTap, QWidget* parent)
    : TapTarget(parent) {
  setObjectName(u"duty-tile-"_s + QString::number(duty.id));
  const TasksDutiesStrings l10n = TasksDutiesStrings::of(parent ? parent : this);
  status_ = dutyStatusLine(l10n, duty, people);
  showsAvatar_ = dutyTileShowsAvatar(duty);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 10, 16, 10);
  layout->setSpacing(12);
  layout->addWidget(new DutyIconTile(duty.active, this));
  auto* texts = new QWidget(this);
  texts->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* textsLayout = new QVBoxLayout(texts);
  textsLayout->setContentsMargins(0, 0, 0, 0);
  textsLayout->setSpacing(2);
  auto* title = new KitLabel(duty.title, TextStyles::bodyMedium, taskLabelPrimary, texts);
  title->setObjectName(u"duty-tile-title"_s);
  textsLayout->addWidget(title);
  auto* status = new KitLabel(status_, TextStyles::footnote, taskLabelSecondary, texts);
  status->setObjectName(u"duty-tile-status"_s);
  textsLayout->addWidget(status);
  layout->addWidget(texts, 1);
  if (showsAvatar_) {
    const qint64 next = *duty.nextServerUserId();
    auto* avatar = new HalvorenAvatar(dutyPersonName(l10n, people, next), next, kTileAvatar, this);
    avatar->setObjectName(u"duty-tile-avatar"_s);
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (const auto it = people.constFind(next); it != people.cend()) avatar->setAvatarUrl(it->avatarUrl);
    layout->addWidget(avatar);
  } else {
    auto* chevron = new DutyChevron(this);
    chevron->setObjectName(u"duty-tile-chevron"_s);
    layout->addWidget(chevron);
  }
  setOnTap(std::move(onTap));
}

QSize DutyTile::sizeHint() const { return QSize(320, std::max(60, QWidget::sizeHint().height())); }

void DutyTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintInk(p, roundedRect(rect(), 0));
}

}  // namespace halvoren
