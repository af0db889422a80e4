// registerTaskProjectScreens: gives the app's route table the project screens: the projects list
// ("/tasks/projects"), the new-project form ("/tasks/projects/create"), a project's stages
// ("/tasks/projects/:projectId/stages") and the project itself ("/tasks/projects/:projectId").
//
//   registerTaskProjectScreens(*registry);                     // start-up, beside registerTaskScreens
//
// A project id that is not a positive decimal integer builds no screen. UI thread only.
#pragma once

namespace halvoren {

class AppScreenRegistry;

void registerTaskProjectScreens(AppScreenRegistry& registry);

}  // namespace halvoren
