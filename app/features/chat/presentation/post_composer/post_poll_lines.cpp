#include "app/features/chat/presentation/post_composer/post_poll_lines.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/chat/presentation/post_composer/post_glyph.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr char32_t kPostOptionGlyph = 0xE18A;  // circle

}  // namespace

PostPollLines::PostPollLines(const PollDraft& poll, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  auto* question = new KitLabel(
      poll.question, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
  question->setMaxLines(0);
  layout->addWidget(question);
  for (const QString& option : poll.options) {
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(new PostGlyph(kPostOptionGlyph, 20, this));
    auto* text = new KitLabel(
        option, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
    text->setMaxLines(0);
    line->addWidget(text, 1);
    layout->addLayout(line);
  }
}

}  // namespace halvoren
