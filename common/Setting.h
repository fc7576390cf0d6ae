// One field of a program's settings: a value with no default, so that a
// settings value that leaves the field out does not compile. Each program
// sets every field in its own settings header; the shared code reads it as
// the plain value.
#pragma once

template <typename T>
struct Setting {
    T Value;

    // From the value itself (implicit, so that `.ShowTime = 1000` reads as
    // it would for a plain field); no constructor without one.
    constexpr Setting(T value) : Value(value) {}
    constexpr operator T() const { return Value; }
};
