// Inside the window variant: the sound player, shared by the kit calls and
// by the close box (which stops the sound before the process ends).
#pragma once

namespace kit {

// Plays a WAV file once (a null name stops the sound).
void PlaySoundFile(const char* name, unsigned long flags);
// Stops whatever is playing; safe to call from any thread.
void StopSound();

}  // namespace kit
