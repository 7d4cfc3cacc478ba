// What the user prefers for every drawing: the current unit, the view's grid spacing, the default
// directory, and how imported plain text looks. All of it is kept in the profile.
#pragma once

#include "platform/files.h"
#include "tavcore/text_records.h"

namespace tavrix {

struct ImportTextSettings {
    FontStyle font;
    /// In inches.
    double height = 1;
};

/// The font and height that imported plain text gets.
ImportTextSettings& ImportTextPreference();

/// For start-up and shut-down.
void LoadPreferences();
[[nodiscard]] FileWritten SavePreferences();

/// After OK the new preferences are in force and saved, and the drawing and the rulers have been told.
bool RunPreferencesDialog();

}  // namespace tavrix
