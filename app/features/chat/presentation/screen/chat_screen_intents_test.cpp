#include "app/features/chat/presentation/screen/chat_screen_intents.h"

#include "app/features/chat/presentation/screen/chat_pinned_banner.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/chat_composer_strings.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

struct IntentsProbe {
  QStringList sent;
  QList<QStringList> attached;
  QList<qint64> jumps;

  ChatScreenIntents::Actions actions() {
    return {.sendText = [this](const QString& t) { sent.append(t); },
            .attachFiles = [this](const QStringList& p) { attached.append(p); },
            .requestJump = [this](const MessageJumpTarget& t) { jumps.append(t.messageId); }};
  }
};

MessageMatch intentsMatch(qint64 id) { return MessageMatch{.messageId = id, .chatId = 1}; }

PinnedMessage intentsPin(qint64 id, PinScope scope = PinScope::all) {
  return PinnedMessage{
      .messageId = id, .type = u"TEXT"_s, .preview = u"pin "_s + QString::number(id), .scope = scope};
}

TEST(ChatScreenIntentsTest, OpenersTextFilesAndJumpGoOnceTheFirstLoadIsOver) {
  IntentsProbe probe;
  ChatScreenIntents intents({.chatId = 1,
                             .initialMessage = u"Hello"_s,
                             .jumpTo = MessageJumpTarget{42, {}},
                             .sharedFilePaths = QStringList{u"/tmp/a.pdf"_s}},
                            probe.actions());
  intents.onLoadingChanged(true);
  EXPECT_TRUE(probe.sent.isEmpty()) << "nothing before the load ends";
  EXPECT_TRUE(probe.jumps.isEmpty());
  // The load state changes several times (a reload after a failure, a resync): each goes once.
  for (bool loading : {false, true, false, false}) intents.onLoadingChanged(loading);
  EXPECT_EQ(probe.sent, QStringList{u"Hello"_s});
  EXPECT_EQ(probe.attached, (QList<QStringList>{{u"/tmp/a.pdf"_s}}));
  EXPECT_EQ(probe.jumps, QList<qint64>{42});
}

TEST(ChatScreenIntentsTest, AnActionThatChangesTheStateAgainDoesNotRepeatItself) {
  IntentsProbe probe;
  ChatScreenIntents* self = nullptr;
  ChatScreenIntents intents({.chatId = 1, .initialMessage = u"Hi"_s}, {.sendText = [&](const QString& t) {
                              probe.sent.append(t);
                              self->onLoadingChanged(false);  // the optimistic bubble is a new state
                            }});
  self = &intents;
  intents.onLoadingChanged(false);
  EXPECT_EQ(probe.sent, QStringList{u"Hi"_s});
}

TEST(ChatScreenIntentsTest, ASearchMatchEqualToTheLastOneDoesNotJumpAgain) {
  IntentsProbe probe;
  ChatScreenIntents intents({.chatId = 1}, probe.actions());
  intents.onSearchMatch(intentsMatch(10));
  intents.onSearchMatch(intentsMatch(10));  // the same match in a new search state (more results paged in)
  intents.onSearchMatch(intentsMatch(9));
  intents.onSearchMatch(std::nullopt);  // no match: forgotten
  intents.onSearchMatch(intentsMatch(9));
  intents.forgetSearchMatch();  // search closed and opened again
  intents.onSearchMatch(intentsMatch(9));
  EXPECT_EQ(probe.jumps, (QList<qint64>{10, 9, 9, 9}));
}

TEST(ChatScreenIntentsTest, AThreadNeverFollowsTheChatsSearch) {
  IntentsProbe probe;
  ChatScreenIntents intents({.chatId = 1, .threadRootId = 500}, probe.actions());
  intents.onSearchMatch(intentsMatch(10));
  EXPECT_TRUE(probe.jumps.isEmpty());
}

TEST(ChatScreenIntentsTest, ThreePinsCycleFromTheNewestAndOnePinStaysPut) {
  const AppLocalizations& en = lookupAppLocalizations(u"en"_s);
  const ReplyPreviewLabels labels = ReplyPreviewLabels::fromL10n(ChatComposerStrings(en));
  IntentsProbe probe;
  ChatScreenIntents intents({.chatId = 1}, probe.actions());
  const QList<PinnedMessage> pins = {intentsPin(3), intentsPin(1), intentsPin(2)};  // any order
  QStringList titles;
  for (int tap = 0; tap < 4; ++tap) {
    titles.append(pinnedBannerModel(pins, intents.pinCursor(), en, labels).title);
    intents.onPinnedBannerTap(pins);
  }
  EXPECT_EQ(probe.jumps, (QList<qint64>{3, 2, 1, 3}));
  EXPECT_EQ(titles,
            (QStringList{u"Pinned 3 of 3"_s, u"Pinned 2 of 3"_s, u"Pinned 1 of 3"_s, u"Pinned 3 of 3"_s}));

  IntentsProbe single;
  ChatScreenIntents one({.chatId = 1}, single.actions());
  one.onPinnedBannerTap({intentsPin(7)});
  one.onPinnedBannerTap({intentsPin(7)});
  one.onPinnedBannerTap({});
  EXPECT_EQ(single.jumps, (QList<qint64>{7, 7}));
  EXPECT_EQ(one.pinCursor(), 0);
  EXPECT_EQ(pinnedBannerModel({intentsPin(7)}, 0, en, labels).title, u"Pinned message"_s);
}

TEST(ChatScreenIntentsTest, PinnedBannerTextsAndRule) {
  const AppLocalizations& ru = lookupAppLocalizations(u"ru"_s);
  const ReplyPreviewLabels labels = ReplyPreviewLabels::fromL10n(ChatComposerStrings(ru));
  PinnedMessage blankText = intentsPin(5, PinScope::self);
  blankText.preview = u"  "_s;
  PinnedMessage photo = intentsPin(6);
  photo.type = u"IMAGE"_s;
  photo.preview.reset();
  const PinnedBannerModel model = pinnedBannerModel({blankText, photo}, 1, ru, labels);
  EXPECT_EQ(model.title, u"Закреплённое 1 из 2"_s);
  EXPECT_TRUE(model.personal);
  EXPECT_EQ(model.personalLabel, u"Видно только вам"_s);
  EXPECT_EQ(model.preview, u"Сообщение недоступно"_s);
  EXPECT_EQ(pinnedPreview(photo, ru, labels), labels.labelFor(u"IMAGE"_s));

  using Segment = std::pair<double, double>;
  EXPECT_EQ(ChatPinnedBanner::ruleSegment(1, 0), (Segment{0, 28}));
  EXPECT_EQ(ChatPinnedBanner::ruleSegment(2, 1), (Segment{14, 14}));
  EXPECT_EQ(ChatPinnedBanner::ruleSegment(10, 9), (Segment{24, 4}));  // never thinner than 4 px
}

}  // namespace
}  // namespace halvoren
