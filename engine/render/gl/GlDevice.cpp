#include "engine/render/gl/GlDevice.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlyphAtlas.h"

namespace engine {
namespace {

GLuint Compile(GLenum type, const char* source, std::string* error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        *error = std::string("shader did not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment, std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        *error = std::string("shader program did not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

struct GpuMesh {
    // Expired: the mesh is gone and its address may be reused. A mesh is uploaded again when its
    // vertex or index count changes; one edited in place at the same sizes keeps its old buffers.
    std::weak_ptr<Mesh> source;
    size_t vertices = 0, indices = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
};

}  // namespace

struct GlDevice::Impl {
    GLuint mesh_program = 0, text_program = 0;
    GLint u_mvp = -1, u_normal = -1, u_color = -1, u_lit = -1, u_to_light = -1, u_light = -1, u_ambient = -1;
    GLint u_fog_color = -1, u_fog_range = -1;
    GLint t_mvp = -1, t_atlas = -1;
    GLuint text_vao = 0, text_vbo = 0, atlas_texture = 0;
    int atlas_uploaded = -1;
    GlyphAtlas atlas;
    std::map<const Mesh*, GpuMesh> meshes;
    CameraPass pass;
    Matrix4x4 view_projection;
    int width = 0, height = 0;

    GpuMesh& Upload(const std::shared_ptr<Mesh>& mesh) {
        GpuMesh& gpu = meshes[mesh.get()];
        if (!gpu.source.expired() && gpu.vertices == mesh->vertices.size() &&
            gpu.indices == mesh->triangles.size())
            return gpu;
        if (!gpu.vao) {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(1, &gpu.vbo);
            glGenBuffers(1, &gpu.ebo);
        }
        std::vector<float> data;
        data.reserve(mesh->vertices.size() * 6);
        const bool has_normals = mesh->normals.size() == mesh->vertices.size();
        for (size_t i = 0; i < mesh->vertices.size(); ++i) {
            const Vector3& p = mesh->vertices[i];
            Vector3 n = has_normals ? mesh->normals[i] : Vector3(0, 0, 0);
            data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->triangles.size() * sizeof(uint32_t)),
                     mesh->triangles.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<void*>(3 * sizeof(float)));
        glBindVertexArray(0);
        gpu.source = mesh;
        gpu.vertices = mesh->vertices.size();
        gpu.indices = mesh->triangles.size();
        return gpu;
    }
};

GlDevice::GlDevice() : impl_(std::make_unique<Impl>()) {}

GlDevice::~GlDevice() {
    for (auto& [key, gpu] : impl_->meshes) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ebo);
    }
    if (impl_->text_vao) glDeleteVertexArrays(1, &impl_->text_vao);
    if (impl_->text_vbo) glDeleteBuffers(1, &impl_->text_vbo);
    if (impl_->atlas_texture) glDeleteTextures(1, &impl_->atlas_texture);
    if (impl_->mesh_program) glDeleteProgram(impl_->mesh_program);
    if (impl_->text_program) glDeleteProgram(impl_->text_program);
}

bool GlDevice::Init(std::string* error) {
    Impl& d = *impl_;
    d.mesh_program = Link(gl::kMeshVertex, gl::kMeshFragment, error);
    if (!d.mesh_program) return false;
    d.text_program = Link(gl::kTextVertex, gl::kTextFragment, error);
    if (!d.text_program) return false;
    d.u_mvp = glGetUniformLocation(d.mesh_program, "u_mvp");
    d.u_normal = glGetUniformLocation(d.mesh_program, "u_normal_matrix");
    d.u_color = glGetUniformLocation(d.mesh_program, "u_color");
    d.u_lit = glGetUniformLocation(d.mesh_program, "u_lit");
    d.u_to_light = glGetUniformLocation(d.mesh_program, "u_to_light");
    d.u_light = glGetUniformLocation(d.mesh_program, "u_light");
    d.u_ambient = glGetUniformLocation(d.mesh_program, "u_ambient");
    d.u_fog_color = glGetUniformLocation(d.mesh_program, "u_fog_color");
    d.u_fog_range = glGetUniformLocation(d.mesh_program, "u_fog_range");
    d.t_mvp = glGetUniformLocation(d.text_program, "u_mvp");
    d.t_atlas = glGetUniformLocation(d.text_program, "u_atlas");

    glGenVertexArrays(1, &d.text_vao);
    glGenBuffers(1, &d.text_vbo);
    glBindVertexArray(d.text_vao);
    glBindBuffer(GL_ARRAY_BUFFER, d.text_vbo);
    const GLsizei stride = sizeof(TextVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TextVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TextVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TextVertex, r)));
    glBindVertexArray(0);

    glGenTextures(1, &d.atlas_texture);
    glBindTexture(GL_TEXTURE_2D, d.atlas_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, d.atlas.size(), d.atlas.size(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
    if (glGetError() != GL_NO_ERROR) {
        *error = "the context refused the text atlas";
        return false;
    }
    return true;
}

void GlDevice::BeginFrame(int width, int height) {
    impl_->width = width;
    impl_->height = height;
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    // Whatever no camera covers stays black rather than last frame's leftovers.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlDevice::BeginCamera(const CameraPass& pass) {
    impl_->pass = pass;
    impl_->view_projection = pass.projection * pass.view;
    GLbitfield bits = 0;
    switch (pass.clearFlags) {
        case CameraClearFlags::Skybox:  // no sky box yet: the background colour stands in for it
        case CameraClearFlags::SolidColor:
            glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
            bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::Depth:
            bits = GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    glDepthMask(GL_TRUE);
    if (bits) glClear(bits);
}

void GlDevice::Draw(const MeshDraw& draw) {
    Impl& d = *impl_;
    GpuMesh& gpu = d.Upload(draw.mesh);
    const bool transparent = draw.shader == ShaderKind::Transparent;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Winding flips with the view's z flip and with negative scales; low-poly shapes are cheap
    // enough to draw both faces.
    glDisable(GL_CULL_FACE);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glUseProgram(d.mesh_program);
    Matrix4x4 mvp = d.view_projection * draw.model;
    Matrix4x4 normal = draw.model.inverse().transpose();
    glUniformMatrix4fv(d.u_mvp, 1, GL_FALSE, mvp.data());
    glUniformMatrix4fv(d.u_normal, 1, GL_FALSE, normal.data());
    glUniform4f(d.u_color, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
    // Transparent materials are lit too; only unlit ones show their flat colour.
    glUniform1i(d.u_lit, draw.shader == ShaderKind::Unlit ? 0 : 1);
    const Lighting& l = d.pass.lighting;
    glUniform3f(d.u_to_light, l.toLight.x, l.toLight.y, l.toLight.z);
    glUniform3f(d.u_light, l.light.r, l.light.g, l.light.b);
    glUniform3f(d.u_ambient, l.ambient.r, l.ambient.g, l.ambient.b);
    const Fog& fog = d.pass.fog;
    glUniform3f(d.u_fog_color, fog.color.r, fog.color.g, fog.color.b);
    glUniform2f(d.u_fog_range, fog.start, fog.enabled ? fog.end : fog.start);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(gpu.indices), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void GlDevice::DrawText(const TextDraw& draw) {
    Impl& d = *impl_;
    const TextMesh& text = *draw.text;
    std::shared_ptr<Font> font = Font::Load(text.font);
    if (!font) font = Font::Default();
    if (!font) return;
    TextStyle style{text.characterSize, text.lineSpacing, text.anchor, text.alignment, text.color};
    std::vector<TextVertex> vertices = LayOutText(d.atlas, *font, text.text(), style);
    if (vertices.empty()) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, d.atlas_texture);
    if (d.atlas_uploaded != d.atlas.version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, d.atlas.size(), d.atlas.size(), GL_RED, GL_UNSIGNED_BYTE,
                        d.atlas.pixels().data());
        d.atlas_uploaded = d.atlas.version();
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(d.text_program);
    Matrix4x4 mvp = d.view_projection * draw.model;
    glUniformMatrix4fv(d.t_mvp, 1, GL_FALSE, mvp.data());
    glUniform1i(d.t_atlas, 0);
    glBindVertexArray(d.text_vao);
    glBindBuffer(GL_ARRAY_BUFFER, d.text_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(TextVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

void GlDevice::EndFrame() {
    // Meshes that are gone give their buffers back.
    for (auto it = impl_->meshes.begin(); it != impl_->meshes.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            it = impl_->meshes.erase(it);
        } else {
            ++it;
        }
    }
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) Log::Warning("OpenGL reported error " + std::to_string(error) + " this frame");
}

Image GlDevice::ReadPixels() const {
    Image image;
    image.width = impl_->width;
    image.height = impl_->height;
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
    FlipRows(image);
    return image;
}

}  // namespace engine
