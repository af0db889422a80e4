#include "app/features/events/checkin/screen/check_in_manual_search.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/events/checkin/application/event_check_in_controller.h"
#include "app/features/events/checkin/data/event_check_in_repository.h"
#include "app/features/events/checkin/screen/check_in_glyphs.h"
#include "app/features/events/checkin/screen/check_in_message_view.h"
#include "app/features/events/checkin/screen/check_in_texts.h"
#include "app/features/events/domain/events_exception.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/events_checkin_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kManualArea = u"[CheckInSearch]"_s;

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
    const CheckInCandidateLine line =
        checkInCandidateLine(candidate, t, AppLocalizations::of(parent).localeName());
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
  auto* close = new KitTextButton(this);
  close->setText(t.checkInCancel());
  close->setObjectName(u"event-checkin-manual-close"_s);
  close->setOnTap(args_.onClose);
  top->addWidget(close);
  column->addLayout(top);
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
  if (trimmed.size() >= 2) {
    const int generation = generation_;
    QPointer<CheckInManualSearch> self(this);
    debounce_ =
        container_.read(foundation::clockProvider)->singleShot(kDebounce, [self, trimmed, generation] {
          if (self) foundation::spawn(self->search(trimmed, generation), kManualArea);
        });
  } else {
    results_.clear();
    error_.reset();
    loading_ = false;
  }
  renderBody();
}

QCoro::Task<> CheckInManualSearch::search(QString query, int generation) {
  const foundation::LifetimeToken alive = lifetime_.token();
  loading_ = true;
  error_.reset();
  renderBody();
  std::shared_ptr<EventCheckInRepository> repository = container_.read(eventCheckInRepositoryProvider);
  std::optional<QList<EventCheckInCandidate>> found;
  std::optional<EventsException> failure;
  try {
    found = co_await repository->searchCheckInCandidates(args_.eventId, query, args_.scope, args_.sessionId);
  } catch (const EventsException& e) {
    failure = e;
  }
  if (!alive) co_return;
  // A newer keystroke made this answer stale.
  if (generation != generation_) co_return;
  loading_ = false;
  if (found) {
    results_ = std::move(*found);
  } else if (failure->message()) {
    error_ = *failure->message();
  }
  renderBody();
}

void CheckInManualSearch::checkIn(const EventCheckInCandidate& candidate) {
  container_.read(eventCheckInControllerProvider(args_.eventId).notifier())
      ->checkInManually(candidate.participantId, args_.scope, args_.sessionId);
  if (args_.onCheckedIn) args_.onCheckedIn();
}

void CheckInManualSearch::renderBody() {
  while (QLayoutItem* item = bodyColumn_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->setObjectName(QString());
      w->deleteLater();
    }
    delete item;
  }
  const EventsCheckinStrings t = EventsCheckinStrings::of(this);
  const auto hint = [this](const QString& text, const QString& key, char32_t icon) {
    auto* message = new CheckInMessageView(icon, text, body_);
    if (auto* label = message->findChild<KitLabel*>(u"event-checkin-message-text"_s))
      label->setObjectName(key);
    bodyColumn_->addSpacing(32);
    bodyColumn_->addWidget(message);
  };
  if (loading_) {
    auto* spinner = new Spinner(body_);
    spinner->setObjectName(u"event-checkin-manual-loading"_s);
    bodyColumn_->addSpacing(32);
    bodyColumn_->addWidget(spinner, 0, Qt::AlignHCenter);
  } else if (error_) {
    hint(*error_, u"event-checkin-manual-error"_s, CheckInGlyphs::warningCircle);
  } else if (query_->text().trimmed().size() < 2) {
    hint(t.checkInManualTooShort(), u"event-checkin-manual-hint"_s, CheckInGlyphs::magnifyingGlass);
  } else if (results_.isEmpty()) {
    hint(t.checkInManualNobody(), u"event-checkin-manual-hint"_s, CheckInGlyphs::userCircle);
  } else {
    auto* scroll = new QScrollArea(body_);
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
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    bodyColumn_->addWidget(scroll, 1);
    return;
  }
  bodyColumn_->addStretch(1);
}

void CheckInManualSearch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
