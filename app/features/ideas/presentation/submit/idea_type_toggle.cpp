#include "app/features/ideas/presentation/submit/idea_type_toggle.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/l10n/ideas_submit_strings.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {
constexpr char32_t kIdeaGlyph = 0xE2DC;  // lightbulb
constexpr char32_t kBugGlyph = 0xE5F4;   // bug
constexpr double kSegmentRadius = 12;
}  // namespace

class IdeaTypeSegment : public ToggleTarget {
 public:
  IdeaTypeSegment(char32_t icon, QString label, QWidget* parent)
      : ToggleTarget(ToggleKind::radio, parent), icon_(icon), label_(std::move(label)) {
    setAccessibleName(label_);
    setMinimumHeight(44);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  void setSelected(bool selected) {
    setChecked(selected);
    update();
  }
  bool isSelected() const { return isChecked(); }
  QSize sizeHint() const override { return QSize(140, 44); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto c = colors(this);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kSegmentRadius, kSegmentRadius);
    p.fillPath(path, isChecked() ? c.accent : c.surfaceAlt);
    const QColor ink = isChecked() ? c.onAccent : c.textPrimary;
    const QFont font = kitFont(this, TextStyles::calloutSemibold);
    const double textW = textWidth(label_, font);
    const double total = 20 + 8 + textW;
    const double x = (width() - total) / 2;
    paintIcon(p, QRectF(x, (height() - 20) / 2.0, 20, 20), icon_, 20, ink);
    drawText(p, QRectF(x + 28, 0, textW + 2, height()), label_, font, ink,
             {.maxLines = 1, .alignment = Qt::AlignVCenter | Qt::AlignLeft, .wrap = false});
  }

 private:
  char32_t icon_;
  QString label_;
};

IdeaTypeToggle::IdeaTypeToggle(api::CreateIdeaRequestTypeEnum type,
                               std::function<void(api::CreateIdeaRequestTypeEnum)> onChanged, QWidget* parent)
    : QWidget(parent), type_(type) {
  const IdeasSubmitStrings s = IdeasSubmitStrings::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  idea_ = new IdeaTypeSegment(kIdeaGlyph, s.ideasSubmitTypeIdea(), this);
  idea_->setObjectName(u"idea-submit-type-idea"_s);
  bug_ = new IdeaTypeSegment(kBugGlyph, s.ideasSubmitTypeBug(), this);
  bug_->setObjectName(u"idea-submit-type-bug"_s);
  row->addWidget(idea_, 1);
  row->addWidget(bug_, 1);
  idea_->setOnTap([onChanged] {
    if (onChanged) onChanged(api::CreateIdeaRequestTypeEnum::IDEA);
  });
  bug_->setOnTap([onChanged] {
    if (onChanged) onChanged(api::CreateIdeaRequestTypeEnum::BUG);
  });
  setType(type);
}

void IdeaTypeToggle::setType(api::CreateIdeaRequestTypeEnum type) {
  type_ = type;
  idea_->setSelected(type == api::CreateIdeaRequestTypeEnum::IDEA);
  bug_->setSelected(type == api::CreateIdeaRequestTypeEnum::BUG);
}

}  // namespace halvoren
