/*
 * Asks the running app for the language number at each call.
 */
#include "data/LanguageSystem.h"

#include "engine/App.h"

int LanguageSystem::GetSystemRanguage() { return eng::App::Get().system.Language(); }
