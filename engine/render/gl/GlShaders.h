#pragma once
// GLSL sources of the back-end's two programs: meshes (lit or flat) and text from the atlas.

namespace engine::gl {

inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_mvp;
uniform mat4 u_normal_matrix;
out vec3 v_normal;
out float v_distance;
void main() {
    v_normal = mat3(u_normal_matrix) * a_normal;
    gl_Position = u_mvp * vec4(a_position, 1.0);
    v_distance = gl_Position.w;  // view depth, for the fog
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 v_normal;
in float v_distance;
uniform vec4 u_color;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;  // start, end; end <= start means no fog
uniform int u_lit;
uniform vec3 u_to_light;
uniform vec3 u_light;
uniform vec3 u_ambient;
out vec4 o_color;
void main() {
    vec3 rgb = u_color.rgb;
    if (u_lit != 0) {
        float len = length(v_normal);
        vec3 n = len > 0.0 ? v_normal / len : vec3(0.0, 1.0, 0.0);
        rgb *= u_ambient + u_light * max(dot(n, u_to_light), 0.0);
    }
    if (u_fog_range.y > u_fog_range.x) {
        float f = clamp((v_distance - u_fog_range.x) / (u_fog_range.y - u_fog_range.x), 0.0, 1.0);
        rgb = mix(rgb, u_fog_color, f);
    }
    o_color = vec4(rgb, u_color.a);
}
)";

inline constexpr const char* kTextVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_mvp;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
}
)";

inline constexpr const char* kTextFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_atlas;
out vec4 o_color;
void main() {
    o_color = vec4(v_color.rgb, v_color.a * texture(u_atlas, v_uv).r);
}
)";

}  // namespace engine::gl
