// Shader sources of the renderer (render module internal). Each body follows the prelude of
// ShaderPrelude() and uses only what GLSL 3.30 core and GLSL ES 3.00 have in common.
#pragma once

namespace eng::shaders {

// [SECTION] Lit surfaces: sun with shadow map, point lights, sky ambient, fog

inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uUVTransform;   // xy scale, zw offset
uniform float uShadowNormalOffset;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vShadowPos;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vColor = aColor;
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    // pushed out along the normal by about a shadow-map texel: no self-shadowing stripes on slopes
    vShadowPos = uLightViewProj * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
    gl_Position = uViewProj * world;
}
)";

// Variants (defined before the body, see LitVariant in gl_renderer.h): POINT_LIGHTS, SHADOWS,
// SPECULAR, UNLIT. A scene compiles only the ones its surfaces use.
inline constexpr const char* kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vShadowPos;
in vec4 vColor;
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uSunDirection;    // the way the sunlight travels
uniform vec3 uSunColor;        // colour times intensity
uniform float uShadowStrength;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec4 uPointPosition[8];  // xyz position, w range
uniform vec3 uPointColor[8];     // colour times intensity
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec4 uFog;               // x mode (0 none, 1 linear, 2 exp, 3 exp squared), y density, z start, w end
uniform float uSpecular;
uniform float uExposure;

#ifdef SHADOWS
float SunShadow(vec3 n) {
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float facing = clamp(dot(n, -uSunDirection), 0.0, 1.0);
    float bias = 0.0008 + 0.003 * (1.0 - facing);
    // one tap: the hardware already filters a 2 x 2 comparison
    float lit = texture(uShadowMap, vec3(p.xy, p.z - bias));
    return mix(1.0, lit, uShadowStrength);
}
#endif

float FogFactor(float d) {
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) return clamp((uFog.w - d) / max(uFog.w - uFog.z, 1e-4), 0.0, 1.0);
    if (uFog.x < 2.5) return exp(-uFog.y * d);
    float k = uFog.y * d;
    return exp(-k * k);
}

// A filmic curve (after Narkowicz's fit of ACES): bright light rolls off instead of clipping.
vec3 ToneMap(vec3 x) {
    x *= uExposure;
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
    vec4 base = texture(uTexture, vUV) * uColor * vColor;
    vec3 color = base.rgb;
    vec3 toEye = uCameraPosition - vWorldPos;
#ifndef UNLIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    // hemisphere ambient: sky from above, the ground's bounce from below
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
#ifdef SHADOWS
    float shadow = SunShadow(n);
#else
    float shadow = 1.0;
#endif
    light += uSunColor * max(dot(n, -uSunDirection), 0.0) * shadow;
#ifdef POINT_LIGHTS
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointCount) break;
        vec3 l = uPointPosition[i].xyz - vWorldPos;
        float d = length(l);
        float r = max(uPointPosition[i].w, 1e-3);
        float fade = clamp(1.0 - (d * d) / (r * r), 0.0, 1.0);
        light += uPointColor[i] * max(dot(n, l / max(d, 1e-4)), 0.0) * fade * fade;
    }
#endif
    color = base.rgb * light;
#ifdef SPECULAR
    vec3 h = normalize(-uSunDirection + normalize(toEye));
    color += uSunColor * (uSpecular * shadow * pow(max(dot(n, h), 0.0), 32.0));
#endif
#endif
    color = mix(uFogColor, color, FogFactor(length(toEye)));
#ifdef UNLIT
    fragColor = vec4(color, base.a);  // the colour as given
#else
    fragColor = vec4(ToneMap(color), base.a);
#endif
}
)";

// [SECTION] Shadow map depth

inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (uModel * vec4(aPosition, 1.0)); }
)";

inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

// [SECTION] Sky: one triangle over the whole screen, coloured by view direction

inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPosition;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vDirection = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
out vec4 fragColor;
uniform vec3 uTopColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform sampler2D uClouds;
uniform vec4 uCloud;     // x cover 0..1, y scale, zw drift
uniform float uExposure;
vec3 ToneMap(vec3 x) {
    x *= uExposure;
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
void main() {
    vec3 d = normalize(vDirection);
    vec3 color;
    float s = max(dot(d, -uSunDirection), 0.0);
    if (d.y >= 0.0) {
        // sqrt and repeated squaring: far cheaper than pow on a software rasteriser
        color = mix(uHorizonColor, uTopColor, sqrt(d.y));
        float glow = s * s;
        glow *= glow;
        glow *= glow;
        glow *= glow;
        glow *= glow;
        glow *= glow;  // s^64
        color += uSunColor * (0.25 * glow + 6.0 * smoothstep(0.9990, 0.9995, s));
        // clouds: a layer overhead, seen flatter towards the horizon
        if (uCloud.x > 0.0) {
            vec2 uv = d.xz / (d.y + 0.12) * uCloud.y + uCloud.zw;
            float density = textureLod(uClouds, uv, 1.0).r;  // a fixed level: no derivatives to work out
            float c = smoothstep(1.0 - uCloud.x, 1.0 - uCloud.x + 0.35, density);
            c *= smoothstep(0.0, 0.12, d.y);
            vec3 cloud = mix(uHorizonColor * 0.85, vec3(1.0), 0.55 + 0.45 * density) * (0.75 + 0.35 * uSunColor);
            color = mix(color, cloud, c * 0.9);
        }
    } else {
        color = mix(uHorizonColor, uGroundColor, min(1.0, -d.y * 6.0));
    }
    fragColor = vec4(ToneMap(color), 1.0);
}
)";

// [SECTION] Particles: camera-facing quads built on the CPU

inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorldPos;
void main() {
    vUV = aUV;
    vColor = aColor;
    vWorldPos = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vWorldPos;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec4 uFog;
uniform float uAdditive;
uniform float uExposure;
float FogFactor(float d) {
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) return clamp((uFog.w - d) / max(uFog.w - uFog.z, 1e-4), 0.0, 1.0);
    if (uFog.x < 2.5) return exp(-uFog.y * d);
    float k = uFog.y * d;
    return exp(-k * k);
}
void main() {
    vec4 c = texture(uTexture, vUV) * vColor;
    float f = FogFactor(length(uCameraPosition - vWorldPos));
    if (uAdditive > 0.5) {
        c.rgb *= f;                                   // added light fades out into the fog
    } else {
        // the same curve as the surfaces behind
        vec3 x = mix(uFogColor, c.rgb, f) * uExposure;
        c.rgb = clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
    }
    fragColor = c;
}
)";

}  // namespace eng::shaders
