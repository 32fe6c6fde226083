// Small vector and colour types, and the geometric helpers every walk and effect relies on.
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(Color, Color) = default;
};

inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color gray{0.5F, 0.5F, 0.5F, 1};

inline float squared_length(Vec3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// Two positions count as equal when their squared distance is below 1e-10 (a distance
// below 0.00001). Every arrival test in the games uses this.
inline bool positions_equal(Vec3 a, Vec3 b) {
    return squared_length(a - b) < 9.99999944e-11F;
}

// Moves along the straight line from `from` to `to` by at most `max_distance`, landing
// exactly on `to` when it is within reach.
inline Vec3 move_towards(Vec3 from, Vec3 to, float max_distance) {
    const Vec3 delta = to - from;
    const float squared = squared_length(delta);
    if (squared == 0 || (max_distance >= 0 && squared <= max_distance * max_distance)) {
        return to;
    }
    const float distance = std::sqrt(squared);
    return from + delta * (max_distance / distance);
}

} // namespace engine
