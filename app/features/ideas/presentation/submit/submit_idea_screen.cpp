#include "app/features/ideas/presentation/submit/submit_idea_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/storage/media_cache/local_image_decoder.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/uploads/upload_content_types.h"
#include "app/core/uploads/upload_image_compressor.h"
#include "app/features/ideas/application/board_counts_provider.h"
#include "app/features/ideas/application/my_ideas_controller.h"
#include "app/features/ideas/application/submit_idea_controller.h"
#include "app/features/ideas/data/board_repository.h"
#include "app/features/ideas/presentation/submit/idea_attachments_field.h"
#include "app/features/ideas/presentation/submit/idea_media_picker.h"
#include "app/features/ideas/presentation/submit/idea_type_toggle.h"
#include "app/features/ideas/presentation/widgets/vote_pill.h"
#include "app/l10n/errors_strings.h"
#include "app/l10n/ideas_submit_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace halvoren {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString kSubmitArea = u"[SubmitIdea]"_s;
constexpr char32_t kShieldGlyph = 0xE40C;
constexpr auto kSimilarDelay = 400ms;
constexpr int kPhotoLongestEdge = 2000;

QColor primaryOf(const QWidget* w) { return colors(w).textPrimary; }
QColor secondaryOf(const QWidget* w) { return colors(w).textSecondary; }

enum class AttachmentKind { photo, video };

// The tinted box of similar cards.
class SimilarBox : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 12, 12);
    p.fillPath(path, colors(this).infoSurface);
  }
};

// The shield and the line on who sees a submission.
QWidget* privacyHint(const IdeasSubmitStrings& s) {
  auto* hint = new QWidget;
  auto* hintRow = new QHBoxLayout(hint);
  hintRow->setContentsMargins(0, 0, 0, 0);
  hintRow->setSpacing(6);
  auto* shield = new KitLabel(iconText(kShieldGlyph), TextStyles::footnote, secondaryOf, hint);
  shield->setFont(iconFont(14));
  hintRow->addWidget(shield, 0, Qt::AlignTop);
  auto* hintText = new KitLabel(s.ideasSubmitPrivacyHint(), TextStyles::footnote, secondaryOf, hint);
  hintText->setMaxLines(0);
  hintRow->addWidget(hintText, 1);
  return hint;
}

}  // namespace

SubmitIdeaScreen::SubmitIdeaScreen(foundation::ProviderContainer& container, std::function<void()> onClose,
                                   QWidget* parent)
    : QWidget(parent), scope_(container, this), onClose_(std::move(onClose)) {
  setObjectName(u"idea-submit-screen"_s);
  const IdeasSubmitStrings s = IdeasSubmitStrings::of(this);
  QPointer<SubmitIdeaScreen> self(this);
  // Watching keeps the form alive exactly as long as the screen.
  scope_.watch(submitIdeaControllerProvider, [self](const SubmitIdeaState& state) {
    if (self && self->form_) self->render(state);
  });
  form_ = scope_.read(submitIdeaControllerProvider.notifier());

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.ideasSubmitTitle());
  bar->topBar()->setOnBack([self] {
    if (self) self->close();
  });
  outer->addWidget(bar);

  ScrollPage scroll = makeScrollPage(this, {.maxWidth = 480, .margins = {16, 8, 16, 24}, .spacing = 12});
  page_ = scroll.area;
  QVBoxLayout* column = scroll.layout;
  outer->addWidget(page_, 1);

  buildFields(column, s);
  column->addWidget(privacyHint(s));
  inlineError_ =
      new KitLabel(QString(), TextStyles::footnote, [](const QWidget* w) { return colors(w).error; });
  inlineError_->setObjectName(u"idea-submit-inline-error"_s);
  inlineError_->setMaxLines(0);
  inlineError_->hide();
  column->addWidget(inlineError_);
  send_ = new PrimaryButton(s.ideasSubmitSend());
  send_->setObjectName(u"idea-submit-send"_s);
  column->addWidget(send_);
  column->addStretch(1);

  connect(&title_, &TextEditingController::changed, this, [this] { onTitleEdited(); });
  connect(&description_, &TextEditingController::changed, this,
          [this] { form_->onDescriptionChanged(description_.text()); });
  render(form_->state());
}

// The type toggle, the title with the similar cards under it, the description and the attachments.
void SubmitIdeaScreen::buildFields(QVBoxLayout* column, const IdeasSubmitStrings& s) {
  QPointer<SubmitIdeaScreen> self(this);
  toggle_ =
      new IdeaTypeToggle(api::CreateIdeaRequestTypeEnum::IDEA, [self](api::CreateIdeaRequestTypeEnum type) {
        if (self) self->form_->setType(type);
      });
  column->addWidget(toggle_);
  titleField_ = new HalvorenTextField(s.ideasSubmitTitleLabel(), &title_);
  titleField_->setObjectName(u"idea-submit-title"_s);
  titleField_->setLengthUnit(TextLengthUnit::utf16CodeUnits);
  titleField_->setMaxLength(SubmitIdeaState::kTitleMaxLength);
  titleField_->setShowCounter(true);
  column->addWidget(titleField_);
  similarBox_ = new SimilarBox;
  similarBox_->setObjectName(u"idea-submit-similar"_s);
  similarLayout_ = new QVBoxLayout(similarBox_);
  similarLayout_->setContentsMargins(12, 10, 12, 10);
  similarLayout_->setSpacing(6);
  similarBox_->hide();
  column->addWidget(similarBox_);
  descriptionField_ = new HalvorenTextField(s.ideasSubmitDescriptionLabel(), &description_);
  descriptionField_->setObjectName(u"idea-submit-description"_s);
  descriptionField_->setKeyboardType(KeyboardKind::multiline);
  descriptionField_->setMinLines(5);
  descriptionField_->setMaxLines(6);
  descriptionField_->setLengthUnit(TextLengthUnit::utf16CodeUnits);
  descriptionField_->setMaxLength(SubmitIdeaState::kDescriptionMaxLength);
  descriptionField_->setShowCounter(true);
  column->addWidget(descriptionField_);
  column->addWidget(new KitLabel(s.ideasSubmitAttachments(), TextStyles::headline, primaryOf));
  attachments_ = new IdeaAttachmentsField(scope_.read(localImageDecoderProvider));
  column->addWidget(attachments_);
}

SubmitIdeaScreen::~SubmitIdeaScreen() {
  lifetime_.end();
  similarTimer_.cancel();
  // The fields read their controllers until they are gone; the controllers are members and would go first.
  delete page_;
}

void SubmitIdeaScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

void SubmitIdeaScreen::render(const SubmitIdeaState& state) {
  toggle_->setType(state.type);
  titleField_->setErrorText(state.titleError);
  inlineError_->setVisible(state.inlineError.has_value());
  inlineError_->setText(state.inlineError.value_or(QString()));
  send_->setLoading(state.isSubmitting);
  QPointer<SubmitIdeaScreen> self(this);
  send_->setOnPressed(state.canSubmit() ? std::function<void()>([self] {
    if (self) foundation::spawn(self->send(), kSubmitArea);
  })
                                        : std::function<void()>());
  attachments_->setAttachments(state.attachments,
                               state.canAddAttachment() ? std::function<void()>([self] {
                                 if (self) foundation::spawn(self->chooseAttachmentKind(), kSubmitArea);
                               })
                                                        : std::function<void()>(),
                               [self](const QString& localId) {
                                 if (self) self->form_->removeAttachment(localId);
                               });
}

void SubmitIdeaScreen::onTitleEdited() {
  const QString text = title_.text();
  if (text == lastTitle_) return;
  lastTitle_ = text;
  form_->onTitleChanged(text);
  similarTimer_.cancel();
  const QString query = text.trimmed();
  if (query.size() < SubmitIdeaState::kTitleMinLength) {
    if (!similar_.isEmpty()) {
      similar_.clear();
      renderSimilar();
    }
    return;
  }
  QPointer<SubmitIdeaScreen> self(this);
  similarTimer_ = scope_.read(foundation::clockProvider)->singleShot(kSimilarDelay, [self, query] {
    if (self) foundation::spawn(self->lookUpSimilar(query), kSubmitArea);
  });
}

QCoro::Task<> SubmitIdeaScreen::lookUpSimilar(QString query) {
  auto alive = lifetime_.token();
  auto board = scope_.read(boardRepositoryProvider);
  QList<BoardItem> found;
  try {
    found = co_await board->similar(query);
  } catch (...) {
    co_return;  // the list stays as it was
  }
  if (!alive || title_.text().trimmed() != query) co_return;
  similar_ = std::move(found);
  renderSimilar();
}

void SubmitIdeaScreen::renderSimilar() {
  while (QLayoutItem* item = similarLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) w->hide(), w->deleteLater();
    delete item;
  }
  similarBox_->setVisible(!similar_.isEmpty());
  if (similar_.isEmpty()) return;
  const IdeasSubmitStrings s = IdeasSubmitStrings::of(this);
  auto* heading =
      new KitLabel(s.ideasSubmitSimilarHeading(), TextStyles::footnoteMedium, primaryOf, similarBox_);
  heading->setMaxLines(3);
  similarLayout_->addWidget(heading);
  QPointer<SubmitIdeaScreen> self(this);
  for (const BoardItem& item : similar_) {
    auto* row = new QWidget(similarBox_);
    row->setObjectName(u"idea-submit-similar-%1"_s.arg(item.id));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    auto* title = new KitLabel(item.title, TextStyles::callout, primaryOf, row);
    title->setMaxLines(1);
    line->addWidget(title, 1);
    const qint64 id = item.id;
    line->addWidget(new VotePill(
        item.voteCount, item.votedByMe, item.isVotingOpen(),
        [self, id] {
          if (self) foundation::spawn(self->voteSimilar(id), kSubmitArea);
        },
        row));
    similarLayout_->addWidget(row);
  }
}

QCoro::Task<> SubmitIdeaScreen::voteSimilar(qint64 itemId) {
  auto alive = lifetime_.token();
  const auto found =
      std::find_if(similar_.begin(), similar_.end(), [itemId](const BoardItem& b) { return b.id == itemId; });
  if (found == similar_.end() || !found->isVotingOpen()) co_return;
  const bool voted = found->votedByMe;
  auto board = scope_.read(boardRepositoryProvider);
  std::optional<BoardVoteResult> reply;
  try {
    // Two statements: this compiler runs both awaits of a conditional expression.
    if (voted)
      reply = co_await board->unvote(itemId);
    else
      reply = co_await board->vote(itemId);
  } catch (...) {
    reply.reset();
  }
  if (!alive) co_return;
  if (!reply) {
    showAppToast(this, IdeasSubmitStrings::of(this).ideasSubmitVotingClosed(), {.kind = FeedbackKind::error});
    co_return;
  }
  for (BoardItem& b : similar_)
    if (b.id == itemId) b = b.copyWith(reply->voteCount, reply->votedByMe);
  renderSimilar();
}

QCoro::Task<> SubmitIdeaScreen::chooseAttachmentKind() {
  auto alive = lifetime_.token();
  const IdeasSubmitStrings s = IdeasSubmitStrings::of(this);
  const std::optional<int> picked = co_await showHalvorenSheet<int>(
      this,
      [s](QWidget* sheet) {
        auto* box = new QWidget(sheet);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(16, 8, 16, 16);
        column->setSpacing(8);
        auto* photo = new SecondaryButton(s.ideasSubmitPhoto(), box);
        photo->setObjectName(u"idea-submit-pick-photo"_s);
        photo->setOnPressed([box] { closeHalvorenSheet(box, int(AttachmentKind::photo)); });
        auto* video = new SecondaryButton(s.ideasSubmitVideo(), box);
        video->setObjectName(u"idea-submit-pick-video"_s);
        video->setOnPressed([box] { closeHalvorenSheet(box, int(AttachmentKind::video)); });
        auto* cancel = new SecondaryButton(s.ideasSubmitCancel(), box);
        cancel->setObjectName(u"idea-submit-pick-cancel"_s);
        cancel->setOnPressed([box] {
          if (auto* route = ModalRoute::of(box)) route->close(std::any());
        });
        column->addWidget(photo);
        column->addWidget(video);
        column->addWidget(cancel);
        return box;
      },
      s.ideasSubmitAddAttachment());
  if (!alive || !picked) co_return;
  if (*picked == int(AttachmentKind::photo))
    co_await pickPhotos();
  else
    co_await pickVideo();
}

void SubmitIdeaScreen::mediaError() {
  showAppToast(this, IdeasSubmitStrings::of(this).ideasSubmitMediaError(), {.kind = FeedbackKind::error});
}

QCoro::Task<> SubmitIdeaScreen::pickPhotos() {
  auto alive = lifetime_.token();
  const IdeaMediaPicker picker = scope_.read(ideaMediaPickerProvider);
  QStringList paths;
  bool failed = false;
  try {
    paths = co_await picker.pickImages();
  } catch (...) {
    failed = true;
  }
  if (!alive) co_return;
  if (failed) {
    mediaError();
    co_return;
  }
  if (paths.isEmpty()) co_return;
  const int room = SubmitIdeaState::kMaxAttachments - int(form_->state().attachments.size());
  const bool tooMany = paths.size() > room;
  std::shared_ptr<SubmitIdeaController> form = form_;
  const UploadImageCompressor compressor = scope_.read(uploadImageCompressorProvider);
  for (int i = 0; i < std::max(0, room) && i < paths.size(); ++i) {
    const QString path = paths.at(i);
    std::optional<QByteArray> prepared;
    try {
      auto compressing = compressor.file(path, kPhotoLongestEdge);
      prepared = co_await std::move(compressing);
    } catch (...) {
      prepared.reset();
    }
    if (!alive) co_return;
    if (!prepared || prepared->isEmpty()) {
      mediaError();
      continue;
    }
    if (prepared->size() > kPhotoLimitBytes) {
      showAppToast(this, IdeasSubmitStrings::of(this).ideasSubmitPhotoTooLarge(),
                   {.kind = FeedbackKind::error});
      continue;
    }
    const QString contentType = uploadImageContentType(*prepared);
    co_await form->addImage(std::move(*prepared), contentType, path);
    if (!alive) co_return;
  }
  if (tooMany)
    showAppToast(this, IdeasSubmitStrings::of(this).ideasSubmitTooManyAttachments(),
                 {.kind = FeedbackKind::error});
}

QCoro::Task<> SubmitIdeaScreen::pickVideo() {
  auto alive = lifetime_.token();
  const IdeaMediaPicker picker = scope_.read(ideaMediaPickerProvider);
  std::optional<QString> path;
  bool failed = false;
  try {
    path = co_await picker.pickVideo();
  } catch (...) {
    failed = true;
  }
  if (!alive) co_return;
  if (failed) {
    mediaError();
    co_return;
  }
  if (!path) co_return;
  const QFileInfo info(*path);
  if (!info.exists()) {
    mediaError();
    co_return;
  }
  if (info.size() > kVideoLimitBytes) {
    showAppToast(this, IdeasSubmitStrings::of(this).ideasSubmitVideoTooLarge(int(kVideoLimitBytes / 1048576)),
                 {.kind = FeedbackKind::error});
    co_return;
  }
  std::shared_ptr<SubmitIdeaController> form = form_;
  co_await form->addVideo(*path);
}

QCoro::Task<> SubmitIdeaScreen::send() {
  auto alive = lifetime_.token();
  const IdeasSubmitStrings s = IdeasSubmitStrings::of(this);
  std::shared_ptr<SubmitIdeaController> form = form_;
  foundation::ProviderContainer* container = &scope_.container();
  // Taken before the idea goes: a reply that lands after a sign-out does not cache it for the next member.
  const WriteTicket ticket = container->read(myIdeasControllerProvider.notifier())->ticket();
  const SubmitIdeaResult result =
      co_await form->submit(s.ideasSubmitGenericFailure(), s.ideasSubmitRateLimited(),
                            s.ideasSubmitTitleTooShort(), ErrorsStrings::of(this).errorsCheckConnection());
  if (!alive || result.outcome != SubmitIdeaOutcome::success) co_return;
  container->invalidate(boardCountsProvider);
  if (result.idea) {
    auto mine = container->read(myIdeasControllerProvider.notifier());
    co_await mine->prepend(*result.idea, ticket);
  } else {
    // Stored, but its reply was unreadable: the list reads it from the server.
    container->invalidate(myIdeasControllerProvider);
  }
  if (!alive) co_return;
  showAppToast(this, s.ideasSubmitSubmitted(), {});
  close();
}

void SubmitIdeaScreen::close() {
  if (onClose_) {
    onClose_();
    return;
  }
  foundation::spawn(BackNavigation::popOrGo(scope_.container(), this, u"/idea"_s), kSubmitArea);
}

}  // namespace halvoren
