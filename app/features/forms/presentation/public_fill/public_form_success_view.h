// PublicFormSuccessView: what the public form screen becomes once the form is sent: a check badge that pops
// in, "You're registered" (a registration form) or "Submission sent", the form's title, the next steps and
// the way back to the organization's public page, under a burst of confetti.
//
//   auto* success = new PublicFormSuccessView(container, {.slug = slug, .formId = 7, .kind = kind,
//                                                         .title = title, .eventBrief = brief});
//
// Keys "public-form-success", "public-form-success-title", "public-form-success-form",
// "public-form-success-to-showcase". UI thread only; the container outlives the view.
#pragma once

#include "app/features/church/domain/church_showcase.h"

#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <optional>

class QVariantAnimation;

namespace halvoren {

struct PublicFormSuccessArgs {
  QString slug;
  qint64 formId = 0;
  std::optional<QString> kind;
  std::optional<QString> title;
  std::optional<PublicFormEventBriefView> eventBrief;
};

// Scales its child in from 0.4 to full size over 520 ms with an overshoot, fading it in on the way.
class PublicFormPopIn : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDurationMs = 520;

  explicit PublicFormPopIn(QWidget* child, QWidget* parent = nullptr);
  double value() const { return value_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* child_;
  QVariantAnimation* animation_ = nullptr;
  double value_ = 0.4;
};

class PublicFormSuccessView : public QWidget {
  Q_OBJECT

 public:
  PublicFormSuccessView(foundation::ProviderContainer& container, PublicFormSuccessArgs args,
                        QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* confetti_ = nullptr;
};

}  // namespace halvoren
