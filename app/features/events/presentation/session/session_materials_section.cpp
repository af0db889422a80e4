#include "app/features/events/presentation/session/session_materials_section.h"

#include "app/core/auth/media_urls.h"
#include "app/core/config/config_providers.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/events/application/events_providers.h"
#include "app/features/events/presentation/session/session_material_opener.h"
#include "app/l10n/events_session_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kMaterialsArea = u"[SessionMaterials]"_s;
constexpr char32_t kMaterialLinkGlyph = 0xE2E2;   // link
constexpr char32_t kMaterialFileGlyph = 0xE230;   // file
constexpr char32_t kMaterialOtherGlyph = 0xE39A;  // paperclip
constexpr int kMaterialIconSide = 22;

class MaterialKindIcon : public QWidget {
 public:
  MaterialKindIcon(char32_t glyph, QWidget* parent) : QWidget(parent), glyph_(glyph) {
    setFixedSize(kMaterialIconSide, kMaterialIconSide);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, QRectF(rect()), glyph_, kMaterialIconSide, colors(this).accent);
  }

 private:
  char32_t glyph_;
};

char32_t materialGlyph(const QString& kind) {
  if (kind == u"LINK"_s) return kMaterialLinkGlyph;
  if (kind == u"FILE"_s) return kMaterialFileGlyph;
  return kMaterialOtherGlyph;
}

}  // namespace

SessionMaterialRow::SessionMaterialRow(foundation::ProviderContainer& container, qint64 eventId,
                                       qint64 sessionId, SessionMaterial material,
                                       const MaterialSizeText& sizeText, QWidget* parent)
    : HalvorenFormRow(QString(), parent),
      container_(container),
      eventId_(eventId),
      sessionId_(sessionId),
      material_(std::move(material)) {
  setObjectName(u"session-material-"_s + QString::number(material_.id));
  setLeading(new MaterialKindIcon(materialGlyph(material_.kind), this));
  auto* texts = new QWidget(this);
  auto* column = new QVBoxLayout(texts);
  column->setContentsMargins(0, 8, 0, 8);
  column->setSpacing(2);
  auto* title = new KitLabel(
      material_.title, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, texts);
  title->setMaxLines(2);
  column->addWidget(title);
  if (std::optional<QString> subtitle = materialSubtitle(material_, sizeText)) {
    auto* line = new KitLabel(
        *subtitle, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, texts);
    line->setMaxLines(1);
    line->setObjectName(u"session-material-subtitle-"_s + QString::number(material_.id));
    column->addWidget(line);
  }
  setTitleWidget(texts);
  auto* spinner = new Spinner(this);
  spinner->setFixedSize(18, 18);
  spinner->setObjectName(u"session-material-busy"_s);
  spinner->hide();
  busyMark_ = spinner;
  setValueWidget(spinner);
  setOnTap([this] { open(); });
}

void SessionMaterialRow::setBusy(bool busy) {
  busy_ = busy;
  busyMark_->setVisible(busy);
}

void SessionMaterialRow::open() {
  if (busy_) return;
  foundation::spawn(openAsync(QPointer<SessionMaterialRow>(this), &container_), kMaterialsArea);
}

QCoro::Task<> SessionMaterialRow::openAsync(QPointer<SessionMaterialRow> row,
                                            foundation::ProviderContainer* container) {
  if (!row) co_return;
  const QString failure = EventsSessionStrings::of(row).eventsSessionMaterialFailed();
  QPointer<AppOverlay> overlay(AppOverlay::of(row));
  std::optional<QRect> origin;
  if (row->isVisible() && row->width() > 0) origin = QRect(row->mapToGlobal(QPoint(0, 0)), row->size());
  const SessionMaterial material = row->material_;
  const qint64 eventId = row->eventId_;
  const qint64 sessionId = row->sessionId_;
  row->setBusy(true);
  std::shared_ptr<const SessionMaterialOpener> opener;
  try {
    opener = container->read(sessionMaterialOpenerProvider);
  } catch (const std::exception&) {
    opener = nullptr;
  }
  bool opened = false;
  if (opener && isFileMaterial(material)) {
    const AppEnvironment environment = container->read(appEnvironmentProvider);
    const std::optional<QString> url = eventMediaOriginalUrl(
        material.mediaKey, MediaUrlBases{environment.apiBaseUrl(), environment.cdnBaseUrl()});
    opened = co_await openMaterialFile(opener, origin, url, material, eventId, sessionId);
  } else if (opener) {
    opened = opener->openLink(material);
  }
  if (row) row->setBusy(false);
  if (!opened && overlay) showAppToastVia(overlay.data(), failure, {.kind = FeedbackKind::error});
}

SessionMaterialsSection::SessionMaterialsSection(foundation::ProviderContainer& container, qint64 eventId,
                                                 qint64 sessionId, QWidget* parent)
    : QWidget(parent), scope_(container, this), eventId_(eventId), sessionId_(sessionId) {
  setObjectName(u"session-materials"_s);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  hide();
  scope_.watch(sessionMaterialsProvider(SessionMaterialsKey{eventId, sessionId}),
               [this](const foundation::AsyncValue<QList<SessionMaterial>>& value) {
                 if (value.hasError() && !value.isLoading()) {
                   render({});
                   return;
                 }
                 if (const QList<SessionMaterial>* list = value.valueOrNull()) render(*list);
               });
}

void SessionMaterialsSection::render(const QList<SessionMaterial>& materials) {
  if (rendered_ && materials == shown_) return;
  rendered_ = true;
  shown_ = materials;
  while (QLayoutItem* item = layout_->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  if (materials.isEmpty()) {
    hide();
    return;
  }
  const EventsSessionStrings t = EventsSessionStrings::of(this);
  const MaterialSizeUnits units{.bytes = t.eventsSessionSizeBytes(),
                                .kilobytes = t.eventsSessionSizeKilobytes(),
                                .megabytes = t.eventsSessionSizeMegabytes(),
                                .gigabytes = t.eventsSessionSizeGigabytes()};
  MaterialSizeFormatter formatter;
  try {
    formatter = scope_.container().read(sessionMaterialSizeFormatterProvider);
  } catch (const std::exception&) {
    formatter = nullptr;
  }
  const MaterialSizeText sizeText = [formatter, units](qint64 bytes) -> std::optional<QString> {
    if (!formatter) return std::nullopt;
    return formatter(bytes, units);
  };
  layout_->addSpacing(20);
  auto* heading = new KitLabel(
      t.eventsSessionMaterials(), TextStyles::footnoteMedium,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  heading->setObjectName(u"session-materials-heading"_s);
  heading->setContentsMargins(8, 0, 0, 0);
  layout_->addWidget(heading);
  layout_->addSpacing(8);
  QList<QWidget*> rows;
  for (const SessionMaterial& material : materials)
    rows.append(new SessionMaterialRow(scope_.container(), eventId_, sessionId_, material, sizeText));
  layout_->addWidget(new HalvorenFormCard(rows, this));
  show();
}

}  // namespace halvoren
