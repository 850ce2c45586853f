// Modal message boxes; in headless runs they go to stderr and take their default answer.
#pragma once

enum class EMsgButtons { Ok, YesNo };
enum class EMsgIcon { None, Exclamation, Stop };
enum class EMsgAnswer { Ok, Yes, No };

// Shows text under caption and waits for an answer. The default answer is
// the first button (OK or Yes), which is also what headless runs take, and
// what is taken when no dialog can be shown. SIGINT and SIGTERM end the game
// while a dialog waits.
EMsgAnswer PlatformMessageBox(const char* caption, const char* text,
                              EMsgButtons buttons = EMsgButtons::Ok,
                              EMsgIcon icon = EMsgIcon::None);
