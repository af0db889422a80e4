#include "tools/gallery/gallery_catalog.h"
#include "tools/gallery/gallery_helpers.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/avatar/halvoren_avatar_picker.h"
#include "app/core/ui/avatar/leader_facepile.h"
#include "app/core/ui/calendar/halvoren_date_picker_sheet.h"
#include "app/core/ui/calendar/month_grid_calendar.h"
#include "app/core/ui/cards/documents_card.h"
#include "app/core/ui/consent/document_consent.h"
#include "app/core/ui/media/avatar_images.h"
#include "app/core/ui/media/avatar_viewer_screen.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"

#include "foundation/async/spawn.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <stdexcept>

namespace halvoren::gallery {

namespace gallery_pickers {
namespace {

using foundation::DateTime;

// A picture drawn on the spot, standing in for a downloaded photo.
QImage paintedPhoto(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, QColor(0xFF4A90D9));
  sky.setColorAt(1, QColor(0xFFF5C16C));
  p.fillRect(image.rect(), sky);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFF2E5E3E));
  p.drawEllipse(QRectF(-0.2 * w, 0.65 * h, 1.4 * w, 0.8 * h));
  p.setBrush(QColor(0xFFFFF3D6));
  p.drawEllipse(QRectF(0.62 * w, 0.18 * h, 0.16 * w, 0.16 * w));
  return image;
}

// Avatar pictures for the gallery: every thumbnail is a painted photo; the full-size photo is too, unless
// the gallery shows the failed load.
class GalleryAvatarImages : public AvatarImages {
 public:
  explicit GalleryAvatarImages(bool originalFails) : originalFails_(originalFails) {}
  MediaUrlBases urlBases() const override {
    return {QStringLiteral("https://api.example"), QStringLiteral("https://cdn.example")};
  }
  std::optional<QImage> cached(const QString&, const std::optional<QString>&, int) const override {
    return std::nullopt;
  }
  QCoro::Task<QImage> load(QString url, std::optional<QString>, int) override {
    const bool original = url.endsWith(QStringLiteral("/original"));
    if (original && originalFails_) throw std::runtime_error("gallery: no full-size photo");
    co_return original ? paintedPhoto(900, 1200) : paintedPhoto(96, 96);
  }

 private:
  bool originalFails_;
};

const QList<PickerPerson> kPeople = {
    {.id = 1, .name = QStringLiteral("Anna Petrova"), .subtitle = QStringLiteral("Youth ministry")},
    {.id = 2, .name = QStringLiteral("Boris Ivanov"), .subtitle = QStringLiteral("Worship team")},
    {.id = 3, .name = QStringLiteral("Chloe Martin")},
    {.id = 4,
     .name = QStringLiteral("Daniel Okafor"),
     .subtitle = QStringLiteral("A subtitle long enough to be cut short")},
};

QList<GalleryEntry> pickers() {
  return {
      {QStringLiteral("people-picker"),
       {375, 600},
       [](QWidget* stage) {
         auto* c = stageColumn(stage);
         auto* picker = new HalvorenPeoplePicker;
         picker->setSearchHint(QStringLiteral("Search people"));
         picker->setEmptyText(QStringLiteral("Nobody found"));
         picker->setOnToggle([](const PickerPerson&) {});
         picker->setPeople(kPeople);
         picker->setSelection({kPeople[0], kPeople[2]}, {1, 3});
         c->addWidget(picker);
         c->addStretch();
       }},
      {QStringLiteral("people-picker-empty"),
       {375, 260},
       [](QWidget* stage) {
         auto* c = stageColumn(stage);
         auto* picker = new HalvorenPeoplePicker;
         picker->setSearchHint(QStringLiteral("Search people"));
         picker->setEmptyText(QStringLiteral("Nobody matches “zz”. Try another name."));
         picker->setOnToggle([](const PickerPerson&) {});
         picker->setPeople(kPeople);
         picker->searchController()->setText(QStringLiteral("zz"));
         c->addWidget(picker);
         c->addStretch();
       }},
      {QStringLiteral("date-picker-sheet"),
       {375, 460},
       [](QWidget* stage) {
         foundation::spawn(HalvorenDatePickerSheet::showClearable(stage, DateTime::local(2026, 3, 14, 18, 30),
                                                                  HalvorenDatePickerMode::dateAndTime,
                                                                  QStringLiteral("Ends"),
                                                                  QStringLiteral("Remove end time")),
                           QStringLiteral("[gallery]"));
       }},
      {QStringLiteral("month-grid"),
       {375, 420},
       [](QWidget* stage) {
         auto* c = stageColumn(stage);
         c->setContentsMargins(0, 8, 0, 0);
         auto* grid = new MonthGridCalendar;
         grid->setMonth(DateTime::local(2026, 3, 1));
         grid->setSelectedDay(DateTime::local(2026, 3, 18));
         grid->setLocaleName(QStringLiteral("en"));
         const KitPalette k = kitColors(stage);
         grid->setMarkersForDay(
             [k](QDate day) -> QList<QColor> {
               if (day == QDate(2026, 3, 10)) return {k.blue};
               if (day == QDate(2026, 3, 18)) return {k.green, k.orange};
               if (day == QDate(2026, 3, 26)) return {k.red, k.purple, k.teal, k.pink, k.indigo, k.brown};
               return {};
             },
             {});
         grid->setOnDaySelected([](QDate) {});
         grid->setOnPreviousMonth([] {});
         grid->setOnNextMonth([] {});
         grid->setOnToday([] {}, QStringLiteral("Today"));
         c->addWidget(grid);
         c->addStretch();
       }},
      {QStringLiteral("document-consent"),
       {375, 360},
       [](QWidget* stage) {
         auto* c = stageColumn(stage);
         const auto link = [](const QWidget* w) { return colors(w).accent; };
         c->addWidget(new DocumentConsent(
             true, [](bool) {},
             {{.text = QStringLiteral("I accept the ")},
              {.text = QStringLiteral("Terms of use"), .color = link, .onTap = [] {}},
              {.text = QStringLiteral(" and the ")},
              {.text = QStringLiteral("Privacy policy"), .color = link, .onTap = [] {}}}));
         c->addWidget(
             new DocumentConsent(false, [](bool) {},
                                 {{.text = QStringLiteral("I agree that photos of the event may show me "
                                                          "and be published in the church's channels")}}));
         c->addWidget(new DocumentConsent(false, nullptr, {{.text = QStringLiteral("Without a callback")}}));
         c->addWidget(new DocumentsCard({
             {.title = QStringLiteral("Terms of use"),
              .consented = true,
              .onChanged = [](bool) {},
              .onTitleTap = [] {}},
             {.title = QStringLiteral("Privacy policy"),
              .consented = true,
              .onChanged = [](bool) {},
              .note = QStringLiteral("already signed"),
              .onTitleTap = [] {}},
             {.title = QStringLiteral("Photo consent"), .consented = false, .onChanged = [](bool) {}},
         }));
         c->addStretch();
       }},
      {QStringLiteral("avatars"),
       {420, 300},
       [](QWidget* stage) {
         setAvatarImages(stage, std::make_shared<GalleryAvatarImages>(false));
         auto* c = stageColumn(stage);
         auto* sizes = stageRow(c);
         qint64 seed = 0;
         for (double size : {24.0, 40.0, 52.0, 72.0, 96.0}) {
           auto* avatar = new HalvorenAvatar(QStringLiteral("Anna Petrova"), seed++, size);
           avatar->setOnline(size == 40.0 || size == 96.0);
           sizes->addWidget(avatar, 0, Qt::AlignBottom);
         }
         sizes->addStretch();
         auto* kinds = stageRow(c);
         auto* photo = new HalvorenAvatar(QStringLiteral("Boris Ivanov"), 1, 52);
         photo->setAvatarUrl(QStringLiteral("avatars/2/b.jpg"));
         photo->setOpensViewer(true);
         photo->setOnline(true);
         kinds->addWidget(photo);
         auto* workspace = new HalvorenAvatar(QStringLiteral("Grace Church"), 5, 52);
         workspace->setRadius(12);
         kinds->addWidget(workspace);
         auto* odd = new HalvorenAvatar(QStringLiteral("42"), 11, 52);
         kinds->addWidget(odd);
         auto* seeds = stageRow(c);
         for (qint64 s = 0; s < 12; ++s)
           seeds->addWidget(new HalvorenAvatar(QStringLiteral("Seed %1").arg(s), s, 24));
         seeds->addStretch();
         kinds->addStretch();
         auto* piles = stageRow(c);
         piles->addWidget(new LeaderFacepile(
             {{.userId = 1, .name = QStringLiteral("Anna")},
              {.userId = 2, .name = QStringLiteral("Boris"), .avatarUrl = QStringLiteral("avatars/2/b.jpg")},
              {.userId = 3, .name = QStringLiteral("Chloe")}}));
         piles->addStretch();
         c->addStretch();
       }},
      {QStringLiteral("avatar-picker"),
       {420, 140},
       [](QWidget* stage) {
         auto* c = stageColumn(stage);
         auto* r = stageRow(c);
         auto* empty = new HalvorenAvatarPicker(QStringLiteral("AP"));
         empty->setOnTap([] {});
         r->addWidget(empty);
         auto* picked = new HalvorenAvatarPicker(QStringLiteral("AP"));
         picked->setImage(paintedPhoto(192, 192));
         picked->setStatus(AvatarPickerStatus::picked);
         picked->setOnTap([] {});
         r->addWidget(picked);
         auto* uploading = new HalvorenAvatarPicker(QStringLiteral("AP"));
         uploading->setImage(paintedPhoto(192, 192));
         uploading->setStatus(AvatarPickerStatus::uploading);
         uploading->setProgress(0.65);
         r->addWidget(uploading);
         auto* failed = new HalvorenAvatarPicker(QStringLiteral("AP"));
         failed->setStatus(AvatarPickerStatus::failed);
         failed->setOnTap([] {});
         r->addWidget(failed);
         r->addStretch();
         c->addStretch();
       }},
      {QStringLiteral("avatar-viewer"),
       {375, 600},
       [](QWidget* stage) {
         setAvatarImages(stage->window(), std::make_shared<GalleryAvatarImages>(false));
         AvatarViewerScreen::open(stage, {.avatarUrl = QStringLiteral("avatars/2/b.jpg"),
                                          .heroTag = QStringLiteral("gallery"),
                                          .thumbSize = 96,
                                          .label = QStringLiteral("Boris Ivanov")});
       }},
      {QStringLiteral("avatar-viewer-failed"),
       {375, 600},
       [](QWidget* stage) {
         setAvatarImages(stage->window(), std::make_shared<GalleryAvatarImages>(true));
         AvatarViewerScreen::open(stage, {.avatarUrl = QStringLiteral("avatars/2/b.jpg"),
                                          .heroTag = QStringLiteral("gallery"),
                                          .thumbSize = 96,
                                          .label = QStringLiteral("Boris Ivanov")});
       }},
  };
}

}  // namespace
}  // namespace gallery_pickers

QList<GalleryEntry> pickersGalleryEntries() { return gallery_pickers::pickers(); }

}  // namespace halvoren::gallery
