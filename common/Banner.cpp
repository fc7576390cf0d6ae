/*
 * Draws one program's banner, holds it for ShownTime, then draws every text again in BLACK to
 * erase it and waits ErasedTime. The title and the credits are the shared constants defined here.
 */
#include "common/Banner.h"

#include "kit/bgikit.h"

const char* const kBannerTitle = " Tavrin \n";
const char* const kBannerAuthorCredit = " Demonstration program \n";
const char* const kBannerPerformerCredit = " Sound : demo tune \n";

namespace {

constexpr int kFont = 6;
constexpr int kDirection = 0;
constexpr int kFontSize1 = 5;  // the five upper lines
constexpr int kFontSize2 = 4;  // the dateline

// Both the showing pass and the erasing pass call this, so each text is drawn over at exactly the
// place it was shown.
void UpperLines(int RotationX, const char* RotationLine)
{
    outtextxy(462, 112, kBannerTitle);
    outtextxy(RotationX, 152, RotationLine);
    outtextxy(572, 232, kBannerAuthorCredit);
}

void SongLines(int SongX, const char* SongLine)
{
    outtextxy(SongX, 362, SongLine);
    outtextxy(162, 442, kBannerPerformerCredit);
}

}  // namespace

int ShowBanner(const BannerSettings& Banner)
{
    setcolor(Banner.UpperColor);
    settextstyle(kFont, kDirection, kFontSize1);
    UpperLines(Banner.RotationX, Banner.RotationLine);
    // The song line and the performer credit are always LIGHTRED, whatever UpperColor is.
    setcolor(LIGHTRED);
    SongLines(Banner.SongX, Banner.SongLine);
    setcolor(WHITE);
    settextstyle(kFont, kDirection, kFontSize2);
    outtextxy(1262, 912, Banner.Dateline);
    delay(Banner.ShownTime);

    // Erased by the same texts in BLACK: each text sits on an opaque black box.
    setcolor(BLACK);
    // The dateline left the smaller size set, so the larger one must be restored before the upper
    // and song lines are drawn over.
    settextstyle(kFont, kDirection, kFontSize1);
    UpperLines(Banner.RotationX, Banner.RotationLine);
    SongLines(Banner.SongX, Banner.SongLine);
    settextstyle(kFont, kDirection, kFontSize2);
    outtextxy(1262, 912, Banner.Dateline);
    delay(Banner.ErasedTime);
    return 0;
}
