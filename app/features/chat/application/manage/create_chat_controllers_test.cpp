// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/application/manage/create_channel_controller.h"
#include "app/features/chat/application/manage/create_group_controller.h"
#include "app/features/chat/application/manage/manage_test_support.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testing::ManageTestBase;

class CreateChatControllersTest : public ManageTestBase {
 protected:
  static const inline QString kCreate = u"POST /api/v1/chats"_s;
  static const inline QString kFinalize = u"POST /api/v1/chats/41/avatar/finalize"_s;

  void SetUp() override {
    ManageTestBase::SetUp();
    routes[kCreate] = [](auto&) { return ok(envelope(chatObject(41, "CHANNEL"))); };
    storeWorkspace(u"11"_s);
  }
  std::shared_ptr<CreateChannelController> channelForm() {
    watch(createChannelControllerProvider);
    return container->read(createChannelControllerProvider.notifier());
  }
  CreateChannelState channelState() { return container->read(createChannelControllerProvider); }
  std::shared_ptr<CreateGroupController> groupForm() {
    watch(createGroupControllerProvider);
    return container->read(createGroupControllerProvider.notifier());
  }
  CreateGroupState groupState() { return container->read(createGroupControllerProvider); }
  CreateChannelResult submitChannel(CreateChannelController& form) {
    return finish(form.submit(u"generic"_s, u"forbidden"_s, u"name?"_s, u"no workspace"_s));
  }
  CreateGroupResult submitGroup(CreateGroupController& form) {
    return finish(form.submit(u"generic"_s, u"name?"_s, u"people?"_s, u"not eligible"_s));
  }
};

TEST_F(CreateChatControllersTest, AChannelIsCreatedByInviteOnlyWithTrimmedTextsAndShownInTheList) {
  auto form = channelForm();
  form->onNameChanged(u"  Psalms  "_s);
  form->onDescriptionChanged(u"   "_s);
  form->onCommentsEnabledChanged(false);
  const CreateChannelResult result = submitChannel(*form);
  EXPECT_EQ(result.outcome, CreateChannelOutcome::success);
  EXPECT_EQ(result.chatId, 41);
  EXPECT_FALSE(result.avatarFailed);
  EXPECT_EQ(lastBody(kCreate), foundation::Json({{"type", "CHANNEL"},
                                                 {"name", "Psalms"},
                                                 {"workspaceId", 11},
                                                 {"channelVisibility", "BY_INVITE"},
                                                 {"mandatory", false},
                                                 {"commentsEnabled", false}}));
  EXPECT_EQ(channelState().name, u"  Psalms  "_s);  // the form keeps what was typed
  EXPECT_FALSE(channelState().isSubmitting);
  EXPECT_EQ(*listRefreshes, 1);
  EXPECT_EQ(count(u"POST /api/v1/chats/41/avatar/finalize"_s), 0);  // no photo, nothing to attach
}

TEST_F(CreateChatControllersTest, AChatWhosePhotoCannotBeAttachedIsStillReportedCreated) {
  struct Case {
    const char* name;
    foundation::FakeReply finalize;
  };
  const Case cases[] = {
      {"a refusal", refusal(403, "MESSENGER.NOT_ADMIN_OR_OWNER")},
      {"a reply that cannot be read", ok(envelope({{"id", "not a number"}}))},
      {"an empty reply", ok(envelope(nullptr))},
      {"no connection", foundation::FakeReply::fail(foundation::HttpErrorKind::connectionError)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    watches.clear();
    container.reset();
    routes[kFinalize] = [reply = c.finalize](auto&) { return reply; };
    const int creates = count(kCreate);

    auto channel = channelForm();
    channel->onNameChanged(u"Psalms"_s);
    finish(channel->pickAvatar());
    ASSERT_EQ(channelState().avatarStatus, GroupAvatarStatus::done);
    const CreateChannelResult made = submitChannel(*channel);
    EXPECT_EQ(made.outcome, CreateChannelOutcome::success);
    EXPECT_EQ(made.chatId, 41);
    EXPECT_TRUE(made.avatarFailed);
    EXPECT_EQ(channelState().inlineError, std::nullopt);

    auto group = groupForm();
    group->onNameChanged(u"Choir"_s);
    group->toggleParticipant(kOther);
    finish(group->pickAvatar());
    const CreateGroupResult grouped = submitGroup(*group);
    EXPECT_EQ(grouped.outcome, CreateGroupOutcome::success);
    EXPECT_TRUE(grouped.avatarFailed);
    EXPECT_EQ(grouped.avatarUrl, std::nullopt);
    EXPECT_EQ(count(kCreate), creates + 2);  // one chat each: nothing invites a second submission
  }
}

TEST_F(CreateChatControllersTest, AnAttachedPhotoGivesTheServersAvatarUrl) {
  routes[kFinalize] = [](auto&) {
    foundation::Json chat = chatObject(41, "GROUP");
    chat["avatarUrl"] = "https://cdn.example.com/a.jpg";
    return ok(envelope(chat));
  };
  auto group = groupForm();
  group->onNameChanged(u"Choir"_s);
  group->toggleParticipant(9);
  group->toggleParticipant(kOther);
  finish(group->pickAvatar());
  EXPECT_EQ(groupState().avatarProgress, 1.0);
  const CreateGroupResult result = submitGroup(*group);
  EXPECT_EQ(result.outcome, CreateGroupOutcome::success);
  EXPECT_EQ(result.avatarUrl, u"https://cdn.example.com/a.jpg"_s);
  EXPECT_FALSE(result.avatarFailed);
  EXPECT_EQ(lastBody(kFinalize), foundation::Json({{"mediaUploadId", 900}}));
  EXPECT_EQ(lastBody(kCreate)["participantIds"], foundation::Json({9, kOther}));  // in the order chosen
  EXPECT_EQ(*listRefreshes, 1);
}

TEST_F(CreateChatControllersTest, ASecondSubmitWhileOneRunsFailsAndSendsNothing) {
  routes[kCreate] = [](auto&) { return ok(envelope(chatObject(41, "CHANNEL"))).withResponseDelay(3s); };
  auto form = channelForm();
  form->onNameChanged(u"Psalms"_s);
  foundation::SharedFuture<CreateChannelResult> first(
      form->submit(u"generic"_s, u"forbidden"_s, u"name?"_s, u"no workspace"_s));
  settle();
  ASSERT_TRUE(channelState().isSubmitting);
  const CreateChannelState during = channelState();
  EXPECT_EQ(submitChannel(*form).outcome, CreateChannelOutcome::failure);
  EXPECT_EQ(channelState(), during);
  EXPECT_EQ(count(kCreate), 1);
  advance(3s);
  ASSERT_TRUE(first.isReady());
  EXPECT_EQ(first.result().outcome, CreateChannelOutcome::success);
}

TEST_F(CreateChatControllersTest, RefusalsAndMissingInputEndInTheForm) {
  auto channel = channelForm();
  channel->onNameChanged(u"   "_s);
  EXPECT_EQ(submitChannel(*channel).outcome, CreateChannelOutcome::invalidInput);
  EXPECT_EQ(channelState().nameError, u"name?"_s);
  channel->onNameChanged(u"Psalms"_s);
  EXPECT_EQ(channelState().nameError, std::nullopt);

  routes[kCreate] = [](auto&) { return refusal(403, "CHANNEL.CREATE_FORBIDDEN"); };
  EXPECT_EQ(submitChannel(*channel).outcome, CreateChannelOutcome::createForbidden);
  EXPECT_EQ(channelState().inlineError, u"forbidden"_s);

  storeWorkspace(u"abc"_s);
  const int creates = count(kCreate);
  EXPECT_EQ(submitChannel(*channel).outcome, CreateChannelOutcome::failure);
  EXPECT_EQ(channelState().inlineError, u"no workspace"_s);
  EXPECT_EQ(count(kCreate), creates);

  auto group = groupForm();
  EXPECT_EQ(submitGroup(*group).outcome, CreateGroupOutcome::invalidInput);
  EXPECT_EQ(groupState().nameError, u"name?"_s);
  EXPECT_EQ(groupState().inlineError, u"people?"_s);
  group->toggleParticipant(kOther);
  EXPECT_EQ(groupState().inlineError, std::nullopt);
  group->onNameChanged(u"Choir"_s);
  routes[kCreate] = [](auto&) { return refusal(403, "CHAT.PARTICIPANT_NOT_ELIGIBLE"); };
  EXPECT_EQ(submitGroup(*group).outcome, CreateGroupOutcome::participantNotEligible);
  EXPECT_EQ(groupState().inlineError, u"not eligible"_s);
  EXPECT_EQ(groupState().selectedUserIds, QList<qint64>({kOther}));
  EXPECT_EQ(*listRefreshes, 0);
}

TEST_F(CreateChatControllersTest, APickCancelledAfterAnUploadKeepsTheUploadedPhoto) {
  auto form = channelForm();
  finish(form->pickAvatar());
  ASSERT_EQ(channelState().avatarMediaUploadId, 900);
  EXPECT_EQ(channelState().pickedAvatarContentType, u"image/jpeg"_s);
  picker->cancel = true;
  finish(form->pickAvatar());
  EXPECT_EQ(channelState().avatarStatus, GroupAvatarStatus::done);
  EXPECT_EQ(channelState().avatarMediaUploadId, 900);

  picker->cancel = false;
  uploader->failure = std::make_exception_ptr(Error(u"upload refused"_s));
  finish(form->pickAvatar());
  EXPECT_EQ(channelState().avatarStatus, GroupAvatarStatus::failed);
  EXPECT_EQ(channelState().avatarMediaUploadId, std::nullopt);
  EXPECT_TRUE(channelState().pickedAvatarPreview);

  form->clearAvatar();
  EXPECT_EQ(channelState().avatarStatus, GroupAvatarStatus::none);
  EXPECT_FALSE(channelState().pickedAvatarBytes);
}

}  // namespace
}  // namespace halvoren
