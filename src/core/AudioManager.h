#pragma once
// Sound clips by id, played through short-lived sound instances under the manager's node.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/PrefabManager.h"
#include "platform/Component.h"
#include "platform/Platform.h"

namespace vexla {

class AudioInstance;

struct AudioClipList {
    std::string identifier;  // a grouping label
    std::vector<std::shared_ptr<AudioClip>> clips;
};

// A plain component, not a view: the quiz engine plays its sounds through it.
class AudioManager : public Component {
public:
    static AudioManager* instance;

    // A clip's id is its name.
    std::vector<std::shared_ptr<AudioClip>> clips;
    // Appended to clips, list by list, once (see GetClip).
    std::vector<AudioClipList> categorisedClips;
    // One sound instance: a node with an AudioInstance and an AudioSource.
    ObjectTemplate audioPrefab = DefaultAudioPrefab();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The first clip of that name, or nothing.
    std::shared_ptr<AudioClip> GetClip(std::string_view _soundId);
    // Clones a sound instance under the manager's node; playback starts on its first
    // frame. A clip of none plays nothing. The caller may set eventOnComplete.
    AudioInstance* PlaySound(std::string_view _soundId, float _volume, float _pitch);
    AudioInstance* PlaySound(std::shared_ptr<AudioClip> _clip, float _volume, float _pitch);
    // Loads the sound resource at the path _soundId and plays it.
    AudioInstance* PlaySoundFromResources(const std::string& _soundId, float _volume, float _pitch);

    static ObjectTemplate DefaultAudioPrefab();

private:
    // The categorised clips join clips once the scene has set them: on the first frame or
    // at the first lookup, whichever comes first.
    void MergeCategorisedClips();
    bool merged = false;
};

}  // namespace vexla
