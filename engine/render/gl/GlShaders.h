#pragma once
// GLSL sources of the back-end's programs: meshes (lit or flat, with the main texture), the sky,
// particle billboards, text from the atlas and the colour-filter post pass.

namespace engine::gl {

// Meshes are drawn instanced: each instance brings its model and normal matrices, colour and
// texture offset and scale, so many objects of one mesh and texture take one draw call.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in mat4 i_model;          // locations 3 to 6
layout(location = 7) in mat3 i_normal_matrix;  // locations 7 to 9
layout(location = 10) in vec4 i_color;
layout(location = 11) in vec4 i_uv_transform;  // offset xy, scale zw
layout(location = 12) in vec4 i_lightmap_uv;   // scale xy, offset zw
uniform mat4 u_view_projection;
uniform mat4 u_light_vp;  // world to the sun's shadow map
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out float v_distance;
out vec3 v_light;
out vec2 v_lightmap_uv;
void main() {
    v_normal = i_normal_matrix * a_normal;
    v_uv = a_uv * i_uv_transform.zw + i_uv_transform.xy;
    v_lightmap_uv = a_uv * i_lightmap_uv.xy + i_lightmap_uv.zw;
    v_color = i_color;
    vec4 world = i_model * vec4(a_position, 1.0);
    v_light = (u_light_vp * world).xyz;
    gl_Position = u_view_projection * world;
    v_distance = gl_Position.w;  // view depth, for the fog
}
)";

// The sun's shadow map: only the depth of every lit opaque draw, seen along the light.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 3) in mat4 i_model;
uniform mat4 u_light_vp;
void main() {
    gl_Position = u_light_vp * (i_model * vec4(a_position, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// Shared by meshes and particles: linear fog towards the fog colour.
#define RR_FOG_GLSL                                                                           \
    "uniform vec3 u_fog_color;\n"                                                             \
    "uniform vec2 u_fog_range;\n" /* start, end; end <= start means no fog */                 \
    "vec3 fogged(vec3 rgb, float d) {\n"                                                      \
    "    if (u_fog_range.y <= u_fog_range.x) return rgb;\n"                                   \
    "    float f = clamp((d - u_fog_range.x) / (u_fog_range.y - u_fog_range.x), 0.0, 1.0);\n" \
    "    return mix(rgb, u_fog_color, f);\n"                                                  \
    "}\n"

// The mesh fragment shader's body: the device puts the version line and the switches in front
// (RR_TEXTURED, RR_LIT, RR_LIGHTMAPPED, RR_SHADOWED, each 0 or 1). Switches, not uniforms: a
// software rasteriser runs both sides of a branch, so every draw would pay for the shadow taps
// and texture reads it does not use.
inline constexpr const char* kMeshFragmentBody = RR_FOG_GLSL R"(
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in float v_distance;
in vec3 v_light;
in vec2 v_lightmap_uv;
uniform sampler2D u_texture;
uniform sampler2D u_lightmap;  // the baked light that stands for the sun and the ambient
uniform vec3 u_to_light;
uniform vec3 u_light;
uniform vec3 u_ambient;
uniform sampler2DShadow u_shadow_map;
uniform float u_shadow_texel;
out vec4 o_color;
// The share of the sun that reaches this point: nine taps of the map, each filtered by the
// hardware, soften the edge; what lies outside the mapped square is in the sun.
float sunlit(vec3 n) {
#if RR_SHADOWED
    vec3 p = v_light * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Faces that turn from the sun need more bias against their own depth.
    float bias = 0.0008 + 0.0025 * (1.0 - clamp(dot(n, u_to_light), 0.0, 1.0));
    float sum = 0.0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            sum += texture(u_shadow_map, vec3(p.xy + vec2(i, j) * u_shadow_texel, p.z - bias));
    return sum / 9.0;
#else
    return 1.0;
#endif
}
void main() {
#if RR_TEXTURED
    vec4 tex = texture(u_texture, v_uv);
#else
    vec4 tex = vec4(1.0);
#endif
    vec3 rgb = v_color.rgb * tex.rgb;
#if RR_LIT && RR_LIGHTMAPPED
    rgb *= texture(u_lightmap, v_lightmap_uv).rgb;
#elif RR_LIT
    float len = length(v_normal);
    vec3 n = len > 0.0 ? v_normal / len : vec3(0.0, 1.0, 0.0);
    // Faces turned away still read: a touch of wrap keeps the low-poly shapes soft.
    float diffuse = max((dot(n, u_to_light) + 0.15) / 1.15, 0.0) * sunlit(n);
    // Upward faces catch more of the sky than downward ones.
    vec3 ambient = u_ambient * (0.85 + 0.15 * n.y);
    rgb *= ambient + u_light * diffuse;
#endif
    o_color = vec4(fogged(rgb, v_distance), v_color.a * tex.a);
}
)";

// One triangle over the whole screen; the view ray of each pixel picks the sky's colour.
inline constexpr const char* kScreenVertex = R"(#version 330 core
out vec2 v_ndc;
void main() {
    vec2 p = vec2((gl_VertexID & 1) * 4.0 - 1.0, (gl_VertexID & 2) * 2.0 - 1.0);
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojecting the pixel at both clip depths and subtracting cancels the camera position, leaving
// only a direction; each point needs its own divide by w first. The 0.55 power makes the sky leave
// the horizon colour quickly: up = 0.1 is already about 28% zenith. Below the horizon, the ground
// colour is complete at up = -0.25. The two sun powers give a tight disc and a wide glow.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 v_ndc;
uniform mat4 u_inverse_view_projection;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_to_light;
uniform vec3 u_light;
out vec4 o_color;
void main() {
    vec4 near = u_inverse_view_projection * vec4(v_ndc, -1.0, 1.0);
    vec4 far = u_inverse_view_projection * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float up = dir.y;
    vec3 rgb = up >= 0.0 ? mix(u_horizon, u_zenith, pow(clamp(up, 0.0, 1.0), 0.55))
                         : mix(u_horizon, u_ground, clamp(-up * 4.0, 0.0, 1.0));
    float sun = max(dot(dir, normalize(u_to_light)), 0.0);
    rgb += u_light * (0.55 * pow(sun, 180.0) + 0.12 * pow(sun, 10.0));
    // A faint dither hides the banding of a slow gradient in 8 bits.
    float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    o_color = vec4(rgb + (noise - 0.5) / 255.0, 1.0);
}
)";

// There is no model matrix, so positions must already be world-space billboard corners. UV sits at
// location 1 and colour at 2, unlike the mesh layout, so the two cannot share a vertex setup.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_projection;
out vec2 v_uv;
out vec4 v_color;
out float v_distance;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
    v_distance = gl_Position.w;
}
)";

// The tint is applied before the fog so that it does not colour the fog itself. Fog changes rgb
// only; a distant puff keeps its opacity.
inline constexpr const char* kParticleFragment = "#version 330 core\n" RR_FOG_GLSL R"(
in vec2 v_uv;
in vec4 v_color;
in float v_distance;
uniform sampler2D u_texture;
uniform vec3 u_tint;  // the light on the puff: ambient plus part of the sun
out vec4 o_color;
void main() {
    vec4 tex = texture(u_texture, v_uv);
    o_color = vec4(fogged(v_color.rgb * tex.rgb * u_tint, v_distance), v_color.a * tex.a);
}
)";

// The offset is added before the matrix, so the shadow's drop turns and scales with the text, and
// one vertex buffer can serve both passes.
inline constexpr const char* kTextVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_mvp;
uniform vec2 u_offset;  // text space; the shadow's drop
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_mvp * vec4(a_position + u_offset, 0.0, 1.0);
}
)";

// Only the atlas's red channel is read, as glyph coverage. The shadow ignores the text's rgb but
// keeps its alpha, so both fade together: shadow 0.5, alpha 0.5 and full coverage give 0.25.
inline constexpr const char* kTextFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_atlas;
uniform float u_shadow;  // 0 for the text itself, else the opacity of its dark shadow
out vec4 o_color;
void main() {
    float coverage = texture(u_atlas, v_uv).r;
    if (u_shadow > 0.0)
        o_color = vec4(0.0, 0.0, 0.0, u_shadow * v_color.a * coverage);
    else
        o_color = vec4(v_color.rgb, v_color.a * coverage);
}
)";

// The colour filter: the same affine transform and vignette as ColorFilter::Apply.
inline constexpr const char* kFilterFragment = R"(#version 330 core
in vec2 v_ndc;
uniform sampler2D u_scene;
uniform mat3 u_matrix;
uniform vec3 u_offset;
uniform float u_vignette;
out vec4 o_color;
void main() {
    vec2 uv = v_ndc * 0.5 + 0.5;
    vec3 c = texture(u_scene, uv).rgb;
    vec3 o = u_matrix * c + u_offset;
    float r = length(uv - 0.5) / 0.7071068;
    float t = clamp((r - 0.5) / 0.5, 0.0, 1.0);
    float shade = 1.0 - u_vignette * t * t * (3.0 - 2.0 * t);
    o_color = vec4(clamp(o * shade, 0.0, 1.0), 1.0);
}
)";

#undef RR_FOG_GLSL

}  // namespace engine::gl
