#pragma once
// A font a window asks for by its description; the backend picks the nearest it has.

#include <string>

namespace platform {

struct Font {
    int height = 0;           // character height in pixels; 0: the backend's default
    int weight = 400;         // 400 normal, 700 bold
    bool fixedPitch = false;  // every character as wide as the next
    std::string face;         // preferred face name; empty: any of the pitch asked for
    friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace platform
