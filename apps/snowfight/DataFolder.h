#pragma once

#include <optional>

#include "engine/platform/FolderLock.h"

// The program's use of its data folder (Application::persistentDataPath()).

// When `lock` shows the folder held by another instance, prints so on stderr and returns the exit
// code 2: the caller then ends without touching anything. A lock that failed for another reason is
// logged as a warning and the run goes on.
std::optional<int> RefuseFolderInUse(const engine::FolderLock& lock);

// Saves what the preferences hold unsaved. On success prints "record saved to <folder>/prefs.json"
// when `announce`; on failure prints on stderr what failed and where (the file there stays as it
// was) and returns 1 in place of a 0 `exitCode`.
int SaveAndReport(int exitCode, bool announce);
