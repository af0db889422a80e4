#include "app/main/app_screen_catalog.h"

#include "app/main/calendar_wiring.h"
#include "app/main/church_wiring.h"
#include "app/main/covenant_wiring.h"
#include "app/main/events_wiring.h"
#include "app/main/forms_wiring.h"
#include "app/main/groups_wiring.h"
#include "app/main/ideas_wiring.h"
#include "app/main/ministries_wiring.h"
#include "app/main/questions_wiring.h"
#include "app/main/songs_wiring.h"
#include "app/main/storage_files_wiring.h"
#include "app/main/storage_wiring.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/ui/media/avatar_viewer_screen.h"
#include "app/features/maintenance/presentation/maintenance_screen.h"

#include "app/features/auth/presentation/otp/sign_in_screens.h"
#include "app/features/auth/presentation/profile_setup/profile_setup_screens.h"
#include "app/features/auth/presentation/reset/reset_screens.h"
#include "app/features/auth/presentation/restore/restore_screens.h"
#include "app/features/chat/presentation/accept_invite/chat_accept_invite_screens.h"
#include "app/features/chat/presentation/channel_info/channel_info_screens.h"
#include "app/features/chat/presentation/create/chat_create_screens.h"
#include "app/features/chat/presentation/file_preview/file_preview_screens.h"
#include "app/features/chat/presentation/folder_screens/chat_folder_screens.h"
#include "app/features/chat/presentation/group_info/group_info_screens.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_screens.h"
#include "app/features/chat/presentation/media_viewer/viewer_video_preview_host.h"
#include "app/features/chat/presentation/post_composer/chat_post_composer_screens.h"
#include "app/features/chat/presentation/screen/chat_screens.h"
#include "app/features/chat/presentation/tab/chat_tab_screens.h"
#include "app/features/contacts/presentation/contact_detail_screens.h"
#include "app/features/contacts/presentation/contact_intro_screens.h"
#include "app/features/contacts/presentation/create_contact_screens.h"
#include "app/features/contacts/presentation/scan_screens.h"
#include "app/features/family/presentation/family_screens.h"
#include "app/features/home/presentation/home_screens.h"
#include "app/features/membership/presentation/membership_join_screens.h"
#include "app/features/onboarding/presentation/onboarding_screens.h"
#include "app/features/settings/presentation/settings_account_screens.h"
#include "app/features/settings/presentation/settings_password_screens.h"
#include "app/features/settings/presentation/settings_privacy_screens.h"
#include "app/features/settings/presentation/settings_profile_screens.h"
#include "app/features/settings/presentation/settings_shell_screens.h"
#include "app/features/share_receive/presentation/share_screens.h"
#include "app/features/tasks/presentation/duties/duty_screens.h"
#include "app/features/tasks/presentation/editor/task_editor_screens.h"
#include "app/features/tasks/presentation/projects/task_project_screens.h"
#include "app/features/tasks/presentation/scopes/task_scope_screens.h"
#include "app/features/tasks/presentation/task_screens.h"
#include "app/market/market_screens.h"
#include "app/splash/splash_screens.h"

namespace halvoren {

std::shared_ptr<AppScreenRegistry> buildAppScreenRegistry() {
  auto registry = std::make_shared<AppScreenRegistry>();
  registry->add(QStringLiteral("/maintenance"),
                [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                  return new MaintenanceScreen(container);
                });
  registry->addExtraType<AvatarViewerArgs>(QString::fromLatin1(RouteExtraTypes::kAvatarViewerArgs));
  registry->add(QStringLiteral("/avatar-viewer"),
                [](foundation::ProviderContainer&, const foundation::RouteState& state) -> QWidget* {
                  const auto* args = state.extraAs<std::shared_ptr<const AvatarViewerArgs>>();
                  return args && *args ? new AvatarViewerScreen(**args) : nullptr;
                });
  registerSplashScreens(*registry);
  registerSignInScreens(*registry);
  registerProfileSetupScreens(*registry);
  registerRestoreScreens(*registry);
  registerResetScreens(*registry);
  registerHomeScreens(*registry);
  registerOnboardingScreens(*registry);
  registerMarketScreens(*registry);
  registerTaskScreens(*registry);
  registerTaskEditorScreens(*registry);
  registerTaskProjectScreens(*registry);
  registerDutyScreens(*registry);
  registerTaskScopeScreens(*registry);
  registerChatTabScreens(*registry);
  registerChatScreens(*registry);
  registerChatGroupInfoScreens(*registry);
  registerChatChannelInfoScreens(*registry);
  registerChatPostComposerScreens(*registry);
  registerChatCreateScreens(*registry);
  registerChatAcceptInviteScreens(*registry);
  registerChatFolderScreens(*registry);
  registerChatMediaViewerScreens(*registry);
  registerChatFilePreviewScreens(*registry, viewerVideoPreviewHost);
  registerMembershipJoinScreens(*registry);
  registerContactIntroScreens(*registry);
  registerContactFormScreens(*registry);
  registerFamilyScreens(*registry);
  registerSettingsPrivacyScreens(*registry);
  registerContactsScanScreens(*registry);
  registerContactDetailScreens(*registry);
  registerSettingsProfileScreens(*registry);
  registerSettingsShellScreens(*registry);
  registerSettingsAccountScreens(*registry);
  registerSettingsPasswordScreens(*registry);
  registerStorageFilesScreens(*registry);
  registerGroupsScreens(*registry);
  registerMinistriesScreens(*registry);
  registerCalendarScreens(*registry);
  registerEventsScreens(*registry);
  registerIdeasScreens(*registry);
  registerSongsScreens(*registry);
  registerFormsScreens(*registry);
  registerQuestionsScreens(*registry);
  registerChurchScreens(*registry);
  registerShareScreens(*registry);
  registerStorageScreens(*registry);
  registerCovenantScreens(*registry);
  return registry;
}

}  // namespace halvoren
