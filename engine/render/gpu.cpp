/*
 * Uploads textures and meshes to GL the first time they are bound, and again when their version
 * differs from that of the GPU copy. Handles carry the id of the context they were made in, which
 * the bind and release functions compare with the current one before they reuse or delete a GL
 * object. BeginContext has to run before the first bind, because it hands out that id. The list of
 * uploaded textures is filled by BindTexture and thinned by ReleaseTexture and FrameDrawn.
 * Building shader programs uses none of this state.
 */
#include "engine/render/gpu.h"

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace eng::gpu {

namespace {
uint64_t currentContext = 0;
uint64_t lastContext = 0;
uint64_t framesDrawn = 0;
// Textures with a GPU image in the current context, looked over now and then for idle ones.
std::vector<const Texture*> uploaded;
constexpr uint64_t kIdleCheckEvery = 30;  // frames

// The zero test matters after EndContext: without it, a handle with context 0 would match the
// absent context and count as usable.
bool Alive(uint64_t context) { return context != 0 && context == currentContext; }

GLint GlFilter(FilterMode f) { return f == FilterMode::Point ? GL_NEAREST : GL_LINEAR; }
GLint GlWrap(TextureWrapMode w) { return w == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE; }

// Checks a compile or link step; on failure logs the driver's message, deletes the object and gives 0.
using StatusQuery = void (*)(GLuint, GLenum, GLint*);
using LogQuery = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);
GLuint Checked(GLuint object, GLenum status, StatusQuery query, LogQuery readLog, void (*destroy)(GLuint),
               std::string_view name, const char* what) {
    // Starts at 0 so that a query that writes nothing counts as a failure. The log is read before
    // the object is destroyed, and a message beyond 2047 characters is cut.
    GLint ok = 0;
    query(object, status, &ok);
    if (ok) return object;
    char log[2048] = {0};
    readLog(object, sizeof log, nullptr, log);
    Log::Error("shader '", name, "' ", what, ": ", log);
    destroy(object);
    return 0;
}

GLuint Compile(std::string_view name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return Checked(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, name,
                   stage == GL_VERTEX_SHADER ? "(vertex) does not compile" : "(fragment) does not compile");
}
}  // namespace

uint64_t CurrentContext() { return currentContext; }

uint64_t BeginContext() {
    // lastContext survives EndContext, so ids do not repeat: after context 1 ends, the next one is
    // 2, and a handle stamped 1 stays dead even if GL hands out the same object names again.
    currentContext = ++lastContext;
    uploaded.clear();  // images of another context are dead
    return currentContext;
}

void EndContext() { currentContext = 0; }

void BindTexture(const Texture& texture, int unit) {
    Texture::GpuHandle& h = texture.gpu();
    // The unit is selected first because the bind, the sampler settings and the upload below all
    // act on the active unit.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    if (!Alive(h.context)) {
        h = {};
        glGenTextures(1, &h.id);
        h.context = currentContext;
        uploaded.push_back(&texture);
    }
    h.lastDrawn = framesDrawn;
    glBindTexture(GL_TEXTURE_2D, h.id);
    const bool newImage = h.version != texture.version();
    // The sampler state goes first: a texture has one level, and a driver that sees a mipmapped filter at
    // the upload keeps room for a whole chain of levels (a third more memory).
    if (newImage || h.filter != texture.filterMode) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlFilter(texture.filterMode));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GlFilter(texture.filterMode));
        h.filter = texture.filterMode;
    }
    if (newImage || h.wrap != texture.wrapMode) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(texture.wrapMode));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(texture.wrapMode));
        h.wrap = texture.wrapMode;
    }
    if (newImage) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // Unpack alignment is context-wide state that other uploads may change, so it is set here.
        // RGBA rows fit 4 without padding: a width of 5 gives 20 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.pixels().data());
        h.version = texture.version();
        // Comes after glTexImage2D, which has copied the pixels by the time it returns.
        texture.ReleasePixels();
    }
}

void ReleaseTexture(Texture::GpuHandle& h) {
    if (Alive(h.context) && h.id) {
        glDeleteTextures(1, &h.id);
        // The caller passes a handle and not its texture, so the entry is found by the handle's
        // address. A pointer left in the list would be followed by a later FrameDrawn.
        std::erase_if(uploaded, [&h](const Texture* t) { return &t->gpu() == &h; });
    }
    h = {};
}

void FrameDrawn(uint64_t idleFrames) {
    // The list is scanned on every 30th frame, so an image can outlive idleFrames by up to 29
    // frames. With idleFrames 100, one last bound at frame 45 is 75 frames idle at check 120 and
    // stays, then 105 at check 150 and goes.
    if (++framesDrawn % kIdleCheckEvery != 0) return;
    std::erase_if(uploaded, [idleFrames](const Texture* t) {
        Texture::GpuHandle& h = t->gpu();
        // Pixels still in memory are the only copy (or about to be uploaded): those images stay.
        if (t->pixelsInMemory() || framesDrawn - h.lastDrawn < idleFrames) return false;
        glDeleteTextures(1, &h.id);
        h = {};
        return true;
    });
}

int BindMesh(const Mesh& mesh) {
    Mesh::GpuHandle& h = mesh.gpu();
    if (!Alive(h.context)) {
        h = {};
        glGenVertexArrays(1, &h.vertexArray);
        glGenBuffers(1, &h.vertexBuffer);
        glGenBuffers(1, &h.indexBuffer);
        h.context = currentContext;
        glBindVertexArray(h.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, h.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, h.indexBuffer);
        // Eight floats make 32 bytes a vertex: position at byte 0, normal at 12, UV at 24. The
        // interleaving loop below must write the same order.
        constexpr GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    } else {
        glBindVertexArray(h.vertexArray);
    }
    if (h.version != mesh.version()) {
        // The version is stored before the validity check, so a broken mesh logs its error once
        // per version; later binds return the stored count of 0.
        h.version = mesh.version();
        h.indexCount = 0;
        if (!mesh.IsValid()) return 0;
        std::vector<float> interleaved;
        interleaved.reserve(mesh.vertices.size() * 8);
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            const Vector3 p = mesh.vertices[i];
            // IsValid has established that normals and UVs are either absent or one per vertex, so
            // index i is in range. Missing ones become up and zero.
            const Vector3 n = mesh.normals.empty() ? Vector3::up() : mesh.normals[i];
            const Vector2 t = mesh.uv.empty() ? Vector2::zero() : mesh.uv[i];
            interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
        }
        // The array buffer binding is not part of the vertex array and must be made again here.
        // The index buffer binding is, so binding the vertex array has already restored it.
        glBindBuffer(GL_ARRAY_BUFFER, h.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                     GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)),
                     mesh.triangles.data(), GL_STATIC_DRAW);
        h.indexCount = static_cast<int>(mesh.triangles.size());
    }
    return h.indexCount;
}

void ReleaseMesh(Mesh::GpuHandle& h) {
    if (Alive(h.context)) {
        glDeleteBuffers(1, &h.vertexBuffer);
        glDeleteBuffers(1, &h.indexBuffer);
        glDeleteVertexArrays(1, &h.vertexArray);
    }
    h = {};
}

GLuint BuildProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so errors in both get logged; the stage that did
    // compile is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Detached, the compiled stages go at once: an attached shader only marked for deletion keeps its
    // whole compiled form for as long as the program lives.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    return Checked(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, name,
                   "does not link");
}

void ReleaseShaderCompiler() {
    // Core since GL 4.1, and with the ES 2 compatibility extension before that.
    if (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility")) glReleaseShaderCompiler();
}

}  // namespace eng::gpu
