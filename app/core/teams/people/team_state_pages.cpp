#include "app/core/teams/people/team_state_pages.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/spinner.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The failure's title and its button, laid into `layout` of `box`.
void addFailureParts(QWidget* box, QVBoxLayout* layout, const TeamFailureTexts& texts,
                     std::function<void()> retry) {
  auto* title = new KitLabel(
      texts.title, TextStyle{20, QFont::DemiBold}, [](const QWidget* w) { return kitColors(w).labelPrimary; },
      box);
  title->setAlignment(Qt::AlignCenter);
  title->setMaxLines(2);
  auto* button = new KitTextButton(box);
  button->setObjectName(texts.keyPrefix + u"-retry"_s);
  button->setText(texts.retry);
  button->setStyle(TextStyles::bodyMedium, [](const QWidget* w) { return colors(w).accent; });
  button->setOnTap(std::move(retry));
  layout->addWidget(title);
  layout->addWidget(button, 0, Qt::AlignHCenter);
}

}  // namespace

QWidget* teamCentred(QWidget* content, QWidget* parent) {
  auto* page = new QWidget(parent);
  auto* layout = new QVBoxLayout(page);
  layout->addStretch(1);
  content->setParent(page);
  layout->addWidget(content, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return page;
}

Spinner* teamSpinner(const QString& key, int size, double stroke, QWidget* parent) {
  auto* spinner = new Spinner(parent);
  spinner->setObjectName(key);
  spinner->setFixedSize(size, size);
  spinner->setStyle(colors(parent).accent, stroke);
  return spinner;
}

QWidget* teamCompactFailure(const TeamFailureTexts& texts, std::function<void()> retry, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(texts.keyPrefix + u"-error"_s);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(16, 8, 16, 8);
  layout->setSpacing(8);
  addFailureParts(box, layout, texts, std::move(retry));
  return box;
}

QWidget* teamFailurePage(const TeamFailureTexts& texts, std::function<void()> retry, QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(texts.keyPrefix + u"-error"_s);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(12);
  layout->addStretch(1);
  addFailureParts(page, layout, texts, std::move(retry));
  layout->addStretch(1);
  return page;
}

}  // namespace halvoren
