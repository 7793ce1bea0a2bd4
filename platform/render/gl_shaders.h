// Shader sources of the renderer (render module internal). Each body follows the prelude of
// ShaderPrelude() and uses only what GLSL 3.30 core and GLSL ES 3.00 have in common.
#pragma once

namespace eng::shaders {

// [SECTION] Shared by every program: fog and the tone curve, written once

// Comes after the prelude (and a program's variant defines) in every shader stage.
inline constexpr const char* kCommon = R"(
uniform vec4 uFog;        // x mode (0 none, 1 linear, 2 exp, 3 exp squared), y density, z start, w end
const float kFogClearDistance = 25.0;  // metres
// The share of a surface's own colour left at distance d. The exponential modes leave the first
// stretch clear (kFogClearDistance), so what is near reads crisp and only the distance hazes over.
float FogFactor(float d) {
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) return clamp((uFog.w - d) / max(uFog.w - uFog.z, 1e-4), 0.0, 1.0);
    float k = uFog.y * max(d - kFogClearDistance, 0.0);
    return uFog.x < 2.5 ? exp(-k) : exp(-k * k);
}
// A filmic curve (after Narkowicz's fit of ACES): bright light rolls off instead of clipping;
// a gentle S on top and a touch of extra saturation keep the picture from going flat and chalky.
// Every lit pixel pays for it, so it is written out with the exposure folded into the curve's
// constants: the S, mix(c, smoothstep's cubic, 0.3), is c (0.7 + 0.9 c - 0.6 c^2), and the
// saturation, mix(grey, c, 1.12), is 1.12 c - 0.12 grey. The light is never negative, so only
// the top of the curve needs clamping.
const float kExposure = 1.1;
vec3 ToneMap(vec3 x) {
    const float e = kExposure;
    vec3 c = min((x * ((2.51 * e * e) * x + 0.03 * e)) / (x * ((2.43 * e * e) * x + 0.59 * e) + 0.14), 1.0);
    c *= 0.7 + c * (0.9 - 0.6 * c);
    return clamp(1.12 * c - 0.12 * dot(c, vec3(0.299, 0.587, 0.114)), 0.0, 1.0);
}
)";

// [SECTION] Lit surfaces: sun with shadow map, point lights, sky ambient, fog
//
// The light that varies slowly across a surface (hemisphere ambient, the sun's diffuse term, point
// lights, fog) is worked out per vertex, and so are the vertex and material colours and the fog,
// folded into that light; per pixel are only the texture, the shadow lookup, the specular highlight
// and the tone curve. On a software rasteriser the pixels are the cost.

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
uniform vec3 uSunDirection;    // the way the sunlight travels
uniform vec3 uSunColor;        // colour times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec4 uPointPosition[8];  // xyz position, w range
uniform vec3 uPointColor[8];     // colour times intensity
uniform vec3 uCameraPosition;
uniform vec4 uColor;
uniform vec3 uFogColor;
#ifndef UNTEXTURED
out vec2 vUV;
#endif
// Packed in fours, fewer values to interpolate per pixel:
out vec4 vAmbient;   // rgb light that no shadow takes away, times the colours and the fog's share; a alpha
out vec4 vSun;       // rgb the sun's diffuse light before the shadow, the same way; a the fog's share
#ifdef SHADOWS
out vec3 vShadowPos;
#endif
#ifdef SPECULAR
out vec3 vNormal;
out vec3 vToEye;
out float vFog;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
#ifndef UNTEXTURED
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
#endif
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 toEye = uCameraPosition - world.xyz;
    float fog = FogFactor(length(toEye));
    vec3 tint = aColor.rgb * uColor.rgb * fog;
    float facing = max(dot(n, -uSunDirection), 0.0);
    // hemisphere ambient: sky from above, the ground's bounce from below
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 sun = uSunColor * facing;
#ifdef POINT_LIGHTS
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointCount) break;
        vec3 l = uPointPosition[i].xyz - world.xyz;
        float d = length(l);
        float r = max(uPointPosition[i].w, 1e-3);
        float fade = clamp(1.0 - (d * d) / (r * r), 0.0, 1.0);
        ambient += uPointColor[i] * max(dot(n, l / max(d, 1e-4)), 0.0) * fade * fade;
    }
#endif
#ifdef SHADOWS
    // pushed out along the normal by about a shadow-map texel, and a depth bias that grows on
    // slopes turned from the sun: no self-shadowing stripes
    vec4 s = uLightViewProj * vec4(world.xyz + n * uShadowNormalOffset, 1.0);  // orthographic: w is 1
    vShadowPos = s.xyz * 0.5 + 0.5;
    vShadowPos.z -= 0.0008 + 0.003 * (1.0 - facing);
#endif
#ifdef SPECULAR
    vNormal = n;
    vToEye = toEye;
    vFog = fog;
#endif
#ifdef UNLIT
    vAmbient = vec4(tint, aColor.a * uColor.a);  // the colour as given
    vSun = vec4(0.0, 0.0, 0.0, 1.0 - fog);
#else
    vAmbient = vec4(ambient * tint, aColor.a * uColor.a);
    vSun = vec4(sun * tint, 1.0 - fog);
#endif
    gl_Position = uViewProj * world;
}
)";

// Variants (defined before the body, see LitVariant in gl_renderer.h): POINT_LIGHTS, SHADOWS,
// SPECULAR, UNLIT, UNTEXTURED. A scene compiles only the ones its surfaces use.
inline constexpr const char* kLitFragment = R"(
#ifndef UNTEXTURED
in vec2 vUV;
#endif
in vec4 vAmbient;
in vec4 vSun;
#ifdef SHADOWS
in vec3 vShadowPos;
#endif
#ifdef SPECULAR
in vec3 vNormal;
in vec3 vToEye;
in float vFog;
#endif
out vec4 fragColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uShadowStrength;
uniform float uSpecular;
uniform vec3 uFogColor;

void main() {
#ifdef UNTEXTURED
    const vec4 base = vec4(1.0);
#else
    vec4 base = texture(uTexture, vUV);
#endif
    vec3 fogLight = uFogColor * vSun.a;
#ifdef UNLIT
    fragColor = vec4(base.rgb * vAmbient.rgb + fogLight, base.a * vAmbient.a);
#else
#ifdef SHADOWS
    // one tap: the hardware already filters a 2 x 2 comparison; outside the map is lit
    vec3 p = vShadowPos;
    float inside = step(0.0, p.x) * step(p.x, 1.0) * step(0.0, p.y) * step(p.y, 1.0) * step(p.z, 1.0);
    float shadow = 1.0 - uShadowStrength * inside * (1.0 - texture(uShadowMap, p));
#else
    float shadow = 1.0;
#endif
    vec3 color = base.rgb * (vAmbient.rgb + vSun.rgb * shadow) + fogLight;
#ifdef SPECULAR
    vec3 h = normalize(normalize(vToEye) - uSunDirection);
    float sh = max(dot(normalize(vNormal), h), 0.0);
    sh *= sh;
    sh *= sh;
    sh *= sh;
    sh *= sh;
    sh *= sh;  // ^32
    color += uSunColor * (uSpecular * shadow * sh * vFog);
#endif
    fragColor = vec4(ToneMap(color), base.a * vAmbient.a);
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

// [SECTION] Sky: a dome round the camera on the far plane, coloured per corner
//
// The dome is drawn after the opaque surfaces, so only the pixels they left are shaded. The
// gradient, the sun's glow and the tone curve change slowly across the sky and are worked out per
// corner (the dome's rings crowd towards the horizon, where the gradient is steepest), and so are
// the toned colours of the sun's disc and of thin and dense cloud; per pixel are only the cloud
// lookup, the disc's edge and the mixes between those toned colours.

inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aDirection;  // a unit vector from the camera
uniform mat4 uViewProj;
uniform vec3 uTopColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec4 uCloud;         // x cover 0..1, y scale, zw drift
uniform vec3 uCloudColor;    // a cloud's colour at density 0, and what density 1 adds
uniform vec3 uCloudColorStep;
out vec3 vDirection;
out vec3 vColor;             // toned
out vec2 vCloudUV;
out float vCloudFade;
flat out vec3 vSunDisc;      // toned, as are the two cloud colours
flat out vec3 vThinCloud;
flat out vec3 vDenseCloud;
void main() {
    vec3 d = aDirection;
    vDirection = d;
    vec3 color;
    if (d.y >= 0.0) {
        // sqrt and repeated squaring: far cheaper than pow
        color = mix(uHorizonColor, uTopColor, sqrt(d.y));
        float glow = max(dot(d, -uSunDirection), 0.0);
        glow *= glow;
        glow *= glow;
        glow *= glow;
        glow *= glow;
        glow *= glow;
        glow *= glow;  // ^64
        color += uSunColor * (0.25 * glow);
    } else {
        color = mix(uHorizonColor, uGroundColor, min(1.0, -d.y * 6.0));
    }
    vColor = ToneMap(color);
    vSunDisc = ToneMap(uHorizonColor + uSunColor * 6.0);
    vThinCloud = ToneMap(uCloudColor);
    vDenseCloud = ToneMap(uCloudColor + uCloudColorStep);
    // clouds: a layer overhead, seen flatter towards the horizon
    vCloudUV = d.xz / (max(d.y, 0.0) + 0.12) * uCloud.y + uCloud.zw;
    vCloudFade = uCloud.x > 0.0 ? smoothstep(0.0, 0.12, d.y) * 0.9 : 0.0;
    // w for z: on the far plane, wherever the camera is
    gl_Position = (uViewProj * vec4(d, 0.0)).xyww;
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
in vec3 vColor;
in vec2 vCloudUV;
in float vCloudFade;
flat in vec3 vSunDisc;
flat in vec3 vThinCloud;
flat in vec3 vDenseCloud;
out vec4 fragColor;
uniform vec3 uSunDirection;
uniform sampler2D uClouds;
uniform vec4 uCloud;         // x cover 0..1
void main() {
    vec3 color = vColor;
    if (vDirection.y > 0.0) {
        float s = dot(vDirection, -uSunDirection) * inversesqrt(dot(vDirection, vDirection));
        color = mix(color, vSunDisc, smoothstep(0.9990, 0.9995, s));
    }
    if (vCloudFade > 0.0) {
        float density = texture(uClouds, vCloudUV).r;  // one level, no mipmaps: no derivatives to work out
        float c = smoothstep(1.0 - uCloud.x, 1.0 - uCloud.x + 0.35, density);
        color = mix(color, mix(vThinCloud, vDenseCloud, density), c * vCloudFade);
    }
    fragColor = vec4(color, 1.0);
}
)";

// [SECTION] Particles: camera-facing quads built on the CPU
//
// Fog and the tone curve are applied to a particle's colour per corner; the texture (a white dot
// shaped by its alpha, or a particle's own) only tints and shapes it per pixel. Blended smoke
// covers many pixels several times over, so they must stay cheap.

inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uAdditive;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    float fog = FogFactor(length(uCameraPosition - aPosition));
    // added light fades out into the fog; blended smoke takes the same curve as the surfaces behind
    vec3 c = uAdditive > 0.5 ? aColor.rgb * fog : ToneMap(mix(uFogColor, aColor.rgb, fog));
    vColor = vec4(c, aColor.a);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The default soft round dot is worked out, not looked up: a few multiplies per pixel instead of a
// filtered texture fetch, on the pixels that smoke and dust cover several times over.
inline constexpr const char* kParticleFragment = R"(
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform float uSoftDot;  // 1: the soft dot, 0: the emitter's texture
void main() {
    if (uSoftDot > 0.5) {
        vec2 d = vUV * 2.0 - 1.0;
        float a = clamp(1.0 - sqrt(dot(d, d)), 0.0, 1.0);
        fragColor = vec4(vColor.rgb, vColor.a * a * a * (3.0 - 2.0 * a));
    } else {
        fragColor = texture(uTexture, vUV) * vColor;
    }
}
)";

}  // namespace eng::shaders
