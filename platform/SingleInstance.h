// One running copy per user: a second start asks the first to come to the front.
#pragma once

// Claims the per-user instance. Answers false when another copy already runs;
// that copy has then been asked to restore and raise its window.
// The name defaults to the game's own; tests pass names of their own. Once
// claimed, claiming again answers true.
bool PlatformClaimSingleInstance(const char* name = nullptr);
// Called from the event pump: raises the window when a second copy asked for
// it. Answers whether one did.
bool PlatformServiceSingleInstance();
void PlatformReleaseSingleInstance();
