/*
 * Turns the visible graphics of a scene's canvases into one triangle list each frame and draws it
 * in batches that share a texture. Draw visits the graphics in order, Add sorts them by kind, and
 * each ends as one or more calls of Quad, which fills vertices_ and batches_. Only then are the
 * vertices uploaded and the batches drawn, so all text is laid out before BindSource uploads the
 * glyphs it needs. Build must succeed first, and Forget must drop the cached pointers when their
 * scene goes away.
 */
#include "engine/render/canvas_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gpu.h"
#include "engine/render/shaders.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace eng {

namespace {
constexpr float kReferencePixelsPerUnit = 100.f;  // a sprite at this density shows one pixel per canvas unit
constexpr int kInitialQuads = 1024;

// Decides whether a cached layout still fits. A new setting that moves glyphs must be compared
// here too, or text would keep its old layout.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.rect == b.rect && a.alignment == b.alignment && a.wrap == b.wrap &&
           a.lineSpacing == b.lineSpacing && a.pixelsPerUnit == b.pixelsPerUnit;
}

// A fraction of x 0 and width 0.25 cuts a rect at x 10, 200 wide, down to x 10, 50 wide. PartUv
// takes the same share of the texture, so a partly filled image is cropped, not squeezed.
Rect Part(Rect whole, Rect fraction) {
    return {whole.x + fraction.x * whole.width, whole.y + fraction.y * whole.height, fraction.width * whole.width,
            fraction.height * whole.height};
}

Vector4 PartUv(Vector4 uv, Rect fraction) {
    // uv holds the low corner in x and y and the high corner in z and w.
    const float du = uv.z - uv.x, dv = uv.w - uv.y;
    return {uv.x + fraction.x * du, uv.y + fraction.y * dv, uv.x + fraction.xMax() * du, uv.y + fraction.yMax() * dv};
}

// The four cuts of a nine-slice along one side: the rect's edges and the borders inside them, the borders
// shrunk together when the rect is narrower than both.
void Cuts(float start, float length, float before, float after, float out[4]) {
    // Borders of 80 and 120 on a length of 100 shrink by half to 40 and 60. Both inner cuts then
    // fall at start + 40, and the empty middle is skipped by Quad.
    const float sum = before + after;
    if (sum > length && sum > 0.f) {
        before *= length / sum;
        after *= length / sum;
    }
    out[0] = start;
    out[1] = start + before;
    out[2] = start + length - after;
    out[3] = start + length;
}
}  // namespace

bool CanvasPass::Build(const Texture2D* white) {
    white_ = white;
    program_ = gpu::BuildProgram("canvas", shaders::kCanvasVertex, shaders::kCanvasFragment);
    // Failing here leaves program_ at 0, which makes Draw do nothing.
    if (!program_) return false;
    screenUniform_ = glGetUniformLocation(program_, "uScreen");
    coverageUniform_ = glGetUniformLocation(program_, "uCoverage");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The attributes are two floats of position, two of texture coordinates and four of colour, at
    // byte offsets 0, 8 and 16. They must match the order in which Quad fills a Vertex.
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    vertices_.reserve(kInitialQuads * 6);
    batches_.reserve(64);
    return true;
}

// Needs the GL context that made the objects. The assignment at the end sets the ids back to zero,
// so a second call deletes nothing.
void CanvasPass::Release() {
    if (program_) glDeleteProgram(program_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    for (FontPage& p : fontPages_)
        if (p.id) glDeleteTextures(1, &p.id);
    *this = CanvasPass();
}

// Texts, canvases and the scene are known by address only. A new scene at an old address would
// otherwise be taken for the previous one and its dead canvases visited.
void CanvasPass::Forget() {
    texts_.clear();
    canvases_.clear();
    canvasesOf_ = nullptr;
}

void CanvasPass::Quad(const Matrix4x4& toScreen, Rect local, Vector4 uv, Color color, Source source) {
    // Written as a negation so that a size that is not a number is dropped as well.
    if (!(local.width > 0.f && local.height > 0.f)) return;
    const Vector3 bl = toScreen.MultiplyPoint3x4({local.xMin(), local.yMin(), 0.f});
    const Vector3 tl = toScreen.MultiplyPoint3x4({local.xMin(), local.yMax(), 0.f});
    const Vector3 tr = toScreen.MultiplyPoint3x4({local.xMax(), local.yMax(), 0.f});
    const Vector3 br = toScreen.MultiplyPoint3x4({local.xMax(), local.yMin(), 0.f});
    // Only the last batch can grow. Blended quads must keep their order, so the sources A, B, A
    // make three batches.
    if (batches_.empty() || !(batches_.back().source == source))
        batches_.push_back({source, static_cast<int>(vertices_.size()), 0});
    const Vertex a{bl.x, bl.y, uv.x, uv.y, color.r, color.g, color.b, color.a};
    const Vertex b{tl.x, tl.y, uv.x, uv.w, color.r, color.g, color.b, color.a};
    const Vertex c{tr.x, tr.y, uv.z, uv.w, color.r, color.g, color.b, color.a};
    const Vertex d{br.x, br.y, uv.z, uv.y, color.r, color.g, color.b, color.a};
    // Two triangles without an index buffer: the corners a and c are stored twice, which makes six
    // vertices a quad.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    batches_.back().count += 6;
}

void CanvasPass::AddImage(const Canvas::GraphicVisit& visit, Color color) {
    const auto& image = static_cast<const Image&>(*visit.graphic);
    // A sprite without a texture counts as no sprite, so the image becomes a plain rectangle in
    // its colour.
    const Sprite* sprite = image.sprite && image.sprite->texture ? image.sprite : nullptr;
    const Source source{sprite ? static_cast<const Texture*>(sprite->texture) : white_};
    const Vector4 uv = sprite ? sprite->uvRect() : Vector4(0.f, 0.f, 1.f, 1.f);
    // A filled image is never sliced, even when its sprite has borders.
    if (image.type == ImageType::Filled || !sprite || !sprite->hasBorder()) {
        const Rect fill = image.FillRegion();
        Quad(visit.localToScreen, Part(visit.rect, fill), PartUv(uv, fill), color, source);
        return;
    }
    // Nine slices: the corners keep their size, the edges stretch one way, the middle both.
    const float unitsPerPixel =
        kReferencePixelsPerUnit / (sprite->pixelsPerUnit > 0.f ? sprite->pixelsPerUnit : kReferencePixelsPerUnit);
    // Borders are in sprite pixels: x and z at the left and right, y and w at the bottom and top.
    // At 200 pixels per unit a 20-pixel border is 10 canvas units wide.
    const Vector4 border = sprite->border;
    const Rect& r = visit.rect;
    float xs[4], ys[4], us[4], vs[4];
    Cuts(r.x, r.width, border.x * unitsPerPixel, border.z * unitsPerPixel, xs);
    Cuts(r.y, r.height, border.y * unitsPerPixel, border.w * unitsPerPixel, ys);
    const float texW = static_cast<float>(sprite->texture->width()),
                texH = static_cast<float>(sprite->texture->height());
    // The texture is cut at the unscaled borders, so a corner shows all its pixels even where the
    // cuts above had to shrink it.
    Cuts(sprite->rect.x / texW, sprite->rect.width / texW, border.x / texW, border.z / texW, us);
    Cuts(sprite->rect.y / texH, sprite->rect.height / texH, border.y / texH, border.w / texH, vs);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            Quad(visit.localToScreen, Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]),
                 {us[i], vs[j], us[i + 1], vs[j + 1]}, color, source);
}

void CanvasPass::AddText(const Canvas::GraphicVisit& visit, Color color) {
    const auto& text = static_cast<const Text&>(*visit.graphic);
    if (text.text.empty()) return;
    // Screen pixels per local unit: the length of the local x axis on screen.
    const float pixelsPerUnit = std::hypot(visit.localToScreen(0, 0), visit.localToScreen(1, 0));
    TextSettings settings;
    settings.fontSize = static_cast<float>(text.fontSize);
    settings.rect = Text::Inset(visit.rect, text.padding);
    settings.alignment = text.alignment;
    settings.wrap = text.wrap;
    settings.lineSpacing = text.lineSpacing;
    // Part of the cache key, so text drawn at another scale is laid out again for the new pixel
    // size.
    settings.pixelsPerUnit = pixelsPerUnit;
    // Laid out again only when something that moves the glyphs changed.
    auto [entry, added] = texts_.try_emplace(&text);
    CachedText& cached = entry->second;
    // The stored text is compared as well, since the key is only the object's address. Colour is
    // left out: a fading text keeps its layout.
    if (added || cached.text != text.text || !SameSettings(cached.settings, settings)) {
        cached.text = text.text;
        cached.settings = settings;
        cached.layout = Font::Default().Layout(text.text, settings);
    }
    // The glyph's uvMax.y goes to the lower edge of the quad and uvMin.y to the upper one.
    for (const GlyphQuad& g : cached.layout.quads)
        Quad(visit.localToScreen, Rect(g.min.x, g.min.y, g.max.x - g.min.x, g.max.y - g.min.y),
             {g.uvMin.x, g.uvMax.y, g.uvMax.x, g.uvMin.y}, color, Source{nullptr, g.page});
}

void CanvasPass::Add(const Canvas::GraphicVisit& visit) {
    Color color = visit.graphic->color * visit.tint;
    // Alpha is multiplied through: 0.5 in the graphic and 0.5 in its group give 0.25. At zero the
    // graphic adds no vertices at all.
    color.a *= visit.group.alpha;
    if (!(color.a > 0.f)) return;
    if (dynamic_cast<const Image*>(visit.graphic)) {
        AddImage(visit, color);
    } else if (const auto* raw = dynamic_cast<const RawImage*>(visit.graphic)) {
        const Rect uv = raw->uvRect;
        Quad(visit.localToScreen, visit.rect, {uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax()}, color,
             Source{raw->texture ? static_cast<const Texture*>(raw->texture) : white_});
    } else if (dynamic_cast<const Text*>(visit.graphic)) {
        AddText(visit, color);
    }
}

void CanvasPass::BindSource(const Source& source) {
    // A page of 0 or more means a font page, whose single channel is coverage; a negative page
    // means an ordinary texture.
    glUniform1i(coverageUniform_, source.page >= 0 ? 1 : 0);
    if (source.page < 0) {
        gpu::BindTexture(*source.texture, 0);
        return;
    }
    const Font& font = Font::Default();
    // Layouts can add font pages, so the list grows here, before the reference into it is taken.
    if (fontPages_.size() < static_cast<size_t>(font.pageCount())) fontPages_.resize(font.pageCount());
    FontPage& p = fontPages_[source.page];
    const FontAtlasPage& page = font.page(source.page);
    glActiveTexture(GL_TEXTURE0);
    if (!p.id) {
        glGenTextures(1, &p.id);
        glBindTexture(GL_TEXTURE_2D, p.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The page has only its base level; without this limit GL could expect smaller levels too.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.width, page.height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        // An empty page, cleared a band at a time: the space between glyphs must read as no ink.
        constexpr int kBandRows = 16;
        // A band is enough as a source of zeros: a page 1024 wide needs 16 KiB here, not a buffer
        // of the whole page.
        glyphPixels_.assign(static_cast<size_t>(page.width) * kBandRows, 0);
        // Rows are tightly packed single bytes. Under GL's default alignment of 4 a row 5 bytes
        // wide would be read as 8, so the default is put back only after the uploads.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int y = 0; y < page.height; y += kBandRows)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, page.width, std::min(kBandRows, page.height - y), GL_RED,
                            GL_UNSIGNED_BYTE, glyphPixels_.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        p.uploaded = 0;
    }
    glBindTexture(GL_TEXTURE_2D, p.id);
    if (p.uploaded < page.glyphs.size()) UploadGlyphs(page, p);
}

void CanvasPass::UploadGlyphs(const FontAtlasPage& page, FontPage& texture) {
    // Only the glyphs added since the last upload: each rastered once, into its own place in the page.
    const Font& font = Font::Default();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The loop counts in the page's own field, so the next call goes on where this one stopped.
    // This relies on glyphs only ever being appended to the page.
    for (; texture.uploaded < page.glyphs.size(); ++texture.uploaded) {
        const FontAtlasPage::Placed& g = page.glyphs[texture.uploaded];
        glyphPixels_.assign(static_cast<size_t>(g.w) * g.h, 0);
        font.RasterGlyph(g, glyphPixels_.data(), g.w);
        glTexSubImage2D(GL_TEXTURE_2D, 0, g.x, g.y, g.w, g.h, GL_RED, GL_UNSIGNED_BYTE, glyphPixels_.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<uint8_t>().swap(glyphPixels_);
}

void CanvasPass::Draw(const Scene* scene, int width, int height) {
    if (!program_ || !scene) return;
    // Objects are made when a scene is built, so its canvases are looked up once per scene.
    if (canvasesOf_ != scene) {
        // A canvas added to the same scene later is not drawn until Forget has cleared this list.
        canvases_ = Canvas::InScene(scene);
        canvasesOf_ = scene;
    }
    // Clearing keeps the capacity, so a steady canvas allocates nothing here from frame to frame.
    vertices_.clear();
    batches_.clear();
    for (const Canvas* canvas : canvases_) canvas->VisitGraphics([this](const Canvas::GraphicVisit& v) { Add(v); });
    if (vertices_.empty()) return;

    // Depth plays no part: later quads cover earlier ones.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screenUniform_, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > bufferBytes_) {
        // At least doubles, so a slowly growing canvas seldom reallocates: from 200000 bytes, a
        // need for 210000 makes it 400000.
        bufferBytes_ = std::max(bytes, bufferBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    for (const Batch& b : batches_) {
        // May upload glyphs between two draws; it changes the texture and the coverage uniform but
        // leaves the vertex array bound.
        BindSource(b.source);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    // Only blending is switched back. Depth test and culling stay off, so whatever draws next must
    // set them itself.
    glDisable(GL_BLEND);
}

}  // namespace eng
