// Materials: how a mesh's surface looks. A material is shared by every renderer that uses it until a
// renderer asks for its own copy (Renderer::material()).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Texture;

enum class MaterialKind {
    Opaque,            // lit, written to depth, drawn first
    Transparent,       // lit, blended by alpha, drawn after the opaque ones from far to near
    Unlit,             // colour times texture, no lighting, opaque
    UnlitTransparent,  // colour times texture, no lighting, blended
};

class Material {
public:
    // The name of the main texture property (what mainTexture sets).
    static constexpr std::string_view kMainTexture = "_MainTex";
    // The second texture the shader knows: laid over the main one by its own alpha, on the same UVs
    // (the cloth's pattern).
    static constexpr std::string_view kPatternTexture = "_PatternTex";

    Material() = default;
    explicit Material(Color c, MaterialKind k = MaterialKind::Opaque) : color(c), kind(k) {}

    std::string name;
    Color color = Color::white();
    Texture* mainTexture = nullptr;  // not owned
    Vector2 mainTextureScale = Vector2::one();
    Vector2 mainTextureOffset = Vector2::zero();
    MaterialKind kind = MaterialKind::Opaque;
    float glossiness = 0.5f;  // 0 dull to 1 mirror-like: the size of the highlight
    float specular = 0.2f;    // strength of the highlight
    // Lit at the vertices and shaded between them: far cheaper on a software rasteriser, and right for big
    // surfaces seen from their front whose mesh has vertices close enough to follow the light's pools.
    bool vertexLit = false;
    // Opaque meshes are drawn by queue, lowest first, and near to far within one: a big surface that
    // other things cover (a room's floor under a table) draws later, so that the depth test spares the
    // hidden part of it.
    int renderQueue = kGeometryQueue;
    static constexpr int kGeometryQueue = 2000;

    // Named texture properties; the main texture is one of them. Setting null clears the property. A
    // name the shader does not know is logged and kept, but draws nothing.
    void SetTexture(std::string_view property, Texture* texture);
    Texture* GetTexture(std::string_view property) const;

    bool isTransparent() const { return kind == MaterialKind::Transparent || kind == MaterialKind::UnlitTransparent; }
    bool isLit() const { return kind == MaterialKind::Opaque || kind == MaterialKind::Transparent; }

private:
    std::vector<std::pair<std::string, Texture*>> textures_;
};

}  // namespace eng
