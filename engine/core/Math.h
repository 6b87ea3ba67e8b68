// Small value types for positions, rotations and colours, with the few operations the engine
// needs (rotation about z, interpolation).
#pragma once

#include <cmath>

namespace Vedevuz {

// Plain float values for positions, rotations and colours, with no shared state. Their comparisons
// are exact, component by component, with no tolerance. Quaternion takes and returns degrees and
// converts with the two factors below, because the standard trigonometric functions work in
// radians. Rotations are combined by multiplication and then applied to a vector with Rotate.
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Vector2&, const Vector2&) = default;
    Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    friend bool operator==(const Vector3&, const Vector3&) = default;
    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    static Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
};

// Four floats: tween values, shader vector properties, guide frames.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    friend bool operator==(const Vector4&, const Vector4&) = default;
    Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
};

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
    // Compares components, not rotations: q and -q turn a vector the same way but are unequal
    // here.
    friend bool operator==(const Quaternion&, const Quaternion&) = default;
    static Quaternion Identity() { return {}; }

    // A rotation of degrees about the z axis (counter-clockwise seen from the camera).
    static Quaternion FromEulerZ(float degrees) {
        const float half = degrees * kDegToRad * 0.5f;
        return {0.0f, 0.0f, std::sin(half), std::cos(half)};
    }
    // The angle about z of this rotation in degrees, in (-180, 180]; exact for pure z rotations.
    float EulerZ() const {
        // The half angle's sine and cosine are recombined into those of the full angle, so the
        // result wraps: 270 degrees is stored as z = 0.707, w = -0.707, giving siny = -1 and cosy
        // = 0, and reads back as -90.
        const float siny = 2.0f * (w * z + x * y);
        const float cosy = 1.0f - 2.0f * (y * y + z * z);
        return std::atan2(siny, cosy) * kRadToDeg;
    }
    // The order matters: a * b turns a vector by b first and then by a.
    Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Quaternion Inverse() const {
        // Dividing by the squared length makes this a true inverse even when the quaternion is not
        // of unit length; the zero quaternion has none and yields the identity.
        const float n = x * x + y * y + z * z + w * w;
        if (n <= 0.0f) return Identity();
        return {-x / n, -y / n, -z / n, w / n};
    }
    // The vector v turned by this rotation.
    Vector3 Rotate(const Vector3& v) const {
        const Vector3 u{x, y, z};
        const float uv = u.x * v.x + u.y * v.y + u.z * v.z;
        const float uu = u.x * u.x + u.y * u.y + u.z * u.z;
        const Vector3 cross{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
        // Needs a unit quaternion, otherwise the result is also scaled by its squared length. For
        // 90 degrees about z and v = (1, 0, 0), the first two terms vanish and the cross term
        // gives (0, 1, 0).
        return u * (2.0f * uv) + v * (w * w - uu) + cross * (2.0f * w);
    }
};

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

// t is not clamped, so values outside 0 to 1 extrapolate past a or b.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

} // namespace Vedevuz
