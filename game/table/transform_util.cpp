/*
 * Edits one coordinate at a time by reading the whole vector, replacing one component and writing
 * the whole vector back. The public single-axis setters pass an axis to a private helper, which
 * gets its new vector from With. The XYZ forms pack their three floats and forward to the vector
 * forms, and the turns all end in RotateEuler. Nothing is kept between calls, so two edits in a
 * row read and write the object twice.
 */
#include "game/table/transform_util.h"

#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace feltline {

namespace {
// The values are the indexes With passes to Vector3's operator[], so they must stay 0, 1 and 2.
enum Axis { kX = 0, kY = 1, kZ = 2 };

// Takes v by value, so the edit lands on a copy: (1, 2, 3) with kY and 9 gives (1, 9, 3).
eng::Vector3 With(eng::Vector3 v, Axis axis, float value) {
    v[axis] = value;
    return v;
}

void SetPosition(eng::Transform& t, Axis axis, float v) { t.setPosition(With(t.position(), axis, v)); }
void SetLocalPosition(eng::Transform& t, Axis axis, float v) { t.setLocalPosition(With(t.localPosition(), axis, v)); }
// The two kept angles are those the engine reports at this moment, not those an earlier call asked
// for.
void SetEuler(eng::Transform& t, Axis axis, float v) { t.setEulerAngles(With(t.eulerAngles(), axis, v)); }
void SetScale(eng::Transform& t, Axis axis, float v) { t.setLocalScale(With(t.localScale(), axis, v)); }
// Reads and writes through the body itself, not through its Transform.
void SetBodyPosition(eng::Rigidbody& b, Axis axis, float v) { b.setPosition(With(b.position(), axis, v)); }
}  // namespace

void TransformUtil::SetPositionX(eng::Transform& t, float x) { SetPosition(t, kX, x); }
void TransformUtil::SetPositionY(eng::Transform& t, float y) { SetPosition(t, kY, y); }
void TransformUtil::SetPositionZ(eng::Transform& t, float z) { SetPosition(t, kZ, z); }
void TransformUtil::AddPosition(eng::Transform& t, eng::Vector3 delta) { t.setPosition(t.position() + delta); }
void TransformUtil::AddPositionXYZ(eng::Transform& t, float x, float y, float z) { AddPosition(t, {x, y, z}); }

void TransformUtil::SetLocalPositionX(eng::Transform& t, float x) { SetLocalPosition(t, kX, x); }
void TransformUtil::SetLocalPositionY(eng::Transform& t, float y) { SetLocalPosition(t, kY, y); }
void TransformUtil::SetLocalPositionZ(eng::Transform& t, float z) { SetLocalPosition(t, kZ, z); }

void TransformUtil::SetEulerX(eng::Transform& t, float x) { SetEuler(t, kX, x); }
void TransformUtil::SetEulerY(eng::Transform& t, float y) { SetEuler(t, kY, y); }
void TransformUtil::SetEulerZ(eng::Transform& t, float z) { SetEuler(t, kZ, z); }

void TransformUtil::RotateX(eng::Transform& t, float angle) { RotateEuler(t, {angle, 0.f, 0.f}); }
void TransformUtil::RotateY(eng::Transform& t, float angle) { RotateEuler(t, {0.f, angle, 0.f}); }
void TransformUtil::RotateZ(eng::Transform& t, float angle) { RotateEuler(t, {0.f, 0.f, angle}); }
void TransformUtil::RotateEuler(eng::Transform& t, eng::Vector3 angles) {
    // The new turn stands on the right, so it acts in the object's own frame; with the factors
    // swapped it would turn about the outer axes.
    t.setRotation(t.rotation() * eng::Quaternion::Euler(angles));
}
void TransformUtil::RotateEulerXYZ(eng::Transform& t, float x, float y, float z) { RotateEuler(t, {x, y, z}); }

void TransformUtil::SetScaleX(eng::Transform& t, float x) { SetScale(t, kX, x); }
void TransformUtil::SetScaleY(eng::Transform& t, float y) { SetScale(t, kY, y); }
void TransformUtil::SetScaleZ(eng::Transform& t, float z) { SetScale(t, kZ, z); }
void TransformUtil::AddScale(eng::Transform& t, eng::Vector3 delta) { t.setLocalScale(t.localScale() + delta); }
void TransformUtil::AddScaleXYZ(eng::Transform& t, float x, float y, float z) { AddScale(t, {x, y, z}); }

void TransformUtil::SetBodyPositionX(eng::Rigidbody& body, float x) { SetBodyPosition(body, kX, x); }
void TransformUtil::SetBodyPositionY(eng::Rigidbody& body, float y) { SetBodyPosition(body, kY, y); }
void TransformUtil::SetBodyPositionZ(eng::Rigidbody& body, float z) { SetBodyPosition(body, kZ, z); }

}  // namespace feltline
