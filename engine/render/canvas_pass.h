// Inside the drawing code only: the canvas over the 3D picture. Every active canvas of the running scene,
// in creation order, each graphic in hierarchy order (back to front), with canvas-group alpha: images
// (simple, nine-sliced when the sprite has a border, filled), raw images and texts from the font's glyph
// atlas, batched by texture.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"

namespace eng {

class Texture;
class Texture2D;
class Graphic;
class Text;

class CanvasPass {
public:
    bool Build(const Texture2D* white);
    void Release();
    void Draw(const Scene* scene, int width, int height);
    // The scene's objects are going: forget what was kept about them.
    void Forget();

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    // What a run of quads samples: a texture, or a page of the font's atlas (page >= 0).
    struct Source {
        const Texture* texture = nullptr;
        int page = -1;
        bool operator==(const Source&) const = default;
    };
    struct Batch {
        Source source;
        int first, count;  // vertices
    };
    struct CachedText {
        std::string text;
        TextSettings settings;
        TextLayout layout;
    };
    struct FontPage {
        GLuint id = 0;
        size_t uploaded = 0;  // glyphs of the page the texture holds
    };

    void Add(const Canvas::GraphicVisit& visit);
    void AddImage(const Canvas::GraphicVisit& visit, Color color);
    void AddText(const Canvas::GraphicVisit& visit, Color color);
    // A quad of the local rect; uv gives the bottom-left (x, y) and top-right (z, w) texture coordinates.
    void Quad(const Matrix4x4& toScreen, Rect local, Vector4 uv, Color color, Source source);
    void BindSource(const Source& source);
    void UploadGlyphs(const FontAtlasPage& page, FontPage& texture);

    GLuint program_ = 0, vertexArray_ = 0, vertexBuffer_ = 0;
    GLint screenUniform_ = -1, coverageUniform_ = -1;
    size_t bufferBytes_ = 0;
    const Texture2D* white_ = nullptr;

    const Scene* canvasesOf_ = nullptr;
    std::vector<Canvas*> canvases_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<FontPage> fontPages_;
    std::vector<uint8_t> glyphPixels_;  // one glyph's coverage on its way to the GPU
    std::unordered_map<const Text*, CachedText> texts_;
};

}  // namespace eng
