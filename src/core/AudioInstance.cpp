/*
 * Plays a clip through an AudioSource and times the instance's life by adding up frame times, not
 * by asking the audio whether playback has ended.
 */
#include "core/AudioInstance.h"

#include "core/EventManager.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace vexla {

void AudioSource::Play() {
    if (!clip) return;
    playbackId = GetPlatform().Audio().Play(*clip, volume, pitch);
}

void AudioSource::Stop() {
    if (playbackId != 0) GetPlatform().Audio().Stop(playbackId);
    playbackId = 0;
}

bool AudioSource::IsPlaying() const { return playbackId != 0 && GetPlatform().Audio().IsPlaying(playbackId); }

void AudioInstance::Start() {
    AudioSource* source = audioSource.Get();
    if (!source) {
        source = GetComponent<AudioSource>();
        audioSource = source;
    }
    // Update still counts without a source, so the event fires and the node goes as usual.
    if (!source) return;
    source->clip = clip;
    source->volume = volume;
    source->pitch = pitch;
    source->Play();
}

void AudioInstance::Update(float dt) {
    liveTime += dt;
    const float length = ClipLength();
    if (!eventOnComplete.empty() && !hasFiredEvent && liveTime > length) {
        hasFiredEvent = true;
        EventManager::FireEvent(eventOnComplete);
    }
    // With a 2 second clip, the event fires once liveTime passes 2 and the node goes once it
    // passes 3.
    if (liveTime > length + 1) GetScene().Destroy(&GetNode());
}

}  // namespace vexla
