#include "app/features/forms/presentation/fields/form_file_field_card.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/features/forms/application/form_file_uploads_controller.h"
#include "app/features/forms/presentation/fields/form_field_glyphs.h"
#include "app/features/forms/presentation/fields/form_field_rules.h"
#include "app/features/forms/presentation/fields/form_file_picker.h"
#include "app/features/forms/presentation/fields/form_glyph.h"
#include "app/features/forms/presentation/fields/form_plain_row.h"
#include "app/l10n/forms_fields_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kFileProgressSize = 20;
constexpr double kFileProgressStroke = 2.5;
constexpr double kFileIconButton = 20;

// The ring of an upload: the share sent once there is one, a turning arc before.
class FileUploadProgress : public QWidget {
 public:
  FileUploadProgress(double progress, QWidget* parent = nullptr) : QWidget(parent), progress_(progress) {
    setFixedSize(kFileProgressSize, kFileProgressSize);
    if (progress_ <= 0) {
      spinner_ = new Spinner(this);
      spinner_->setStyle(colors(this).accent, kFileProgressStroke);
      spinner_->setGeometry(rect());
    }
  }
  double progress() const { return progress_; }
  // A share sent replaces the turning arc for good.
  void setProgress(double progress) {
    if (progress <= 0 || progress == progress_) return;
    progress_ = progress;
    if (spinner_) {
      delete spinner_;
      spinner_ = nullptr;
    }
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (progress_ <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kFileProgressStroke / 2, kFileProgressStroke / 2,
                                               -kFileProgressStroke / 2, -kFileProgressStroke / 2);
    p.setPen(QPen(kitColors(this).fillTertiary, kFileProgressStroke));
    p.drawEllipse(box);
    QPen arc(colors(this).accent, kFileProgressStroke);
    arc.setCapStyle(Qt::RoundCap);
    p.setPen(arc);
    p.drawArc(box, 90 * 16, -int(std::round(std::min(progress_, 1.0) * 360 * 16)));
  }

 private:
  double progress_;
  Spinner* spinner_ = nullptr;
};

// Whether `next` differs from `shown` only in the progress of uploads: the same files in the same order, each
// in the same state.
bool fileDraftsDifferInProgressOnly(const QList<FormFileDraft>& shown, const QList<FormFileDraft>& next) {
  if (shown.size() != next.size()) return false;
  for (qsizetype i = 0; i < shown.size(); ++i)
    if (shown[i].id != next[i].id || shown[i].status != next[i].status) return false;
  return true;
}

// An icon button without inner spacing: a 20-point icon, a tooltip and the press callback.
class FileRowIconButton : public TapTarget {
 public:
  FileRowIconButton(char32_t icon, std::function<QColor(const QWidget*)> color, const QString& tooltip,
                    std::function<void()> onPressed, QWidget* parent = nullptr)
      : TapTarget(parent), icon_(icon), color_(std::move(color)) {
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setFixedSize(int(kFileIconButton) + 8, int(kFileIconButton) + 8);
    setCursor(Qt::PointingHandCursor);
    setOnTap(std::move(onPressed));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addEllipse(QRectF(rect()));
    paintInk(p, shape);
    paintIcon(p, QRectF(rect()), icon_, kFileIconButton, color_(this));
  }

 private:
  char32_t icon_;
  std::function<QColor(const QWidget*)> color_;
};

// The line under a file's name: its size, or that its upload failed.
QString fileRowDetail(const FormFileDraft& draft, const FormsFieldsStrings& s) {
  return draft.status == FormFileUploadStatus::failed ? s.formFieldsFileFailed()
                                                      : formFileSizeText(s, draft.size);
}

QWidget* fileRowTitle(const FormFileDraft& draft, const FormsFieldsStrings& s) {
  auto* box = new QWidget;
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* name =
      new KitLabel(draft.name, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; });
  name->setMaxLines(1);
  column->addWidget(name);
  const bool failed = draft.status == FormFileUploadStatus::failed;
  auto* second =
      new KitLabel(fileRowDetail(draft, s), TextStyles::footnote,
                   failed ? KitLabel::ColorOf([](const QWidget* w) { return colors(w).error; })
                          : KitLabel::ColorOf([](const QWidget* w) { return kitColors(w).labelSecondary; }));
  second->setObjectName(u"form-file-row-subtitle"_s);
  column->addWidget(second);
  return box;
}

// The extension of a file name: after its last dot, none without one.
std::optional<QString> fileExtensionOf(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot < 0) return std::nullopt;
  return name.mid(dot + 1);
}

}  // namespace

FormFileFieldCard::FormFileFieldCard(foundation::ProviderContainer& container, qint64 formId,
                                     FormFillField field, std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      formId_(formId),
      field_(std::move(field)),
      onChanged_(std::move(onChanged)),
      layout_(new QVBoxLayout(this)) {
  setObjectName(u"form-field-"_s + field_.key);
  layout_->setContentsMargins(0, 0, 0, 0);
  // Rebuilt when a file is added, done, failed or removed. Progress moves the rings in place: the rows are not
  // rebuilt under a pointer that is pressing Remove while the file uploads.
  scope_.watch(formFileUploadsControllerProvider(formId_), [this](const auto&) { refresh(); });
}

FormFileFieldCard::~FormFileFieldCard() { lifetime_.end(); }

void FormFileFieldCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) render();
}

void FormFileFieldCard::refresh() {
  const auto controller = scope_.read(formFileUploadsControllerProvider(formId_).notifier());
  const QList<FormFileDraft> drafts = controller ? controller->draftsFor(field_.key) : QList<FormFileDraft>();
  if (!card_ || !fileDraftsDifferInProgressOnly(shown_, drafts)) {
    render();
    return;
  }
  for (const FormFileDraft& draft : drafts) {
    if (draft.status != FormFileUploadStatus::uploading) continue;
    if (QWidget* ring = rings_.value(draft.id))
      static_cast<FileUploadProgress*>(ring)->setProgress(draft.progress);
  }
  shown_ = drafts;
}

void FormFileFieldCard::render() {
  rings_.clear();
  if (card_) {
    card_->hide();
    card_->deleteLater();
    card_ = nullptr;
  }
  const FormsFieldsStrings s = FormsFieldsStrings::of(this);
  const auto controller = scope_.read(formFileUploadsControllerProvider(formId_).notifier());
  const QList<FormFileDraft> drafts = controller ? controller->draftsFor(field_.key) : QList<FormFileDraft>();
  shown_ = drafts;
  const QString prefix = u"form-field-"_s + field_.key;
  QPointer<FormFileFieldCard> self(this);
  QList<QWidget*> rows;
  for (const FormFileDraft& draft : drafts) {
    const QString id = draft.id;
    auto* row = new FormPlainRow;
    row->setObjectName(prefix + u"-file-"_s + id);
    // The row is read out as what it shows: the file's name, then its size or the failure.
    row->setAccessibleName(draft.name + u", "_s + fileRowDetail(draft, s));
    const bool failed = draft.status == FormFileUploadStatus::failed;
    row->setLeading(
        failed ? new FormGlyph(Icons::warningCircle, 22, [](const QWidget* w) { return colors(w).error; })
               : new FormGlyph(FormFieldGlyphs::file, 22,
                               [](const QWidget* w) { return kitColors(w).labelSecondary; }));
    row->setTitleWidget(fileRowTitle(draft, s));
    auto* trailing = new QWidget;
    auto* line = new QHBoxLayout(trailing);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    if (draft.status == FormFileUploadStatus::uploading) {
      auto* progress = new FileUploadProgress(draft.progress, trailing);
      progress->setObjectName(prefix + u"-progress-"_s + id);
      rings_.insert(id, progress);
      line->addWidget(progress, 0, Qt::AlignVCenter);
    }
    if (failed) {
      auto* retry = new FileRowIconButton(
          FormFieldGlyphs::arrowsClockwise, [](const QWidget* w) { return colors(w).accent; },
          s.formFieldsFileRetry(),
          [self, id] {
            if (self) foundation::spawn(self->runRetry(id), u"[FormFill]"_s);
          },
          trailing);
      retry->setObjectName(prefix + u"-retry-"_s + id);
      line->addWidget(retry);
    }
    auto* removeButton = new FileRowIconButton(
        Icons::x, [](const QWidget* w) { return kitColors(w).labelSecondary; }, s.formFieldsFileRemove(),
        [self, id] {
          if (self) self->remove(id);
        },
        trailing);
    removeButton->setObjectName(prefix + u"-remove-"_s + id);
    line->addWidget(removeButton);
    row->setTrailing(trailing);
    rows << row;
  }
  if (drafts.size() < kMaxFiles) {
    auto* add = new HalvorenFormRow;
    add->setObjectName(prefix + u"-add"_s);
    add->setLeading(
        new FormGlyph(FormFieldGlyphs::plus, 20, [](const QWidget* w) { return colors(w).accent; }));
    add->setTitleWidget(new KitLabel(s.formFieldsFileAdd(), TextStyles::body,
                                     [](const QWidget* w) { return colors(w).accent; }));
    add->setOnTap([self] {
      if (self) foundation::spawn(self->pickFile(), u"[FormFill]"_s);
    });
    rows << add;
  }
  card_ = new HalvorenFormCard(rows, this);
  layout_->addWidget(card_);
}

QCoro::Task<> FormFileFieldCard::pickFile() {
  const FormFilePicker picker = scope_.read(formFilePickerProvider);
  const auto controller = scope_.read(formFileUploadsControllerProvider(formId_).notifier());
  const QString fieldKey = field_.key;
  QPointer<QWidget> context(this);
  auto alive = lifetime_.token();
  std::optional<QString> path;
  std::exception_ptr failure;
  try {
    path = co_await picker.pickFile(this);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (alive) showAppToast(this, FormsFieldsStrings::of(this).formFieldsFileFailed());
    co_return;
  }
  if (!path || !alive) co_return;  // cancelled: nothing changes, no toast
  if (path->trimmed().isEmpty()) {
    showAppToast(this, FormsFieldsStrings::of(this).formFieldsFileFailed());
    co_return;
  }
  if (onChanged_) onChanged_();
  if (!alive || !controller) co_return;
  const QString name = QFileInfo(*path).fileName();
  try {
    co_await controller->addFile(fileExtensionOf(name), fieldKey, name, *path);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && alive) toastUploadFailure(failure);
}

QCoro::Task<> FormFileFieldCard::runRetry(QString draftId) {
  const auto controller = scope_.read(formFileUploadsControllerProvider(formId_).notifier());
  if (!controller) co_return;
  const QString fieldKey = field_.key;
  auto alive = lifetime_.token();
  std::exception_ptr failure;
  try {
    co_await controller->retryFile(fieldKey, draftId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && alive) toastUploadFailure(failure);
}

void FormFileFieldCard::remove(const QString& draftId) {
  const auto controller = scope_.read(formFileUploadsControllerProvider(formId_).notifier());
  if (controller) controller->removeFile(field_.key, draftId);
  if (onChanged_) onChanged_();
}

void FormFileFieldCard::toastUploadFailure(const std::exception_ptr& error) {
  showAppToast(this, formUploadErrorText(FormsFieldsStrings::of(this), error));
}

FormFileFieldBuilder formFileFieldBuilder(foundation::ProviderContainer& container, qint64 formId) {
  foundation::ProviderContainer* shared = &container;
  return [shared, formId](const FormFillField& field, std::function<void()> onChanged,
                          QWidget* parent) -> QWidget* {
    return new FormFileFieldCard(*shared, formId, field, std::move(onChanged), parent);
  };
}

}  // namespace halvoren
