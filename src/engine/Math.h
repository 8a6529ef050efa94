/*
 * Small value types for the positions, colours and rectangles that the scene tree computes with.
 * Arithmetic works on each component and returns a new value; only += and -= change their left
 * operand. Nothing is clamped, so colour channels may leave 0 to 1, and callers must avoid
 * dividing by zero.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float LengthSquared() const { return x * x + y * y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

// Moves from `from` towards `to` by at most maxStep, never overshooting.
inline Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    Vec2 d = to - from;
    float len = d.Length();
    // From (0,0) to (3,4) with maxStep 2, len is 5 and the result is (1.2, 1.6). The zero test
    // matters for a negative maxStep, where equal points would otherwise divide by zero.
    if (len <= maxStep || len == 0.0f) return to;
    return from + d * (maxStep / len);
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // For 0xff8000 the shifts give 255, 128 and 0, so r is 1, g about 0.502 and b 0.
    static constexpr Color Rgb(uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size

    constexpr bool operator==(const Rect&) const = default;
    // Right and bottom edges lie outside, so adjoining rects do not both claim a point on their
    // shared edge.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

}  // namespace eng
