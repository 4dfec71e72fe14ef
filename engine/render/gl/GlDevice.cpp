#include "engine/render/gl/GlDevice.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FrameStats.h"
#include "engine/render/MeshShell.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SunShadow.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureRecipes.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlyphAtlas.h"

namespace engine {
namespace {

uint64_t g_draw_calls = 0;

// Returns 0 and fills `error` on failure, with the shader already deleted, so the caller has
// nothing to release.
GLuint Compile(GLenum type, const char* source, std::string* error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to 1023 characters; the text stays terminated.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        *error = std::string("shader did not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Returns 0 on failure, with both shaders and the program released; otherwise the caller owns the
// program.
GLuint Link(const char* vertex, const char* fragment, std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        // The vertex shader did compile and would leak here.
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go with the program, so from here on the
    // program is all there is to delete.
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
    size_t vertices = 0, indices = 0;  // the mesh's counts when it was uploaded
    size_t drawn_indices = 0;          // what is drawn of them: triangles that cover something
    bool closed = false;               // a closed, outward shell: its back faces may be culled
    GLuint vao = 0, vbo = 0, ebo = 0;
};

// What one instance of a mesh draw gives the shader (kMeshVertex's per-instance attributes).
struct MeshInstance {
    float model[16];
    float normal[9];
    float color[4];
    float uv[4];
    float lightmap_uv[4];  // scale xy, offset zw
};

// A mesh draw waiting to go out with others of its mesh, texture and lighting.
struct PendingDraw {
    const GpuMesh* gpu;
    GLuint texture;
    GLuint lightmap;  // 0: lit by the scene's light
    bool lit;
    // Opaque and a closed shell: drawn without its back faces, which its front faces hide.
    bool cull;
    bool mirrored;  // a negative scale: the model turns the winding round
    float depth;    // along the view, for drawing near to far
    MeshInstance instance;
};

// The mesh shader's variants: what a draw samples and how it is lit, fixed when the program is
// built rather than tested per pixel.
constexpr int kTextured = 1, kLit = 2, kLightmapped = 4, kShadowed = 8, kMeshVariants = 16;

// The variant a draw needs: only a lit draw reads a lightmap, and only one lit by the sun (not a
// lightmap) takes the shadow map.
int MeshVariant(bool textured, bool lit, bool lightmapped, bool shadowed) {
    int variant = textured ? kTextured : 0;
    if (!lit) return variant;
    variant |= kLit;
    return variant | (lightmapped ? kLightmapped : (shadowed ? kShadowed : 0));
}

std::string MeshFragmentSource(int variant) {
    auto flag = [&](const char* name, int bit) {
        return std::string("#define ") + name + ((variant & bit) ? " 1\n" : " 0\n");
    };
    return "#version 330 core\n" + flag("RR_TEXTURED", kTextured) + flag("RR_LIT", kLit) +
           flag("RR_LIGHTMAPPED", kLightmapped) + flag("RR_SHADOWED", kShadowed) + gl::kMeshFragmentBody;
}

struct MeshProgram {
    GLuint id = 0;
    bool failed = false;  // did not link: its draws are left out (the reason is logged once)
    GLint view_projection = -1, light_vp = -1, to_light = -1, light = -1, ambient = -1;
    GLint fog_color = -1, fog_range = -1, shadow_texel = -1;
    uint64_t stamp = 0;  // the Send whose uniforms it holds
};

struct GpuTexture {
    std::weak_ptr<Texture> source;
    // Texture versions start at 0, so -1 stands for "not uploaded yet".
    int version = -1;
    GLuint id = 0;
};

// The offscreen target a filtered camera draws into.
struct Target {
    // An fbo of 0 means the target has not been created; width and height are those last
    // allocated.
    GLuint fbo = 0, colour = 0, depth = 0;
    int width = 0, height = 0;
};

// The sun's shadow map covers the square around the point this far out along the view, where a
// side-on camera finds its car.
constexpr float kShadowFocusDistance = 14;

// The text's drop shadow: its offset in ems and its opacity.
constexpr float kTextShadowEms = 0.06f;
constexpr float kTextShadowAlpha = 0.55f;

// Init takes the attribute offsets from x, u and r, so position, coordinates and colour must each
// stay together and in order.
struct ParticleVertex {
    float x, y, z, u, v, r, g, b, a;
};

void UploadPixels(GLuint id, const Pixels& pixels) {
    // Pixels run top to bottom, GL's rows bottom to top: flipped, a picture's top is at v = 1,
    // where the meshes' coordinates put the top of a quad.
    const size_t row = static_cast<size_t>(pixels.width) * 4;
    std::vector<uint8_t> flipped(pixels.rgba.size());
    // With three rows, output row 0 takes source row 2, row 1 stays and row 2 takes row 0.
    for (int y = 0; y < pixels.height; ++y)
        std::copy_n(pixels.rgba.begin() + static_cast<std::ptrdiff_t>(row * (pixels.height - 1 - y)), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * y));
    // Leaves this texture bound on the active unit, so callers must bind what they want to draw
    // with afterwards.
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    // Needed after every upload: glTexImage2D replaces only the largest level, and the minifying
    // filter below samples the smaller ones.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating lets coordinates beyond 0..1 tile the picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace

struct GlDevice::Impl {
    GLuint text_program = 0, sky_program = 0, particle_program = 0, filter_program = 0;
    // The mesh program in each of its variants (MeshVariant), linked on first use.
    MeshProgram mesh_programs[kMeshVariants];
    uint64_t send_stamp = 0;
    uint64_t frame_first_call = 0;  // the draw-call count when the frame began  // one per Send: a program
                                    // bound again in it keeps its uniforms
    // The sun's shadow map (graphics quality permitting): drawn once per camera, from the lit
    // opaque draws of its first batch, before they are shaded.
    GLuint shadow_program = 0, shadow_fbo = 0, shadow_map = 0;
    GLint sh_light_vp = -1;
    SunShadowFrame shadow_frame;
    Matrix4x4 light_vp;
    bool shadow_done = false, shadowed = false;
    bool shadow_map_made = false;
    GLuint instance_vbo = 0;
    // Opaque draws wait for the camera's next non-opaque draw and go out sorted by state;
    // transparent ones go out in their order, neighbours of one mesh and texture together.
    std::vector<PendingDraw> opaque, transparent;
    std::vector<MeshInstance> instances;
    std::vector<std::pair<size_t, size_t>> runs;
    // A sky owed to the camera: drawn after its opaque draws, only where none of them is.
    bool sky_pending = false;
    GLint t_mvp = -1, t_atlas = -1, t_offset = -1, t_shadow = -1;
    GLint s_inverse = -1, s_zenith = -1, s_horizon = -1, s_ground = -1, s_to_light = -1, s_light = -1;
    GLint p_vp = -1, p_texture = -1, p_tint = -1, p_fog_color = -1, p_fog_range = -1;
    GLint f_scene = -1, f_matrix = -1, f_offset = -1, f_vignette = -1;
    GLuint text_vao = 0, text_vbo = 0, atlas_texture = 0, white_texture = 0;
    GLuint particle_vao = 0, particle_vbo = 0, screen_vao = 0;
    int atlas_uploaded = -1;
    GlyphAtlas atlas;
    std::map<const Mesh*, GpuMesh> meshes;
    std::map<const Texture*, GpuTexture> textures;
    std::unordered_map<std::string, std::weak_ptr<Texture>> by_name;
    std::unordered_map<std::string, std::shared_ptr<Font>> fonts;
    Target target;
    // True from the start of a filtered camera until its picture has been put on the screen.
    bool filtering = false;
    // A copy made by BeginCamera; the draws and ResolveFilter read it until the next camera
    // replaces it.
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
        // A triangle with two corners in one place covers no pixel: a sphere's poles are full of
        // them. Left out, with the corners nothing else uses, the rasteriser does not shade them.
        std::vector<uint32_t> indices = CoveringTriangles(*mesh);
        std::vector<uint32_t> new_index(mesh->vertices.size(), ~0u);
        std::vector<uint32_t> kept;  // the mesh's vertex behind each uploaded one
        kept.reserve(mesh->vertices.size());
        for (uint32_t& i : indices) {
            if (new_index[i] == ~0u) {
                new_index[i] = static_cast<uint32_t>(kept.size());
                kept.push_back(i);
            }
            i = new_index[i];
        }
        std::vector<float> data;
        data.reserve(kept.size() * 8);
        const bool has_normals = mesh->normals.size() == mesh->vertices.size();
        const bool has_uv = mesh->uv.size() == mesh->vertices.size();
        for (uint32_t i : kept) {
            const Vector3& p = mesh->vertices[i];
            Vector3 n = has_normals ? mesh->normals[i] : Vector3(0, 0, 0);
            Vector2 t = has_uv ? mesh->uv[i] : Vector2(0, 0);
            data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
        }
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        // The per-instance attributes all read the one instance buffer, refilled per draw call.
        glBindBuffer(GL_ARRAY_BUFFER, instance_vbo);
        auto per_instance = [](GLuint location, GLint size, size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  reinterpret_cast<void*>(offset));
            glVertexAttribDivisor(location, 1);
        };
        for (GLuint c = 0; c < 4; ++c)
            per_instance(3 + c, 4, offsetof(MeshInstance, model) + c * 4 * sizeof(float));
        for (GLuint c = 0; c < 3; ++c)
            per_instance(7 + c, 3, offsetof(MeshInstance, normal) + c * 3 * sizeof(float));
        per_instance(10, 4, offsetof(MeshInstance, color));
        per_instance(11, 4, offsetof(MeshInstance, uv));
        per_instance(12, 4, offsetof(MeshInstance, lightmap_uv));
        glBindVertexArray(0);
        gpu.source = mesh;
        gpu.vertices = mesh->vertices.size();
        gpu.indices = mesh->triangles.size();
        gpu.drawn_indices = indices.size();
        gpu.closed = IsClosedOutwardShell(*mesh);
        return gpu;
    }

    // Sends waiting draws: runs of one mesh, texture and lighting as one instanced call each.
    void Send(std::vector<PendingDraw>& draws, bool transparent) {
        if (draws.empty()) return;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Both faces, but for the runs of closed shells below (open meshes are seen from either side).
        glDisable(GL_CULL_FACE);
        if (transparent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        if (!transparent && !shadow_done) {
            shadow_done = true;
            shadowed = DrawShadowMap(draws);
        }
        ++send_stamp;
        glActiveTexture(GL_TEXTURE0);
        auto same = [](const PendingDraw& a, const PendingDraw& b) {
            return a.gpu == b.gpu && a.texture == b.texture && a.lit == b.lit && a.lightmap == b.lightmap &&
                   a.cull == b.cull && a.mirrored == b.mirrored;
        };
        // Runs of one mesh, texture and lighting. Opaque ones are gathered from the whole camera
        // and go out near to far, each run by its nearest instance, so the depth test spares the
        // shading of what is hidden; transparent ones keep their far-to-near order.
        if (!transparent)
            std::stable_sort(draws.begin(), draws.end(), [](const PendingDraw& a, const PendingDraw& b) {
                if (a.lit != b.lit) return a.lit < b.lit;
                if (a.texture != b.texture) return a.texture < b.texture;
                if (a.lightmap != b.lightmap) return a.lightmap < b.lightmap;
                if (a.gpu->vao != b.gpu->vao) return a.gpu->vao < b.gpu->vao;
                if (a.cull != b.cull) return a.cull < b.cull;
                if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
                return a.depth < b.depth;
            });
        runs.clear();
        for (size_t begin = 0; begin < draws.size();) {
            size_t end = begin + 1;
            while (end < draws.size() && same(draws[begin], draws[end])) ++end;
            runs.emplace_back(begin, end);
            begin = end;
        }
        if (!transparent)
            std::stable_sort(runs.begin(), runs.end(), [&](const auto& a, const auto& b) {
                return draws[a.first].depth < draws[b.first].depth;
            });
        GLuint texture = 0;
        GLuint lightmap = ~0u;
        int culling = -1;  // 0 both faces, 1 back faces culled, 2 the same for a mirrored model
        for (const auto& [begin, end] : runs) {
            const PendingDraw& first = draws[begin];
            const int wanted_culling = first.cull ? (first.mirrored ? 2 : 1) : 0;
            if (culling != wanted_culling) {
                culling = wanted_culling;
                if (culling == 0) {
                    glDisable(GL_CULL_FACE);
                } else {
                    // Our faces are clockwise seen from the front, and stay so on screen (the
                    // view's z flip and the projection's cancel out); a mirrored model turns them.
                    glEnable(GL_CULL_FACE);
                    glCullFace(GL_BACK);
                    glFrontFace(culling == 1 ? GL_CW : GL_CCW);
                }
            }
            const int variant =
                MeshVariant(first.texture != white_texture, first.lit, first.lightmap != 0, shadowed);
            if (!UseMeshProgram(variant)) continue;
            if (texture != first.texture) glBindTexture(GL_TEXTURE_2D, texture = first.texture);
            if (lightmap != first.lightmap) {
                lightmap = first.lightmap;
                glActiveTexture(GL_TEXTURE2);
                glBindTexture(GL_TEXTURE_2D, lightmap != 0 ? lightmap : white_texture);
                glActiveTexture(GL_TEXTURE0);
            }
            instances.clear();
            for (size_t i = begin; i < end; ++i) instances.push_back(draws[i].instance);
            glBindBuffer(GL_ARRAY_BUFFER, instance_vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                         instances.data(), GL_STREAM_DRAW);
            glBindVertexArray(first.gpu->vao);
            ++g_draw_calls;
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(first.gpu->drawn_indices),
                                    GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - begin));
        }
        glBindVertexArray(0);
        glDisable(GL_CULL_FACE);
        draws.clear();
    }

    // Links one variant of the mesh program and sets what never changes in it (its samplers'
    // texture units); false with the reason when it does not link.
    bool LinkMeshProgram(int variant, std::string* error) {
        MeshProgram& p = mesh_programs[variant];
        if (p.id) return true;
        const std::string fragment = MeshFragmentSource(variant);
        p.id = Link(gl::kMeshVertex, fragment.c_str(), error);
        if (!p.id) {
            p.failed = true;
            return false;
        }
        p.view_projection = glGetUniformLocation(p.id, "u_view_projection");
        p.light_vp = glGetUniformLocation(p.id, "u_light_vp");
        p.to_light = glGetUniformLocation(p.id, "u_to_light");
        p.light = glGetUniformLocation(p.id, "u_light");
        p.ambient = glGetUniformLocation(p.id, "u_ambient");
        p.fog_color = glGetUniformLocation(p.id, "u_fog_color");
        p.fog_range = glGetUniformLocation(p.id, "u_fog_range");
        p.shadow_texel = glGetUniformLocation(p.id, "u_shadow_texel");
        glUseProgram(p.id);
        glUniform1i(glGetUniformLocation(p.id, "u_texture"), 0);
        glUniform1i(glGetUniformLocation(p.id, "u_shadow_map"), 1);
        glUniform1i(glGetUniformLocation(p.id, "u_lightmap"), 2);
        return true;
    }

    // Binds a variant with this Send's pass uniforms (set once per Send and program); null when
    // the variant cannot be built.
    const MeshProgram* UseMeshProgram(int variant) {
        MeshProgram& p = mesh_programs[variant];
        if (p.failed) return nullptr;
        if (!p.id) {
            std::string error;
            if (!LinkMeshProgram(variant, &error)) {
                Log::Warning("A mesh shader variant is left out: " + error);
                return nullptr;
            }
        }
        glUseProgram(p.id);
        if (p.stamp == send_stamp) return &p;
        p.stamp = send_stamp;
        glUniformMatrix4fv(p.view_projection, 1, GL_FALSE, view_projection.data());
        glUniformMatrix4fv(p.light_vp, 1, GL_FALSE, light_vp.data());
        glUniform1f(p.shadow_texel, 1.0f / static_cast<float>(shadow_frame.mapSize));
        const Lighting& l = pass.lighting;
        glUniform3f(p.to_light, l.toLight.x, l.toLight.y, l.toLight.z);
        glUniform3f(p.light, l.light.r, l.light.g, l.light.b);
        glUniform3f(p.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
        glUniform3f(p.fog_color, pass.fog.color.r, pass.fog.color.g, pass.fog.color.b);
        glUniform2f(p.fog_range, pass.fog.start, pass.fog.enabled ? pass.fog.end : pass.fog.start);
        return &p;
    }

    // The depth of every lit opaque draw along the sun into the shadow map; false when this pass
    // takes no shadows (the quality's switch, the interface, no sun).
    bool DrawShadowMap(const std::vector<PendingDraw>& draws) {
        const Lighting& l = pass.lighting;
        if (!RenderQuality::Current().sunShadows || pass.flat || l.light.r + l.light.g + l.light.b <= 0)
            return false;
        // Made on the first pass that takes shadows: the map is 16 MB a quality without them
        // never needs.
        if (!shadow_map_made) {
            shadow_map_made = true;
            GLint drawing_into = 0;  // the camera's target: making the map binds the screen
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawing_into);
            CreateShadowMap();
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing_into));
        }
        if (!shadow_fbo) return false;
        light_vp = SunShadowMatrix(l.toLight, ViewFocus(view_projection, kShadowFocusDistance), shadow_frame);
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
        glViewport(0, 0, shadow_frame.mapSize, shadow_frame.mapSize);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        glUseProgram(shadow_program);
        glUniformMatrix4fv(sh_light_vp, 1, GL_FALSE, light_vp.data());
        std::vector<const PendingDraw*> casters;
        casters.reserve(draws.size());
        for (const PendingDraw& d : draws)
            if (d.lit) casters.push_back(&d);
        std::stable_sort(casters.begin(), casters.end(), [](const PendingDraw* a, const PendingDraw* b) {
            return a->gpu->vao < b->gpu->vao;
        });
        for (size_t begin = 0; begin < casters.size();) {
            size_t end = begin + 1;
            while (end < casters.size() && casters[end]->gpu == casters[begin]->gpu) ++end;
            instances.clear();
            for (size_t i = begin; i < end; ++i) instances.push_back(casters[i]->instance);
            glBindBuffer(GL_ARRAY_BUFFER, instance_vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                         instances.data(), GL_STREAM_DRAW);
            glBindVertexArray(casters[begin]->gpu->vao);
            ++g_draw_calls;
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(casters[begin]->gpu->drawn_indices),
                                    GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - begin));
            begin = end;
        }
        glBindVertexArray(0);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glViewport(0, 0, width, height);
        return true;
    }

    // The shadow map's depth texture, compared in the lookup (the hardware filters the answer);
    // outside it everything is lit. Bound to texture unit 1 for the whole life of the device.
    void CreateShadowMap() {
        glGenTextures(1, &shadow_map);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow_map);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadow_frame.mapSize, shadow_frame.mapSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float border[4] = {1, 1, 1, 1};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glActiveTexture(GL_TEXTURE0);
        glGenFramebuffers(1, &shadow_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_map, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("The sun's shadow map is incomplete on this context: no sun shadows");
            glDeleteFramebuffers(1, &shadow_fbo);
            shadow_fbo = 0;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void FlushMeshes() {
        SendOpaque();
        Send(transparent, true);
    }

    void SendOpaque() {
        Send(opaque, false);
        if (!sky_pending) return;
        sky_pending = false;
        DrawSky();
    }

    // The font of a label by name (the default one when it has none that loads), looked up once:
    // loading asks the file system, and every label asks on every frame.
    std::shared_ptr<Font> FontFor(const std::string& name) {
        auto it = fonts.find(name);
        if (it != fonts.end()) return it->second;
        std::shared_ptr<Font> font = Font::Load(name);
        if (!font) font = Font::Default();
        fonts.emplace(name, font);
        return font;
    }

    // The GL texture of a name; white (so the colour alone shows) when there is none.
    GLuint TextureFor(const std::string& name) {
        if (name.empty()) return white_texture;
        // Looked up once per name: finding a texture asks the file system first.
        // Held weakly: a texture its cache let go is looked up again.
        std::shared_ptr<Texture> texture = by_name[name].lock();
        if (!texture) {
            texture = Texture::Find(name);
            by_name[name] = texture;
        }
        if (!texture || texture->pixels.empty()) return white_texture;
        GpuTexture& gpu = textures[texture.get()];
        if (gpu.source.expired() || gpu.version != texture->version) {
            if (!gpu.id) glGenTextures(1, &gpu.id);
            UploadPixels(gpu.id, texture->pixels);
            gpu.source = texture;
            gpu.version = texture->version;
        }
        return gpu.id;
    }

    void EnsureTarget() {
        // Storage is allocated again only when the frame size changes, not for every filtered
        // camera.
        if (target.fbo && target.width == width && target.height == height) return;
        if (!target.fbo) {
            glGenFramebuffers(1, &target.fbo);
            glGenTextures(1, &target.colour);
            glGenRenderbuffers(1, &target.depth);
        }
        glBindTexture(GL_TEXTURE_2D, target.colour);
        // Null reserves the storage without filling it; BeginCamera copies the screen into it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The target is as large as the screen, so each pixel reads its own texel. The default
        // filter would also want mipmaps, which this texture lacks.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
        // Only a warning: the size is still recorded below, so the message does not come back
        // until the size changes.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Warning("The offscreen target for the colour filter is incomplete");
        // Leaves the screen bound; BeginCamera binds the target itself when it is ready.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        target.width = width;
        target.height = height;
    }

    void DrawSky() {
        // Deeper overhead, pale and hazy at the horizon; fog, when on, is the horizon.
        const Color& bg = pass.background;
        const Color haze(0.94f, 0.9f, 0.84f, 1);
        Color horizon = pass.fog.enabled ? pass.fog.color : Color::Lerp(bg, haze, 0.6f);
        Color zenith = Color(bg.r * 0.8f, bg.g * 0.85f, bg.b * 0.95f, 1);
        Color ground = Color::Lerp(horizon, Color(0.35f, 0.33f, 0.3f, 1), 0.35f);
        // At the far plane, behind everything: it fills what the opaque draws left clear.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glUseProgram(sky_program);
        Matrix4x4 inverse = view_projection.inverse();
        glUniformMatrix4fv(s_inverse, 1, GL_FALSE, inverse.data());
        glUniform3f(s_zenith, zenith.r, zenith.g, zenith.b);
        glUniform3f(s_horizon, horizon.r, horizon.g, horizon.b);
        glUniform3f(s_ground, ground.r, ground.g, ground.b);
        const Lighting& l = pass.lighting;
        glUniform3f(s_to_light, l.toLight.x, l.toLight.y, l.toLight.z);
        glUniform3f(s_light, l.light.r, l.light.g, l.light.b);
        glBindVertexArray(screen_vao);
        ++g_draw_calls;
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
    }

    void ResolveFilter() {
        FlushMeshes();
        if (!filtering) return;
        filtering = false;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glUseProgram(filter_program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, target.colour);
        glUniform1i(f_scene, 0);
        // The filter's matrix is written row by row.
        glUniformMatrix3fv(f_matrix, 1, GL_TRUE, pass.filter.matrix.data());
        glUniform3f(f_offset, pass.filter.offset[0], pass.filter.offset[1], pass.filter.offset[2]);
        glUniform1f(f_vignette, pass.filter.vignette);
        glBindVertexArray(screen_vao);
        ++g_draw_calls;
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        // The screen's depth is not this camera's: the cameras after it clear their depth (the
        // formats of the two depth buffers need not match, so it is not copied).
    }
};

// Makes no GL calls, so a device can be built before there is a context; Init creates the GL
// objects.
GlDevice::GlDevice() : impl_(std::make_unique<Impl>()) {}

GlDevice::~GlDevice() {
    Impl& d = *impl_;
    for (auto& [key, gpu] : d.meshes) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ebo);
    }
    for (auto& [key, gpu] : d.textures) glDeleteTextures(1, &gpu.id);
    if (d.target.fbo) {
        glDeleteFramebuffers(1, &d.target.fbo);
        glDeleteTextures(1, &d.target.colour);
        glDeleteRenderbuffers(1, &d.target.depth);
    }
    for (GLuint vao : {d.text_vao, d.particle_vao, d.screen_vao})
        if (vao) glDeleteVertexArrays(1, &vao);
    for (GLuint vbo : {d.text_vbo, d.particle_vbo, d.instance_vbo})
        if (vbo) glDeleteBuffers(1, &vbo);
    for (GLuint texture : {d.atlas_texture, d.white_texture})
        if (texture) glDeleteTextures(1, &texture);
    if (d.shadow_fbo) glDeleteFramebuffers(1, &d.shadow_fbo);
    if (d.shadow_map) glDeleteTextures(1, &d.shadow_map);
    for (const MeshProgram& p : d.mesh_programs)
        if (p.id) glDeleteProgram(p.id);
    for (GLuint program :
         {d.text_program, d.sky_program, d.particle_program, d.filter_program, d.shadow_program})
        if (program) glDeleteProgram(program);
}

bool GlDevice::Init(std::string* error) {
    Impl& d = *impl_;
    // The plainest and the richest variant, so a context that cannot run them says so here.
    for (int variant : {MeshVariant(false, false, false, false), MeshVariant(true, true, false, true)})
        if (!d.LinkMeshProgram(variant, error)) return false;
    d.text_program = Link(gl::kTextVertex, gl::kTextFragment, error);
    if (!d.text_program) return false;
    d.sky_program = Link(gl::kScreenVertex, gl::kSkyFragment, error);
    if (!d.sky_program) return false;
    d.particle_program = Link(gl::kParticleVertex, gl::kParticleFragment, error);
    if (!d.particle_program) return false;
    d.filter_program = Link(gl::kScreenVertex, gl::kFilterFragment, error);
    if (!d.filter_program) return false;
    d.shadow_program = Link(gl::kShadowVertex, gl::kShadowFragment, error);
    if (!d.shadow_program) return false;
    d.sh_light_vp = glGetUniformLocation(d.shadow_program, "u_light_vp");
    glGenBuffers(1, &d.instance_vbo);
    d.t_mvp = glGetUniformLocation(d.text_program, "u_mvp");
    d.t_atlas = glGetUniformLocation(d.text_program, "u_atlas");
    d.t_offset = glGetUniformLocation(d.text_program, "u_offset");
    d.t_shadow = glGetUniformLocation(d.text_program, "u_shadow");
    d.s_inverse = glGetUniformLocation(d.sky_program, "u_inverse_view_projection");
    d.s_zenith = glGetUniformLocation(d.sky_program, "u_zenith");
    d.s_horizon = glGetUniformLocation(d.sky_program, "u_horizon");
    d.s_ground = glGetUniformLocation(d.sky_program, "u_ground");
    d.s_to_light = glGetUniformLocation(d.sky_program, "u_to_light");
    d.s_light = glGetUniformLocation(d.sky_program, "u_light");
    d.p_vp = glGetUniformLocation(d.particle_program, "u_view_projection");
    d.p_texture = glGetUniformLocation(d.particle_program, "u_texture");
    d.p_tint = glGetUniformLocation(d.particle_program, "u_tint");
    d.p_fog_color = glGetUniformLocation(d.particle_program, "u_fog_color");
    d.p_fog_range = glGetUniformLocation(d.particle_program, "u_fog_range");
    d.f_scene = glGetUniformLocation(d.filter_program, "u_scene");
    d.f_matrix = glGetUniformLocation(d.filter_program, "u_matrix");
    d.f_offset = glGetUniformLocation(d.filter_program, "u_offset");
    d.f_vignette = glGetUniformLocation(d.filter_program, "u_vignette");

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

    glGenVertexArrays(1, &d.particle_vao);
    glGenBuffers(1, &d.particle_vbo);
    glBindVertexArray(d.particle_vao);
    glBindBuffer(GL_ARRAY_BUFFER, d.particle_vbo);
    const GLsizei pstride = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, pstride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, pstride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, pstride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, r)));
    // The full-screen passes make their triangle from the vertex index alone.
    glGenVertexArrays(1, &d.screen_vao);
    glBindVertexArray(0);

    glGenTextures(1, &d.white_texture);
    UploadPixels(d.white_texture, recipes::Solid(2, Color(1, 1, 1, 1)));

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
    impl_->frame_first_call = g_draw_calls;
    impl_->width = width;
    impl_->height = height;
    impl_->filtering = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    // Whatever no camera covers stays black rather than last frame's leftovers.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlDevice::BeginCamera(const CameraPass& pass) {
    Impl& d = *impl_;
    d.ResolveFilter();  // a camera that never ended still gets its filter
    d.pass = pass;
    d.view_projection = pass.projection * pass.view;
    d.shadow_done = false;
    d.shadowed = false;
    if (pass.filtered && d.width > 0 && d.height > 0) {
        d.EnsureTarget();
        // Start from what is on screen, so a camera that keeps the picture filters it too.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.target.fbo);
        glBlitFramebuffer(0, 0, d.width, d.height, 0, 0, d.width, d.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, d.target.fbo);
        glClear(GL_DEPTH_BUFFER_BIT);
        d.filtering = true;
    }
    glDepthMask(GL_TRUE);
    switch (pass.clearFlags) {
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            d.sky_pending = true;
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
}

void GlDevice::Draw(const MeshDraw& draw) {
    Impl& d = *impl_;
    PendingDraw pending;
    pending.gpu = &d.Upload(draw.mesh);
    pending.texture = d.TextureFor(draw.texture);
    pending.lightmap = draw.lightmap.empty() ? 0 : d.TextureFor(draw.lightmap);
    // Transparent materials are lit too; only unlit ones, and the interface, show their flat colour.
    pending.lit = !(draw.shader == ShaderKind::Unlit || d.pass.flat);
    pending.depth = draw.viewDepth;
    pending.cull = pending.gpu->closed && draw.shader != ShaderKind::Transparent;
    const Matrix4x4& m = draw.model;
    const float determinant = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
                              m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
                              m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
    pending.mirrored = determinant < 0;
    MeshInstance& in = pending.instance;
    std::copy_n(draw.model.data(), 16, in.model);
    const Matrix4x4 normal = draw.model.inverse().transpose();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) in.normal[c * 3 + r] = normal(r, c);
    in.color[0] = draw.color.r;
    in.color[1] = draw.color.g;
    in.color[2] = draw.color.b;
    in.color[3] = draw.color.a;
    in.uv[0] = draw.textureOffset.x;
    in.uv[1] = draw.textureOffset.y;
    in.uv[2] = draw.textureScale.x;
    in.uv[3] = draw.textureScale.y;
    in.lightmap_uv[0] = draw.lightmapScale.x;
    in.lightmap_uv[1] = draw.lightmapScale.y;
    in.lightmap_uv[2] = draw.lightmapOffset.x;
    in.lightmap_uv[3] = draw.lightmapOffset.y;
    if (draw.shader == ShaderKind::Transparent) {
        // What is behind must be drawn first, so the opaque draws so far (and the sky) go out now.
        d.SendOpaque();
        d.transparent.push_back(pending);
    } else {
        d.Send(d.transparent, true);
        d.opaque.push_back(pending);
    }
}

void GlDevice::DrawParticles(const ParticleDraw& draw) {
    Impl& d = *impl_;
    d.FlushMeshes();
    if (draw.particles.empty()) return;
    // Billboards face the camera: their corners run along the view's right and up axes.
    const Matrix4x4& v = d.pass.view;
    const Vector3 right(v(0, 0), v(0, 1), v(0, 2)), up(v(1, 0), v(1, 1), v(1, 2));
    std::vector<ParticleVertex> vertices;
    vertices.reserve(draw.particles.size() * 6);
    for (const ParticleSample& p : draw.particles) {
        const float c = std::cos(p.spin) * 0.5f * p.size, s = std::sin(p.spin) * 0.5f * p.size;
        const Vector3 a = right * c + up * s, b = up * c - right * s;
        const Vector3 corners[4] = {p.position - a - b, p.position + a - b, p.position + a + b,
                                    p.position - a + b};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k : {0, 1, 2, 0, 2, 3})
            vertices.push_back({corners[k].x, corners[k].y, corners[k].z, uv[k][0], uv[k][1], p.color.r,
                                p.color.g, p.color.b, p.color.a});
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(d.particle_program);
    glUniformMatrix4fv(d.p_vp, 1, GL_FALSE, d.view_projection.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, d.TextureFor(draw.texture));
    glUniform1i(d.p_texture, 0);
    // Puffs are lit softly: the ambient and a part of the sun, never darker than half.
    const Lighting& l = d.pass.lighting;
    glUniform3f(d.p_tint, std::max(0.5f, l.ambient.r + 0.6f * l.light.r),
                std::max(0.5f, l.ambient.g + 0.6f * l.light.g),
                std::max(0.5f, l.ambient.b + 0.6f * l.light.b));
    const Fog& fog = d.pass.fog;
    glUniform3f(d.p_fog_color, fog.color.r, fog.color.g, fog.color.b);
    glUniform2f(d.p_fog_range, fog.start, fog.enabled ? fog.end : fog.start);
    glBindVertexArray(d.particle_vao);
    glBindBuffer(GL_ARRAY_BUFFER, d.particle_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    ++g_draw_calls;
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

void GlDevice::DrawText(const TextDraw& draw) {
    Impl& d = *impl_;
    d.FlushMeshes();
    const TextMesh& text = *draw.text;
    std::shared_ptr<Font> font = d.FontFor(text.font);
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
    // A dark copy a little down and to the right first: labels stay legible on a bright sky.
    const GLsizei count = static_cast<GLsizei>(vertices.size());
    const float drop = kTextShadowEms * text.characterSize;
    glUniform2f(d.t_offset, drop, -drop);
    glUniform1f(d.t_shadow, kTextShadowAlpha);
    ++g_draw_calls;
    glDrawArrays(GL_TRIANGLES, 0, count);
    glUniform2f(d.t_offset, 0, 0);
    glUniform1f(d.t_shadow, 0);
    ++g_draw_calls;
    glDrawArrays(GL_TRIANGLES, 0, count);
    glBindVertexArray(0);
}

void GlDevice::EndCamera() {
    // Puts a filtered camera's picture on the screen; for any other camera it does nothing.
    impl_->ResolveFilter();
}

void GlDevice::EndFrame() {
    Impl& d = *impl_;
    d.ResolveFilter();
    FrameStats::RecordFrame(g_draw_calls - d.frame_first_call);
    // Meshes and textures that are gone give their GL objects back.
    for (auto it = d.meshes.begin(); it != d.meshes.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            it = d.meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = d.textures.begin(); it != d.textures.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = d.textures.erase(it);
        } else {
            ++it;
        }
    }
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) Log::Warning("OpenGL reported error " + std::to_string(error) + " this frame");
}

uint64_t GlDevice::drawCalls() {
    return g_draw_calls;
}

Image GlDevice::ReadPixels() const {
    Image image;
    image.width = impl_->width;
    image.height = impl_->height;
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    // Reads the screen, so a filtered camera is in the picture only after EndCamera or EndFrame
    // has resolved it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows are packed tightly in `rgb`. A width of 5 makes 15 bytes, and the default alignment of
    // 4 would step 16 and run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer is undefined after a swap, so this has to be called before the frame is
    // presented.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
    // GL delivers the bottom row first; the flip puts the top row first.
    FlipRows(image);
    return image;
}

}  // namespace engine
