// Small placement edits: replace one coordinate of a position, Euler angles or scale (keeping the other
// two as read), add to a position or scale, or turn by Euler angles about the object's own axes.
// Stateless; angles in degrees, Euler angles as the engine reports them (0 to 360).
#pragma once

#include "engine/core/math.h"

namespace eng {
class Transform;
class Rigidbody;
}  // namespace eng

namespace feltline {

class TransformUtil {
public:
    TransformUtil() = delete;

    // world position
    static void SetPositionX(eng::Transform& t, float x);
    static void SetPositionY(eng::Transform& t, float y);
    static void SetPositionZ(eng::Transform& t, float z);
    static void AddPosition(eng::Transform& t, eng::Vector3 delta);
    static void AddPositionXYZ(eng::Transform& t, float x, float y, float z);

    // local position
    static void SetLocalPositionX(eng::Transform& t, float x);
    static void SetLocalPositionY(eng::Transform& t, float y);
    static void SetLocalPositionZ(eng::Transform& t, float z);

    // world Euler angles
    static void SetEulerX(eng::Transform& t, float x);
    static void SetEulerY(eng::Transform& t, float y);
    static void SetEulerZ(eng::Transform& t, float z);

    // Turns about the object's own axes: rotation := rotation * Euler(angles). The single-axis forms
    // turn about that axis alone.
    static void RotateX(eng::Transform& t, float angle);
    static void RotateY(eng::Transform& t, float angle);
    static void RotateZ(eng::Transform& t, float angle);
    static void RotateEuler(eng::Transform& t, eng::Vector3 angles);
    static void RotateEulerXYZ(eng::Transform& t, float x, float y, float z);

    // local scale
    static void SetScaleX(eng::Transform& t, float x);
    static void SetScaleY(eng::Transform& t, float y);
    static void SetScaleZ(eng::Transform& t, float z);
    static void AddScale(eng::Transform& t, eng::Vector3 delta);
    static void AddScaleXYZ(eng::Transform& t, float x, float y, float z);

    // rigid-body position
    static void SetBodyPositionX(eng::Rigidbody& body, float x);
    static void SetBodyPositionY(eng::Rigidbody& body, float y);
    static void SetBodyPositionZ(eng::Rigidbody& body, float z);
};

}  // namespace feltline
