#include "InitScreen.h"

int InitScreen()
{
    return 0;
}
