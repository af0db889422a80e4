#include "app/features/events/presentation/checkin/check_in_manual_search.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/feedback/centred_message.h"
#include "app/core/ui/inputs/halvoren_choice_pills.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/events/application/checkin/event_check_in_controller.h"
#include "app/features/events/data/checkin/event_check_in_repository.h"
#include "app/features/events/domain/events_exception.h"
#include "app/features/events/presentation/checkin/check_in_glyphs.h"
#include "app/features/events/presentation/checkin/check_in_texts.h"
#include "app/l10n/events_checkin_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kManualArea = u"[CheckInSearch]"_s;

// The pill value of a post: "desk" or "session-<id>"; the pill's key adds "event-checkin-manual-post-".
QString checkInPostValue(const EventCheckInTarget& post) {
  return post.isDesk() ? u"desk"_s : u"session-"_s + QString::number(post.sessionId.value_or(0));
}

// A participant found: avatar, name and the line of category, check-in time and registration.
class CheckInCandidateTile : public TapTarget {
 public:
  CheckInCandidateTile(const EventCheckInCandidate& candidate, QWidget* parent) : TapTarget(parent) {
    const EventsCheckinStrings t = EventsCheckinStrings::of(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    auto* avatar =
        new HalvorenAvatar(candidate.displayName.value_or(QString()), candidate.participantId, 40, this);
    avatar->setAvatarUrl(candidate.avatarUrl);
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(avatar, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new KitLabel(
        candidate.displayName.value_or(t.checkInNoName()), TextStyles::calloutSemibold,
        [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
    texts->addWidget(name);
    const CheckInCandidateLine line = checkInCandidateLine(candidate, t, textsLocaleName(parent));
    if (!line.text.isEmpty()) {
      auto* sub = new KitLabel(
          line.text, TextStyles::footnote,
          [danger = line.danger](const QWidget* w) {
            return danger ? colors(w).error : kitColors(w).labelSecondary;
          },
          this);
      sub->setMaxLines(2);
      texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(roundedRect(QRectF(rect()), 14), colors(this).card);
  }
};

}  // namespace

CheckInManualSearch::CheckInManualSearch(foundation::ProviderContainer& container,
                                         CheckInManualSearchArgs args, QWidget* parent)
    : QWidget(parent), container_(container), args_(std::move(args)) {
  setObjectName(u"event-checkin-manual"_s);
  post_ = args_.post;
  if (post_ && !args_.posts.contains(*post_)) post_.reset();
  if (!post_ && args_.posts.size() == 1) post_ = args_.posts.first();
  const EventsCheckinStrings t = EventsCheckinStrings::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(12);
  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  query_ = new TextEditingController(QString(), this);
  field_ = new HalvorenSearchField(query_, this);
  field_->setHint(t.checkInManualHint());
  field_->setAutofocus(true);
  field_->setObjectName(u"event-checkin-manual-query"_s);
  top->addWidget(field_, 1);
  close_ = new KitTextButton(this);
  close_->setText(t.checkInCancel());
  close_->setObjectName(u"event-checkin-manual-close"_s);
  close_->setOnTap(args_.onClose);
  top->addWidget(close_);
  column->addLayout(top);
  if (args_.posts.size() > 1) {
    postsLabel_ = new KitLabel(
        t.checkInManualPostsLabel(), TextStyles::footnote,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
    column->addWidget(postsLabel_);
    posts_ = new HalvorenChoicePills({}, this);
    posts_->setObjectName(u"event-checkin-manual-posts"_s);
    column->addWidget(posts_);
    renderPostLabels();
    renderPosts();
  }
  body_ = new QWidget(this);
  bodyColumn_ = new QVBoxLayout(body_);
  bodyColumn_->setContentsMargins(0, 0, 0, 0);
  bodyColumn_->setSpacing(8);
  column->addWidget(body_, 1);
  connect(query_, &TextEditingController::changed, this, [this] { textChanged(); });
  renderBody();
}

CheckInManualSearch::~CheckInManualSearch() {
  debounce_.cancel();
  lifetime_.end();
}

void CheckInManualSearch::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  field_->input()->setFocus(Qt::OtherFocusReason);
}

void CheckInManualSearch::textChanged() {
  debounce_.cancel();
  const QString trimmed = query_->text().trimmed();
  ++generation_;
  if (trimmed.size() >= 2 && post_) {
    const int generation = generation_;
    QPointer<CheckInManualSearch> self(this);
    debounce_ =
        container_.read(foundation::clockProvider)->singleShot(kDebounce, [self, trimmed, generation] {
          if (self) foundation::spawn(self->search(trimmed, *self->post_, generation), kManualArea);
        });
  } else {
    results_.clear();
    error_.reset();
    failedOtherwise_ = false;
    loading_ = false;
  }
  renderBody();
}

void CheckInManualSearch::choosePost(const EventCheckInTarget& post) {
  if (!args_.posts.contains(post)) return;
  post_ = post;
  if (args_.onPostChosen) args_.onPostChosen(post);
  renderPosts();
  // The participants found were for the other post: their lines would say the wrong thing.
  debounce_.cancel();
  ++generation_;
  results_.clear();
  error_.reset();
  failedOtherwise_ = false;
  loading_ = false;
  const QString trimmed = query_->text().trimmed();
  if (trimmed.size() >= 2) {
    foundation::spawn(search(trimmed, post, generation_), kManualArea);
  } else {
    renderBody();
  }
}

QCoro::Task<> CheckInManualSearch::search(QString query, EventCheckInTarget post, int generation) {
  const foundation::LifetimeToken alive = lifetime_.token();
  loading_ = true;
  error_.reset();
  failedOtherwise_ = false;
  renderBody();
  std::optional<QList<EventCheckInCandidate>> found;
  std::optional<EventsException> failure;
  bool otherwise = false;
  try {
    std::shared_ptr<EventCheckInRepository> repository = container_.read(eventCheckInRepositoryProvider);
    found = co_await repository->searchCheckInCandidates(args_.eventId, query, post.scope, post.sessionId);
  } catch (const EventsException& e) {
    failure = e;
  } catch (const std::exception&) {
    otherwise = true;
  }
  if (!alive) co_return;
  // A newer keystroke or another post made this answer stale.
  if (generation != generation_) co_return;
  loading_ = false;
  if (found) {
    results_ = std::move(*found);
  } else if (otherwise) {
    failedOtherwise_ = true;
  } else if (failure->message()) {
    error_ = *failure->message();
  }
  renderBody();
}

void CheckInManualSearch::checkIn(const EventCheckInCandidate& candidate) {
  if (!post_) return;
  container_.read(eventCheckInControllerProvider(args_.eventId).notifier())
      ->checkInManually(candidate.participantId, post_->scope,
                        post_->isDesk() ? std::nullopt : post_->sessionId);
  if (args_.onCheckedIn) args_.onCheckedIn();
}

void CheckInManualSearch::renderPostLabels() {
  if (!posts_) return;
  const EventsCheckinStrings t = EventsCheckinStrings::of(this);
  QList<ChoicePill> pills;
  for (const EventCheckInTarget& post : args_.posts) {
    const QString value = checkInPostValue(post);
    pills.append({.value = value,
                  .label = post.isDesk() ? t.checkInDeskLabel() : post.title.value_or(t.checkInTitle()),
                  .key = u"event-checkin-manual-post-"_s + value});
  }
  posts_->setOptions(pills);
}

// The selection only: a pill's own tap lands here, so the pills are not built again under it.
void CheckInManualSearch::renderPosts() {
  if (!posts_) return;
  QPointer<CheckInManualSearch> self(this);
  const QList<EventCheckInTarget> posts = args_.posts;
  posts_->setSingleChoice(post_ ? std::optional<QString>(checkInPostValue(*post_)) : std::nullopt,
                          [self, posts](const QString& value) {
                            if (!self) return;
                            for (const EventCheckInTarget& post : posts) {
                              if (checkInPostValue(post) == value) self->choosePost(post);
                            }
                          });
}

void CheckInManualSearch::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LocaleChange) return;
  // Words only: the text typed, the post and the participants found stay.
  const EventsCheckinStrings t = EventsCheckinStrings::of(this);
  field_->setHint(t.checkInManualHint());
  close_->setText(t.checkInCancel());
  if (postsLabel_) postsLabel_->setText(t.checkInManualPostsLabel());
  renderPostLabels();
  renderBody();
}

void CheckInManualSearch::renderBody() {
  // The old body goes later (a participant's own tap may have led here); the keyboard on a participant stays
  // on the new tile of the same participant.
  RebuiltPart rebuilt({});
  while (QLayoutItem* item = bodyColumn_->takeAt(0)) {
    if (QWidget* w = item->widget()) rebuilt.add(w);
    delete item;
  }
  const EventsCheckinStrings t = EventsCheckinStrings::of(this);
  bool fills = false;
  const auto hint = [this](const QString& text, const QString& key, char32_t icon) {
    auto* message = new CentredMessage(
        {.key = key, .body = text, .icon = icon, .iconSize = CheckInGlyphs::messageSize}, body_);
    bodyColumn_->addSpacing(32);
    bodyColumn_->addWidget(message);
  };
  if (loading_) {
    auto* spinner = new Spinner(body_);
    spinner->setObjectName(u"event-checkin-manual-loading"_s);
    bodyColumn_->addSpacing(32);
    bodyColumn_->addWidget(spinner, 0, Qt::AlignHCenter);
  } else if (error_ || failedOtherwise_) {
    hint(error_.value_or(t.checkInLoadFailed()), u"event-checkin-manual-error"_s,
         CheckInGlyphs::warningCircle);
  } else if (query_->text().trimmed().size() < 2) {
    hint(t.checkInManualTooShort(), u"event-checkin-manual-hint"_s, CheckInGlyphs::magnifyingGlass);
  } else if (!post_) {
    hint(t.checkInManualChoosePost(), u"event-checkin-manual-hint"_s, CheckInGlyphs::mapPin);
  } else if (results_.isEmpty()) {
    hint(t.checkInManualNobody(), u"event-checkin-manual-hint"_s, CheckInGlyphs::userCircle);
  } else {
    fills = true;
    auto* scroll = new ScrollPageArea(body_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(8);
    QPointer<CheckInManualSearch> self(this);
    for (const EventCheckInCandidate& candidate : results_) {
      auto* tile = new CheckInCandidateTile(candidate, this);
      tile->setParent(list);
      tile->setObjectName(u"event-checkin-candidate-"_s + QString::number(candidate.participantId));
      tile->setOnTap([self, candidate] {
        if (self) self->checkIn(candidate);
      });
      listColumn->addWidget(tile);
    }
    listColumn->addStretch(1);
    setScrollPageWidget(scroll, list);
    scroll->viewport()->setAutoFillBackground(false);
    bodyColumn_->addWidget(scroll, 1);
  }
  // A list fills the body; a hint or the spinner stands at its top.
  if (!fills) bodyColumn_->addStretch(1);
  for (int i = 0; i < bodyColumn_->count(); ++i)
    if (QWidget* part = bodyColumn_->itemAt(i)->widget()) rebuilt.place(part);
  rebuilt.handBack(body_);
  rebuilt.drop();
}

void CheckInManualSearch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
