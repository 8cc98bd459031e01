/*
 * Carries out the voice pool's decisions on OpenAL: voice i is sources_[i], and a clip's buffer is
 * found by clip id. open() sets up device, context and sources in turn and falls back to NullAudio
 * when one of them fails. held_ marks the voices that are waiting for the end of a pause, so
 * starting, stopping and pausing all have to keep it right.
 */
#include "engine/audio/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

struct OpenAlAudio::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // The order matters: a context must not be current when it is destroyed, and a device can be
  // closed only once its contexts are gone. Either pointer may be null after a failed open().
  ~Device() {
    if (context) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }
};

std::unique_ptr<AudioService> OpenAlAudio::open(Clock clock) {
  auto silent = [&](const std::string& why) -> std::unique_ptr<AudioService> {
    log::info("no sound: " + why);
    return std::make_unique<NullAudio>(std::move(clock));
  };
  auto d = std::make_unique<Device>();
  d->device = alcOpenDevice(nullptr);
  if (!d->device) return silent("no audio device could be opened");
  d->context = alcCreateContext(d->device, nullptr);
  if (!d->context || !alcMakeContextCurrent(d->context))
    return silent("the audio device gave no context (error " + std::to_string(alcGetError(d->device)) + ")");
  // Clears any earlier error, so that the check below reports on alGenSources alone.
  alGetError();
  std::unique_ptr<OpenAlAudio> audio(new OpenAlAudio(std::move(d), std::move(clock)));
  alGenSources(kVoices, audio->sources_.data());
  if (const ALenum e = alGetError(); e != AL_NO_ERROR) {
    // Zero names tell the destructor that there are no sources to delete.
    audio->sources_.fill(0);
    return silent("the audio device has fewer than " + std::to_string(kVoices) + " voices (error " +
                  std::to_string(e) + ")");
  }
  // Gain is minDistance / distance between the two limits: with 10 and 500, a sound at 20 plays at
  // 0.5, and from 500 on it stays at 0.02.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return audio;
}

OpenAlAudio::OpenAlAudio(std::unique_ptr<Device> device, Clock clock)
    : AudioService(std::move(clock)), device_(std::move(device)) {}

// Sources go first, since a buffer still attached to one cannot be deleted. device_ is destroyed
// after this body, so the context is still current for these calls.
OpenAlAudio::~OpenAlAudio() {
  if (sources_[0]) {
    alSourceStopv(kVoices, sources_.data());
    alDeleteSources(kVoices, sources_.data());
  }
  for (const auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
}

void OpenAlAudio::prepareClip(const AudioClip& clip) {
  if (buffers_.count(clip.id())) return;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, clip.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip.samples().data(),
               static_cast<ALsizei>(clip.samples().size() * sizeof(std::int16_t)), clip.sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    log::error("audio clip " + clip.name() + " could not be given to the audio device");
    alDeleteBuffers(1, &buffer);
    // A failed upload is stored as 0: the clip is not uploaded again at each play, and startVoice
    // leaves it silent.
    buffer = 0;
  }
  buffers_.emplace(clip.id(), buffer);
}

void OpenAlAudio::startVoice(int voice, const AudioClip& clip, const PlayParams& params, bool startPaused) {
  const ALuint s = sources_[voice];
  const auto it = buffers_.find(clip.id());
  if (it == buffers_.end() || it->second == 0) return;
  alSourcei(s, AL_BUFFER, static_cast<ALint>(it->second));
  alSourcef(s, AL_GAIN, params.volume);
  // OpenAL accepts only a pitch above zero, so 0 or a negative value becomes 0.01.
  alSourcef(s, AL_PITCH, params.pitch > 0.01f ? params.pitch : 0.01f);
  alSourcei(s, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
  if (params.spatial) {
    alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(s, AL_POSITION, params.position.x, params.position.y, params.position.z);
    alSourcef(s, AL_REFERENCE_DISTANCE, params.minDistance);
    alSourcef(s, AL_MAX_DISTANCE, params.maxDistance);
    alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
  } else {
    // Heard as if at the listener, whatever its position.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    // Sources are reused, so both branches set position, relativity and rolloff; otherwise a flat
    // sound would keep the place and fading of the spatial one before it.
    alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
  }
  // A voice started during a pause is fully set up but not played; applyPaused(false) finds it
  // here and plays it.
  held_[voice] = startPaused;
  if (!startPaused) alSourcePlay(s);
}

void OpenAlAudio::stopVoice(int voice) {
  // Without this, the end of a pause would play a voice that was stopped during it.
  held_[voice] = false;
  alSourceStop(sources_[voice]);
  alSourcei(sources_[voice], AL_BUFFER, 0);
}

void OpenAlAudio::moveVoice(int voice, const glm::vec3& p) {
  alSource3f(sources_[voice], AL_POSITION, p.x, p.y, p.z);
}

void OpenAlAudio::applyListener(const glm::vec3& p, const glm::vec3& forward, const glm::vec3& up) {
  alListener3f(AL_POSITION, p.x, p.y, p.z);
  const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlAudio::applyMasterGain(float gain) {
  alListenerf(AL_GAIN, gain);
}

// Pausing marks only sources that are playing at that moment. Resuming plays only marked ones, so
// a sound that had already ended is not started again from its beginning.
void OpenAlAudio::applyPaused(bool paused) {
  for (int i = 0; i < kVoices; ++i) {
    if (paused) {
      ALint state = AL_STOPPED;
      alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) {
        alSourcePause(sources_[i]);
        held_[i] = true;
      }
    } else if (held_[i]) {
      held_[i] = false;
      alSourcePlay(sources_[i]);
    }
  }
}

}  // namespace engine
