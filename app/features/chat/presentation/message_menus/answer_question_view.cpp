#include "app/features/chat/presentation/message_menus/answer_question_view.h"

#include "app/core/platform/clipboard_paste_shortcut.h"
#include "app/core/platform/image_workers.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/chat/application/conversation/chat_controller.h"
#include "app/features/chat/presentation/message_menus/answer_clipboard_picks.h"
#include "app/features/chat/presentation/message_menus/boxed_text_field.h"
#include "app/features/chat/presentation/message_menus/floating_card_sheet.h"
#include "app/features/chat/presentation/message_menus/icon_text_button.h"
#include "app/l10n/chat_message_menus_strings.h"
#include "app/l10n/errors_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <any>
#include <cmath>

namespace halvoren {

namespace {

const QString kAnswerArea = QStringLiteral("[AnswerQuestion]");
constexpr int kTile = 64;
constexpr double kTileRadius = 10;
constexpr int kMaxAnswerLength = 4096;
constexpr double kVeil = 0.35;
constexpr double kRemoveVeil = 0.55;
constexpr char32_t kAttachGlyph = 0xE39A;  // paperclip
constexpr char32_t kFileGlyph = 0xE230;
constexpr char32_t kVideoGlyph = 0xE4DA;
constexpr char32_t kImageGlyph = 0xE2CA;
constexpr char32_t kRetryGlyph = 0xE036;  // arrow-clockwise

class RemoveBadge : public TapTarget {
 public:
  explicit RemoveBadge(QWidget* parent) : TapTarget(parent) { setFixedSize(20, 20); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    p.fillPath(circle, withOpacity(kitColors(this).neutralDeep, kRemoveVeil));
    paintIcon(p, QRectF(rect()).adjusted(4, 4, -4, -4), Icons::x, 12, kitColors(this).onColor);
  }
};

}  // namespace

// One attachment's tile, kept while the attachment is listed: its picture is decoded once, and a change of
// state (uploaded, failed, retried, sending) only repaints it. The retry target covers the tile and the remove
// badge sits on it as siblings: a disabled tile would disable the badge with it.
class AnswerQuestionView::Tile : public QWidget {
 public:
  Tile(const AnswerAttachment& a, const LocalImageDecoder& thumbnail, QWidget* parent)
      : QWidget(parent), a_(a) {
    setFixedSize(kTile, kTile);
    retry_ = new TapTarget(this);
    retry_->setGeometry(rect());
    spinner_ = new Spinner(this);
    spinner_->setStyle(kitColors(parent).onColor, 2);
    spinner_->setGeometry((kTile - 18) / 2, (kTile - 18) / 2, 18, 18);
    spinner_->setVisible(a_.isUploading());
    remove_ = new RemoveBadge(this);
    remove_->move(kTile - 20 - 2, 2);
    if (a_.pick.kind == AnswerAttachmentKind::image && a_.pick.path && !a_.pick.path->isEmpty() &&
        thumbnail) {
      QPointer<Tile> self(this);
      const int side = int(std::ceil(kTile * std::max(2.0, parent->devicePixelRatioF())));
      thumbnail(this, *a_.pick.path, QSize(side, side), [self](QImage picture) {
        if (!self) return;
        self->picture_ = std::move(picture);
        self->update();
      });
    }
  }

  TapTarget* retryTarget() const { return retry_; }
  TapTarget* removeBadge() const { return remove_; }

  // The pick never changes under one local id; comparing only the state spares comparing a photo's bytes.
  void setAttachment(const AnswerAttachment& a) {
    if (a.mediaUploadId == a_.mediaUploadId && a.failed == a_.failed) return;
    a_ = a;
    spinner_->setVisible(a_.isUploading());
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    const QPainterPath shape = roundedRect(box, kTileRadius);
    p.fillPath(shape, kitColors(this).fillTertiary);
    if (!paintPicture(p, PictureFrame{.box = box, .clip = shape}, &picture_)) {
      const char32_t glyph = a_.pick.kind == AnswerAttachmentKind::file    ? kFileGlyph
                             : a_.pick.kind == AnswerAttachmentKind::video ? kVideoGlyph
                                                                           : kImageGlyph;
      paintIcon(p, box.adjusted(20, 20, -20, -20), glyph, 24, kitColors(this).labelSecondary);
    }
    if (a_.isUploading() || a_.failed) p.fillPath(shape, withOpacity(kitColors(this).neutralDeep, kVeil));
    if (a_.failed) paintIcon(p, box.adjusted(22, 22, -22, -22), kRetryGlyph, 20, colors(this).error);
  }

 private:
  AnswerAttachment a_;
  QImage picture_;
  TapTarget* retry_;
  Spinner* spinner_;
  TapTarget* remove_;
};

AnswerQuestionView::AnswerQuestionView(qint64 questionId, QString questionText,
                                       AnswerQuestionServices services, QWidget* parent)
    : QWidget(parent),
      questionId_(questionId),
      services_(std::move(services)),
      text_(std::make_unique<TextEditingController>()) {
  setObjectName(QStringLiteral("answer-question"));
  const ChatMessageMenusStrings s = ChatMessageMenusStrings::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(10);
  column->addWidget(new KitLabel(
      s.answerSheetTitle(), TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; },
      this));
  auto* question = new KitLabel(
      std::move(questionText), TextStyles::callout,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  question->setMaxLines(3);
  column->addWidget(question);
  field_ = new BoxedTextField(text_.get(), s.answerSheetHint(), this);
  field_->setObjectName(QStringLiteral("answer-question-field"));
  field_->setLineRange(3, 6);
  field_->setMaxLength(kMaxAnswerLength);
  column->addWidget(field_);
  connect(text_.get(), &TextEditingController::changed, this, [this] { refreshControls(); });
  if (services_.readClipboard) {
    ClipboardPasteShortcut::install(
        field_->input()->editor(), [this](ClipboardMedia media) { paste(std::move(media)); },
        services_.readClipboard);
  }
  strip_ = new QWidget(this);
  strip_->setObjectName(QStringLiteral("answer-question-attachments"));
  strip_->setFixedHeight(kTile);
  stripLayout_ = new QHBoxLayout(strip_);
  stripLayout_->setContentsMargins(0, 0, 0, 0);
  stripLayout_->setSpacing(6);
  stripLayout_->addStretch();
  column->addWidget(strip_);
  failedNote_ = new KitLabel(
      s.answerSheetFailedNote(), TextStyles::footnote, [](const QWidget* w) { return colors(w).error; },
      this);
  failedNote_->setMaxLines(3);
  column->addWidget(failedNote_);
  attach_ = new IconTextButton(kAttachGlyph, s.answerSheetAttach(), this);
  attach_->setObjectName(QStringLiteral("answer-question-attach"));
  column->addWidget(attach_, 0, Qt::AlignLeft);
  send_ = new PrimaryButton(s.answerSheetSend(), this);
  send_->setObjectName(QStringLiteral("answer-question-submit"));
  column->addWidget(send_);
  refresh();
}

AnswerQuestionView::~AnswerQuestionView() {
  if (!submitted_ && services_.cancelUpload) {
    for (const AnswerAttachment& a : attachments_.items())
      if (a.isUploading()) services_.cancelUpload(a.localId);
  }
  delete field_;  // before the controller it edits
}

void AnswerQuestionView::refresh() {
  refreshTiles();
  refreshControls();
}

int AnswerQuestionView::indexOf(const QString& localId) const {
  const QList<AnswerAttachment>& items = attachments_.items();
  for (int i = 0; i < items.size(); ++i)
    if (items[i].localId == localId) return i;
  return -1;
}

void AnswerQuestionView::refreshTiles() {
  const QList<AnswerAttachment>& items = attachments_.items();
  QStringList order;
  for (const AnswerAttachment& a : items) order.append(a.localId);
  for (auto it = tiles_.begin(); it != tiles_.end();) {
    if (order.contains(it.key())) {
      ++it;
      continue;
    }
    stripLayout_->removeWidget(it.value());
    it.value()->hide();
    it.value()->deleteLater();
    it = tiles_.erase(it);
  }
  for (int i = 0; i < items.size(); ++i) {
    const AnswerAttachment& a = items[i];
    Tile* tile = tiles_.value(a.localId);
    if (tile) {
      tile->setAttachment(a);
    } else {
      tile = new Tile(a, services_.thumbnail, strip_);
      const QString id = a.localId;
      tile->removeBadge()->setOnTap([this, id] { remove(indexOf(id)); });
      tiles_.insert(id, tile);
    }
    // Positions shift when an earlier attachment goes; the keys follow them.
    const bool retryable = a.failed && !sending_;
    TapTarget* retryTarget = tile->retryTarget();
    retryTarget->setObjectName(retryable ? QStringLiteral("answer-attachment-retry-") + QString::number(i)
                                         : QString());
    if (retryable != retryTarget->hasOnTap()) {
      const QString id = a.localId;
      retryTarget->setOnTap(retryable ? std::function<void()>([this, id] { retry(indexOf(id)); })
                                      : std::function<void()>());
    }
    TapTarget* remove = tile->removeBadge();
    remove->setObjectName(sending_ ? QString()
                                   : QStringLiteral("answer-attachment-remove-") + QString::number(i));
    remove->setVisible(!sending_);
  }
  if (order != order_) {
    order_ = order;
    while (QLayoutItem* item = stripLayout_->takeAt(0)) delete item;
    for (const QString& id : order_) stripLayout_->addWidget(tiles_.value(id));
    stripLayout_->addStretch();
  }
  strip_->setVisible(!items.isEmpty());
  failedNote_->setVisible(attachments_.anyFailed());
}

void AnswerQuestionView::refreshControls() {
  const ChatMessageMenusStrings s = ChatMessageMenusStrings::of(this);
  field_->setEnabled(!sending_);
  attach_->setOnTap(sending_ ? std::function<void()>() : [this] { attach(); });
  switch (attachments_.sendLabel(sending_)) {
    case AnswerSendLabel::sending:
      send_->setLabel(s.answerSheetSending());
      break;
    case AnswerSendLabel::uploading:
      send_->setLabel(s.answerSheetUploading());
      break;
    case AnswerSendLabel::send:
      send_->setLabel(s.answerSheetSend());
      break;
  }
  if (attachments_.canSend(text_->text(), sending_))
    send_->setOnPressed([this] { send(); });
  else
    send_->setOnPressed({});
  if (auto* route = ModalRoute::of(this)) route->relayoutContent();
}

void AnswerQuestionView::addPicks(const QList<AnswerPick>& picks) {
  if (picks.isEmpty()) return;
  if (attachments_.freePlaces() <= 0) {
    showAppToast(this, ChatMessageMenusStrings::of(this).answerSheetLimit(), {.kind = FeedbackKind::warning});
    return;
  }
  const AnswerAttachments::AddOutcome outcome = attachments_.add(picks);
  if (outcome.overLimit)
    showAppToast(this, ChatMessageMenusStrings::of(this).answerSheetLimit(), {.kind = FeedbackKind::warning});
  refresh();
  for (const QString& localId : outcome.added) startUpload(localId);
}

void AnswerQuestionView::paste(ClipboardMedia media) {
  if (sending_) return;
  if (auto* files = std::get_if<ClipboardFilesMedia>(&media)) {
    foundation::spawn(pasteFiles(this, files->paths), kAnswerArea);
    return;
  }
  foundation::spawn(pasteImage(this, std::get<ClipboardImageMedia>(std::move(media))), kAnswerArea);
}

QCoro::Task<> AnswerQuestionView::pasteFiles(QPointer<AnswerQuestionView> self, QStringList paths) {
  auto read = self->services_.readPastedFiles;
  if (!read) co_return;
  auto reading = read(std::move(paths));
  const QList<AnswerPick> picks = co_await std::move(reading);
  // Sending began while the files were read: a paste then adds nothing, as one made while sending.
  if (!self || self->sending_) co_return;
  self->addPicks(picks);
}

QCoro::Task<> AnswerQuestionView::pasteImage(QPointer<AnswerQuestionView> self, ClipboardImageMedia image) {
  auto write = self->services_.writeImageToTempFile;
  std::optional<QString> path;
  try {
    if (write) {
      auto writing = write(image);
      path = co_await std::move(writing);
    }
  } catch (const std::exception&) {
  }
  if (!self) co_return;
  if (!path) {
    showAppToast(self, ChatMessageMenusStrings::of(self).answerSheetAttachFailed(),
                 {.kind = FeedbackKind::error});
    co_return;
  }
  self->addPicks({answerPickFromImage(image, *path)});
}

void AnswerQuestionView::startUpload(const QString& localId) {
  for (const AnswerAttachment& a : attachments_.items()) {
    if (a.localId == localId) {
      foundation::spawn(uploadOne(this, a.pick, localId), kAnswerArea);
      return;
    }
  }
}

QCoro::Task<> AnswerQuestionView::uploadOne(QPointer<AnswerQuestionView> self, AnswerPick pick,
                                            QString localId) {
  if (!self->services_.upload) co_return;
  auto upload = self->services_.upload;
  std::optional<qint64> id;
  try {
    id = co_await upload(std::move(pick), localId);
  } catch (const std::exception&) {
  }
  if (!self) co_return;
  if (id) {
    self->attachments_.markReady(localId, *id);
  } else {
    self->attachments_.markFailed(localId);
    showAppToast(self, ChatMessageMenusStrings::of(self).answerSheetAttachFailed(),
                 {.kind = FeedbackKind::error});
  }
  self->refresh();
}

void AnswerQuestionView::attach() {
  if (sending_) return;
  if (attachments_.freePlaces() <= 0) {
    showAppToast(this, ChatMessageMenusStrings::of(this).answerSheetLimit(), {.kind = FeedbackKind::warning});
    return;
  }
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  foundation::spawn(pickAndAdd(this, attachments_.freePlaces()), kAnswerArea);
}

QCoro::Task<> AnswerQuestionView::pickAndAdd(QPointer<AnswerQuestionView> self, int freePlaces) {
  if (!self->services_.pick) co_return;
  auto pick = self->services_.pick;
  QList<AnswerPick> picks;
  bool failed = false;
  try {
    QPointer<QWidget> context = self.data();
    auto picking = pick(context, freePlaces);
    picks = co_await std::move(picking);
  } catch (const std::exception&) {
    failed = true;
  }
  if (!self) co_return;
  if (failed) {
    showAppToast(self, ChatMessageMenusStrings::of(self).answerSheetAttachFailed(),
                 {.kind = FeedbackKind::error});
    co_return;
  }
  self->addPicks(picks);
}

void AnswerQuestionView::retry(int index) {
  if (sending_ || !attachments_.resetForRetry(index)) return;
  const QString localId = attachments_.items()[index].localId;
  refresh();
  startUpload(localId);
}

void AnswerQuestionView::remove(int index) {
  if (sending_) return;
  const std::optional<AnswerAttachment> gone = attachments_.removeAt(index);
  if (!gone) return;
  if (gone->isUploading() && services_.cancelUpload) services_.cancelUpload(gone->localId);
  refresh();
}

void AnswerQuestionView::send() {
  if (!attachments_.canSend(text_->text(), sending_)) return;
  sending_ = true;
  refresh();
  foundation::spawn(sendAnswer(this, text_->text().trimmed(), attachments_.readyIds()), kAnswerArea);
}

QCoro::Task<> AnswerQuestionView::sendAnswer(QPointer<AnswerQuestionView> self, QString text,
                                             QList<qint64> ids) {
  auto answer = self->services_.answer;
  const qint64 questionId = self->questionId_;
  std::optional<AnswerQuestionResult> result;
  std::optional<AnswerRefusedError> refusal;
  try {
    if (!answer) throw AnswerRefusedError(AnswerRefusedError::Reason::other);
    result = co_await answer(questionId, std::move(text), std::move(ids));
  } catch (const AnswerRefusedError& e) {
    refusal = e;
  } catch (const std::exception&) {
    refusal = AnswerRefusedError(AnswerRefusedError::Reason::other);
  }
  if (!self) co_return;
  if (result) {
    self->submitted_ = true;
    if (self->onAnswered_) self->onAnswered_(*result);
    co_return;
  }
  self->sending_ = false;
  self->refresh();
  const ChatMessageMenusStrings s = ChatMessageMenusStrings::of(self);
  QString message;
  switch (refusal->reason()) {
    case AnswerRefusedError::Reason::notParticipant:
      message = s.answerSheetNotParticipant();
      break;
    case AnswerRefusedError::Reason::questionNotFound:
      message = s.answerSheetNotFound();
      break;
    case AnswerRefusedError::Reason::noConnection:
      message = ErrorsStrings::of(self).errorsCheckConnection();
      break;
    case AnswerRefusedError::Reason::other:
      message = refusal->message().isEmpty() ? s.answerSheetSendFailed() : refusal->message();
      break;
  }
  showAppToast(self, message, {.kind = FeedbackKind::error});
}

int AnswerQuestionView::heightForWidth(int width) const {
  Q_UNUSED(width);
  return layout() ? layout()->sizeHint().height() : 0;
}

QCoro::Task<std::optional<AnswerQuestionResult>> showAnswerQuestionSheet(
    QPointer<QWidget> context, foundation::ProviderContainer& container, AnswerQuestionArgs args,
    AnswerQuestionServices services) {
  if (!context) co_return std::nullopt;
  if (!services.readPastedFiles) {
    services.readPastedFiles = [workers = container.read(imageWorkersProvider)](QStringList paths) {
      return answerPicksFromFilesOn(workers, std::move(paths));
    };
  }
  AppOverlay* overlay = AppOverlay::of(context);
  const QString sentText = ChatMessageMenusStrings::of(context).answerSheetSent();
  auto* view =
      new AnswerQuestionView(args.questionId, args.questionText, std::move(services), context->window());
  view->setOnAnswered([view](const AnswerQuestionResult& result) {
    if (auto* route = ModalRoute::of(view)) route->close(std::any(result));
  });
  ModalRoute* route = openFloatingCardSheet(context, view, {.maxHeightShare = 1.0});
  if (!route) {
    delete view;
    co_return std::nullopt;
  }
  view->findChild<KitTextInput*>()->setFocus();
  auto closed = route->result();
  const std::any value = co_await closed;
  const auto* result = std::any_cast<AnswerQuestionResult>(&value);
  if (!result) co_return std::nullopt;
  const AnswerQuestionResult answered = *result;
  if (!context) co_return answered;
  auto controller = container.read(chatControllerProvider(ChatKey{args.chatId, std::nullopt}).notifier());
  if (answered.replyRead)
    controller->markQuestionAnswered(args.messageId, answered.answersCount, answered.status);
  showAppToastVia(overlay, sentText, {.kind = FeedbackKind::success});
  co_return answered;
}

}  // namespace halvoren
