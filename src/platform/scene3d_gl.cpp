// Drawing a 3D scene with OpenGL 3.3 into an offscreen target and reading it back.
//
// The context is made through EGL without any window (Mesa's surfaceless platform first, the
// default display after it), so the same path serves a desktop, a test and a headless capture.

#define GL_GLEXT_PROTOTYPES 1
#include "platform/loop.h"
#include "platform/memory.h"
#include "platform/render.h"
#include "platform/scene3d.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <QImage>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace brellum::platform::scene3d {

namespace {

constexpr double NEAR_PLANE = 20, FAR_PLANE = 120000;
/// The file name the rasteriser's code generator is loaded from begins so.
constexpr std::string_view CODE_GENERATOR = "libLLVM";

// Meshes give three coordinates (w is then 1); billboards give their corners already projected,
// drawn under an identity mvp, so that both draw with one program for each variant.
const char* VS = R"(#version 330 core
layout(location = 0) in vec4 position;
layout(location = 1) in vec2 uv;
uniform mat4 mvp;
out vec2 vUv;
// Model textures run upwards (v = 0 is the picture's bottom row) and pictures are uploaded top
// row first, so v is turned over here rather than each picture in memory.
void main() { gl_Position = mvp * position; vUv = vec2(uv.x, 1.0 - uv.y); }
)";

// Colours are premultiplied; the layer's colour matrix works on straight colours. Each use gets
// a variant of its own (the features below, as defines): a software rasteriser pays for every
// instruction of every fragment, even behind a branch that a uniform turns off.
const char* FS = R"(
in vec2 vUv;
uniform sampler2D tex;
uniform vec4 color;
uniform float cutout;
uniform mat4 cm;
uniform vec4 cmOffset;
out vec4 frag;
void main() {
#ifdef TEXTURED
    vec4 c = texture(tex, vUv);
#else
    vec4 c = color;
#endif
#ifdef CUTOUT
    if (c.a <= cutout) discard;
#endif
#ifdef OPAQUE
    c = vec4(c.rgb / c.a, 1.0);
#endif
#ifdef TINTED
    vec4 t = clamp(cm * vec4(c.rgb / c.a, c.a) + cmOffset, 0.0, 1.0);
    c = vec4(t.rgb * t.a, t.a);
#endif
    frag = c;
}
)";

/// What a fragment shader variant does.
enum Feature : int {
    TEXTURED = 1,
    /// Discards what is under `cutout`: only where depth is written (soft pictures hide nothing,
    /// and with premultiplied colours an almost clear fragment adds almost nothing).
    CUTOUT = 2,
    /// Drawn in an opaque pass: the colour is made whole.
    OPAQUE = 4,
    TINTED = 8,
};

struct Program {
    GLuint id = 0;
    GLint mvp = -1, color = -1, cutout = -1, cm = -1, cmOffset = -1;
};

struct TextureEntry {
    std::weak_ptr<BitmapData> owner;
    GLuint id = 0;
    bool repeat = false, smooth = false, mipmapped = true;
    /// No texel under half opacity: nothing to cut out.
    bool solid = false;
};

struct MeshEntry {
    std::weak_ptr<Object3D> owner;
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::uint64_t version = 0;
    GLsizei count = 0;
};

struct Gl {
    bool tried = false, ok = false;
    std::string reason;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    /// The variants by their features, meshes and billboards alike; made as first used, or
    /// behind the loading screen for those a scene draws with. A variant without a discard lets
    /// the rasteriser test depth before it shades: what a nearer layer covers then costs next to
    /// nothing. Each linked variant holds about 0.8 MB of the driver's, so none is made that no
    /// scene draws with.
    std::map<int, Program> programs;
    GLuint current = 0;
    const Program& program(int features);
    /// Linking builds the GLSL compiler's built-in functions (about 6 MiB), which stay until the
    /// compiler is released; a later link builds them again in a few milliseconds.
    bool compilerHeld = false;
    int links = 0;
    void releaseCompiler() {
        if (std::exchange(compilerHeld, false)) glReleaseShaderCompiler();
    }
    /// The rasteriser builds its code with a library of its own (over 100 MiB), of which loading it
    /// and the first builds leave about 45 MiB resident. It runs again only as a drawing first meets
    /// a new state, so what it read is given back after the steps of the preload that run it, then
    /// at most once a second as frames are drawn: a new state reads some megabytes of it again.
    std::chrono::steady_clock::time_point codeDue;
    void releaseCodeGenerator() {
        releaseLibraryCode(CODE_GENERATOR);
        codeDue = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    }
    /// After a frame: gives it back once the second since the last time is over.
    void releaseCodeGeneratorInTime() {
        if (std::chrono::steady_clock::now() >= codeDue) releaseCodeGenerator();
    }
    GLuint fbo = 0, colour = 0, depth = 0;
    int width = 0, height = 0;
    GLuint spriteVao = 0;
    std::unordered_map<const BitmapData*, TextureEntry> textures;
    std::unordered_map<const Mesh*, MeshEntry> meshes;
    std::vector<GLuint> deadTextures;
    int frames = 0;
    /// A view went: its scene's meshes and pictures are freed before the next frame draws.
    bool sweepDue = false;
    /// Billboard pictures painted in the frame under way.
    int picturesPainted = 0;
    /// Billboards whose new picture waited in the view's last frame, not yet painted in this one:
    /// they come before any picture that is new in this frame.
    int owed = 0, owedNext = 0;
    /// The preload is drawing a pass: billboards show a stand-in, their own pictures untouched.
    bool warming = false;
    GLuint warmUpTexture = 0;
    GLuint warmUpPicture();

    /// Loads the rasteriser (a slice of its own in a preload); false when there is no display.
    bool openDisplay();
    /// Opens the display if not yet done, makes the context and checks that the shaders build.
    bool start();
    bool makeCurrent() { return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context); }
    void target(int w, int h);
    /// Frees the target's colour and depth; the next render makes them anew.
    void dropTarget();
    /// `release`: the bitmap's pixels are freed once uploaded; `mipmaps`: made with its smaller
    /// levels (the first use of a bitmap decides).
    const TextureEntry& texture(const std::shared_ptr<BitmapData>& bitmap, bool repeat, bool smooth,
                                bool release, bool mipmaps = true);
    const MeshEntry& upload(const Mesh& mesh);
    /// Builds one of the `wanted` variants not built yet; false when every one is.
    bool buildNextProgram(const std::set<int>& wanted);
    /// Deletes what OpenGL holds of dead billboards at once; of dead meshes and pictures every
    /// 120 frames, or at once when `now`.
    void sweep(bool now = false);
    void deleteDeadTextures();
};

Gl& gl() {
    static Gl instance;
    return instance;
}

GLuint compile(GLenum kind, const char* source, std::string& log) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(s, sizeof text, nullptr, text);
        log = text;
    }
    return s;
}

Program link(int features, std::string& log) {
    std::string fs = "#version 330 core\n";
    for (auto [bit, name] :
         {std::pair{TEXTURED, "TEXTURED"}, {CUTOUT, "CUTOUT"}, {OPAQUE, "OPAQUE"}, {TINTED, "TINTED"}})
        if (features & bit) fs += std::string("#define ") + name + "\n";
    fs += FS;
    Program p;
    p.id = glCreateProgram();
    const GLuint shaders[] = {compile(GL_VERTEX_SHADER, VS, log),
                              compile(GL_FRAGMENT_SHADER, fs.c_str(), log)};
    for (GLuint s : shaders)
        glAttachShader(p.id, s);
    glLinkProgram(p.id);
    // The linked program is all that draws: the shaders' own compiled forms would stay for good.
    for (GLuint s : shaders) {
        glDetachShader(p.id, s);
        glDeleteShader(s);
    }
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (log.empty()) log = "the shaders do not link";
        glDeleteProgram(p.id);
        p.id = 0;
        return p;
    }
    p.mvp = glGetUniformLocation(p.id, "mvp");
    p.color = glGetUniformLocation(p.id, "color");
    p.cutout = glGetUniformLocation(p.id, "cutout");
    p.cm = glGetUniformLocation(p.id, "cm");
    p.cmOffset = glGetUniformLocation(p.id, "cmOffset");
    glUseProgram(p.id);
    glUniform1i(glGetUniformLocation(p.id, "tex"), 0);
    return p;
}

const Program& Gl::program(int features) {
    auto it = programs.find(features);
    if (it == programs.end()) {
        std::string log;
        it = programs.emplace(features, link(features, log)).first;
        compilerHeld = true;
        ++links;
        if (!it->second.id) std::fprintf(stderr, "brellum: a 3D shader does not build: %s\n", log.c_str());
    }
    if (current != it->second.id) glUseProgram(current = it->second.id);
    return it->second;
}

bool Gl::buildNextProgram(const std::set<int>& wanted) {
    for (const int features : wanted) {
        if (programs.contains(features)) continue;
        program(features);
        return true;
    }
    return false;
}

bool Gl::openDisplay() {
    if (display != EGL_NO_DISPLAY) return true;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay)
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
            display = EGL_NO_DISPLAY;
            tried = true;
            reason = "no EGL display";
            return false;
        }
    }
    releaseCodeGenerator(); // loading it read most of what stays resident
    return true;
}

bool Gl::start() {
    if (tried) return ok;
    if (!openDisplay()) return false;
    tried = true;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        reason = "EGL has no desktop OpenGL";
        return false;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &count);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    context =
        eglCreateContext(display, count > 0 ? config : EGLConfig(nullptr), EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT || !makeCurrent()) {
        reason = "no OpenGL 3.3 context";
        return false;
    }
    // The richest variant builds, so the others do.
    std::string log;
    const GLuint richest = link(TEXTURED | CUTOUT | OPAQUE | TINTED, log).id;
    if (!richest) {
        reason = "shaders: " + log;
        return false;
    }
    // Checked: it is made again only if a scene draws with it.
    glDeleteProgram(richest);
    compilerHeld = true;
    // Each pass of billboards points it at a buffer of its own.
    glGenVertexArrays(1, &spriteVao);
    glBindVertexArray(spriteVao);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glGenFramebuffers(1, &fbo);
    glUseProgram(0); // linking left the last program bound
    current = 0;
    ok = true;
    return true;
}

void Gl::target(int w, int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (w == width && h == height) return;
    if (colour) glDeleteRenderbuffers(1, &colour);
    if (depth) glDeleteRenderbuffers(1, &depth);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    width = w, height = h;
}

void Gl::dropTarget() {
    if (!ok || width * height <= 1 || !makeCurrent()) return;
    // The rasteriser lets go of the old target only once it draws into another: a target of a
    // pixel, cleared.
    target(1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
}

/// The bitmap's pixels as premultiplied ARGB words: its own, or `converted`.
const QImage& premultiplied(const BitmapData& bitmap, QImage& converted) {
    const auto& source = *static_cast<const QImage*>(bitmap.native());
    if (source.format() == QImage::Format_ARGB32_Premultiplied) return source;
    converted = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return converted;
}

/// Uploads a picture, top row first, into the bound texture (`sub`: over its whole current image;
/// `area`: only those pixels, as a new image). The bitmaps' own premultiplied ARGB words go up as
/// they are, with no copy.
void uploadPicture(const BitmapData& bitmap, bool sub = false, std::optional<Rect> area = std::nullopt) {
    QImage converted;
    const QImage* image = &premultiplied(bitmap, converted);
    if (sub) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image->width(), image->height(), GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, image->constBits());
    } else if (area) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(image->bytesPerLine() / 4));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(area->width), GLsizei(area->height), 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, image->constScanLine(int(area->y)) + int(area->x) * 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width(), image->height(), 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, image->constBits());
    }
}

/// A picture, with its smaller levels when `mipmaps`, into the bound texture, in storage allocated
/// once for every level. Given level by level, the driver allocated a first tree at the picture and
/// a second at its next level, copying the picture across. The levels are made here (see
/// mipmapLevels): OpenGL's own generation stood the loop still for most of 100 ms at each new kind
/// of picture.
void uploadTexture(const BitmapData& bitmap, bool mipmaps) {
    QImage converted;
    const QImage& image = premultiplied(bitmap, converted);
    const auto levels =
        mipmaps ? mipmapLevels(reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(),
                               image.height(), std::size_t(image.bytesPerLine() / 4))
                : std::vector<MipLevel>{};
    glTexStorage2D(GL_TEXTURE_2D, GLsizei(levels.size() + 1), GL_RGBA8, image.width(), image.height());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width(), image.height(), GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, image.constBits());
    for (std::size_t i = 0; i < levels.size(); ++i)
        glTexSubImage2D(GL_TEXTURE_2D, GLint(i + 1), 0, 0, levels[i].width, levels[i].height, GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, levels[i].pixels.data());
}

void parameters(bool repeat, bool smooth, bool mipmapped) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    // One mipmap level a pixel: trilinear filtering costs a software rasteriser twice as much.
    const GLint reduced = !smooth ? GL_NEAREST : mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, reduced);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
}

bool solidPicture(const BitmapData& bitmap) {
    const auto& image = *static_cast<const QImage*>(bitmap.native());
    if (!image.hasAlphaChannel()) return true;
    if (image.format() != QImage::Format_ARGB32_Premultiplied) return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] >> 24) < 128) return false;
    }
    return true;
}

const TextureEntry& Gl::texture(const std::shared_ptr<BitmapData>& bitmap, bool repeat, bool smooth,
                                bool release, bool mipmaps) {
    auto& entry = textures[bitmap.get()];
    if (entry.id && entry.owner.lock() != bitmap) {
        glDeleteTextures(1, &entry.id);
        entry = {};
    }
    if (!entry.id) {
        entry.owner = bitmap;
        glGenTextures(1, &entry.id);
        glBindTexture(GL_TEXTURE_2D, entry.id);
        uploadTexture(*bitmap, mipmaps);
        entry.mipmapped = mipmaps;
        entry.solid = solidPicture(*bitmap);
        if (release) bitmap->releasePixels();
        entry.repeat = !repeat;
    }
    glBindTexture(GL_TEXTURE_2D, entry.id);
    if (entry.repeat != repeat || entry.smooth != smooth) {
        parameters(repeat, smooth, entry.mipmapped);
        entry.repeat = repeat, entry.smooth = smooth;
    }
    return entry;
}

const MeshEntry& Gl::upload(const Mesh& mesh) {
    auto& entry = meshes[&mesh];
    // Another mesh made at the address of a dead one.
    if (entry.vao && entry.owner.expired()) entry.version = 0;
    if (!entry.vao) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vbo);
        glGenBuffers(1, &entry.ebo);
    }
    if (entry.version != mesh.version()) {
        entry.owner = const_cast<Mesh&>(mesh).weak_from_this();
        entry.version = mesh.version();
        glBindVertexArray(entry.vao);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Mesh::Vertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex),
                              reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        entry.count = GLsizei(mesh.indices.size());
    }
    return entry;
}

void Gl::deleteDeadTextures() {
    if (deadTextures.empty()) return;
    glDeleteTextures(GLsizei(deadTextures.size()), deadTextures.data());
    deadTextures.clear();
}

void Gl::sweep(bool now) {
    deleteDeadTextures();
    if (++frames % 120 && !now) return;
    std::erase_if(textures, [](auto& e) {
        if (!e.second.owner.expired()) return false;
        glDeleteTextures(1, &e.second.id);
        return true;
    });
    std::erase_if(meshes, [](auto& e) {
        if (!e.second.owner.expired()) return false;
        glDeleteVertexArrays(1, &e.second.vao);
        glDeleteBuffers(1, &e.second.vbo);
        glDeleteBuffers(1, &e.second.ebo);
        return true;
    });
}

using M = std::array<float, 16>;

M toFloat(const Mat4& m) {
    M r;
    for (int i = 0; i < 16; ++i)
        r[i] = float(m.m[i]);
    return r;
}

struct Frame {
    Mat4 viewProjection;
    Vec3 eye, forward;
    double focal = 1000; // pixels a unit at a unit of depth
    int width = 0, height = 0;
};

/// Left-handed: with y up and the eye looking along +z, +x is on the right. Rows are drawn top
/// first, so the read-back picture needs no flip.
Frame frameOf(const Camera3D& camera, const Rect& viewport, double resolution, int w, int h) {
    Frame f;
    f.width = w, f.height = h;
    f.eye = camera.position;
    Vec3 fw = camera.target - camera.position;
    double len = std::sqrt(fw.x * fw.x + fw.y * fw.y + fw.z * fw.z);
    if (len == 0) fw = {0, 0, 1}, len = 1;
    fw = fw * (1 / len);
    Vec3 right{fw.z, 0, -fw.x}; // up x forward
    double rl = std::sqrt(right.x * right.x + right.z * right.z);
    if (rl < 1e-9) right = {1, 0, 0}, rl = 1;
    right = right * (1 / rl);
    const Vec3 up{fw.y * right.z - fw.z * right.y, fw.z * right.x - fw.x * right.z,
                  fw.x * right.y - fw.y * right.x}; // forward x right
    f.forward = fw;
    Mat4 view;
    auto& v = view.m;
    v[0] = right.x, v[4] = right.y, v[8] = right.z;
    v[1] = up.x, v[5] = up.y, v[9] = up.z;
    v[2] = fw.x, v[6] = fw.y, v[10] = fw.z;
    const Vec3 e = camera.position;
    v[12] = -(right.x * e.x + right.y * e.y + right.z * e.z);
    v[13] = -(up.x * e.x + up.y * e.y + up.z * e.z);
    v[14] = -(fw.x * e.x + fw.y * e.y + fw.z * e.z);
    f.focal = 100 * camera.zoom * resolution;
    const LensFrame lens{f.focal,  -viewport.x * resolution, -viewport.y * resolution, w, h, NEAR_PLANE,
                         FAR_PLANE};
    f.viewProjection = camera.lens->projection(lens) * view;
    return f;
}

struct Tint {
    bool on = false;
    std::array<float, 16> matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::array<float, 4> offset{0, 0, 0, 0};
};

Tint tintOf(const std::vector<Filter>& filters) {
    Tint t;
    for (const auto& filter : filters) {
        const auto* cm = std::get_if<ColorMatrixFilter>(&filter);
        if (!cm) continue;
        t.on = true;
        // Rows of the filter become the matrix's rows; GL takes columns.
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col)
                t.matrix[col * 4 + row] = float(cm->matrix[row * 5 + col]);
            t.offset[row] = float(cm->matrix[row * 5 + 4] / 255);
        }
    }
    return t;
}

void setTint(const Program& p, const Tint& t) {
    if (!t.on) return;
    glUniformMatrix4fv(p.cm, 1, GL_FALSE, t.matrix.data());
    glUniform4fv(p.cmOffset, 1, t.offset.data());
}

/// One canvas: a layer, or the layers that share a surface. An opaque pass (only cut-out
/// pictures, nothing soft) is drawn front to back before the others, so that what a nearer pass
/// covers costs nothing; each pass draws in a slice of the depth range of its own, nearer for
/// the later layers, so that the order of drawing does not change what covers what.
struct Pass {
    std::vector<const ObjectContainer3D*> layers;
    bool opaque = true;
    double depthNear = 0, depthFar = 1;
};

bool softContent(const ObjectContainer3D& c) {
    for (const auto& sprite : c.sprites())
        if (sprite->color || !dynamic_cast<const Bitmap*>(sprite->clip().get())) return true;
    for (const auto& child : c.children()) {
        if (const auto* mesh = dynamic_cast<const Mesh*>(child.get())) {
            if (auto* b = dynamic_cast<const BitmapMaterial*>(mesh->material.get()); b && b->blend)
                return true;
            if (auto* m = dynamic_cast<const ColorMaterial*>(mesh->material.get()); m && m->alpha < 1)
                return true;
        } else if (const auto* inner = dynamic_cast<const ObjectContainer3D*>(child.get());
                   inner && softContent(*inner)) {
            return true;
        }
    }
    return false;
}

struct SpriteItem {
    Billboard* sprite;
    double depth;
    Vec3 world;
    Tint tint;
};

/// How a mesh draws: its material and the variant of the shaders (its picture bound).
struct MeshDraw {
    const BitmapMaterial* bitmap = nullptr;
    const ColorMaterial* colour = nullptr;
    int features = 0;
};

/// None when the mesh draws nothing.
std::optional<MeshDraw> meshDraw(Gl& g, const Mesh& mesh, const Tint& tint, bool opaque) {
    if (mesh.indices.empty() || !mesh.material) return std::nullopt;
    MeshDraw d{dynamic_cast<const BitmapMaterial*>(mesh.material.get()),
               dynamic_cast<const ColorMaterial*>(mesh.material.get())};
    if (d.bitmap && !d.bitmap->bitmap) d.bitmap = nullptr;
    if ((!d.bitmap && !d.colour) || (d.colour && d.colour->alpha <= 0)) return std::nullopt;
    d.features = (opaque ? OPAQUE : 0) | (tint.on ? TINTED : 0);
    if (const auto* b = d.bitmap) {
        const auto& texture = g.texture(b->bitmap, b->repeat, b->smooth, b->releaseAfterUpload, b->mipmaps);
        d.features |= TEXTURED | (!b->blend && !texture.solid ? CUTOUT : 0);
    }
    return d;
}

/// A billboard's variant: a picture or a colour rectangle; only where depth is written is there
/// anything to cut out.
int spriteFeatures(bool textured, bool opaque, bool tinted) {
    return (textured ? TEXTURED | (opaque ? CUTOUT : 0) : 0) | (opaque ? OPAQUE : 0) | (tinted ? TINTED : 0);
}

void drawMeshes(Gl& g, const Frame& f, const Object3D& object, const Mat4& parent, const Tint& tint,
                bool opaque) {
    const Mat4 world = parent * object.transform * Mat4::translation(object.pivot * -1);
    if (const auto* mesh = dynamic_cast<const Mesh*>(&object)) {
        const auto d = meshDraw(g, *mesh, tint, opaque);
        if (!d) return;
        const auto* bitmap = d->bitmap;
        const auto* colour = d->colour;
        const auto& entry = g.upload(*mesh);
        const Program& p = g.program(d->features);
        const M mvp = toFloat(f.viewProjection * world);
        glUniformMatrix4fv(p.mvp, 1, GL_FALSE, mvp.data());
        setTint(p, tint);
        glBindVertexArray(entry.vao);
        if (bitmap) {
            glUniform1f(p.cutout, 0.5f);
            if (bitmap->blend) {
                glDepthMask(GL_FALSE);
                glDrawElements(GL_TRIANGLES, entry.count, GL_UNSIGNED_INT, nullptr);
                glDepthMask(GL_TRUE);
                return;
            }
        } else {
            const float a = float(colour->alpha);
            glUniform4f(p.color, float((colour->color >> 16) & 0xFF) / 255 * a,
                        float((colour->color >> 8) & 0xFF) / 255 * a, float(colour->color & 0xFF) / 255 * a,
                        a);
        }
        glDrawElements(GL_TRIANGLES, entry.count, GL_UNSIGNED_INT, nullptr);
        return;
    }
    if (const auto* container = dynamic_cast<const ObjectContainer3D*>(&object)) {
        const Tint inner = container->filters.empty() ? tint : tintOf(container->filters);
        for (const auto& child : container->children())
            drawMeshes(g, f, *child, world, inner, opaque);
    }
}

void collectSprites(const Frame& f, const ObjectContainer3D& container, const Mat4& parent, const Tint& tint,
                    std::vector<SpriteItem>& out) {
    const Mat4 world = parent * container.transform * Mat4::translation(container.pivot * -1);
    const Tint inner = container.filters.empty() ? tint : tintOf(container.filters);
    for (const auto& sprite : container.sprites()) {
        const Vec3 p = world.apply(sprite->position);
        const Vec3 d = p - f.eye;
        const double depth = d.x * f.forward.x + d.y * f.forward.y + d.z * f.forward.z;
        if (depth > NEAR_PLANE) out.push_back({sprite.get(), depth, p, inner});
    }
    for (const auto& child : container.children())
        if (const auto* c = dynamic_cast<const ObjectContainer3D*>(child.get()))
            collectSprites(f, *c, world, inner, out);
}

} // namespace

/// What the renderer keeps of a billboard: its clip drawn at a scale into a live texture, and,
/// for a clip that names its pictures, the textures of the last pictures it showed, so that a clip
/// that comes back to a frame (a run cycle) costs no drawing.
struct Billboard::Cache {
    static constexpr std::size_t PICTURES = 24;
    /// The pictures of every billboard share this many bytes: a close view of two teams running
    /// kept some 70 MB of them, the oldest first to go.
    static constexpr std::int64_t PICTURE_BUDGET = 32ll << 20;
    /// A kept picture that no frame used for this many frames (a second at the stage's 50) gives
    /// its texture back, as a covered view's do, and is painted again when shown again.
    /// A close view otherwise keeps the large pictures of what it showed once beside its new ones
    /// until the count or the budget drops them: as a cut scene came over one, its billboards held
    /// some 18 MB, most of it not shown for a second.
    static constexpr std::size_t IDLE_FRAMES = 50;
    struct Picture {
        GLuint texture = 0; // none once let go: painted again when next shown
        Rect bounds;
        std::uint64_t used = 0;
        std::int64_t bytes = 0;
    };
    Renderer renderer;
    std::shared_ptr<BitmapData> image;
    Rect imageBounds;
    double scale = 0;
    /// The live texture holds the image as the renderer last painted it.
    GLuint live = 0;
    bool liveCurrent = false;
    std::unordered_map<std::uint64_t, Picture> pictures;
    /// The picture shown now.
    Rect bounds;
    /// The kept picture shown last, and for how many frames it has stood in for a newer one.
    std::optional<std::uint64_t> shownKey;
    int waited = 0;
    /// Clip units to picture pixels, a step of a fixed ladder.
    double drawnScale = 0;
    /// Pictures are drawn at their size on screen or a little above, and kept at that scale
    /// while the size on screen stays within a band under it: a zoom, or a run towards the
    /// camera, paints the clip's frames again only when it leaves the band, not at every small
    /// step. The ladder brings a zoom that comes back to the pictures it left.
    double drawingScale(double pixelsPerUnit) {
        constexpr double LOWEST = 0.25, HIGHEST = 2, STEP = 1.25, BAND = 1.5, HEADROOM = 1.1;
        if (drawnScale > 0 && pixelsPerUnit <= drawnScale && pixelsPerUnit * BAND >= drawnScale)
            return drawnScale;
        double s = LOWEST;
        while (s < pixelsPerUnit * HEADROOM && s < HIGHEST)
            s *= STEP;
        return drawnScale = std::min(s, HIGHEST);
    }

    /// Every cache's pictures, as one budget sees them.
    struct All {
        std::vector<Cache*> caches;
        /// What the budget counts (let-go pictures too, so that it drops the same ones whether
        /// or not a view let go), and what OpenGL holds.
        std::int64_t bytes = 0, held = 0;
        std::uint64_t clock = 0;
        /// The clock at the end of each of the last IDLE_FRAMES frames drawn, oldest next.
        std::array<std::uint64_t, IDLE_FRAMES> clocks{};
        std::size_t frames = 0;
    };
    static All& all() {
        static auto* a = new All; // never destroyed: a billboard held by a static goes after it
        return *a;
    }
    Cache() {
        renderer.keepPictures(false); // the textures are the pictures kept
        all().caches.push_back(this);
    }
    ~Cache() {
        if (live) gl().deadTextures.push_back(live);
        while (!pictures.empty())
            drop(pictures.begin());
        std::erase(all().caches, this);
    }
    void drop(std::unordered_map<std::uint64_t, Picture>::iterator at) {
        letGo(at->second);
        all().bytes -= at->second.bytes;
        pictures.erase(at);
    }
    void letGo(Picture& picture) {
        if (!picture.texture) return;
        gl().deadTextures.push_back(std::exchange(picture.texture, 0));
        all().held -= picture.bytes;
    }
    /// Lets go of every texture and image but the picture shown, which a billboard whose new
    /// picture waits shows on. The pictures stay counted as kept, and one shown again is painted
    /// again without counting against the frame's paints: which frames wait, and so what they
    /// show, is the same as if they had been kept.
    void letGo() {
        for (auto& [key, picture] : pictures)
            if (key != shownKey) letGo(picture);
        if (liveCurrent) return; // the live picture is the one shown
        if (live) gl().deadTextures.push_back(std::exchange(live, 0));
        image.reset();
        renderer.reset();
    }
    /// Lets go of the textures of the pictures that no frame used for IDLE_FRAMES frames, but the
    /// one each billboard shows. Called at the end of each frame drawn.
    static void frameDrawn() {
        auto& a = all();
        auto& slot = a.clocks[a.frames++ % IDLE_FRAMES];
        const std::uint64_t idleSince = std::exchange(slot, a.clock);
        if (a.frames <= IDLE_FRAMES) return;
        for (auto* cache : a.caches)
            for (auto& [key, picture] : cache->pictures)
                if (picture.texture && picture.used <= idleSince && key != cache->shownKey)
                    cache->letGo(picture);
    }
    /// Keeps the new picture: drops this billboard's oldest beyond PICTURES, then the oldest of
    /// all billboards while the budget is exceeded (the picture just made stays, however large).
    void kept(std::uint64_t key, std::int64_t bytes) {
        auto& picture = pictures[key];
        picture.bytes = bytes;
        all().bytes += bytes;
        all().held += bytes;
        auto older = [](auto& x, auto& y) { return x.second.used < y.second.used; };
        if (pictures.size() > PICTURES) drop(std::min_element(pictures.begin(), pictures.end(), older));
        while (all().bytes > PICTURE_BUDGET) {
            Cache* owner = nullptr;
            std::unordered_map<std::uint64_t, Picture>::iterator oldest;
            for (auto* cache : all().caches)
                for (auto it = cache->pictures.begin(); it != cache->pictures.end(); ++it)
                    if ((cache != this || it->first != key) &&
                        (!owner || it->second.used < oldest->second.used))
                        owner = cache, oldest = it;
            if (!owner) break;
            owner->drop(oldest);
        }
    }
};

Billboard::Billboard()
    : _holder(std::make_shared<DisplayObjectContainer>()) {}

Billboard::~Billboard() = default;

namespace {

GLuint newTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    parameters(false, true, false);
    return id;
}

/// A texel, clear, set up as a billboard's picture is.
GLuint Gl::warmUpPicture() {
    if (!warmUpTexture) {
        warmUpTexture = newTexture();
        const std::uint32_t clear = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &clear);
    }
    return warmUpTexture;
}

/// Painting a billboard's picture costs about half a millisecond: when a whole team turns at once,
/// ten new pictures would double the frame. Past this many in a frame, a billboard that has a kept
/// picture shows it a little longer, at most MAX_WAIT frames, and is painted in a later frame.
constexpr int PAINTS_PER_FRAME = 3, MAX_WAIT = 2;

/// The texture of the billboard's last kept picture, while its new one waits; none when it must
/// be painted now.
std::optional<GLuint> deferredPicture(Gl& g, Billboard::Cache& c) {
    const bool owed = c.waited > 0;
    if (owed) --g.owed;
    const int free = PAINTS_PER_FRAME - g.picturesPainted - (owed ? 0 : std::max(0, g.owed));
    if (free > 0 || c.waited >= MAX_WAIT || !c.shownKey) return std::nullopt;
    const auto shown = c.pictures.find(*c.shownKey);
    if (shown == c.pictures.end()) return std::nullopt;
    ++c.waited;
    ++g.owedNext;
    c.bounds = shown->second.bounds;
    shown->second.used = ++Billboard::Cache::all().clock;
    return shown->second.texture;
}

Matrix deviceOf(const Rect& b, double scale) {
    return {scale, 0, 0, scale, -b.x * scale, -b.y * scale};
}

struct Painted {
    bool fresh = false, any = false;
};

/// Paints the billboard's holder into its image, at `scale` over the holder's space `b`: only
/// what changed since the last paint, unless the image is new (`fresh`).
Painted paintImage(Billboard::Cache& c, const DisplayObjectContainer& holder, const Rect& b, double scale) {
    const int w = std::max(1, int(std::ceil(b.width * scale))),
              h = std::max(1, int(std::ceil(b.height * scale)));
    const bool fresh =
        !c.image || c.image->width() != w || c.image->height() != h || c.scale != scale || c.imageBounds != b;
    if (fresh) {
        c.image = std::make_shared<BitmapData>(w, h, 0);
        c.renderer.reset();
        c.scale = scale;
        c.imageBounds = b;
    }
    const auto damage = c.renderer.damage(holder, w, h, deviceOf(b, scale));
    if (!fresh && damage.empty()) return {};
    for (const auto& r : damage)
        c.image->fillRect(r, 0);
    c.renderer.paint(*c.image, 0);
    return {fresh, true};
}

/// Puts `image` into a new texture of `picture`, cut to what was painted: the clip's bounds hold
/// its shapes' whole boxes and the margin, and the pictures kept were more than half clear
/// pixels. Returns the bytes it holds.
std::int64_t keepImage(const BitmapData& image, Billboard::Cache::Picture& picture, const Rect& b,
                       double scale) {
    Rect area = paintedArea(image);
    if (area.isEmpty()) area = {0, 0, 1, 1};
    picture.texture = newTexture();
    picture.bounds = {b.x + area.x / scale, b.y + area.y / scale, area.width / scale, area.height / scale};
    picture.used = ++Billboard::Cache::all().clock;
    uploadPicture(image, false, area);
    return std::int64_t(area.width * area.height) * 4;
}

/// Paints a kept picture that was let go again, whole (the kept one may have been painted over the
/// clip's last frame where it changed, a few levels apart on anti-aliased edges): by a renderer of
/// its own, so that the billboard's image and renderer stay as the kept picture had left them.
void paintAgain(Billboard::Cache::Picture& picture, const DisplayObjectContainer& holder, const Rect& b,
                double scale) {
    const int w = std::max(1, int(std::ceil(b.width * scale))),
              h = std::max(1, int(std::ceil(b.height * scale)));
    BitmapData image(w, h, 0);
    Renderer renderer;
    renderer.keepPictures(false);
    renderer.damage(holder, w, h, deviceOf(b, scale));
    renderer.paint(image, 0);
    keepImage(image, picture, b, scale);
    Billboard::Cache::all().held += picture.bytes;
}

/// The texture of the billboard's picture, drawn when it changed; 0 when it shows nothing.
GLuint prepare(Gl& g, Billboard& sprite, double pixelsPerUnit) {
    const auto& holder = sprite.holder();
    if (!sprite.clip() || sprite.clip()->parent() != &holder || !sprite.clip()->visible) return 0;
    if (!sprite.cache) sprite.cache = std::make_unique<Billboard::Cache>();
    auto& c = *sprite.cache;
    const double scale = c.drawingScale(pixelsPerUnit);
    Rect b = holder.getBounds(&holder);
    if (b.isEmpty()) return 0;
    const double margin = sprite.clip()->filters->empty() ? 2 : 24;
    b = {std::floor(b.x - margin), std::floor(b.y - margin), std::ceil(b.width + 2 * margin),
         std::ceil(b.height + 2 * margin)};
    c.bounds = b;
    std::optional<std::uint64_t> key;
    if (sprite.pictureKey) key = sprite.pictureKey();
    if (key) *key ^= std::hash<double>()(scale) * 31 ^ std::hash<double>()(b.x * 8192 + b.y) * 17;
    if (key) {
        if (auto found = c.pictures.find(*key); found != c.pictures.end()) {
            auto& picture = found->second;
            if (!picture.texture) paintAgain(picture, holder, b, scale);
            picture.used = ++Billboard::Cache::all().clock;
            c.bounds = picture.bounds;
            c.shownKey = key;
            if (c.waited > 0) --g.owed; // back on a kept picture: owed nothing
            c.waited = 0;
            return picture.texture;
        }
        if (auto standIn = deferredPicture(g, c)) return *standIn;
    }
    const auto painted = paintImage(c, holder, b, scale);
    if (!key && !painted.any && c.live && c.liveCurrent) return c.live;
    ++g.picturesPainted;
    if (key) {
        auto& picture = c.pictures[*key];
        const auto bytes = keepImage(*c.image, picture, b, scale);
        c.liveCurrent = false;
        c.bounds = picture.bounds;
        const GLuint texture = picture.texture;
        c.kept(*key, bytes);
        c.shownKey = key;
        c.waited = 0;
        return texture;
    }
    if (!c.live) c.live = newTexture();
    glBindTexture(GL_TEXTURE_2D, c.live);
    uploadPicture(*c.image, !painted.fresh && c.liveCurrent);
    c.liveCurrent = true;
    return c.live;
}

/// The texture of a billboard that shows one plain picture, and the picture's bounds in the
/// holder's space: the picture itself goes up once, mipmapped, and is sampled at whatever size the
/// zoom and the depth give it. Painting it at its size on screen instead would paint it again at
/// every step of a zoom, all the stadium's trees and crowds at once. None for any other clip.
std::optional<std::pair<GLuint, Rect>> plainPicture(Gl& g, const Billboard& sprite) {
    const auto* clip = dynamic_cast<const Bitmap*>(sprite.clip().get());
    const auto& holder = sprite.holder();
    if (!clip || !clip->bitmapData || clip->parent() != &holder || holder.numChildren() != 1)
        return std::nullopt;
    // Anything the 2D renderer does beyond placing and sizing the picture needs the painted path.
    auto plain = [](const DisplayObject& o) {
        return o.alpha == 1 && o.filters->empty() && !o.mask && o.blendMode == BlendMode::NORMAL &&
               o.colorTransform->isIdentity() && o.rotation == 0 && o.scaleX > 0 && o.scaleY > 0 &&
               !o.scale9Grid->has_value() && !o.cacheAsBitmap;
    };
    if (!plain(*clip) || !plain(holder) || holder.x != 0 || holder.y != 0 || holder.scaleX != 1 ||
        holder.scaleY != 1)
        return std::nullopt;
    // Shows nothing, as a hidden clip does on the painted path.
    if (!clip->visible || !holder.visible) return std::pair{GLuint(0), Rect{}};
    const auto& texture = g.texture(clip->bitmapData, false, clip->smoothing, false);
    return std::pair{texture.id, Rect{clip->x, clip->y, clip->bitmapData->width() * clip->scaleX,
                                      clip->bitmapData->height() * clip->scaleY}};
}

/// How one billboard is drawn: its four corners go into the pass's one vertex buffer.
struct SpriteDraw {
    GLuint texture = 0; // none: a colour rectangle
    std::array<float, 4> color{};
    float cutout = 0;
    Tint tint;
};

/// Prepares a billboard's picture and adds its corners; nothing when it shows nothing.
std::optional<SpriteDraw> placeSprite(Gl& g, const Frame& f, const SpriteItem& item,
                                      std::vector<float>& corners) {
    Billboard& s = *item.sprite;
    // Clip units to pixels on screen.
    const double pixels = s.distanceScaling ? f.focal * s.scale / item.depth : s.scale;
    SpriteDraw draw;
    draw.tint = item.tint;
    Rect b;
    bool plain = false;
    if (s.color) {
        b = {-s.colorWidth / 2, -s.colorHeight / 2, s.colorWidth, s.colorHeight};
        const auto& c = *s.color;
        const float a = float(c.alpha);
        draw.color = {float((c.color >> 16) & 0xFF) / 255 * a, float((c.color >> 8) & 0xFF) / 255 * a,
                      float(c.color & 0xFF) / 255 * a, a};
    } else if (auto picture = plainPicture(g, s)) {
        if (!picture->first) return std::nullopt;
        draw.texture = picture->first;
        b = picture->second;
        draw.cutout = 0.5f;
        plain = true;
    } else if (g.warming) {
        draw.texture = g.warmUpPicture();
        b = {0, 0, 1, 1};
        draw.cutout = 0.5f;
    } else {
        draw.texture = prepare(g, s, pixels);
        if (!draw.texture) return std::nullopt;
        b = s.cache->bounds;
        draw.cutout = 0.5f; // where it writes depth
    }
    double ox = 0, oy = 0;
    if (s.align == Billboard::Align::CENTER) {
        const Rect inner = s.color || plain ? b : s.holder().getBounds(&s.holder());
        ox = -(inner.x + inner.width / 2), oy = -(inner.y + inner.height / 2);
    }
    const auto& m = f.viewProjection.m;
    const Vec3 p = item.world;
    const double cx = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const double cy = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const double cz = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    const double cw = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // A pixel right is 2 / width in normalised x; a pixel down is 2 / height (rows run top first).
    const double kx = 2 * pixels / f.width * cw, ky = 2 * pixels / f.height * cw;
    const double x0 = b.x + ox, x1 = b.right() + ox, y0 = b.y + oy, y1 = b.bottom() + oy;
    // v goes up turned over, as a mesh's does: the shader turns it back (exactly, at 0 and 1).
    const float quad[4][6] = {
        {float(cx + kx * x0), float(cy + ky * y0), float(cz), float(cw), 0, 1},
        {float(cx + kx * x1), float(cy + ky * y0), float(cz), float(cw), 1, 1},
        {float(cx + kx * x0), float(cy + ky * y1), float(cz), float(cw), 0, 0},
        {float(cx + kx * x1), float(cy + ky * y1), float(cz), float(cw), 1, 0},
    };
    corners.insert(corners.end(), &quad[0][0], &quad[0][0] + 24);
    return draw;
}

constexpr M IDENTITY{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void drawPass(Gl& g, const Frame& f, const Pass& pass, const Mat4& sceneWorld) {
    glDepthRange(pass.depthNear, pass.depthFar);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
    for (const auto* layer : pass.layers)
        drawMeshes(g, f, *layer, sceneWorld, {}, pass.opaque);
    std::vector<SpriteItem> sprites;
    for (const auto* layer : pass.layers)
        collectSprites(f, *layer, sceneWorld, {}, sprites);
    if (sprites.empty()) return;
    std::stable_sort(sprites.begin(), sprites.end(), [](auto& a, auto& b) { return a.depth > b.depth; });
    std::vector<float> corners;
    std::vector<SpriteDraw> draws;
    for (const auto& item : sprites)
        if (auto draw = placeSprite(g, f, item, corners)) draws.push_back(*draw);
    if (draws.empty()) return;
    // All corners go up at once into a buffer of their own: rewriting a buffer that drawings
    // already queued still read makes the rasteriser finish them first, once per billboard.
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindVertexArray(g.spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(corners.size() * sizeof(float)), corners.data(), GL_STREAM_DRAW);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    // Soft pictures hide nothing: sorted far to near, they blend over what is behind them.
    glDepthMask(pass.opaque ? GL_TRUE : GL_FALSE);
    // The corners are projected already; the meshes of the pass left their own mvp behind.
    std::set<GLuint> unprojected;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const auto& d = draws[i];
        const Program& p = g.program(spriteFeatures(d.texture != 0, pass.opaque, d.tint.on));
        if (unprojected.insert(p.id).second) glUniformMatrix4fv(p.mvp, 1, GL_FALSE, IDENTITY.data());
        if (d.texture)
            glBindTexture(GL_TEXTURE_2D, d.texture);
        else
            glUniform4f(p.color, d.color[0], d.color[1], d.color[2], d.color[3]);
        glUniform1f(p.cutout, d.cutout);
        setTint(p, d.tint);
        glDrawArrays(GL_TRIANGLE_STRIP, GLint(4 * i), 4);
    }
    glDepthMask(GL_TRUE);
    glDeleteBuffers(1, &buffer);
}

/// The layers of the scene from the back, those that share a surface in one pass, each pass in a
/// slice of the depth range of its own (slice 0, the farthest, holds the scene's loose objects).
std::vector<Pass> passesOf(const Scene3D& scene) {
    std::vector<const ObjectContainer3D*> layers;
    for (const auto& child : scene.children())
        if (auto* c = dynamic_cast<const ObjectContainer3D*>(child.get())) layers.push_back(c);
    std::stable_sort(layers.begin(), layers.end(),
                     [](auto* a, auto* b) { return a->screenDepthOffset > b->screenDepthOffset; });
    std::vector<Pass> passes;
    for (std::size_t i = 0; i < layers.size();) {
        Pass pass{{layers[i]}};
        const int surface = layers[i]->sharedSurface;
        std::size_t j = i + 1;
        while (surface >= 0 && j < layers.size() && layers[j]->sharedSurface == surface)
            pass.layers.push_back(layers[j++]);
        for (const auto* layer : pass.layers)
            if (softContent(*layer)) pass.opaque = false;
        passes.push_back(std::move(pass));
        i = j;
    }
    const double slices = double(passes.size() + 1);
    for (std::size_t k = 0; k < passes.size(); ++k) {
        passes[k].depthNear = 1 - (k + 2) / slices;
        passes[k].depthFar = 1 - (k + 1) / slices;
    }
    return passes;
}

} // namespace

bool View3D::available() {
    return gl().start();
}

std::string View3D::unavailableReason() {
    return gl().reason;
}

void BasicRenderer::clear() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void View3D::freeUnused() {
    Gl& g = gl();
    g.sweepDue = false;
    if (g.ok && g.makeCurrent()) g.sweep(true);
}

std::size_t View3D::heldObjects() {
    return gl().textures.size() + gl().meshes.size();
}

namespace {

void letBillboardsGo(const ObjectContainer3D& container) {
    for (const auto& sprite : container.sprites())
        if (sprite->cache) sprite->cache->letGo();
    for (const auto& child : container.children())
        if (const auto* c = dynamic_cast<const ObjectContainer3D*>(child.get())) letBillboardsGo(*c);
}

} // namespace

void View3D::letPictureGo() {
    if (_picture) {
        _picture.reset();
        invalidate();
    }
    letDrawingGo();
    // Now, not at the next periodic trim: what covers the view (a full-screen cut scene) is built
    // and painted in the frames to come, and the pages would be resident beside it.
    returnFreedMemory();
}

void View3D::letDrawingGo() {
    _drawn.reset(); // what it was drawn in goes
    Gl& g = gl();
    if (scene) letBillboardsGo(*scene);
    if (g.ok && g.makeCurrent()) g.deleteDeadTextures();
    g.dropTarget();
}

std::int64_t View3D::keptPictureBytes() {
    return Billboard::Cache::all().held;
}

std::size_t View3D::shaderVariants() {
    return gl().programs.size();
}

View3D::~View3D() {
    // What OpenGL holds of this view's scene (a stadium's textures) is freed once the scene is gone
    // too: at the end of this turn of the loop, or before the next view draws, whichever comes
    // first. So the screen that follows does not keep it, and the next stadium does not load beside it.
    if (!gl().ok) return;
    gl().sweepDue = true;
    if (auto* loop = Scheduler::current()) loop->post([] { freeUnused(); });
}

namespace {

/// What building one shader variant weighs against a picture's texels: a slice of a million
/// texels builds one, since four of them at once held a frame of the loading screen 140 ms.
constexpr std::int64_t PROGRAM_WEIGHT = 1 << 20;

/// Uploads what `object` and its children draw with while `budget` lasts (the first always goes
/// up): a picture weighs its texels, a mesh its vertices. False if the budget ran out first.
bool preloadMeshes(Gl& g, const Object3D& object, std::int64_t& budget, bool& any) {
    if (const auto* mesh = dynamic_cast<const Mesh*>(&object);
        mesh && !mesh->indices.empty() && mesh->material) {
        const auto* bitmap = dynamic_cast<const BitmapMaterial*>(mesh->material.get());
        if (bitmap && !bitmap->bitmap) bitmap = nullptr;
        const auto held = g.meshes.find(mesh);
        const bool meshHeld = held != g.meshes.end() && !held->second.owner.expired() &&
                              held->second.version == mesh->version();
        const auto texture = bitmap ? g.textures.find(bitmap->bitmap.get()) : g.textures.end();
        const bool pictureHeld =
            !bitmap || (texture != g.textures.end() && texture->second.owner.lock() == bitmap->bitmap);
        if (!meshHeld || !pictureHeld) {
            if (any && budget <= 0) return false;
            any = true;
            budget -= std::int64_t(mesh->vertices.size());
            g.upload(*mesh);
            if (bitmap) {
                budget -= std::int64_t(bitmap->bitmap->width()) * bitmap->bitmap->height();
                g.texture(bitmap->bitmap, bitmap->repeat, bitmap->smooth, bitmap->releaseAfterUpload,
                          bitmap->mipmaps);
            }
        }
    }
    if (const auto* container = dynamic_cast<const ObjectContainer3D*>(&object))
        for (const auto& child : container->children())
            if (!preloadMeshes(g, *child, budget, any)) return false;
    return true;
}

/// The variants of the shaders that `object` and its children draw with, as a pass would.
void wantedPrograms(Gl& g, const Object3D& object, const Tint& tint, bool opaque, std::set<int>& out) {
    if (const auto* mesh = dynamic_cast<const Mesh*>(&object)) {
        if (const auto d = meshDraw(g, *mesh, tint, opaque)) out.insert(d->features);
        return;
    }
    const auto* container = dynamic_cast<const ObjectContainer3D*>(&object);
    if (!container) return;
    const Tint inner = container->filters.empty() ? tint : tintOf(container->filters);
    for (const auto& sprite : container->sprites())
        out.insert(spriteFeatures(!sprite->color, opaque, inner.on));
    for (const auto& child : container->children())
        wantedPrograms(g, *child, inner, opaque, out);
}

/// The variant of a billboard of colour in a see-through pass: a highlight's veil, which joins the
/// scene only while a match plays.
constexpr int SEE_THROUGH_COLOUR = 0;

std::set<int> wantedPrograms(Gl& g, const Scene3D& scene) {
    std::set<int> wanted{SEE_THROUGH_COLOUR};
    for (const auto& child : scene.children())
        if (!dynamic_cast<const ObjectContainer3D*>(child.get()))
            wantedPrograms(g, *child, {}, false, wanted);
    for (const auto& pass : passesOf(scene))
        for (const auto* layer : pass.layers)
            wantedPrograms(g, *layer, {}, pass.opaque, wanted);
    return wanted;
}

/// Draws a clear billboard of colour as a see-through pass does. The first frame that drew a
/// highlight's veil stood still some 15 ms while the rasteriser built its code for it.
void warmSeeThroughColour(Gl& g) {
    const Program& p = g.program(SEE_THROUGH_COLOUR);
    glUniformMatrix4fv(p.mvp, 1, GL_FALSE, IDENTITY.data());
    glUniform4f(p.color, 0, 0, 0, 0);
    glUniform1f(p.cutout, 0.5f);
    static constexpr float QUAD[4][6] = {
        {-1, -1, 0.5f, 1, 0, 1}, {1, -1, 0.5f, 1, 1, 1}, {-1, 1, 0.5f, 1, 0, 0}, {1, 1, 0.5f, 1, 1, 0}};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindVertexArray(g.spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof QUAD, QUAD, GL_STREAM_DRAW);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDepthMask(GL_TRUE);
    glDeleteBuffers(1, &buffer);
}

/// Draws a pass of the view's scene (the first with the scene's loose objects) into a picture of
/// a few pixels. Billboards that paint their clips draw a stand-in: a picture painted at a few
/// pixels would be kept, and shown while the first frame's new pictures wait.
void warmUp(Gl& g, const View3D& view, const std::vector<Pass>& passes, std::size_t index) {
    constexpr int SIDE = 8;
    g.warming = true;
    g.target(SIDE, SIDE);
    glViewport(0, 0, SIDE, SIDE);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    view.renderer->clear();
    const Frame f =
        frameOf(*view.camera, view.viewport, SIDE / std::max(1.0, view.viewport.width), SIDE, SIDE);
    const Mat4 sceneWorld = view.scene->transform;
    if (index == 0) {
        glEnable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        for (const auto& child : view.scene->children())
            if (!dynamic_cast<const ObjectContainer3D*>(child.get()))
                drawMeshes(g, f, *child, sceneWorld, {}, false);
    }
    if (passes[index].opaque)
        glDisable(GL_BLEND);
    else
        glEnable(GL_BLEND);
    drawPass(g, f, passes[index], sceneWorld);
    if (index + 1 == passes.size()) warmSeeThroughColour(g);
    glDepthRange(0, 1);
    glFinish();
    g.warming = false;
}

} // namespace

bool View3D::preload(std::int64_t budget) {
    Gl& g = gl();
    if (!scene) return true;
    // Setting OpenGL up loads the rasteriser, then makes a context and links the shaders' check:
    // 30-40 ms each, and twice that under load, so a slice each.
    if (!g.tried && g.display == EGL_NO_DISPLAY) return !g.openDisplay();
    const bool starting = !g.tried;
    if (!g.start() || !g.makeCurrent()) return true;
    if (starting) return false;
    bool any = false;
    if (!preloadMeshes(g, *scene, budget, any)) return false;
    // Then the shaders' variants, which the first frame would otherwise build as it meets them.
    const auto wanted = wantedPrograms(g, *scene);
    bool built = false;
    for (; !any || budget > 0; budget -= PROGRAM_WEIGHT, any = true)
        if (!g.buildNextProgram(wanted)) {
            built = true;
            break;
        }
    if (!built || any) return false;
    // Every variant the scene draws with is linked.
    g.releaseCompiler();
    if (_warmedPasses == 0) g.releaseCodeGenerator();
    // Last, one pass of the scene a slice, drawn into a few pixels: the rasteriser builds its code
    // for each state and kind of picture as a drawing first meets it, and the first frame, meeting
    // them all, stood still for most of a second.
    const auto passes = passesOf(*scene);
    if (!camera || !camera->lens || !renderer || _warmedPasses >= passes.size()) return true;
    warmUp(g, *this, passes, _warmedPasses++);
    if (_warmedPasses < passes.size()) return false;
    // The first frames build what the warm-up did not foresee: given back before them, what they
    // run would be read again (about 20 ms more for the first frame at 1024 by 600).
    g.codeDue = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    return true;
}

bool View3D::render() {
    if (!draw()) return false;
    readPicture();
    return true;
}

bool View3D::draw() {
    Gl& g = gl();
    // Without a lens or a renderer there is nothing to draw with.
    if (!scene || !camera || !camera->lens || !renderer || !g.start() || !g.makeCurrent()) return false;
    const auto start = std::chrono::steady_clock::now();
    const int links = g.links;
    if (g.sweepDue) freeUnused();
    g.picturesPainted = 0;
    g.owed = _owed, g.owedNext = 0;
    const int w = std::max(1, int(std::lround(viewport.width * resolution)));
    const int h = std::max(1, int(std::lround(viewport.height * resolution)));
    g.target(w, h);
    glViewport(0, 0, w, h);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glClearColor(float((background >> 16) & 0xFF) / 255, float((background >> 8) & 0xFF) / 255,
                 float(background & 0xFF) / 255, 1);
    renderer->clear();
    const Frame f = frameOf(*camera, viewport, resolution, w, h);

    const Mat4 sceneWorld = scene->transform;
    auto passes = passesOf(*scene);
    // Slice 0 (the farthest) holds the scene's loose objects.
    glEnable(GL_DEPTH_TEST);
    glDepthRange(1 - 1 / double(passes.size() + 1), 1);
    for (const auto& child : scene->children())
        if (!dynamic_cast<const ObjectContainer3D*>(child.get()))
            drawMeshes(g, f, *child, sceneWorld, {}, false);
    static const bool profile = std::getenv("BRELLUM_GL_PROFILE");
    auto mark = [&](const std::string& what) {
        if (!profile) return;
        glFinish();
        static auto last = std::chrono::steady_clock::now();
        const auto now = std::chrono::steady_clock::now();
        std::fprintf(stderr, "%s %.2f | ", what.c_str(),
                     std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    };
    mark("start");
    glDisable(GL_BLEND);
    for (std::size_t k = passes.size(); k-- > 0;)
        if (passes[k].opaque) {
            drawPass(g, f, passes[k], sceneWorld);
            mark(std::to_string(int(passes[k].layers[0]->screenDepthOffset)));
        }
    glEnable(GL_BLEND);
    for (const auto& pass : passes)
        if (!pass.opaque) {
            drawPass(g, f, pass, sceneWorld);
            mark(std::to_string(int(pass.layers[0]->screenDepthOffset)));
        }
    glDepthRange(0, 1);

    // The rasteriser's threads start on the scene now, while the caller goes on until it reads it.
    glFlush();
    if (profile) std::fprintf(stderr, "pictures %d\n", g.picturesPainted);
    _owed = g.owedNext;
    Billboard::Cache::frameDrawn();
    g.sweep();
    // A variant no preload foresaw was linked: nothing else is likely to follow soon.
    if (g.links != links) g.releaseCompiler();
    g.releaseCodeGeneratorInTime();
    _drawn =
        Drawn{viewport, w, h,
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()};
    _lastPictures = g.picturesPainted;
    return true;
}

void View3D::readPicture() {
    if (!_drawn) return;
    const Drawn drawn = *std::exchange(_drawn, std::nullopt);
    const auto start = std::chrono::steady_clock::now();
    Gl& g = gl();
    if (!g.makeCurrent()) return;
    if (!_picture || _picture->width() != drawn.width || _picture->height() != drawn.height)
        _picture = std::make_shared<BitmapData>(drawn.width, drawn.height);
    auto* image = static_cast<QImage*>(_picture->native());
    glReadPixels(0, 0, drawn.width, drawn.height, GL_BGRA, GL_UNSIGNED_BYTE, image->bits());
    _pictureRect = drawn.viewport;
    invalidate();
    _lastMs = drawn.ms +
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace brellum::platform::scene3d
