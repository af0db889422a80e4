#include "app/features/events/presentation/session/session_speaker_row.h"

#include "app/core/auth/media_urls.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/sheets/halvoren_sheet.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kSpeakerRowAvatar = 40;
constexpr double kSpeakerSheetAvatar = 96;
constexpr int kSpeakerRowThumb = 96;
constexpr int kSpeakerSheetThumb = 240;
constexpr double kSpeakerBioHeightFactor = 0.7;

HalvorenAvatar* speakerAvatar(const EventSpeaker& speaker, const SpeakerPhotoUrl& photoUrl, double size,
                              int thumb, QWidget* parent) {
  auto* avatar = new HalvorenAvatar(speaker.name, speaker.id, size, parent);
  if (photoUrl) {
    if (std::optional<QString> url = photoUrl(speaker.photoKey, thumb)) {
      // The avatar makes the thumbnail's address and cache key of an event media key itself (with the media
      // token); an address it is handed would be asked for with a size added and without the token.
      avatar->setThumbSize(thumb);
      avatar->setAvatarUrl(isEventMediaKey(speaker.photoKey) ? *speaker.photoKey : *url);
    }
  }
  return avatar;
}

}  // namespace

SessionSpeakerRow::SessionSpeakerRow(EventSpeaker speaker, SpeakerPhotoUrl photoUrl, QWidget* parent)
    : HalvorenFormRow(QString(), parent), speaker_(std::move(speaker)), photoUrl_(std::move(photoUrl)) {
  const QString id = QString::number(speaker_.id);
  setObjectName(u"session-speaker-"_s + id);
  HalvorenAvatar* avatar = speakerAvatar(speaker_, photoUrl_, kSpeakerRowAvatar, kSpeakerRowThumb, this);
  avatar->setObjectName(u"session-speaker-avatar-"_s + id);
  setLeading(avatar);
  auto* texts = new QWidget(this);
  auto* column = new QVBoxLayout(texts);
  column->setContentsMargins(0, 8, 0, 8);
  column->setSpacing(2);
  auto* name = new KitLabel(
      speaker_.name, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, texts);
  name->setMaxLines(2);
  column->addWidget(name);
  const bool hasBio = speaker_.bio && !speaker_.bio->isEmpty();
  if (hasBio) {
    auto* bio = new KitLabel(
        *speaker_.bio, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; },
        texts);
    bio->setMaxLines(2);
    bio->setObjectName(u"session-speaker-bio-"_s + id);
    column->addWidget(bio);
  }
  setTitleWidget(texts);
  if (!hasBio) return;
  setChevron(true);
  setOnTap([this] {
    QWidget* avatar = speakerAvatar(speaker_, photoUrl_, kSpeakerSheetAvatar, kSpeakerSheetThumb, nullptr);
    foundation::spawn(showSpeakerBioSheet(this, avatar, *speaker_.bio, speaker_.name), u"[SessionSpeaker]"_s);
  });
}

QCoro::Task<> showSpeakerBioSheet(QWidget* context, QWidget* avatar, QString bio, QString title) {
  if (!context) {
    delete avatar;
    co_return;
  }
  QPointer<QWidget> held(avatar);
  SheetContentBuilder content = [held, bio](QWidget* sheet) -> QWidget* {
    auto* area = new ScrollPageArea(sheet);
    area->setObjectName(u"speaker-bio-sheet"_s);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(area);
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(16);
    if (held) {
      held->setParent(body);
      column->addWidget(held.data(), 0, Qt::AlignHCenter);
    }
    auto* text = new KitLabel(
        bio, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, body);
    text->setMaxLines(1000);
    text->setObjectName(u"speaker-bio-sheet-text"_s);
    column->addWidget(text);
    column->addStretch(1);
    setScrollPageWidget(area, body);
    area->viewport()->setAutoFillBackground(false);
    return area;
  };
  QCoro::Task<std::optional<int>> shown =
      showHalvorenSheet<int>(context, std::move(content), std::move(title), kSpeakerBioHeightFactor);
  co_await std::move(shown);
  if (held && !held->parent()) delete held.data();
}

}  // namespace halvoren
