/*
 * Registers the cameras, builds their view and projection matrices and converts points between
 * world, viewport and screen. A world point goes through the inverse pose and the drawn
 * projection, then the divide by w; the way back unprojects a viewport point to a line from near
 * to far plane. Conversions use drawnProjectionMatrix, so they agree with the picture after a
 * resize. The pixel versions only scale to or from the viewport ones.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/screen.h"
#include "engine/render/instances.h"

namespace eng {

ENG_REGISTER_TYPE(Camera, Behaviour) {}
ENG_REGISTER_TYPE(BlurEffect, Behaviour) {}

namespace {
constexpr const char* kMainCameraTag = "MainCamera";
}  // namespace

// The list holds raw pointers to disabled cameras too, so main() has to filter it.
Camera::Camera() { InstancesOf<Camera>().Add(this); }
Camera::~Camera() { InstancesOf<Camera>().Remove(this); }
const std::vector<Camera*>& Camera::all() { return InstancesOf<Camera>().all(); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : all()) {
        if (!c->enabled() || !InLiveScene(*c)) continue;
        if (c->CompareTag(kMainCameraTag)) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.f;
}

// At least 1, so that ScreenToViewportPoint never divides by zero.
int Camera::pixelWidth() const { return std::max(Screen::width(), 1); }
int Camera::pixelHeight() const { return std::max(Screen::height(), 1); }

Matrix4x4 Camera::projectionMatrix() const {
    if (customProjection_) return projection_;
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

void Camera::setProjectionMatrix(const Matrix4x4& m) {
    // Only the first matrix after a reset records the aspect; later ones are taken to be made for
    // the same screen.
    if (!customProjection_) matrixAspect_ = aspect();
    projection_ = m;
    customProjection_ = true;
}

Matrix4x4 Camera::drawnProjectionMatrix() const {
    if (!customProjection_) return projectionMatrix();
    // Scaling clip x scales the picture sideways only: perspective, orthographic and any blend of the two
    // keep their vertical extent and depth.
    const float k = matrixAspect_ / aspect();
    // A matrix set at aspect 2 and drawn at aspect 1 gives k = 2, which doubles its first row. A
    // ratio that is zero or not a number leaves the matrix as set.
    Matrix4x4 m = projection_;
    if (k == 1.f || !(k > 0.f)) return m;
    for (int column = 0; column < 4; ++column) m(0, column) *= k;
    return m;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Moves first, then rotates. An unrotated camera at z = -10 sees the world's origin at depth
    // 10.
    return Matrix4x4::Rotate(Quaternion::Inverse(t.rotation())) * Matrix4x4::Translate(-t.position());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    return Matrix4x4::Translate(t.position()) * Matrix4x4::Rotate(t.rotation());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 cam = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = drawnProjectionMatrix() * Vector4(cam.x, cam.y, cam.z, 1.f);
    return {(clip.x / clip.w + 1.f) * 0.5f, (clip.y / clip.w + 1.f) * 0.5f, cam.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z};
}

void Camera::UnprojectLine(Vector3 viewport, Vector3& nearPoint, Vector3& farPoint) const {
    const Matrix4x4 inverse = drawnProjectionMatrix().inverse();
    // Viewport 0 to 1 becomes clip -1 to 1, so 0.75 gives 0.5; clip depth -1 is the near plane and
    // 1 the far plane.
    const float x = viewport.x * 2.f - 1.f, y = viewport.y * 2.f - 1.f;
    nearPoint = inverse.MultiplyPoint({x, y, -1.f});
    farPoint = inverse.MultiplyPoint({x, y, 1.f});
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector3 a, b;
    UnprojectLine(viewport, a, b);
    // Any projective matrix keeps lines straight: walk the line to the asked depth.
    const float dz = b.z - a.z;
    // With the planes at 0.3 and 1000, depth 10 lies 9.7 / 999.7 of the way along. Unclamped, so
    // depths outside the planes work too.
    const Vector3 cam = dz != 0.f ? Vector3::LerpUnclamped(a, b, (viewport.z - a.z) / dz) : a;
    return cameraToWorldMatrix().MultiplyPoint3x4(cam);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 a, b;
    UnprojectLine(viewport, a, b);
    const Matrix4x4 toWorld = cameraToWorldMatrix();
    const Vector3 origin = toWorld.MultiplyPoint3x4(a);
    return Ray(origin, toWorld.MultiplyPoint3x4(b) - origin);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace eng
