#pragma once

namespace ar {

// The banner's own lines of the anticlockwise program.
extern const char* const kRotationLineAR;
extern const char* const kSongLineAR;
extern const char* const kDatelineAR;

// The start-up banner: shown 8000 ms, erased in BLACK, then 1000 ms.
int InitScreen();

}  // namespace ar
