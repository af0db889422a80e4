#include "app/features/church/presentation/page/church_vitrine_sections.h"

namespace halvoren {

QList<ChurchVitrineSection> churchVitrineSections(const ChurchShowcase& showcase,
                                                  VitrineJoinAffordance affordance) {
  using Kind = ChurchVitrineSection::Kind;
  QList<ChurchVitrineSection> sections;
  const auto add = [&sections](Kind kind) { sections.append(ChurchVitrineSection{kind, {}, {}}); };
  add(Kind::header);
  if (showcase.video) add(Kind::video);
  if (showcase.description) add(Kind::about);
  if (!showcase.serviceSlots.isEmpty()) add(Kind::visit);
  if (!showcase.courses.isEmpty()) add(Kind::courses);
  add(Kind::share);
  if (showcase.questionTopics.isEmpty() && showcase.askQuestionEnabled) add(Kind::askQuestion);
  // Topics are listed whatever the ask switch says: a church that named topics wants them asked.
  for (const ShowcaseQuestionTopic& topic : showcase.questionTopics) {
    sections.append(ChurchVitrineSection{Kind::questionTopic, topic, {}});
  }
  // Shown only once the block has loaded with a way to give (ShowcaseDonationRow).
  if (showcase.hasDonationBlock) add(Kind::donation);
  for (const ShowcaseFormsGroup& group : groupShowcaseForms(showcase.forms)) {
    const bool single = !group.event && group.forms.size() == 1;
    sections.append(ChurchVitrineSection{single ? Kind::singleForm : Kind::formsBlock, {}, group});
  }
  if (showcase.hasPublicSmallGroups) add(Kind::smallGroups);
  if (affordance != VitrineJoinAffordance::none) add(Kind::join);
  if (showcase.legal && !showcase.legal->isEmpty()) add(Kind::legal);
  return sections;
}

}  // namespace halvoren
