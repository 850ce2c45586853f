// One running copy per user: a second start asks the first to come to the front.
#pragma once

// Claims the per-user instance. Answers false when another copy already runs;
// that copy has then been asked to restore and raise its window.
bool PlatformClaimSingleInstance();
// Called from the event pump: raises the window when a second copy asked for it.
void PlatformServiceSingleInstance();
void PlatformReleaseSingleInstance();
