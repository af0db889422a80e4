#include "app/core/ui/questions/question_status_chip.h"

#include "app/core/theme/theme_lookup.h"
#include "app/l10n/questions_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kCheckGlyph = 0xE182;
constexpr char32_t kClockGlyph = 0xE19A;

bool isAnsweredStatus(const QString& status) { return status == u"ANSWERED"_s; }

}  // namespace

QuestionStatusChipLook questionStatusChipLook(const QuestionsStrings& l10n, const QString& status) {
  const QuestionsStrings s(l10n);
  if (isAnsweredStatus(status)) return {s.questionsAnswered(), StatusChipTone::accent};
  if (status == u"OPEN"_s) return {s.questionsAwaitingAnswer(), StatusChipTone::neutral};
  return {status, StatusChipTone::neutral};
}

QuestionStatusChip::QuestionStatusChip(const QString& status, QWidget* parent)
    : HalvorenStatusChip(questionStatusChipLook(QuestionsStrings::of(parent), status).label,
                         questionStatusChipLook(QuestionsStrings::of(parent), status).tone, parent) {
  setObjectName(u"question-status-chip"_s);
}

QuestionStatusPlateLook questionStatusPlateLook(const QString& status, const QWidget* widget) {
  if (isAnsweredStatus(status)) return {kCheckGlyph, colors(widget).success, colors(widget).onAccent};
  return {kClockGlyph, colors(widget).surfaceAlt, colors(widget).textSecondary};
}

QuestionStatusPlate::QuestionStatusPlate(const QString& status, QWidget* parent)
    : SettingsIconTile(questionStatusPlateLook(status, parent).icon,
                       questionStatusPlateLook(status, parent).fill,
                       questionStatusPlateLook(status, parent).ink, 30, parent),
      answered_(isAnsweredStatus(status)) {
  setObjectName(u"question-status-plate"_s);
}

}  // namespace halvoren
