// The start-up banner that both programs show, with what differs between them
// as parameters.
#pragma once

#include "common/Setting.h"

// Texts that both banners share.
extern const char* const kBannerTitle;
extern const char* const kBannerAuthorCredit;
extern const char* const kBannerPerformerCredit;

// One program's banner.
//   UpperColor: the colour of the title, the rotation line and the author credit
//   RotationLine, SongLine, Dateline: the program's own lines
//   RotationX, SongX: the left ends of the rotation line and the song line
//   ShownTime: how long the banner shows (ms)
//   ErasedTime: the wait after it is erased (ms)
struct BannerSettings {
    Setting<int> UpperColor;
    Setting<const char*> RotationLine;
    Setting<int> RotationX;
    Setting<const char*> SongLine;
    Setting<int> SongX;
    Setting<const char*> Dateline;
    Setting<int> ShownTime, ErasedTime;
};

// Shows the banner for Banner.ShownTime, erases it by drawing every text
// again in BLACK and waits Banner.ErasedTime more. Returns 0.
int ShowBanner(const BannerSettings& Banner);
