// Inside the drawing code only: GL objects for textures and meshes, uploaded on first use and kept until
// their owner goes or the context ends. Never include this from a public header.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string_view>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace eng::gpu {

// The GL context now in use, as an id that is new for every context made; 0 when there is none. Handles
// made under another id are dead: they are neither used nor deleted.
uint64_t CurrentContext();
// The window calls these when it makes its context current and before it destroys it.
uint64_t BeginContext();
void EndContext();

// Binds the texture to a texture unit, uploading its pixels first when the GPU copy is missing or old.
void BindTexture(const Texture& texture, int unit);
void ReleaseTexture(Texture::GpuHandle& handle);
// Called once a drawn frame. A texture whose pixels can be read again from its file gives its GPU image
// back once it has not been bound for `idleFrames` frames (a screen left behind, a picture no longer
// shown); binding it again decodes and uploads it anew.
void FrameDrawn(uint64_t idleFrames);

// Binds the mesh's vertex array (position 0, normal 1, UV 2), uploading first when needed. Returns the
// number of indices to draw (0 for an invalid or empty mesh).
int BindMesh(const Mesh& mesh);
void ReleaseMesh(Mesh::GpuHandle& handle);

// A linked program from GLSL 330 core sources; 0, with the compiler's log, on failure.
GLuint BuildProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
// Lets the driver free what its shader compiler keeps between builds (where the context offers it).
void ReleaseShaderCompiler();

}  // namespace eng::gpu
