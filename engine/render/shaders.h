// Inside the drawing code only: the GLSL sources of the drawing pass.
#pragma once

namespace eng::shaders {

// Meshes: lit (ambient from three directions, two lights, a Blinn-Phong highlight and a faint rim
// reflection of the sky, which together make balls read as glossy) or unlit. The light count is fixed: a
// light that is not there has no colour. Lit per pixel (balls, cloth) or, with kVertexLitDefine first, per
// vertex and shaded between (the big surfaces, where llvmpipe's fragment work is most of a frame).
inline constexpr const char* kVersion = "#version 330 core\n";
inline constexpr const char* kVertexLitDefine = "#define VERTEX_LIT 1\n";

inline constexpr const char* kMeshLighting = R"(
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform float uOrthographic;
uniform vec4 uLightVector[2];
uniform vec3 uLightColor[2];
uniform float uLightRange[2];
uniform float uGlossiness;
uniform float uSpecular;
// The light falling on a surface point (rgb of diffuse) and what it reflects (highlight and rim).
void Lighting(vec3 n, vec3 world, out vec3 light, out vec3 shine) {
    // Under a blended projection the eye direction slides from the eye point toward the view axis.
    vec3 toEye = normalize(mix(normalize(uCameraPosition - world), -uCameraForward, uOrthographic));
    light = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    vec3 highlight = vec3(0.0);
    float power = exp2(1.0 + 7.0 * uGlossiness);
    for (int i = 0; i < 2; ++i) {
        vec3 toLight;
        float fade = 1.0;
        if (uLightVector[i].w == 0.0) {
            toLight = -uLightVector[i].xyz;
        } else {
            vec3 d = uLightVector[i].xyz - world;
            float distance = length(d);
            toLight = d / max(distance, 1e-4);
            float f = clamp(1.0 - distance * distance / (uLightRange[i] * uLightRange[i]), 0.0, 1.0);
            fade = f * f;
        }
        float diffuse = max(dot(n, toLight), 0.0);
        light += uLightColor[i] * (diffuse * fade);
        if (diffuse > 0.0) {
            vec3 h = normalize(toLight + toEye);
            highlight += uLightColor[i] * (pow(max(dot(n, h), 0.0), power) * fade);
        }
    }
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 5.0);
    shine = (highlight + uAmbientSky * (rim * uGlossiness)) * uSpecular;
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
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec2 vPatternUV;
#ifdef VERTEX_LIT
out vec3 vLight;
out vec3 vShine;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV * uMainST.xy + uMainST.zw;
    vPatternUV = aUV;
#ifdef VERTEX_LIT
    // Lit from the front: the big surfaces are seen from the side their normals face.
    Lighting(normalize(vNormal), vWorld, vLight, vShine);
#endif
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec2 vPatternUV;
#ifdef VERTEX_LIT
in vec3 vLight;
in vec3 vShine;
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
    Lighting(normalize(gl_FrontFacing ? vNormal : -vNormal), vWorld, light, shine);
    fragColor = vec4(base.rgb * light + shine, base.a);
#endif
}
)";

// A soft dark disc on a unit quad (x and z in -1 to 1).
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec2 vLocal;
void main() {
    vLocal = aPosition.xz;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(#version 330 core
in vec2 vLocal;
uniform float uStrength;
out vec4 fragColor;
void main() {
    float a = uStrength * (1.0 - smoothstep(0.3, 1.0, length(vLocal)));
    fragColor = vec4(0.0, 0.0, 0.0, a);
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
