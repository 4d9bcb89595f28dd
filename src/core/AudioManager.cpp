/*
 * Finds clips by name and plays each through a new node built from audioPrefab. The PlaySound
 * overloads and PlaySoundFromResources all end in the one that takes a clip, which fills in the
 * AudioInstance and leaves starting the sound to that instance's Start.
 */
#include "core/AudioManager.h"

#include "core/AudioInstance.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace vexla {

AudioManager* AudioManager::instance = nullptr;

ObjectTemplate AudioManager::DefaultAudioPrefab() {
    return {"AudioInstance", [](Node& root) {
                auto* source = root.AddComponent<AudioSource>();
                root.AddComponent<AudioInstance>()->audioSource = source;
            }};
}

void AudioManager::Awake() { instance = this; }

void AudioManager::Start() { MergeCategorisedClips(); }

// Clears the pointer only if it is still this manager's, so a manager that woke later stays
// reachable.
void AudioManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Categorised clips go after those already in clips, so on a shared name the earlier clip wins in
// GetClip. Lists added after the first call are not merged.
void AudioManager::MergeCategorisedClips() {
    if (merged) return;
    merged = true;
    for (const auto& list : categorisedClips)
        for (const auto& clip : list.clips) clips.push_back(clip);
}

std::shared_ptr<AudioClip> AudioManager::GetClip(std::string_view _soundId) {
    MergeCategorisedClips();
    for (const auto& c : clips)
        if (c && c->name == _soundId) return c;
    return nullptr;
}

AudioInstance* AudioManager::PlaySound(std::string_view _soundId, float _volume, float _pitch) {
    return PlaySound(GetClip(_soundId), _volume, _pitch);
}

AudioInstance* AudioManager::PlaySound(std::shared_ptr<AudioClip> _clip, float _volume, float _pitch) {
    Node* node = audioPrefab.Build(GetScene(), &GetNode());
    AudioInstance* sound = node ? node->GetComponent<AudioInstance>() : nullptr;
    if (!sound) {
        LogError("AudioManager: the sound instance template has no AudioInstance");
        if (node) GetScene().Destroy(node);
        return nullptr;
    }
    // Set before the instance's Start, which copies these three values to its source.
    sound->clip = std::move(_clip);
    sound->volume = _volume;
    sound->pitch = _pitch;
    return sound;
}

AudioInstance* AudioManager::PlaySoundFromResources(const std::string& _soundId, float _volume, float _pitch) {
    Log("Loading sound from resources: " + _soundId);
    auto clip = GetPlatform().Audio().LoadClip(_soundId);
    // A missing resource still yields an instance, silent but with its usual timing.
    if (!clip) LogWarning("No sound resource at " + _soundId);
    return PlaySound(std::move(clip), _volume, _pitch);
}

}  // namespace vexla
