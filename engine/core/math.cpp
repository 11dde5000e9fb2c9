/*
 * Implements damping, vector helpers, quaternions, 4x4 matrices and colour blending as plain
 * calculations without shared state; only the velocity passed to the damping functions carries
 * over between calls. Matrices act on column vectors, with the translation in column 3, so the
 * right-hand factor of a product applies first, as it does for quaternions. Degenerate input such
 * as a zero axis or a singular matrix mostly gets a fixed result instead of a division by zero.
 * Angles are taken and returned in degrees.
 */
#include "engine/core/math.h"

#include <algorithm>

namespace eng {

namespace Mathf {

// Moves current towards target like a critically damped spring; the caller keeps velocity and
// passes it back next time. From 0 to 10 at rest, with smoothTime 1, deltaTime 0.1 and a high
// maxSpeed: omega is 2, e about 0.819, the result about 0.17 and the new velocity about 3.28.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Written as a negation so that NaN also leaves here; velocity stays as it was, and the
    // division by deltaTime below is never reached with zero.
    if (!(deltaTime > 0.f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of exp(-x), the decay over this step.
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits speed by limiting the distance: the spring then pulls towards a nearer, temporary
    // target, which is why originalTo keeps the real one for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never overshoot the target.
    if ((originalTo - current > 0.f) == (out > originalTo)) {
        out = originalTo;
        // The result was just set to originalTo, so this makes the velocity zero and the next call
        // starts from rest.
        velocity = (out - originalTo) / deltaTime;
    }
    return out;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Restates the target relative to current, so the damping does not see a jump at the wrap.
    // With a difference of 20 from 350 the target becomes 370; the result is not wrapped back.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace Mathf

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.f;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos would give NaN.
    const float d = Mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f);
    return std::acos(d) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float unsignedAngle = Angle(from, to);
    const Vector3 c = Cross(from, to);
    // The sign tells on which side of axis the turn lies. Opposite vectors have a zero cross
    // product and so give a positive 180.
    return Dot(axis, c) < 0.f ? -unsignedAngle : unsignedAngle;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sq = onNormal.sqrMagnitude();
    if (sq < 1e-15f) return zero();
    // Dividing by the squared length means onNormal need not be a unit vector: (3,4,0) onto
    // (2,0,0) is 6 / 4 = 1.5 times (2,0,0), which is (3,0,0).
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 d = target - current;
    const float m = d.magnitude();
    // Returning the target itself makes arrival exact. The zero test matters when maxDelta is
    // negative, as the first test then lets a zero distance through to the division.
    if (m <= maxDelta || m == 0.f) return target;
    return current + d / m * maxDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const float m = v.magnitude();
    return m > maxLength ? v / m * maxLength : v;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // Each axis is damped by itself, so maxSpeed limits the axes separately and a diagonal move
    // can be faster than maxSpeed.
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, maxSpeed, deltaTime),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, maxSpeed, deltaTime),
            Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, maxSpeed, deltaTime)};
}

// ---- Quaternion

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.f) return identity();
    // A quaternion stores half the angle: 90 degrees about up gives h = 45 degrees and (0, 0.707,
    // 0, 0.707).
    const float h = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    const Quaternion qx = AngleAxis(x, Vector3::right());
    const Quaternion qy = AngleAxis(y, Vector3::up());
    const Quaternion qz = AngleAxis(z, Vector3::forward());
    // The rightmost factor acts first: z, then x, then y. eulerAngles takes apart this same order,
    // so the two must change together.
    return qy * qx * qz;
}

Quaternion Quaternion::normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2 w (q x v) + 2 q x (q x v)
    const Vector3 q(x, y, z);
    // The shortcut holds for unit quaternions only; nothing is normalized here, so another length
    // would distort the vector.
    const Vector3 t = Vector3::Cross(q, v) * 2.f;
    return v + t * w + Vector3::Cross(q, t);
}

static Quaternion FromBasis(Vector3 xAxis, Vector3 yAxis, Vector3 zAxis) {
    // Rotation matrix with the axes as columns.
    const float m00 = xAxis.x, m01 = yAxis.x, m02 = zAxis.x;
    const float m10 = xAxis.y, m11 = yAxis.y, m12 = zAxis.y;
    const float m20 = xAxis.z, m21 = yAxis.z, m22 = zAxis.z;
    Quaternion q;
    // The axes must be perpendicular unit vectors. Each branch first derives the component that is
    // surely not small and divides by four times it, to keep precision. A half turn about y has
    // the diagonal -1, 1, -1 and trace -1, so the third branch runs with s = 4 and y = 1.
    const float trace = m00 + m11 + m22;
    if (trace > 0.f) {
        const float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 zAxis = forward.normalized();
    if (zAxis.sqrMagnitude() == 0.f) return identity();
    Vector3 xAxis = Vector3::Cross(up, zAxis);
    if (xAxis.sqrMagnitude() < 1e-12f) {
        // Looking straight along up: any right axis will do; keep it stable.
        xAxis = Vector3::Cross(std::fabs(zAxis.y) < 0.9f ? Vector3::up() : Vector3::forward(), zAxis);
        if (xAxis.sqrMagnitude() < 1e-12f) xAxis = Vector3::right();
    }
    xAxis = xAxis.normalized();
    // The up passed in is only a hint; the real one is rebuilt here, perpendicular to forward.
    // Both factors are perpendicular unit vectors, so the product needs no normalizing.
    const Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
    return FromBasis(xAxis, yAxis, zAxis);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping b makes the blend take the shorter way round.
    if (d < 0.f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Here theta is below about 1.8 degrees and its sine close to zero, so a straight blend,
    // normalized again, replaces the division.
    if (d > 0.9995f) {
        return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
            .normalized();
    }
    const float theta = std::acos(d);
    // The weights keep the turning speed even over t. They need unit inputs, since d is used as a
    // cosine: at theta 60 degrees and t 0.5 both are 0.5 / 0.866 = 0.577.
    const float sa = std::sin((1.f - t) * theta) / std::sin(theta);
    const float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.f);
    // The absolute value above makes q and -q count as equal, so the result is 0 to 180. Close to
    // 1 acos magnifies rounding errors, so turns below about 0.16 degrees are reported as 0.
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}

static float WrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    if (d < 0.f) d += 360.f;
    // Adding 360 to a tiny negative number such as -0.000001 rounds to 360 in float; this keeps
    // the result below 360.
    if (d >= 360.f) d = 0.f;
    return d;
}

// The angles describe the same rotation but need not be the ones given to Euler, because x comes
// from asin: Euler(100, 0, 0) reads back as about (80, 180, 180).
Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    // Rows of the rotation matrix that the decomposition of Ry * Rx * Rz needs.
    const float r02 = 2.f * (q.x * q.z + q.w * q.y);
    const float r12 = 2.f * (q.y * q.z - q.w * q.x);
    const float r22 = 1.f - 2.f * (q.x * q.x + q.y * q.y);
    const float r10 = 2.f * (q.x * q.y + q.w * q.z);
    const float r11 = 1.f - 2.f * (q.x * q.x + q.z * q.z);
    const float r00 = 1.f - 2.f * (q.y * q.y + q.z * q.z);
    const float r20 = 2.f * (q.x * q.z - q.w * q.y);
    const float sx = Mathf::Clamp(-r12, -1.f, 1.f);
    float ex, ey, ez;
    if (std::fabs(sx) > 0.99999f) {
        // Looking straight up or down: put all the turn into y.
        ex = std::asin(sx);
        // At this pitch y and z turn about the same line, and the terms used in the other branch
        // are close to zero, so only their combined turn can be read.
        ey = std::atan2(-r20, r00);
        ez = 0.f;
    } else {
        ex = std::asin(sx);
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

// ---- Matrix4x4

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r = identity();
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // The entries below are correct for a unit quaternion only.
    q = q.normalized();
    Matrix4x4 r = identity();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r(0, 0) = 1.f - 2.f * (yy + zz);
    r(0, 1) = 2.f * (xy - wz);
    r(0, 2) = 2.f * (xz + wy);
    r(1, 0) = 2.f * (xy + wz);
    r(1, 1) = 1.f - 2.f * (xx + zz);
    r(1, 2) = 2.f * (yz - wx);
    r(2, 0) = 2.f * (xz - wy);
    r(2, 1) = 2.f * (yz + wx);
    r(2, 2) = 1.f - 2.f * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r = identity();
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

// Points are scaled, then rotated, then moved. With scale 2, 90 degrees about up and translation
// (5,0,0), the point (1,0,0) becomes (2,0,0), (0,0,-2) and finally (5,0,-2).
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) { return Translate(t) * Rotate(q) * Scale(s); }

Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 o;
    // Maps the box to -1..1 on each axis, with n at -1 and f at 1. For l = 0 and r = 800, x is
    // scaled by 0.0025 and shifted by -1, so 400 lands on 0. Opposite bounds must differ.
    o(0, 0) = 2.f / (r - l);
    o(1, 1) = 2.f / (t - b);
    o(2, 2) = 2.f / (f - n);
    o(0, 3) = -(r + l) / (r - l);
    o(1, 3) = -(t + b) / (t - b);
    o(2, 3) = -(f + n) / (f - n);
    o(3, 3) = 1.f;
    return o;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float n, float f) {
    // fovY is the full vertical angle in degrees; 90 gives c = 1.
    const float c = 1.f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 p;
    p(0, 0) = c / aspect;
    p(1, 1) = c;
    p(2, 2) = (f + n) / (f - n);
    p(2, 3) = -2.f * f * n / (f - n);
    // Copies z into w, so that the later division by w shrinks distant points. With n = 1 and f =
    // 3 the depth terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
    p(3, 2) = 1.f;
    return p;
}

Matrix4x4 Matrix4x4::Lerp(const Matrix4x4& a, const Matrix4x4& b, float t) {
    t = Mathf::Clamp01(t);
    Matrix4x4 r;
    // Entries are blended one by one, so a point between two rotations is in general not itself a
    // rotation.
    for (int i = 0; i < 16; ++i) r.m[i] = a.m[i] * (1.f - t) + b.m[i] * t;  // exact at both ends
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr) {
            float s = 0.f;
            // Row of the left factor times column of the right one; the sum goes into a separate
            // matrix, so both operands stay intact.
            for (int k = 0; k < 4; ++k) s += (*this)(rr, k) * o(k, c);
            r(rr, c) = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r(i, j) = (*this)(j, i);
    return r;
}

Matrix4x4 Matrix4x4::inverse() const {
    const float* a = m;
    float inv[16];
    // Each entry is a signed 3x3 determinant, stored already transposed, so dividing them all by
    // the determinant gives the inverse. The index pattern holds for row or column storage alike,
    // since the inverse of a transpose is the transpose of the inverse.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // Expands along four entries of the matrix and reuses the cofactors computed above.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    if (det == 0.f) return r;  // singular: all zeros
    const float invDet = 1.f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * invDet;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 v = (*this) * Vector4(p.x, p.y, p.z, 1.f);
    // The division is what completes a projection; for a matrix with last row 0, 0, 0, 1 w is 1
    // and changes nothing. A w of zero leaves the point undivided.
    const float w = v.w != 0.f ? v.w : 1.f;
    return {v.x / w, v.y / w, v.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    // Leaves out the last row and the division, so it agrees with MultiplyPoint for matrices such
    // as those of TRS, but not for Perspective.
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    // Column 3 is left out, so directions are rotated and scaled but not moved.
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// Compares exactly, without tolerance: matrices that differ only by rounding are unequal, and one
// holding NaN does not equal itself.
bool Matrix4x4::operator==(const Matrix4x4& o) const { return std::equal(m, m + 16, o.m); }

Color Color::Lerp(Color x, Color y, float t) {
    // Values of t outside 0 to 1 give an end colour; alpha is blended like the other channels.
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

}  // namespace eng
