// The drawing pass, run in the engine's Render phase: the main camera's view of every visible mesh
// (opaque ones near to far, then contact shadows, then transparent ones far to near), the camera's blur
// when it is on, then the canvas on top, sharp. Without a window (headless runs, most tests) it draws nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/texture.h"

namespace eng {

class Window;

class RenderSystem : public EngineSystem {
public:
    // Adds itself to the engine (and leaves it when destroyed). `window` may be null: then nothing is drawn.
    RenderSystem(Engine& engine, Window* window);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Draws the frame, unless drawing is off (the program turns it off while its window is hidden).
    void Render() override;
    void SetDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }
    void SceneUnloading(Scene& scene) override;
    // Draws one frame into the window's back buffer now (Render calls it).
    void DrawFrame();
    bool hasContext() const;
    // Waits until the GPU has finished everything drawn so far (for timing frames).
    void Finish() const;

    // The frame last drawn, read back from the back buffer (before the swap), with alpha set to 255; null
    // when headless. Allocates: for screenshots and tests, not for every frame.
    std::unique_ptr<Texture2D> ReadFrame() const;
    bool SaveScreenshot(const std::string& path) const;

private:
    struct State;
    Engine& engine_;
    Window* window_;
    std::unique_ptr<State> state_;
    bool drawing_ = true;
};

}  // namespace eng
