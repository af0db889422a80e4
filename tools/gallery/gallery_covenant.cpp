// Gallery entries of the covenant wizard's screens over a sample covenant, in English and Russian, at the
// wide (1280 x 800) and the narrow (700 px) window: the campaign list, the cover, an item step (open,
// unfolded, agreed, with a pending question), the review, the success, the declined screen and the confirmed
// document.
#include "tools/gallery/gallery_catalog.h"
#include "tools/gallery/gallery_helpers.h"

#include "app/features/church/presentation/rows/showcase_action_row.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_campaign_list_screen.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_confirmed_document_screen.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_cover_screen.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_item_step_screen.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_result_screens.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_review_screen.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_wizard_slots.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren::gallery {

using namespace Qt::StringLiterals;

namespace gallery_covenant {

QString pick(const QString& language, const QString& en, const QString& ru) {
  return isRussian(language) ? ru : en;
}

CommitmentCampaignDetail sample(const QString& l, const std::string& answers, const QString& state) {
  CommitmentCampaignDetail c;
  c.title = pick(l, u"Church covenant 2027"_s, u"Завет церкви 2027"_s);
  c.introSummary =
      pick(l, u"Once a year the members of Grace Church renew their covenant with one another."_s,
           u"Раз в год члены церкви «Благодать» обновляют завет друг с другом."_s);
  c.introBody = pick(
      l,
      u"We are one body with many members.\n\n> Let us consider how to stir up one another.\n> — Heb 10:24"_s,
      u"Мы одно тело со многими членами.\n\n> Будем внимательны друг ко другу.\n> — Евр 10:24"_s);
  c.myState = state;
  c.declineReason = pick(l, u"Not this year"_s, u"Не в этом году"_s);
  const QStringList titles =
      isRussian(l) ? QStringList{u"Общая вера"_s, u"Поклонение вместе"_s, u"Забота друг о друге"_s,
                                 u"Служение дарами"_s, u"Щедрое даяние"_s}
                   : QStringList{u"Our shared faith"_s, u"Worship together"_s, u"Care for one another"_s,
                                 u"Serve with my gifts"_s, u"Give generously"_s};
  for (int i = 0; i < titles.size(); ++i) {
    CommitmentItem item{
        .key = u"k"_s + QString::number(i),
        .title = titles[i],
        .body = pick(
            l,
            u"I will pray for the members of the church and help those in need as I am able.\n\n> Bear one another's burdens.\n> — Gal 6:2"_s,
            u"Я буду молиться о членах церкви и помогать нуждающимся, насколько могу.\n\n> Носите бремена друг друга.\n> — Гал 6:2"_s),
        .scriptures = u"Gal 6:2 · Jas 5:16; 1 Pet 4:10"_s};
    if (i % 2 == 0)
      item.summary = pick(l, u"I take part in caring for the church family."_s,
                          u"Я участвую в заботе о церковной семье."_s);
    if (answers[static_cast<size_t>(i)] == 'A') item.myAnswer = u"AGREED"_s;
    if (answers[static_cast<size_t>(i)] == 'Q') item.myAnswer = u"QUESTION"_s;
    c.items.push_back(item);
  }
  return c;
}

// A screen filling the stage, built in `language`.
GalleryEntry entry(const QString& name, const QString& language, int width,
                   std::function<QWidget*(QWidget* host)> build) {
  return {name + u'-' + language + u'-' + QString::number(width),
          {width, 800},
          [language, build](QWidget* stage) {
            std::vector<foundation::Override> o;
            o.push_back(covenantCampaignRowBuilderProvider.overrideWithValue(CovenantCampaignRowBuilder(
                [](CovenantCampaignRowContent content, QWidget* parent) -> QWidget* {
                  auto* row = new ShowcaseActionRow(content.icon, content.title, content.subtitle,
                                                    content.onTap, parent);
                  if (content.trailing) row->setTrailing(content.trailing);
                  return row;
                })));
            auto* host = new GalleryContainerHost(std::move(o), stage);
            host->setLocale(QLocale(language));
            host->setGeometry(stage->rect());
            auto* layout = new QVBoxLayout(host);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(build(host));
          }};
}

QList<GalleryEntry> entriesFor(const QString& l, int w) {
  const auto noop = [] {};
  return {
      entry(u"covenant-list"_s, l, w,
            [l, noop](QWidget* host) -> QWidget* {
              const QList<CommitmentCampaignSummary> campaigns = {
                  {1, sample(l, "A----", u"IN_PROGRESS"_s).title, u"IN_PROGRESS"_s, 2, 5},
                  {2, pick(l, u"Membership covenant"_s, u"Завет членства"_s), u"CONFIRMED"_s, 3, 3},
                  {3, pick(l, u"Serving team covenant"_s, u"Завет служителей"_s), u"DECLINED"_s, 0, 4}};
              return new CovenantCampaignListScreen(
                  static_cast<GalleryContainerHost*>(host)->container(), campaigns, noop, [](qint64) {},
                  host);
            }),
      entry(u"covenant-cover"_s, l, w,
            [l, noop](QWidget* host) -> QWidget* {
              return new CovenantCoverScreen(sample(l, "A----", u"IN_PROGRESS"_s), noop, noop, host);
            }),
      entry(u"covenant-step"_s, l, w,
            [l, noop](QWidget* host) -> QWidget* {
              const auto c = sample(l, "AQ---", u"IN_PROGRESS"_s);
              return new CovenantItemStepScreen(
                  {.campaignTitle = c.title, .items = c.items, .index = 2},
                  {.back = noop, .previous = noop, .next = noop, .agree = noop, .ask = noop, .decline = noop},
                  host);
            }),
      entry(u"covenant-step-question"_s, l, w,
            [l, noop](QWidget* host) -> QWidget* {
              const auto c = sample(l, "AQ---", u"IN_PROGRESS"_s);
              return new CovenantItemStepScreen(
                  {.campaignTitle = c.title, .items = c.items, .index = 1, .busy = true},
                  {.back = noop, .previous = noop, .next = noop, .agree = noop, .ask = noop, .decline = noop},
                  host);
            }),
      entry(u"covenant-step-agreed"_s, l, w,
            [l, noop](QWidget* host) -> QWidget* {
              const auto c = sample(l, "AQ--A", u"IN_PROGRESS"_s);
              return new CovenantItemStepScreen(
                  {.campaignTitle = c.title, .items = c.items, .index = 4},
                  {.back = noop, .previous = noop, .next = noop, .agree = noop, .ask = noop, .decline = noop},
                  host);
            }),
      entry(u"covenant-review"_s, l, w,
            [l, noop](QWidget* host) -> QWidget* {
              const auto c = sample(l, "AQA--", u"IN_PROGRESS"_s);
              return new CovenantReviewScreen(
                  c.title, c.items, [](int) {}, noop, noop, host);
            }),
      entry(u"covenant-success"_s, l, w,
            [l, noop](QWidget* host) -> QWidget* {
              return new CovenantSuccessScreen(sample(l, "AAAAA", u"CONFIRMED"_s).items, noop, noop, host);
            }),
      entry(u"covenant-declined"_s, l, w,
            [l, noop](QWidget* host) -> QWidget* {
              return new CovenantDeclinedScreen(sample(l, "A----", u"DECLINED"_s), false, noop, noop, host);
            }),
      entry(u"covenant-document"_s, l, w,
            [l, noop](QWidget* host) -> QWidget* {
              return new CovenantConfirmedDocumentScreen(sample(l, "AAAAA", u"CONFIRMED"_s), noop, host);
            }),
  };
}

}  // namespace gallery_covenant

QList<GalleryEntry> covenantGalleryEntries() {
  QList<GalleryEntry> all;
  for (const QString& language : {u"en"_s, u"ru"_s}) {
    for (int width : {1280, 700}) all.append(gallery_covenant::entriesFor(language, width));
  }
  return all;
}

}  // namespace halvoren::gallery
