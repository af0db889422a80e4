#include "app/features/events/presentation/public_page/public_event_speakers.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/scroll_page_area.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/utils/initials.h"
#include "app/features/events/presentation/public_page/public_event_labels.h"
#include "app/features/events/presentation/public_page/public_network_image.h"
#include "app/features/events/presentation/session/session_speaker_row.h"
#include "app/l10n/events_public_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kSpeakerCardWidth = 144;

// The neutral circle behind a speaker's initial.
class PublicAvatarCircle : public QWidget {
 public:
  PublicAvatarCircle(int side, QWidget* parent) : QWidget(parent) { setFixedSize(side, side); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kitColors(this).fillTertiary);
    p.drawEllipse(QRectF(rect()));
  }
};

// A speaker's avatar: the initial on the neutral circle, covered by the photo once it loads (the initial stays
// when it fails). The card and the biography sheet show the same one, at their own sizes.
QWidget* publicSpeakerAvatar(const std::optional<QString>& photo, const QString& name, int side,
                             QWidget* parent) {
  auto* avatar = new PublicAvatarCircle(side, parent);
  auto* initial = publicEventLabel(
      halvorenFirstCharacter(name), TextStyle{std::round(side * 0.35), QFont::Bold},
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, avatar, 1);
  initial->setAlignment(Qt::AlignCenter);
  initial->setGeometry(0, 0, side, side);
  if (photo) {
    auto* picture = new PublicNetworkImage(*photo, side / 2.0, true, avatar);
    picture->setObjectName(u"public-speaker-photo"_s);
    picture->setGeometry(0, 0, side, side);
  }
  return avatar;
}

}  // namespace

PublicEventSpeakers::PublicEventSpeakers(const QList<events::PublicEventSpeaker>& speakers,
                                         const PublicEventMediaProxy& proxy, QWidget* parent)
    : QWidget(parent) {
  if (speakers.isEmpty()) {
    hide();
    return;
  }
  setObjectName(u"public-event-speakers"_s);
  const EventsPublicStrings t = EventsPublicStrings::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(publicEventSectionLabel(t.eventsPublicSpeakers(), this));
  auto* area = new ScrollPageArea(this);
  area->setObjectName(u"public-event-speakers-ribbon"_s);
  area->setFrameShape(QFrame::NoFrame);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setStyleSheet(u"background: transparent;"_s);
  auto* strip = new QWidget(area);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  const int height = int(std::ceil(112 + 4 + 4 + 2 * 15 * 4.0 / 3 + 2 * 13 * 18.0 / 13 + 13 * 18.0 / 13));
  for (const events::PublicEventSpeaker& speaker : speakers) {
    auto* card = new TapTarget(strip);
    card->setObjectName(u"public-event-speaker-"_s + QString::number(speaker.id));
    card->setFixedSize(kSpeakerCardWidth, height);
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(8, 8, 8, 8);
    inner->setSpacing(4);
    const std::optional<QString> photo = proxy.url(speaker.photoUrl, u"thumb-240"_s);
    inner->addWidget(publicSpeakerAvatar(photo, speaker.name, 80, card), 0, Qt::AlignHCenter);
    KitLabel* name = publicEventLabel(
        speaker.name, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelPrimary; }, card);
    name->setAlignment(Qt::AlignHCenter);
    inner->addWidget(name);
    const QString bio = speaker.bio.value_or(QString()).trimmed();
    if (!bio.isEmpty()) {
      KitLabel* bioText = publicEventLabel(
          bio, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, card);
      bioText->setAlignment(Qt::AlignHCenter);
      bioText->setObjectName(u"public-event-speaker-bio-"_s + QString::number(speaker.id));
      inner->addWidget(bioText);
      KitLabel* more = publicEventLabel(
          t.eventsPublicMore(), TextStyles::footnote, [](const QWidget* w) { return colors(w).accent; }, card,
          1);
      more->setAlignment(Qt::AlignHCenter);
      inner->addWidget(more);
      const QString title = speaker.name;
      card->setOnTap([card, bio, title, photo] {
        foundation::spawn(
            showSpeakerBioSheet(card, publicSpeakerAvatar(photo, title, 96, nullptr), bio, title),
            publicEventArea());
      });
    }
    inner->addStretch(1);
    row->addWidget(card);
  }
  strip->adjustSize();
  setScrollPageWidget(area, strip);
  area->setFixedHeight(height + 4);
  column->addWidget(area);
}

}  // namespace halvoren
