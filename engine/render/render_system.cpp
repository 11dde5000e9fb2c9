#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_pass.h"
#include "engine/render/gpu.h"
#include "engine/render/instances.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/shaders.h"
#include "engine/render/window.h"

namespace eng {

namespace {
constexpr float kShadowStrength = 0.55f;
constexpr float kShadowWidth = 1.5f;   // disc radius over the mesh's radius
constexpr float kShadowLift = 0.002f;  // above the lowest point, in mesh radii, to stay out of the cloth
constexpr int kShadowDiscSize = 64;    // texels across the disc's picture
constexpr int kMaxDownsample = 2;
constexpr int kMaxBlurIterations = 4;
constexpr int kMainUnit = 0, kPatternUnit = 1;
// A file's texture not drawn for this many frames (about 3 s) gives its GPU image back until it is needed.
constexpr uint64_t kIdleTextureFrames = 180;

struct Program {
    GLuint id = 0;
    // Gives -1 for a name the linked program does not use, and GL silently ignores values set at
    // -1.
    GLint Uniform(const char* name) const { return glGetUniformLocation(id, name); }
};

// An offscreen picture: a colour texture, with a depth buffer when asked.
struct Target {
    // There is no destructor: Release must be called while the owning context is current, and
    // merely dropping a Target makes no GL calls. That is what lets DrawFrame discard a State
    // whose context has gone.
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;

    void Ensure(int w, int h, bool withDepth) {
        if (framebuffer && w == width && h == height) return;
        Release();
        width = w;
        height = h;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        // Sampler state before the image, so the driver keeps room for one level only.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        if (withDepth) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("drawing: an offscreen picture of ", w, "x", h, " is incomplete");
    }
    void Release() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (color) glDeleteTextures(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        *this = {};
    }
};

struct MeshUniforms {
    GLint model, viewProjection, normalMatrix, mainST, color, mainTex, patternTex, pattern, lit;
    GLint ambientSky, ambientEquator, ambientGround, cameraPosition, cameraForward, orthographic;
    GLint lightVector, lightColor, lightRange, glossiness, specular, specularPower;
};

// One of the two mesh programs: lit per pixel or per vertex.
struct MeshProgram {
    GLuint id = 0;
    MeshUniforms u{};

    void Build(const char* name, bool vertexLit) {
        const std::string head =
            std::string(shaders::kVersion) + (vertexLit ? shaders::kVertexLitDefine : "") + shaders::kMeshLighting;
        id = gpu::BuildProgram(name, (head + shaders::kMeshVertex).c_str(), (head + shaders::kMeshFragment).c_str());
        if (!id) return;
        auto at = [&](const char* uniform) { return glGetUniformLocation(id, uniform); };
        u = {at("uModel"),          at("uViewProjection"), at("uNormalMatrix"),
             at("uMainST"),         at("uColor"),          at("uMainTex"),
             at("uPatternTex"),     at("uPattern"),        at("uLit"),
             at("uAmbientSky"),     at("uAmbientEquator"), at("uAmbientGround"),
             at("uCameraPosition"), at("uCameraForward"),  at("uOrthographic"),
             at("uLightVector"),    at("uLightColor"),     at("uLightInverseRange2"),
             at("uGlossiness"),     at("uSpecular"),       at("uSpecularPower")};
        glUseProgram(id);
        glUniform1i(u.mainTex, kMainUnit);
        glUniform1i(u.patternTex, kPatternUnit);
    }
};

struct Queued {
    MeshRenderer* renderer;
    Mesh* mesh;   // the renderer's mesh, or the level of detail its size on screen asks for
    float depth;  // along the camera's forward
};

// The mesh to draw for a renderer: a coarser level when it is small on screen (its radius there: half the
// largest extent of its mesh's bounds).
Mesh* MeshToDraw(const MeshRenderer& r, const Matrix4x4& viewProjection, float pixelsPerUnitAtOne) {
    Mesh* mesh = r.mesh();
    if (r.lods.empty()) return mesh;
    const Vector3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
    const Transform& t = r.transform();
    const Vector3 scale = t.lossyScale();
    const Vector3 half = (hi - lo) * 0.5f;
    const float radius =
        std::max({half.x * std::fabs(scale.x), half.y * std::fabs(scale.y), half.z * std::fabs(scale.z)});
    const Vector3 c = t.TransformPoint((lo + hi) * 0.5f);
    const Vector4 clip = viewProjection * Vector4(c.x, c.y, c.z, 1.f);
    const float pixels = radius * pixelsPerUnitAtOne / std::max(clip.w, 1e-4f);
    for (const MeshRenderer::Lod& level : r.lods)
        if (level.mesh && pixels < level.belowPixels) return level.mesh.get();
    return mesh;
}

void SetColor3(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }

// The upper 3x3 of the inverse transpose, column-major, for normals under non-uniform scale.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    // With a scale of (2, 1, 1) a normal's x is halved where positions double, which keeps it
    // perpendicular to the stretched surface.
    const Matrix4x4 n = model.inverse().transpose();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = n(r, c);
}

// White, its alpha falling smoothly from full within 0.3 of the radius to none at the rim.
std::unique_ptr<Texture2D> ShadowDisc() {
    std::vector<uint8_t> pixels(static_cast<size_t>(kShadowDiscSize) * kShadowDiscSize * 4, 255);
    for (int y = 0; y < kShadowDiscSize; ++y)
        for (int x = 0; x < kShadowDiscSize; ++x) {
            const auto at = [](int i) { return (static_cast<float>(i) + 0.5f) / kShadowDiscSize * 2.f - 1.f; };
            const float r = std::sqrt(at(x) * at(x) + at(y) * at(y));
            const float t = Mathf::Clamp01((r - 0.3f) / 0.7f);
            const float alpha = 1.f - t * t * (3.f - 2.f * t);
            pixels[(static_cast<size_t>(y) * kShadowDiscSize + x) * 4 + 3] = static_cast<uint8_t>(alpha * 255.f + 0.5f);
        }
    return std::make_unique<Texture2D>(kShadowDiscSize, kShadowDiscSize, std::move(pixels));
}

// Negative when the model mirrors an odd number of axes: scale (-1, 1, 1) gives -1, while (-1, -1,
// 1) gives 1 because two mirrors make a rotation.
float Determinant3(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}
}  // namespace

struct RenderSystem::State {
    uint64_t context = 0;
    MeshProgram pixelLit, vertexLit;
    const MeshProgram* current = nullptr;  // the mesh program in use
    Program blur, copy;
    GLint blurStep = -1;
    GLuint emptyVertexArray = 0;
    std::unique_ptr<Texture2D> white;
    // A contact shadow is the unlit mesh program drawing this soft disc in black (one program fewer).
    std::unique_ptr<Texture2D> shadowDisc;
    std::shared_ptr<Mesh> shadowQuad;
    Target scene, blurA, blurB;
    // The kept 3D view of a camera drawn at a lower rate: whose it is and how many frames it has shown.
    const Camera* keptCamera = nullptr;
    int keptFrames = 0;
    CanvasPass canvas;

    // Reused every frame so drawing does not allocate.
    std::vector<Queued> opaque, transparent;
    std::vector<MeshRenderer*> shadowed;
    std::vector<const Light*> lights;

    bool canvasReady = false;
    // The 3D programs are built by the first frame that draws a mesh or an offscreen picture: the first
    // frames (the loading screen) draw the canvas only and show sooner without them.
    bool sceneTried = false, sceneReady = false;

    void Build() {
        context = gpu::CurrentContext();
        white = std::make_unique<Texture2D>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
        canvasReady = canvas.Build(white.get());
        if (!canvasReady) Log::Error("drawing: the canvas's shaders did not build; frames stay empty");
        opaque.reserve(256);
        transparent.reserve(64);
        shadowed.reserve(32);
        lights.reserve(Light::kMaxLights);
    }

    // True once the 3D programs are built; tries once per context.
    bool EnsureScenePrograms() {
        if (sceneTried) return sceneReady;
        sceneTried = true;
        pixelLit.Build("mesh", false);
        vertexLit.Build("vertex-lit mesh", true);
        blur.id = gpu::BuildProgram("blur", shaders::kFullScreenVertex, shaders::kBlurFragment);
        copy.id = gpu::BuildProgram("copy", shaders::kFullScreenVertex, shaders::kCopyFragment);
        sceneReady = pixelLit.id && vertexLit.id && blur.id && copy.id;
        // Every program the game draws with is built now (the canvas's came first): the compiler's own
        // tables (its built-in functions, some MiB) can go. A later build would bring them back.
        gpu::ReleaseShaderCompiler();
        if (!sceneReady) {
            Log::Error("drawing: the 3D shaders did not build; the scene stays empty");
            return false;
        }
        blurStep = blur.Uniform("uStep");
        glUseProgram(blur.id);
        glUniform1i(blur.Uniform("uSource"), 0);
        glUseProgram(copy.id);
        glUniform1i(copy.Uniform("uSource"), 0);
        glGenVertexArrays(1, &emptyVertexArray);
        shadowQuad = Mesh::Plane(2.f, 2.f);
        shadowDisc = ShadowDisc();
        return true;
    }

    void Release() {
        if (context != gpu::CurrentContext()) return;  // the context took them with it
        for (GLuint id : {pixelLit.id, vertexLit.id, blur.id, copy.id})
            if (id) glDeleteProgram(id);
        if (emptyVertexArray) glDeleteVertexArrays(1, &emptyVertexArray);
        scene.Release();
        blurA.Release();
        blurB.Release();
        canvas.Release();
    }

    void Use(const MeshProgram& p) {
        if (current == &p) return;
        current = &p;
        glUseProgram(p.id);
    }

    void DrawMesh(const Queued& q) {
        MeshRenderer& r = *q.renderer;
        const Material& m = *r.sharedMaterial();
        const int count = gpu::BindMesh(*q.mesh);
        if (count == 0) return;
        Use(m.vertexLit && m.isLit() ? vertexLit : pixelLit);
        const MeshUniforms& u = current->u;
        const Matrix4x4 model = r.transform().localToWorldMatrix();
        float normal[9];
        NormalMatrix(model, normal);
        glFrontFace(Determinant3(model) < 0.f ? GL_CCW : GL_CW);
        glUniformMatrix4fv(u.model, 1, GL_FALSE, model.m);
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normal);
        glUniform4f(u.mainST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
        glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform1i(u.lit, m.isLit() ? 1 : 0);
        glUniform1f(u.glossiness, m.glossiness);
        glUniform1f(u.specular, m.specular);
        glUniform1f(u.specularPower, std::exp2(1.f + 7.f * m.glossiness));
        gpu::BindTexture(m.mainTexture ? *m.mainTexture : *white, kMainUnit);
        const Texture* pattern = m.GetTexture(Material::kPatternTexture);
        glUniform1i(u.pattern, pattern ? 1 : 0);
        if (pattern) gpu::BindTexture(*pattern, kPatternUnit);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    }

    void DrawShadow(MeshRenderer& r) {
        const Mesh& meshData = *r.mesh();
        const Vector3 lo = meshData.boundsMin(), hi = meshData.boundsMax();
        const Transform& t = r.transform();
        const Vector3 centre = t.TransformPoint((lo + hi) * 0.5f);
        const Vector3 scale = t.lossyScale();
        const Vector3 half = (hi - lo) * 0.5f;
        const float radius = std::max(half.x * std::fabs(scale.x), half.z * std::fabs(scale.z));
        const float bottom = centre.y - half.y * std::fabs(scale.y) + kShadowLift * radius;
        const Matrix4x4 model = Matrix4x4::TRS({centre.x, bottom, centre.z}, Quaternion::identity(),
                                               {radius * kShadowWidth, 1.f, radius * kShadowWidth});
        glUniformMatrix4fv(pixelLit.u.model, 1, GL_FALSE, model.m);
        const int count = gpu::BindMesh(*shadowQuad);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    }

    void DrawScene(const Camera& camera) {
        const Matrix4x4 projection = camera.drawnProjectionMatrix();
        const Matrix4x4 viewProjection = projection * camera.worldToCameraMatrix();
        const Vector3 eye = camera.transform().position();
        const Vector3 forward = camera.transform().forward();

        // A unit at clip depth 1 spans this many pixels (element (1, 1) scales y into the view's half height).
        const float pixelsPerUnitAtOne = std::fabs(projection(1, 1)) * static_cast<float>(camera.pixelHeight()) * 0.5f;

        opaque.clear();
        transparent.clear();
        shadowed.clear();
        for (MeshRenderer* r : MeshRenderer::all()) {
            if (!r->isVisible()) continue;
            if (r->contactShadow) shadowed.push_back(r);
            const Material& m = *r->sharedMaterial();
            // Wholly clear: nothing to draw (it may still cast its contact shadow).
            if (m.isTransparent() && m.color.a <= 0.f) continue;
            const Queued q{r, MeshToDraw(*r, viewProjection, pixelsPerUnitAtOne),
                           Vector3::Dot(r->transform().position() - eye, forward)};
            (m.isTransparent() ? transparent : opaque).push_back(q);
        }
        if (opaque.empty() && transparent.empty()) return;
        if (!EnsureScenePrograms()) return;
        // Near to far lets the depth test skip hidden work; blending needs far to near.
        std::sort(opaque.begin(), opaque.end(), [](const Queued& a, const Queued& b) {
            const int qa = a.renderer->sharedMaterial()->renderQueue, qb = b.renderer->sharedMaterial()->renderQueue;
            return qa != qb ? qa < qb : a.depth < b.depth;
        });
        std::sort(transparent.begin(), transparent.end(),
                  [](const Queued& a, const Queued& b) { return a.depth > b.depth; });

        lights.clear();
        for (const Light* l : Light::all())
            if (static_cast<int>(lights.size()) < Light::kMaxLights && l->enabled() && InLiveScene(*l))
                lights.push_back(l);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);

        float vectors[4 * Light::kMaxLights] = {0}, colors[3 * Light::kMaxLights] = {0},
                          ranges[Light::kMaxLights] = {0};
        for (size_t i = 0; i < lights.size(); ++i) {
            const Light& l = *lights[i];
            const bool directional = l.type == LightType::Directional;
            const Vector3 v = directional ? l.transform().forward() : l.transform().position();
            vectors[i * 4 + 0] = v.x;
            vectors[i * 4 + 1] = v.y;
            vectors[i * 4 + 2] = v.z;
            vectors[i * 4 + 3] = directional ? 0.f : 1.f;
            colors[i * 3 + 0] = l.color.r * l.intensity;
            colors[i * 3 + 1] = l.color.g * l.intensity;
            colors[i * 3 + 2] = l.color.b * l.intensity;
            const float range = std::max(l.range, 1e-3f);
            ranges[i] = 1.f / (range * range);
        }
        for (const MeshProgram* p : {&vertexLit, &pixelLit}) {
            const MeshUniforms& u = p->u;
            glUseProgram(p->id);
            glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.m);
            SetColor3(u.ambientSky, RenderSettings::ambientSkyColor);
            SetColor3(u.ambientEquator, RenderSettings::ambientEquatorColor);
            SetColor3(u.ambientGround, RenderSettings::ambientGroundColor);
            glUniform3f(u.cameraPosition, eye.x, eye.y, eye.z);
            glUniform3f(u.cameraForward, forward.x, forward.y, forward.z);
            // Element (3, 3) is 0 for a perspective matrix and 1 for an orthographic one.
            glUniform1f(u.orthographic, Mathf::Clamp01(projection(3, 3)));
            glUniform4fv(u.lightVector, Light::kMaxLights, vectors);
            glUniform3fv(u.lightColor, Light::kMaxLights, colors);
            glUniform1fv(u.lightRange, Light::kMaxLights, ranges);
        }
        current = &pixelLit;

        for (const Queued& q : opaque) DrawMesh(q);

        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        if (!shadowed.empty()) {
            Use(pixelLit);
            const MeshUniforms& u = pixelLit.u;
            glUniform4f(u.mainST, 1.f, 1.f, 0.f, 0.f);
            glUniform4f(u.color, 0.f, 0.f, 0.f, kShadowStrength);
            glUniform1i(u.lit, 0);
            glUniform1i(u.pattern, 0);
            gpu::BindTexture(*shadowDisc, kMainUnit);
            glFrontFace(GL_CW);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.f, -1.f);
            for (MeshRenderer* r : shadowed) DrawShadow(*r);
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        for (const Queued& q : transparent) DrawMesh(q);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glFrontFace(GL_CW);
    }

    // A null target means the window. The source must not be the target's own texture, since GL
    // leaves reading and writing the same image undefined. Uniforms have to be set beforehand,
    // with the same program in use.
    void FullScreenPass(GLuint program, GLuint source, const Target* into, int width, int height) {
        glBindFramebuffer(GL_FRAMEBUFFER, into ? into->framebuffer : 0);
        glViewport(0, 0, width, height);
        glUseProgram(program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, source);
        glBindVertexArray(emptyVertexArray);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    // The scene picture, blurred, onto the window.
    void Blur(const BlurEffect& effect, int width, int height) {
        const int down = Mathf::Clamp(effect.downsample, 0, kMaxDownsample);
        // The lower limit of 1 keeps a tiny window from asking for an empty texture. A 1280 x 720
        // window with a downsample of 2 gives 320 x 180.
        const int w = std::max(width >> down, 1), h = std::max(height >> down, 1);
        blurA.Ensure(w, h, false);
        blurB.Ensure(w, h, false);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        // The linear filter shrinks the scene during this copy; all blurring then works on the
        // smaller picture.
        FullScreenPass(copy.id, scene.color, &blurA, w, h);
        const int iterations = Mathf::Clamp(effect.iterations, 1, kMaxBlurIterations);
        for (int i = 0; i < iterations; ++i) {
            // Each pass spreads a little wider, as a cheap stand-in for a larger kernel.
            const float spread = std::max(effect.blurSize, 0.f) + static_cast<float>(i);
            // The program must be in use before the step is set. With blurSize 3 and width 320,
            // the second round has spread 4 and a horizontal step of 4 / 320 = 0.0125 in UV units.
            glUseProgram(blur.id);
            glUniform2f(blurStep, spread / static_cast<float>(w), 0.f);
            FullScreenPass(blur.id, blurA.color, &blurB, w, h);
            glUniform2f(blurStep, 0.f, spread / static_cast<float>(h));
            // The horizontal result goes back through the vertical pass, so each round ends in
            // blurA, where the next round and the final copy read it.
            FullScreenPass(blur.id, blurB.color, &blurA, w, h);
        }
        FullScreenPass(copy.id, blurA.color, nullptr, width, height);
    }
};

// The window may be null; hasContext then stays false and the drawing methods return early.
RenderSystem::RenderSystem(Engine& engine, Window* window)
    : engine_(engine), window_(window), state_(std::make_unique<State>()) {
    engine_.AddSystem(this);
}

RenderSystem::~RenderSystem() {
    // Leaves the engine first, so it is no longer listed there while the state is being taken
    // down.
    engine_.RemoveSystem(this);
    if (hasContext()) state_->Release();
}

void RenderSystem::SceneUnloading(Scene&) { state_->canvas.Forget(); }

bool RenderSystem::hasContext() const { return window_ && gpu::CurrentContext() != 0; }

void RenderSystem::Render() {
    if (drawing_) DrawFrame();
}

// Blocks until GL has completed everything issued so far.
void RenderSystem::Finish() const {
    if (hasContext()) glFinish();
}

void RenderSystem::DrawFrame() {
    if (!hasContext()) return;
    State& s = *state_;
    if (s.context != gpu::CurrentContext()) {
        s = State();
        s.Build();
    }
    const int width = window_->drawableWidth(), height = window_->drawableHeight();
    Camera* camera = Camera::main();
    const BlurEffect* blur = camera ? camera->GetComponent<BlurEffect>() : nullptr;
    const bool blurred = blur && blur->isActiveAndEnabled() && s.EnsureScenePrograms();
    // A camera at a lower rate draws into the kept picture only when its turn comes (or the picture is
    // new, resized or another camera's), and every frame shows the picture.
    const bool kept = camera && camera->redrawInterval > 1 && s.EnsureScenePrograms();
    const bool fresh = !kept || s.keptCamera != camera || s.scene.width != width || s.scene.height != height ||
                       ++s.keptFrames >= camera->redrawInterval;
    if (kept && fresh) s.keptFrames = 0;
    s.keptCamera = kept ? camera : nullptr;

    if (blurred || kept) {
        s.scene.Ensure(width, height, true);
        glBindFramebuffer(GL_FRAMEBUFFER, s.scene.framebuffer);
    } else {
        // The offscreen pictures are a few MiB each: let them go while nothing needs them.
        s.scene.Release();
        s.blurA.Release();
        s.blurB.Release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    if (fresh) {
        const Color clear = camera ? camera->backgroundColor : Color::black();
        glClearColor(clear.r, clear.g, clear.b, 1.f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (!s.canvasReady) return;
        if (camera) s.DrawScene(*camera);
    }
    if (blurred) {
        s.Blur(*blur, width, height);
    } else if (kept) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        s.FullScreenPass(s.copy.id, s.scene.color, nullptr, width, height);
    }
    s.canvas.Draw(engine_.activeScene(), width, height);
    glBindVertexArray(0);
    gpu::FrameDrawn(kIdleTextureFrames);
}

// Call it after drawing and before the buffers are swapped, since a swap leaves the back buffer's
// content undefined. Rows arrive bottom first, the same order in which BindTexture uploads pixels.
std::unique_ptr<Texture2D> RenderSystem::ReadFrame() const {
    if (!hasContext()) return nullptr;
    const int width = window_->drawableWidth(), height = window_->drawableHeight();
    // The cast comes first so that the product is computed in size_t; 1920 x 1080 needs 8,294,400
    // bytes.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Blending leaves partial alpha in the back buffer; a picture of the window is opaque.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return std::make_unique<Texture2D>(width, height, std::move(pixels));
}

bool RenderSystem::SaveScreenshot(const std::string& path) const {
    auto frame = ReadFrame();
    if (!frame) {
        Log::Error("screenshot: nothing is drawn without a window");
        return false;
    }
    return frame->SavePNG(path, true);
}

}  // namespace eng
