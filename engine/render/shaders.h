// Inside the drawing code only: the GLSL sources of the drawing pass.
#pragma once

namespace eng::shaders {

// Meshes: lit (ambient from three directions, two lights, a Blinn-Phong highlight and a faint rim
// reflection of the sky, which together make balls read as glossy) or unlit. The light count is fixed: a
// light that is not there has no colour. Lit per pixel (balls, cloth) or, with kVertexLitDefine first, per
// vertex and shaded between (the big surfaces, where llvmpipe's fragment work is most of a frame).
inline constexpr const char* kVersion = "#version 330 core\n";
// The #version line must come first in GLSL, so this goes after kVersion and before the mesh
// sources that test it. Both stages need it or neither: with it the vertex stage hands over vLight
// and vShine, without it a normal and three offsets, and a program that mixes the two does not
// link.
inline constexpr const char* kVertexLitDefine = "#define VERTEX_LIT 1\n";

// Has no version line and no main, since it is text to put before a mesh stage that calls it. A
// light vector with w 0 holds the direction the light travels; any other w makes it a position.
// Point lights fade by (1 - d^2 / range^2)^2: with range 2, distance 1 gives 0.75 squared, 0.5625,
// and distance 2 gives 0. The floor of 1e-8 keeps the inverse root finite at zero distance. The
// rim grows with the fifth power of the edge, so 0.5 yields 0.03125, and a zero uSpecular removes
// it along with the highlight.
inline constexpr const char* kMeshLighting = R"(
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform float uOrthographic;
uniform vec4 uLightVector[2];
uniform vec3 uLightColor[2];
uniform float uLightInverseRange2[2];  // 1 / range^2 of a point light
uniform float uGlossiness;
uniform float uSpecular;
uniform float uSpecularPower;  // exp2(1 + 7 glossiness), worked out once per material
// Toward each light from a surface point (a point light's offset, unnormalised, or the reversed direction),
// and toward the eye (under a blended projection it slides from the eye point toward the view axis). All
// are affine in the position, so the per-pixel path takes them interpolated from the vertices.
vec3 ToLight(int i, vec3 world) {
    return uLightVector[i].w == 0.0 ? -uLightVector[i].xyz : uLightVector[i].xyz - world;
}
vec3 ToEye(vec3 world) {
    vec3 d = uCameraPosition - world;
    return mix(d, -uCameraForward * length(d), uOrthographic);
}
vec3 Ambient(vec3 n) {
    return n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
}
// One light's diffuse share added to light and its highlight to highlight.
void AddLight(int i, vec3 n, vec3 d, vec3 toEye, inout vec3 light, inout vec3 highlight) {
    float dd = dot(d, d);
    vec3 toLight = d * inversesqrt(max(dd, 1e-8));
    float f = uLightVector[i].w == 0.0 ? 1.0 : clamp(1.0 - dd * uLightInverseRange2[i], 0.0, 1.0);
    float fade = f * f;
    float diffuse = max(dot(n, toLight), 0.0) * fade;
    light += uLightColor[i] * diffuse;
    if (diffuse > 0.0 && uSpecular > 0.0) {
        vec3 h = normalize(toLight + toEye);
        highlight += uLightColor[i] * (pow(max(dot(n, h), 0.0), uSpecularPower) * fade);
    }
}
// The light falling on a surface point (rgb of diffuse) and what it reflects (highlight and rim), from
// the unit normal, the offsets toward the two lights and the unit direction toward the eye.
void Lighting(vec3 n, vec3 d0, vec3 d1, vec3 toEye, out vec3 light, out vec3 shine) {
    light = Ambient(n);
    vec3 highlight = vec3(0.0);
    AddLight(0, n, d0, toEye, light, highlight);
    AddLight(1, n, d1, toEye, light, highlight);
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float edge2 = edge * edge;
    shine = (highlight + uAmbientSky * (edge2 * edge2 * edge * uGlossiness)) * uSpecular;
}
)";

inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uMainST;
out vec2 vUV;
out vec2 vPatternUV;
#ifdef VERTEX_LIT
out vec3 vLight;
out vec3 vShine;
#else
out vec3 vNormal;
out vec3 vToLight0;
out vec3 vToLight1;
out vec3 vToEye;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 normal = uNormalMatrix * aNormal;
    vUV = aUV * uMainST.xy + uMainST.zw;
    vPatternUV = aUV;
#ifdef VERTEX_LIT
    // Lit from the front: the big surfaces are seen from the side their normals face.
    Lighting(normalize(normal), ToLight(0, world.xyz), ToLight(1, world.xyz), normalize(ToEye(world.xyz)), vLight,
             vShine);
#else
    vNormal = normal;
    vToLight0 = ToLight(0, world.xyz);
    vToLight1 = ToLight(1, world.xyz);
    vToEye = ToEye(world.xyz);
#endif
    gl_Position = uViewProjection * world;
}
)";

// The pattern goes over the base after uColor is applied, so uColor tints the main texture but not
// the pattern, and the pattern's alpha sets only the mix, not the output alpha. Shine is added
// after the multiplication by light, which lets a black ball still show a highlight. Per pixel,
// the normal is turned round on back faces, so a sheet seen from behind is lit on the side that
// shows.
inline constexpr const char* kMeshFragment = R"(
in vec2 vUV;
in vec2 vPatternUV;
#ifdef VERTEX_LIT
in vec3 vLight;
in vec3 vShine;
#else
in vec3 vNormal;
in vec3 vToLight0;
in vec3 vToLight1;
in vec3 vToEye;
#endif
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform sampler2D uPatternTex;
uniform bool uPattern;
uniform bool uLit;
out vec4 fragColor;
void main() {
    vec4 base = texture(uMainTex, vUV) * uColor;
    if (uPattern) {
        vec4 pattern = texture(uPatternTex, vPatternUV);
        base.rgb = mix(base.rgb, pattern.rgb, pattern.a);
    }
    if (!uLit) {
        fragColor = base;
        return;
    }
#ifdef VERTEX_LIT
    fragColor = vec4(base.rgb * vLight + vShine, base.a);
#else
    vec3 light, shine;
    Lighting(normalize(gl_FrontFacing ? vNormal : -vNormal), vToLight0, vToLight1, normalize(vToEye), light, shine);
    fragColor = vec4(base.rgb * light + shine, base.a);
#endif
}
)";

// Full-screen passes: one triangle that covers the view, drawn with no vertex data.
inline constexpr const char* kFullScreenVertex = R"(#version 330 core
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Takes vUV from kFullScreenVertex, whose three corners have UVs (0,0), (2,0) and (0,2) at
// positions (-1,-1), (3,-1) and (-1,3). The part inside the view therefore runs from 0 to 1, and
// the source fills it exactly once.
inline constexpr const char* kCopyFragment = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uSource;
out vec4 fragColor;
void main() { fragColor = texture(uSource, vUV); }
)";

// One direction of a seven-tap Gaussian blur.
inline constexpr const char* kBlurFragment = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
const float weight[4] = float[](0.324, 0.232, 0.0855, 0.0205);
void main() {
    vec4 c = texture(uSource, vUV) * weight[0];
    for (int i = 1; i < 4; ++i)
        c += (texture(uSource, vUV + uStep * float(i)) + texture(uSource, vUV - uStep * float(i))) * weight[i];
    fragColor = c;
}
)";

// The canvas: screen-pixel quads with a colour, over an RGBA texture or a glyph page of coverage.
inline constexpr const char* kCanvasVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A glyph page holds coverage in its red channel, and that scales alpha alone: coverage 0.5 under
// a vertex alpha of 0.8 gives 0.4, while the colour stays at full strength for blending by alpha.
// An ordinary texture is multiplied by the vertex colour in all four channels.
inline constexpr const char* kCanvasFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uCoverage;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUV);
    fragColor = uCoverage ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
}
)";

}  // namespace eng::shaders
