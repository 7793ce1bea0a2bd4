// OpenAL, loaded when the audio module first calls it instead of at program start.
//
// A headless run opens no sound device and so calls none of these; loading OpenAL Soft with its
// back-end libraries costs every start a millisecond or so. The engine does not link OpenAL: the
// functions it uses are defined here, and each looks up OpenAL's own on its first call (the
// extensions still come through alcGetProcAddress). A function the audio module starts using
// must be added here; the link fails until it is.
#include <AL/al.h>
#include <AL/alc.h>

#include "platform/core/on_demand_library.h"

namespace {

constexpr eng::OnDemandLibrary kOpenAl{"libopenal.so.1", "OpenAL"};

}  // namespace

#define OPENAL_ON_DEMAND(...) ON_DEMAND_FUNCTION(kOpenAl, __VA_ARGS__)

OPENAL_ON_DEMAND(void, alBufferData, (ALuint buffer, ALenum format, const ALvoid *data, ALsizei size, ALsizei freq), (buffer, format, data, size, freq))
OPENAL_ON_DEMAND(void, alDeleteBuffers, (ALsizei n, const ALuint *buffers), (n, buffers))
OPENAL_ON_DEMAND(void, alDeleteSources, (ALsizei n, const ALuint *sources), (n, sources))
OPENAL_ON_DEMAND(void, alDistanceModel, (ALenum distanceModel), (distanceModel))
OPENAL_ON_DEMAND(void, alGenBuffers, (ALsizei n, ALuint *buffers), (n, buffers))
OPENAL_ON_DEMAND(void, alGenSources, (ALsizei n, ALuint *sources), (n, sources))
OPENAL_ON_DEMAND(ALenum, alGetError, (void), ())
OPENAL_ON_DEMAND(void, alGetSourcei, (ALuint source, ALenum param, ALint *value), (source, param, value))
OPENAL_ON_DEMAND(void, alListenerf, (ALenum param, ALfloat value), (param, value))
OPENAL_ON_DEMAND(void, alListenerfv, (ALenum param, const ALfloat *values), (param, values))
OPENAL_ON_DEMAND(void, alSourcePlay, (ALuint source), (source))
OPENAL_ON_DEMAND(void, alSourceStop, (ALuint source), (source))
OPENAL_ON_DEMAND(void, alSourcef, (ALuint source, ALenum param, ALfloat value), (source, param, value))
OPENAL_ON_DEMAND(void, alSourcefv, (ALuint source, ALenum param, const ALfloat *values), (source, param, values))
OPENAL_ON_DEMAND(void, alSourcei, (ALuint source, ALenum param, ALint value), (source, param, value))
OPENAL_ON_DEMAND(ALCboolean, alcCloseDevice, (ALCdevice *device), (device))
OPENAL_ON_DEMAND(ALCcontext *, alcCreateContext, (ALCdevice *device, const ALCint *attrlist), (device, attrlist))
OPENAL_ON_DEMAND(void, alcDestroyContext, (ALCcontext *context), (context))
OPENAL_ON_DEMAND(ALCcontext *, alcGetCurrentContext, (void), ())
OPENAL_ON_DEMAND(void *, alcGetProcAddress, (ALCdevice *device, const ALCchar *funcname), (device, funcname))
OPENAL_ON_DEMAND(ALCboolean, alcMakeContextCurrent, (ALCcontext *context), (context))
OPENAL_ON_DEMAND(ALCdevice *, alcOpenDevice, (const ALCchar *devicename), (devicename))
