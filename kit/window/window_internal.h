// Inside the window variant: the sound player, shared by the kit calls and
// by the close box (which stops the sound before the process ends).
#pragma once

namespace kit {

// Plays a WAV file once (a null name stops the sound).
void PlaySoundFile(const char* name, unsigned long flags);
// Stops whatever is playing, at once (the device is paused, not closed);
// safe to call from any thread.
void StopSound();
// The same for the close box, which must not wait: false, and nothing done,
// while another thread is inside the sound code (the ending process stops
// the sound anyway).
bool StopSoundForExit();

}  // namespace kit
