// The start-up banner that both programs show, with what differs between them
// as parameters.
#pragma once

// Texts that both banners share.
extern const char* const kBannerTitle;
extern const char* const kBannerAuthorCredit;
extern const char* const kBannerPerformerCredit;

// Shows the banner for 8000 ms, erases it by drawing every text again in
// BLACK and waits 1000 ms more. UpperColor is the colour of the title, the
// rotation line and the author credit; RotationX and SongX are the left ends
// of the rotation line and the song line. Returns 0.
int ShowBanner(int UpperColor, const char* RotationLine, int RotationX, const char* SongLine, int SongX,
               const char* Dateline);
