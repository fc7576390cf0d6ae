#pragma once

// The start-up banner: shown 8000 ms, erased in BLACK, then 1000 ms.
int InitScreen();
