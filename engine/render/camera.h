// The camera and its image effect.
//
// Camera space is left-handed like the world (x right, y up, z forward), so the world-to-camera matrix is
// the inverse of the camera's pose and the projections map it straight to GL's clip space. Every
// conversion uses the projection matrix as it is set, so a matrix blended between perspective and
// orthographic converts the same way it draws.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace eng {

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;
    static const std::vector<Camera*>& all();
    // The camera tagged "MainCamera" that is active and enabled, else the first such camera; null when none.
    static Camera* main();

    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Color backgroundColor = Color(0.05f, 0.06f, 0.08f, 1.f);
    // The 3D view is drawn every this many frames and kept in between, the canvas over it every frame:
    // for a slow backdrop behind menus, which a software rasteriser cannot afford at the full rate.
    int redrawInterval = 1;

    // Screen width over height (1 while the screen has no size).
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // The perspective from the fields above, unless a matrix was set: that one stays in force, exactly as
    // set, until ResetProjectionMatrix.
    Matrix4x4 projectionMatrix() const;
    void setProjectionMatrix(const Matrix4x4& m);
    void ResetProjectionMatrix() { customProjection_ = false; }
    // What is drawn and converted: the matrix above, with its horizontal scale corrected for the screen's
    // current aspect. Set matrices are taken to be made for the aspect the screen had when the first of
    // them was set (a game reads its matrices once and blends them), so a window resized later keeps
    // round balls instead of stretching the picture.
    Matrix4x4 drawnProjectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;

    // Viewport: (0, 0) at the bottom left, (1, 1) at the top right; z is the depth in front of the camera
    // in world units. Screen: the same in pixels.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    // A ray from the near plane through the point, also under an orthographic or blended matrix.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

private:
    // The camera-space points where the line through a viewport point meets the near and far planes.
    void UnprojectLine(Vector3 viewport, Vector3& nearPoint, Vector3& farPoint) const;

    Matrix4x4 projection_;
    bool customProjection_ = false;
    float matrixAspect_ = 1.f;  // the screen's aspect when the set matrices began
};

// A blur over the camera's picture (the canvas stays sharp), switched on and off with enabled. Like any
// behaviour it starts enabled; a scene that wants it off at first disables it.
class BlurEffect : public Behaviour {
public:
    // A scene may tune these; the defaults give a strong, cheap blur.
    int downsample = 1;    // halvings of the resolution before blurring (0 to 2)
    float blurSize = 3.f;  // spread of the kernel, in pixels of the downsampled picture
    int iterations = 2;    // passes of the two-way blur (1 to 4)
};

}  // namespace eng
