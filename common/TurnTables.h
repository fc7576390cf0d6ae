// The two decision tables behind both turn predicates. Each returns the turn
// code, or 0 when its table does not decide.
#pragma once

// Vertical out-edge: looks at x of the in-edge and y of the out-edge.
inline int TurnIntoVertical(int Fx, int Sx, int Sy, int Ty)
{
    if (Sx < Fx && Sy > Ty)
        return 1;
    if (Sx < Fx && Sy < Ty)
        return -1;
    if (Sx > Fx && Sy > Ty)
        return -1;
    if (Sx > Fx && Sy < Ty)
        return 1;
    return 0;
}

// Horizontal out-edge: looks at y of the in-edge and x of the out-edge.
inline int TurnIntoHorizontal(int Fy, int Sx, int Sy, int Tx)
{
    if (Sy < Fy && Sx > Tx)
        return -1;
    if (Sy < Fy && Sx < Tx)
        return 1;
    if (Sy > Fy && Sx > Tx)
        return 1;
    if (Sy > Fy && Sx < Tx)
        return -1;
    return 0;
}

// Product of two coordinate differences, exact for every pair of 16-bit points.
inline long long TurnProduct(int a, int b)
{
    return static_cast<long long>(a) * b;
}
