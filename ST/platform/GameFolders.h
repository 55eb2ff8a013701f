#pragma once
// Where the game's files are: its read-only data (the game folder, in a build
// or an install) and the per-user folder its settings files are written to.
#include <string>

namespace ZEM {

// The game folder, the one holding DATA/: beside the program as it was
// started (a path naming it), beside the executable itself, or
// ../share/<app> from the executable (an install). Empty when none holds it.
std::string FindGameFolder(const std::string& programAsStarted, const std::string& executable,
                           const std::string& app);

// The executable of this process (/proc/self/exe), empty if unknown.
std::string OwnExecutable();

// The per-user settings folder: $XDG_CONFIG_HOME/<app>, else
// ~/.config/<app>; empty when the user has no home folder.
std::string UserSettingsFolder(const std::string& app);

// The folder the game's settings files are written to (see SettingsFile);
// empty, as until set, means the current folder.
void SetSettingsFolder(const std::string& folder);
const std::string& SettingsFolder();

// Where a settings file named by its bare name ("config.xml") is read from
// (writing false) or written to. Written: in the settings folder, made when
// missing. Read: the settings folder's copy, else the current folder's (the
// game folder: a shipped default, or one an older version wrote there), else
// the settings folder's, where the game writes its default.
std::string SettingsFile(const std::string& name, bool writing = false);

} // namespace ZEM
